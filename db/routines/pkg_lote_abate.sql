-- pkg_lote_abate: texts about slaughter lots and cattle purchase orders
-- for the lists of the slaughter schedule.
CREATE SCHEMA pkg_lote_abate;

-- The pens of a slaughter lot, in name order, joined with ", ".
CREATE FUNCTION pkg_lote_abate.currais(p_id_lote_abate bigint) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT string_agg(DISTINCT c.curral, ', ' ORDER BY c.curral)
  FROM norta_pec.curral_recepcao c
  WHERE c.id_lote_abate = p_id_lote_abate
$$;

-- Heads in the pens of a slaughter lot (0 when none).
CREATE FUNCTION pkg_lote_abate.quantidade_cabecas(p_id_lote_abate bigint) RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(c.quantidade), 0)::integer
  FROM norta_pec.curral_recepcao c
  WHERE c.id_lote_abate = p_id_lote_abate
$$;

-- The rancher of a purchase order as "code - name".
CREATE FUNCTION pkg_lote_abate.pecuarista(p_id_ordem_compra_gado bigint) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT e.codigo_entidade || ' - ' || e.nome
  FROM norta_pec.ordem_compra_gado oc
  JOIN norta_pec.pecuarista p ON p.id_pecuarista = oc.id_pecuarista
  JOIN norta_ven.entidade e ON e.id_entidade = p.id_entidade
  WHERE oc.id_ordem_compra_gado = p_id_ordem_compra_gado
$$;

-- The owner of the cattle: the purchase order's entity, else its rancher.
CREATE FUNCTION pkg_lote_abate.proprietario(p_id_ordem_compra_gado bigint) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT coalesce(eo.codigo_entidade || ' - ' || eo.nome, ep.codigo_entidade || ' - ' || ep.nome)
  FROM norta_pec.ordem_compra_gado oc
  LEFT JOIN norta_ven.entidade eo ON eo.id_entidade = oc.id_entidade
  LEFT JOIN norta_pec.pecuarista p ON p.id_pecuarista = oc.id_pecuarista
  LEFT JOIN norta_ven.entidade ep ON ep.id_entidade = p.id_entidade
  WHERE oc.id_ordem_compra_gado = p_id_ordem_compra_gado
$$;

-- The rural property of the purchase order's rancher, with its town.
CREATE FUNCTION pkg_lote_abate.propriedade(p_id_ordem_compra_gado bigint) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT nullif(concat_ws(' - ', p.propriedade, concat_ws('/', p.municipio, p.uf)), '')
  FROM norta_pec.ordem_compra_gado oc
  JOIN norta_pec.pecuarista p ON p.id_pecuarista = oc.id_pecuarista
  WHERE oc.id_ordem_compra_gado = p_id_ordem_compra_gado
$$;

-- Heads in the pens of a purchase order's receipts (0 when none).
CREATE FUNCTION pkg_lote_abate.cabecas_ordem_compra(p_id_ordem_compra_gado bigint) RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(c.quantidade), 0)::integer
  FROM norta_pec.curral_recepcao c
  WHERE c.id_ordem_compra_gado = p_id_ordem_compra_gado
$$;

-- The slaughter schedule of a day: the company's lots whose purchase order
-- bought a species whose material is a raw material of the family. The
-- expected start is the day's start hour plus the hours the earlier lots
-- need at the company's pace (heads per hour, 1 when not set); without a
-- start hour there is none.
CREATE FUNCTION pkg_lote_abate.escala_abate(p_data timestamp, p_codigo_empresa bigint, p_id_familia bigint)
RETURNS TABLE (id_lote_abate bigint, sequencia integer, numero_lote integer, curral text, ordem_compra bigint,
               pecuarista text, observacao text, especie text, quantidade integer, rastreado text, destino text,
               previsao_inicio timestamp)
LANGUAGE sql STABLE AS $$
  WITH lotes AS (
    SELECT l.id_lote_abate, l.sequencia, l.numero_lote, l.data, l.observacao, l.rastreado, l.id_ordem_compra_gado,
           l.id_destino_abate, oc.numero AS ordem_compra,
           pkg_lote_abate.cabecas_ordem_compra(l.id_ordem_compra_gado) AS quantidade
    FROM norta_pec.lote_abate l
    JOIN norta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = l.id_ordem_compra_gado
    WHERE CAST(l.data AS date) = CAST(p_data AS date)
      AND l.codigo_empresa = p_codigo_empresa
      AND EXISTS (SELECT 1
                  FROM norta_pec.ordem_compra_gado_especie oe
                  JOIN norta_pec.especie_gado e ON e.id_especie_gado = oe.id_especie_gado
                  JOIN norta_pcp.familia_materia_prima fm ON fm.codigo_material = e.codigo_material
                  WHERE oe.id_ordem_compra_gado = l.id_ordem_compra_gado AND fm.id_familia = p_id_familia)
  )
  SELECT x.id_lote_abate, x.sequencia, x.numero_lote, pkg_lote_abate.currais(x.id_lote_abate), x.ordem_compra,
         pkg_lote_abate.proprietario(x.id_ordem_compra_gado), x.observacao,
         pkg_especie_gado.especies_ordem_compra(x.id_ordem_compra_gado), x.quantidade,
         CASE x.rastreado WHEN 1 THEN 'Sim' ELSE 'Não' END, d.sigla,
         CASE WHEN p.hora_inicio_abate IS NOT NULL THEN
           date_trunc('day', x.data) + p.hora_inicio_abate
           + make_interval(secs => round(3600 * coalesce(sum(x.quantidade / coalesce(nullif(p.quantidade_cabeca_abate_hora, 0), 1))
                 OVER (ORDER BY x.sequencia, x.numero_lote ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0)))
         END
  FROM lotes x
  LEFT JOIN norta_pec.destino_abate d ON d.id_destino_abate = x.id_destino_abate
  LEFT JOIN norta_pec.parametros p ON p.codigo_empresa = p_codigo_empresa
  ORDER BY x.sequencia, x.numero_lote
$$;
