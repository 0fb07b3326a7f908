-- Demo plant: raw materials to click through every rule. A deboning line
-- whose raw material is weighed by hand (an order of four quarters to
-- weigh, an order whose item has no technical sheet, a reclassification
-- order without its origin yet), labels received for the traced items of
-- the bought forequarters, and a leftover lot of the forequarter family.
-- Slaughter lots with their weighings and today's slaughter schedule come
-- with the slaughter data.

INSERT INTO norta_pcp.linha_producao (
  id_linha_producao, codigo_empresa, descricao, ativa, tipo_processo,
  operacao_producao, operacao_reprocesso, operacao_reclassificacao, reabertura_producao,
  valida_data_encerramento_op, dias_limite_data_abate, dias_futuro_data_etiqueta, pesagem, forma_entrada_padrao,
  codigo_almoxarifado_insumo, codigo_objeto_custo, codigo_conta_contabil_consumo, codigo_almoxarifado_producao,
  controlar_insumo, gera_materia_prima_produto)
VALUES
  (9, 1, 'DESOSSA MANUAL', 1, 'D', 1, 0, 1, 5, 'M', 7, 3, 1, 'M', 3, 101, 3101, 2, 0, 1);

INSERT INTO norta_pcp.usuario_linha_producao (id_linha_producao, usuario) VALUES (9, 'planejador'), (9, 'postgres');

INSERT INTO norta_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, situacao, operacao, origem, descricao, prioridade,
                                  data_programacao, data_abertura, id_familia, quantidade, id_linha_producao) VALUES
  (1026, 1, 'A', 'P', 'P', 'DESOSSA MANUAL - QUATRO TRASEIROS', 1, current_date, current_date - 1 + time '16:40', 1, 4, 9),
  (1027, 1, 'A', 'P', 'P', 'DESOSSA MANUAL - RETALHO SEM FICHA', 2, current_date, current_date - 1 + time '16:45', 1, 100, 9),
  (1028, 1, 'A', 'C', 'P', 'RECLASSIFICAÇÃO DE TRASEIRO', 3, current_date, current_date - 1 + time '16:50', 1, 10, 9);

INSERT INTO norta_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, codigo_empresa, sequencial_produto, situacao,
                                       prioridade_producao, quantidade_produzir, id_parametro_lote, id_idioma,
                                       id_layout_exp, limite_minimo_peso, limite_maximo_peso, qtd_minima_pecas,
                                       qtd_maxima_pecas) VALUES
  (28, 1026, 1, 12, 'A', 1, 300, 1, 1, 1, 18, 22, 4, 8),
  (29, 1027, 1, 11, 'A', 1, 200, 1, 1, 1, 18, 22, 14, 24),
  (30, 1027, 1, 24, 'A', 1, 999999999, 4, 1, 1, 1, 99, 1, 1);

INSERT INTO norta_pcp.ordem_producao (
  id_ordem_producao, id_tabela_pcp, codigo_empresa, id_procedencia, quantidade, data, situacao, usuario, observacao,
  data_abate, sif, id_lote_abate, id_linha_producao_abate, sequencial_produto, sobra, id_parametro_lote,
  codigo_unidade_medida)
VALUES
  (12, 1026, 1, 1, 4, current_date, 'P', 'planejador', 'Quatro traseiros pesados à mão', current_date - 1, 1234, 2, 7, 3,
   0, 1, 'KG'),
  (13, 1027, 1, 1, 276, current_date, 'P', 'planejador', NULL, current_date - 1, 1234, NULL, NULL, 3, 0, 1, 'KG');

-- Labels received for the traced forequarters, so that they have a balance.
INSERT INTO norta_pcp.lote_entrada (id_lote_entrada, sequencial_produto, producao, peso, quantidade, cancelado,
                                    id_item_recepcao_produto, id_rastreio_origem) VALUES
  (11, 2, 0, 5200, 40, 0, 1, 1),
  (12, 2, 0, 4300, 33, 0, 2, 2);

-- Leftovers of the forequarter.
INSERT INTO norta_pcp.parametro_lote (id_parametro_lote, codigo_empresa, numero_lote, descricao, origem, operacao,
                                      rendimento, sobra_producao, sobra) VALUES
  (10, 1, 10, 'LOTE SOBRA DIANTEIRO', 'P', 'PR', 1, 1, 1);
INSERT INTO norta_pcp.familia_lote (id_familia, id_parametro_lote) VALUES (2, 10);
INSERT INTO norta_pcp.parametro_lote_usuario (id_parametro_lote, usuario) VALUES (10, 'planejador'), (10, 'postgres');
