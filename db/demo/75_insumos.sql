-- Demo plant: what the inputs tab and the input-consumption screens need
-- beyond the orders themselves.

-- Sheets that forbid changing casings in production.
UPDATE norta_pcp.ficha_tecnica_item SET permite_alteracao = 0 WHERE codigo_material IN (3003, 3008);

-- A consumable account without cost objects (casings) and the cost objects
-- of the company 2 lines on the packaging account.
INSERT INTO norta_fis.conta_contabil_objeto_custo (codigo_conta_contabil, codigo_objeto_custo) VALUES
  (3101, 203);

-- A second product of the hamburger order 1018 that has no technical sheet:
-- its inputs cannot be computed until the sheet exists.
INSERT INTO norta_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, codigo_empresa, sequencial_produto, situacao,
                                       quantidade_produzir, tipo_unidade_medida, prioridade_producao)
VALUES (90, 1018, 1, 24, 'A', 100, 'P', 2);

-- The closings of the ground-meat order 1019 (a partial one and the final
-- one) with their inputs: packaging for the partial closing, casings with a
-- substitute and seasoning for the final one.
ALTER TABLE norta_pcp.item_tabela_pcp_insumo DISABLE TRIGGER insumo_ordem_fechada;
INSERT INTO norta_pcp.item_tabela_pcp_insumo (
  id_item_tabela_pcp_insumo, id_tabela_pcp, sequencial_produto, codigo_material, codigo_unidade_medida, consumo_previsto,
  consumo_teorico, consumo_real, descartar, requisicao, codigo_almoxarifado, codigo_conta_contabil, codigo_objeto_custo,
  origem, especie, permite_alteracao, insumo_rastreado, usuario, data_criacao, id_tabela_pcp_encerramento)
VALUES
  (18, 1019, 22, 3007, 'UN', 250, 250, 130, 0, 1, 3, 3101, 105, 'A', 'E', 1, 0, 'planejador', current_date - 2 + time '16:01', 3),
  (19, 1019, 22, 3004, 'KG', 4, 4, NULL, 0, 1, 1, 3102, 105, 'A', 'I', 1, 0, 'planejador', current_date - 1 + time '21:31', 4),
  (20, 1019, 22, 3003, 'M', 30, 30, 0, 0, 1, 1, 3103, NULL, 'A', 'I', 0, 0, 'planejador', current_date - 1 + time '21:31', 4),
  (21, 1019, 22, 3008, 'M', 0, 0, 28, 0, 1, 1, 3103, NULL, 'A', 'I', 0, 0, 'planejador', current_date - 1 + time '21:31', 4),
  (22, 1006, 11, 3002, 'UN', 2000, 1960, NULL, 0, 1, 3, 3101, 101, 'A', 'E', 0, 0, 'planejador', current_date - 2 + time '14:31', 1);
ALTER TABLE norta_pcp.item_tabela_pcp_insumo ENABLE TRIGGER insumo_ordem_fechada;
