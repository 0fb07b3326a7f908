-- pkg_ordem_venda: sales-order figures used while planning production.
CREATE SCHEMA pkg_ordem_venda;

-- Quantity of a product already planned for a sales order: the quantities
-- to produce of the items serving it (the item's sales order, else its
-- order's), in orders not cancelled; company 0 = every company.
CREATE FUNCTION pkg_ordem_venda.total_alocado(
  p_id_ordem_venda bigint, p_sequencial_produto bigint, p_codigo_empresa bigint)
RETURNS numeric
LANGUAGE sql STABLE AS $$
  -- An item's sales order is its own, else its order's: two branches, so
  -- that each is found through its own index.
  SELECT coalesce(sum(x.quantidade_produzir), 0)
  FROM (SELECT i.quantidade_produzir, t.situacao, t.codigo_empresa
        FROM norta_pcp.item_tabela_pcp i
        JOIN norta_pcp.tabela_pcp t ON t.id_tabela_pcp = i.id_tabela_pcp
        WHERE i.id_ordem_venda = p_id_ordem_venda AND i.id_ordem_venda <> 0
          AND i.sequencial_produto = p_sequencial_produto
        UNION ALL
        SELECT i.quantidade_produzir, t.situacao, t.codigo_empresa
        FROM norta_pcp.tabela_pcp t
        JOIN norta_pcp.item_tabela_pcp i ON i.id_tabela_pcp = t.id_tabela_pcp
        WHERE t.id_ordem_venda = p_id_ordem_venda AND coalesce(i.id_ordem_venda, 0) = 0
          AND i.sequencial_produto = p_sequencial_produto) x
  WHERE x.situacao <> 'X'
    AND (coalesce(p_codigo_empresa, 0) = 0 OR x.codigo_empresa = p_codigo_empresa)
$$;

-- 1 when production for the sales order needs an advance payment: its
-- prepayment mode is production ('P', the default) and its export payment
-- terms ask for an advance share.
CREATE FUNCTION pkg_ordem_venda.valida_pre_pagto_faturamento(p_id_ordem_venda bigint) RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT coalesce(max(CASE WHEN coalesce(ov.pre_pagamento, 'P') = 'P'
                                AND coalesce(fp.percentual_adiantamento, 0) > 0 THEN 1 ELSE 0 END), 0)
  FROM norta_ven.ordem_venda ov
  LEFT JOIN norta_ven.forma_pagamento_exportacao fp
         ON fp.id_forma_pagamento_exportacao = ov.id_forma_pagamento_exportacao
  WHERE ov.id_ordem_venda = p_id_ordem_venda
$$;
