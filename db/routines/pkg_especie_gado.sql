-- pkg_especie_gado: species texts for the lists of the slaughter schedule.
CREATE SCHEMA pkg_especie_gado;

-- The species bought on a purchase order, in description order, joined with ", ".
CREATE FUNCTION pkg_especie_gado.especies_ordem_compra(p_id_ordem_compra_gado bigint) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT string_agg(e.descricao, ', ' ORDER BY e.descricao)
  FROM norta_pec.ordem_compra_gado_especie oe
  JOIN norta_pec.especie_gado e ON e.id_especie_gado = oe.id_especie_gado
  WHERE oe.id_ordem_compra_gado = p_id_ordem_compra_gado
$$;

-- The species of a slaughter lot, through its purchase order.
CREATE FUNCTION pkg_especie_gado.especies_lote_abate(p_id_lote_abate bigint) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT pkg_especie_gado.especies_ordem_compra(l.id_ordem_compra_gado)
  FROM norta_pec.lote_abate l
  WHERE l.id_lote_abate = p_id_lote_abate
$$;
