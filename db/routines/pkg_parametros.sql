-- pkg_parametros: planning-parameter helpers.
CREATE SCHEMA pkg_parametros;

-- Traceability code: inspection number (the company's when none is given)
-- padded to 4 digits, slaughter day as DDMMYY, then the lot number.
CREATE FUNCTION pkg_parametros.formata_cod_rastreabilidade(
  p_codigo_empresa bigint, p_sif numeric, p_data_abate timestamp, p_numero_lote text)
RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN p_data_abate IS NULL THEN NULL ELSE
           lpad(coalesce(p_sif, (SELECT e.sif FROM norta_fis.empresa e WHERE e.codigo_empresa = p_codigo_empresa), 0)::bigint::text, 4, '0')
           || to_char(p_data_abate, 'DDMMYY')
           || coalesce(btrim(p_numero_lote), '')
         END
$$;
