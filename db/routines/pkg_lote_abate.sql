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
