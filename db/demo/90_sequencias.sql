-- Demo plant: every key sequence continues after the demo's own keys.
DO $$
DECLARE
  s record;
  top bigint;
BEGIN
  FOR s IN SELECT * FROM (VALUES
      ('norta_pcp.sq_tabela_pcp',                 'norta_pcp.tabela_pcp',                    'id_tabela_pcp'),
      ('norta_pcp.sq_tabela_pcp_mae',             'norta_pcp.tabela_pcp_mae',                'id_tabela_pcp_mae'),
      ('norta_pcp.sq_item_tabela_pcp',            'norta_pcp.item_tabela_pcp',               'id_item_tabela_pcp'),
      ('norta_pcp.sq_ordem_producao',             'norta_pcp.ordem_producao',                'id_ordem_producao'),
      ('norta_pcp.sq_ordem_producao_lote',        'norta_pcp.ordem_producao_lote',           'id_ordem_producao_lote'),
      ('norta_pcp.sq_ordem_producao_terminal',    'norta_pcp.ordem_producao_terminal',       'id_ordem_producao_terminal'),
      ('norta_pcp.sq_ordem_producao_procedencia', 'norta_pcp.ordem_producao_procedencia',    'id_ordem_producao_procedencia'),
      ('norta_pcp.sq_item_tabela_pcp_insumo',     'norta_pcp.item_tabela_pcp_insumo',        'id_item_tabela_pcp_insumo'),
      ('norta_pcp.sq_item_tabela_pcp_mix',        'norta_pcp.item_tabela_pcp_mix',           'id_item_tabela_pcp_mix'),
      ('norta_pcp.sq_mix_corte_produto',          'norta_pcp.mix_corte_produto',             'id_mix_corte_produto'),
      ('norta_pcp.sq_tabela_pcp_encerramento',    'norta_pcp.tabela_pcp_encerramento',       'id_tabela_pcp_encerramento'),
      ('norta_pcp.sq_tabela_pcp_liberacao',       'norta_pcp.tabela_pcp_liberacao',          'id_tabela_pcp_liberacao'),
      ('norta_pcp.sq_tabela_pcp_rendimento',      'norta_pcp.tabela_pcp_rendimento',         'id_tabela_pcp_rendimento'),
      ('norta_pcp.sq_tabela_pcp_rem_benef',       'norta_pcp.tabela_pcp_rem_beneficiamento', 'id_tabela_pcp_rem_benefi'),
      ('norta_pcp.sq_tabela_pcp_ret_benef',       'norta_pcp.tabela_pcp_ret_beneficiamento', 'id_tabela_pcp_ret_benefi'),
      ('norta_pec.sq_pesagem_desossa',            'norta_pec.pesagem_desossa',               'id_pesagem_desossa'),
      ('norta_mat.sq_integracao_log',             'norta_mat.integracao_log',                'id_integracao_log')
    ) v(seq, tab, col)
  LOOP
    EXECUTE format('SELECT coalesce(max(%I), 0) FROM %s', s.col, s.tab) INTO top;
    -- Leave a gap so new orders read clearly apart from the demo's.
    PERFORM setval(s.seq, greatest(top, 1) + CASE WHEN s.seq = 'norta_pcp.sq_tabela_pcp' THEN 999 ELSE 99 END);
  END LOOP;
END
$$;
