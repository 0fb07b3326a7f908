-- Demo plant: production orders around today in every state, with their
-- items, raw materials, weighings, inputs, closings and history.

-- Mother orders.
INSERT INTO norta_pcp.tabela_pcp_mae (id_tabela_pcp_mae, codigo_empresa, descricao, id_linha_producao, data_programacao, id_familia, data_criacao, usuario_criacao) VALUES
  (1, 1, 'DESOSSA TRASEIRO - EXPORTAÇÃO E MERCADO INTERNO', 1, current_date, 1, current_date - 1 + time '16:10', 'planejador'),
  (2, 1, 'INDUSTRIALIZADOS - PEDIDO CENTRO-OESTE', 5, current_date, 5, current_date - 1 + time '16:30', 'planejador');

INSERT INTO norta_pcp.tabela_pcp (
  id_tabela_pcp, codigo_empresa, situacao, operacao, justificativa_reprocesso, origem, descricao, prioridade,
  data_programacao, data_abertura, id_familia, quantidade, id_linha_producao, finaliza_ordem_automatico, lote_abate_etiqueta,
  turno1, turno2, turno3, turno4, ativa_entrada, ativa_saida, liberado, data_liberado, usuario_liberado,
  id_entidade_terceira, id_recepcao_produto, producao_conjunta, id_ordem_venda, id_tabela_pcp_mae,
  data_encerramento, data_fechamento, usuario_fechamento, data_finalizacao_consumo, usuario_finalizacao_consumo)
VALUES
  -- deboning line 1
  (1001, 1, 'A', 'P', NULL, 'P', 'DESOSSA TRASEIRO EXPORTAÇÃO UE', 1, current_date, current_date - 1 + time '15:02', 1, 80, 1, 0, 1, 0,0,0,0, 1, 1, 1, current_date + time '05:10', 'planejador', NULL, NULL, 0, 1, 1, NULL, NULL, NULL, NULL, NULL),
  (1002, 1, 'A', 'P', NULL, 'P', 'DESOSSA TRASEIRO MERCADO INTERNO', 2, current_date, current_date - 1 + time '15:05', 1, 60, 1, 0, 0, 0,0,0,0, 0, 0, 0, NULL, NULL, NULL, NULL, 0, 1, 1, NULL, NULL, NULL, NULL, NULL),
  (1003, 1, 'P', 'P', NULL, 'P', 'DESOSSA DIANTEIRO - AGUARDANDO CARCAÇAS', 3, current_date, current_date - 1 + time '15:09', 2, 50, 1, 0, 0, 0,0,0,0, 0, 0, 1, current_date + time '05:12', 'planejador', NULL, NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (1004, 1, 'W', 'R', 'REEMBALAGEM DE PICANHA COM VÁCUO DEFEITUOSO', 'P', 'REPROCESSO PICANHA', 1, current_date + 1, current_date + time '07:40', 1, 10, 1, 0, 0, 0,0,0,0, 0, 0, 0, NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (1005, 1, 'A', 'P', NULL, 'P', 'DESOSSA TRASEIRO - PROGRAMAÇÃO DE AMANHÃ', 1, current_date + 1, current_date + time '08:00', 1, 90, 1, 0, 0, 0,0,0,0, 0, 0, 0, NULL, NULL, NULL, NULL, 0, 1, NULL, NULL, NULL, NULL, NULL, NULL),
  (1006, 1, 'C', 'P', NULL, 'P', 'DESOSSA TRASEIRO (ENCERRADA)', 1, current_date - 1, current_date - 2 + time '14:30', 1, 70, 1, 0, 0, 0,0,0,0, 0, 0, 1, current_date - 1 + time '05:00', 'planejador', NULL, NULL, 0, 1, NULL, current_date - 1 + time '16:45', NULL, NULL, NULL, NULL),
  (1007, 1, 'C', 'P', NULL, 'P', 'DESOSSA DIANTEIRO (FECHADA)', 1, current_date - 3, current_date - 4 + time '14:00', 2, 55, 1, 0, 0, 0,0,0,0, 0, 0, 1, current_date - 3 + time '05:00', 'planejador', NULL, 1, 0, NULL, NULL, current_date - 3 + time '15:20', current_date - 2 + time '09:00', 'planejador', current_date - 2, 'planejador'),
  (1008, 1, 'X', 'P', NULL, 'P', 'DESOSSA CANCELADA - FALTA DE GADO', 2, current_date - 2, current_date - 3 + time '15:00', 1, 40, 1, 0, 0, 0,0,0,0, 0, 0, 0, NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (1009, 1, 'A', 'P', NULL, 'P', 'DESOSSA GENÉRICA DE RETALHOS', 9, NULL, current_date - 5 + time '10:00', 1, NULL, 1, 0, 0, 0,0,0,0, 0, 0, 0, NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (1010, 1, 'P', 'C', NULL, 'P', 'RECLASSIFICAÇÃO GENÉRICA DE CORTES', 10, NULL, current_date - 6 + time '10:00', 1, NULL, 1, 0, 0, 0,0,0,0, 0, 0, 0, NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  -- offal line 2, carcass hanging line 3
  (1011, 1, 'A', 'P', NULL, 'M', 'MIÚDOS EXPORTAÇÃO CHINA', 1, current_date, current_date - 1 + time '15:20', 3, 300, 2, 0, 0, 0,0,0,0, 1, 1, 1, current_date + time '05:15', 'planejador', NULL, NULL, 0, 2, NULL, NULL, NULL, NULL, NULL, NULL),
  (1012, 1, 'A', 'P', NULL, 'M', 'MIÚDOS MERCADO INTERNO', 2, current_date + 1, current_date + time '09:00', 3, 200, 2, 0, 0, 0,0,0,0, 0, 0, 0, NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (1013, 1, 'A', 'P', NULL, 'T', 'TENDAL - MEIAS CARCAÇAS RESFRIADAS', 1, current_date, current_date - 1 + time '15:30', 6, 180, 3, 0, 1, 0,0,0,0, 1, 1, 1, current_date + time '05:20', 'planejador', NULL, NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  -- sausages line 4
  (1014, 1, 'A', 'P', NULL, 'E', 'LINGUIÇA TOSCANA 5 KG', 1, current_date, current_date - 1 + time '15:40', 4, 2000, 4, 0, 0, 1,1,0,0, 1, 1, 1, current_date + time '05:25', 'planejador', NULL, NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (1015, 1, 'P', 'P', NULL, 'E', 'SALSICHA HOT DOG', 2, current_date - 1, current_date - 2 + time '15:40', 4, 1500, 4, 0, 0, 1,0,0,0, 0, 0, 1, current_date - 1 + time '05:00', 'planejador', NULL, NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  -- industrialised line 5
  (1016, 1, 'A', 'P', NULL, 'I', 'HAMBÚRGUER 56 G - CENTRO-OESTE', 1, current_date, current_date - 1 + time '16:00', 5, 400, 5, 1, 0, 1,1,0,0, 1, 1, 1, current_date + time '05:30', 'planejador', NULL, NULL, 0, 3, 2, NULL, NULL, NULL, NULL, NULL),
  (1017, 1, 'A', 'P', NULL, 'I', 'CARNE MOÍDA 1 KG - CENTRO-OESTE', 2, current_date, current_date - 1 + time '16:05', 5, 300, 5, 1, 0, 0,1,0,0, 0, 0, 0, NULL, NULL, NULL, NULL, 0, 3, 2, NULL, NULL, NULL, NULL, NULL),
  (1018, 1, 'A', 'P', NULL, 'I', 'HAMBÚRGUER 56 G - ESTOQUE', 3, current_date + 1, current_date + time '10:00', 5, 200, 5, 1, 0, 1,0,0,0, 0, 0, 0, NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (1019, 1, 'C', 'P', NULL, 'I', 'CARNE MOÍDA 1 KG - ONTEM', 1, current_date - 1, current_date - 2 + time '16:00', 5, 250, 5, 1, 0, 1,1,0,0, 0, 0, 1, current_date - 1 + time '05:00', 'planejador', NULL, NULL, 0, NULL, NULL, current_date - 1 + time '21:30', NULL, NULL, NULL, NULL),
  (1020, 1, 'W', 'R', 'REPROCESSO DE HAMBÚRGUER COM ETIQUETA ILEGÍVEL', 'I', 'REPROCESSO HAMBÚRGUER', 4, current_date, current_date + time '06:15', 5, 20, 5, 1, 0, 1,0,0,0, 0, 0, 0, NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  -- external processing line 6
  (1021, 1, 'A', 'P', NULL, 'B', 'INDUSTRIALIZAÇÃO DE LINGUIÇA - SERRA AZUL', 1, current_date - 1, current_date - 5 + time '11:00', 4, 5000, 6, 0, 0, 0,0,0,0, 0, 0, 1, current_date - 4 + time '08:00', 'planejador', 8, NULL, 1, 4, NULL, NULL, NULL, NULL, NULL, NULL),
  -- slaughter-floor offal line 7, the first line the schedule lists
  (1022, 1, 'A', 'P', NULL, 'M', 'MIÚDOS DO ABATE - FÍGADO E CORAÇÃO', 1, current_date + time '06:00', current_date - 1 + time '15:50', 3, 250, 7, 0, 0, 0,0,0,0, 0, 0, 1, current_date + time '05:35', 'planejador', NULL, NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (1023, 1, 'A', 'P', NULL, 'M', 'MIÚDOS DO ABATE - LÍNGUA E RABO', 2, current_date + time '06:00', current_date - 1 + time '15:55', 3, 180, 7, 0, 0, 0,0,0,0, 0, 0, 0, NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (1024, 1, 'C', 'P', NULL, 'M', 'MIÚDOS DO ABATE (ENCERRADA)', 1, current_date - 1 + time '06:00', current_date - 2 + time '15:50', 3, 240, 7, 0, 0, 0,0,0,0, 0, 0, 1, current_date - 1 + time '05:30', 'planejador', NULL, NULL, 0, NULL, NULL, current_date - 1 + time '14:10', NULL, NULL, NULL, NULL),
  (1025, 1, 'P', 'P', NULL, 'M', 'MIÚDOS DO ABATE - BUCHO', 1, current_date + 2 + time '06:00', current_date + time '08:30', 3, 120, 7, 0, 0, 0,0,0,0, 0, 0, 0, NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  -- company 2
  (1101, 2, 'A', 'P', NULL, 'P', 'DESOSSA TRASEIRO - RIO VERDE', 1, current_date, current_date - 1 + time '14:00', 1, 60, 11, 1, 0, 0,0,0,0, 1, 1, 1, current_date + time '05:00', 'planejador', NULL, 11, 0, 11, NULL, NULL, NULL, NULL, NULL, NULL),
  (1102, 2, 'A', 'P', NULL, 'I', 'HAMBÚRGUER - RIO VERDE', 1, current_date + 1, current_date + time '09:30', 5, 150, 12, 1, 0, 1,0,0,0, 0, 0, 0, NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (1103, 2, 'C', 'P', NULL, 'M', 'MIÚDOS - RIO VERDE (ENCERRADA)', 1, current_date - 2, current_date - 3 + time '14:00', 3, 120, 13, 1, 0, 0,0,0,0, 0, 0, 1, current_date - 2 + time '05:00', 'planejador', NULL, NULL, 0, NULL, NULL, current_date - 2 + time '15:00', current_date - 1 + time '08:00', 'planejador', current_date - 1, 'planejador');

-- Products to produce.
INSERT INTO norta_pcp.item_tabela_pcp (
  id_item_tabela_pcp, id_tabela_pcp, codigo_empresa, sequencial_produto, situacao, prioridade_producao, quantidade_produzir,
  tipo_unidade_medida, tolerancia, quantidade_produzida, pecas_produzidas, id_turno_producao, percentual_desossa, id_parametro_lote,
  id_ordem_venda, id_ov_contra_marca_item, contra_marca, data_producao, data_etiqueta, formato_data_etiqueta, dias_validade,
  imprime_validade, imprime_data_producao, imprime_rastreabilidade, data_abate, sif, rastreabilidade, fator_rastreabilidade_desossa,
  registro_rotulo, id_idioma, id_layout_exp, id_layout_etq_interna, id_layout_etiqueta_pallet,
  limite_minimo_peso, limite_maximo_peso, id_processo, turno1, turno2, turno3, turno4)
VALUES
  (1, 1001, 1, 11, 'A', 1, 2000, 'P', 50, NULL, NULL, NULL, 3.5, 1, 1, NULL, NULL, current_date, current_date, 'DD/MM/YYYY', 60, 1, 1, 1, current_date - 1, 1234, '1234-0101', 1, 'SIF/DIPOA 0001/1234', 2, 2, 3, 4, 18, 22, NULL, 0,0,0,0),
  (2, 1001, 1, 12, 'A', 2, 3000, 'P', 50, NULL, NULL, NULL, 6.0, 1, 1, NULL, NULL, current_date, current_date, 'DD/MM/YYYY', 60, 1, 1, 1, current_date - 1, 1234, '1234-0101', 1, 'SIF/DIPOA 0002/1234', 2, 2, 3, 4, 18, 22, NULL, 0,0,0,0),
  (3, 1001, 1, 24, 'A', 3, 999999999, 'P', NULL, NULL, NULL, NULL, 4.0, 4, NULL, NULL, NULL, current_date, current_date, 'DD/MM/YYYY', 5, 1, 1, 0, NULL, NULL, NULL, 0, NULL, 1, 1, NULL, NULL, NULL, NULL, NULL, 0,0,0,0),
  (4, 1002, 1, 13, 'A', 1, 2500, 'P', 30, NULL, NULL, NULL, 7.5, 1, 1, NULL, NULL, current_date, current_date, 'DD/MM/YYYY', 60, 1, 1, 0, NULL, NULL, NULL, 0, 'SIF/DIPOA 0003/1234', 1, 1, 3, 4, 18, 22, NULL, 0,0,0,0),
  (5, 1002, 1, 14, 'A', 2, 999999999, 'P', NULL, NULL, NULL, NULL, 6.5, 1, NULL, NULL, NULL, current_date, current_date, 'DD/MM/YYYY', 60, 1, 1, 0, NULL, NULL, NULL, 0, 'SIF/DIPOA 0004/1234', 1, 1, 3, 4, 18, 22, NULL, 0,0,0,0),
  (6, 1003, 1, 15, 'P', 1, 1800, 'P', NULL, NULL, NULL, NULL, 12.0, 1, NULL, NULL, NULL, current_date, current_date, 'DD/MM/YYYY', 365, 1, 1, 0, NULL, NULL, NULL, 0, 'SIF/DIPOA 0005/1234', 1, 1, 3, 4, 18, 22, NULL, 0,0,0,0),
  (7, 1004, 1, 11, 'A', 1, 200, 'P', NULL, NULL, NULL, NULL, NULL, 2, NULL, NULL, NULL, current_date + 1, current_date + 1, 'DD/MM/YYYY', 60, 1, 1, 0, NULL, NULL, NULL, 0, 'SIF/DIPOA 0001/1234', 1, 1, 3, 4, 18, 22, NULL, 0,0,0,0),
  (8, 1005, 1, 11, 'A', 1, 1500, 'P', 50, NULL, NULL, NULL, 3.5, 1, 1, NULL, NULL, current_date + 1, current_date + 1, 'DD/MM/YYYY', 60, 1, 1, 0, NULL, NULL, NULL, 0, 'SIF/DIPOA 0001/1234', 1, 1, 3, 4, 18, 22, NULL, 0,0,0,0),
  (9, 1006, 1, 11, 'C', 1, 2000, 'P', 50, 1960, 98, 1, 3.5, 1, 1, NULL, NULL, current_date - 1, current_date - 1, 'DD/MM/YYYY', 60, 1, 1, 0, NULL, NULL, NULL, 0, 'SIF/DIPOA 0001/1234', 1, 1, 3, 4, 18, 22, NULL, 0,0,0,0),
  (10, 1006, 1, 13, 'C', 2, 2500, 'P', 50, 2410, 120, 1, 7.5, 1, 1, NULL, NULL, current_date - 1, current_date - 1, 'DD/MM/YYYY', 60, 1, 1, 0, NULL, NULL, NULL, 0, 'SIF/DIPOA 0003/1234', 1, 1, 3, 4, 18, 22, NULL, 0,0,0,0),
  (11, 1007, 1, 15, 'C', 1, 3000, 'P', NULL, 2950, 150, 1, 12.0, 1, NULL, NULL, NULL, current_date - 3, current_date - 3, 'DD/MM/YYYY', 365, 1, 1, 0, NULL, NULL, NULL, 0, 'SIF/DIPOA 0005/1234', 1, 1, 3, 4, 18, 22, NULL, 0,0,0,0),
  (12, 1009, 1, 24, 'A', 1, 999999999, 'P', NULL, NULL, NULL, NULL, NULL, 4, NULL, NULL, NULL, NULL, NULL, 'DD/MM/YYYY', 5, 1, 1, 0, NULL, NULL, NULL, 0, NULL, 1, 1, NULL, NULL, NULL, NULL, NULL, 0,0,0,0),
  (13, 1011, 1, 16, 'A', 1, 12000, 'P', 100, NULL, NULL, NULL, NULL, 5, 2, 1, 'SMI-LIVER-A', current_date, current_date, 'YYYY/MM/DD', 365, 1, 1, 0, current_date, 1234, NULL, 0, 'SIF/DIPOA 0006/1234', 4, 2, 3, 4, 11, 13, NULL, 0,0,0,0),
  (14, 1011, 1, 17, 'A', 2, 6000, 'P', 100, NULL, NULL, NULL, NULL, 5, 2, 2, 'SMI-HEART-B', current_date, current_date, 'YYYY/MM/DD', 365, 1, 1, 0, current_date, 1234, NULL, 0, 'SIF/DIPOA 0007/1234', 4, 2, 3, 4, 11, 13, NULL, 0,0,0,0),
  (15, 1012, 1, 18, 'A', 1, 2000, 'P', NULL, NULL, NULL, NULL, NULL, 5, NULL, NULL, NULL, current_date + 1, current_date + 1, 'DD/MM/YYYY', 365, 1, 1, 0, NULL, NULL, NULL, 0, 'SIF/DIPOA 0008/1234', 1, 1, 3, 4, 11, 13, NULL, 0,0,0,0),
  (16, 1013, 1, 23, 'A', 1, 999999999, 'P', NULL, NULL, NULL, NULL, NULL, 8, NULL, NULL, NULL, current_date, current_date, 'DD/MM/YYYY', 7, 1, 1, 1, current_date, 1234, '1234-0301', 0, NULL, 1, NULL, NULL, NULL, NULL, NULL, NULL, 0,0,0,0),
  (17, 1014, 1, 19, 'A', 1, 2000, 'P', 20, NULL, NULL, NULL, NULL, 6, NULL, NULL, NULL, current_date, current_date, 'DD/MM/YY', 90, 1, 1, 0, NULL, NULL, NULL, 0, 'SIF/DIPOA 0009/1234', 1, 1, 3, 4, 4.9, 5.2, 3, 1,1,0,0),
  (18, 1015, 1, 20, 'P', 1, 1500, 'P', 20, NULL, NULL, NULL, NULL, 6, NULL, NULL, NULL, current_date - 1, current_date - 1, 'DD/MM/YY', 90, 1, 1, 0, NULL, NULL, NULL, 0, 'SIF/DIPOA 0010/1234', 1, 1, 3, 4, 2.9, 3.1, 3, 1,0,0,0),
  (19, 1016, 1, 21, 'A', 1, 400, 'U', NULL, NULL, NULL, NULL, NULL, 7, 3, NULL, NULL, current_date, current_date, 'DD/MM/YYYY', 180, 1, 1, 0, NULL, NULL, NULL, 0, 'SIF/DIPOA 0011/1234', 1, 1, 3, 4, NULL, NULL, 5, 1,1,0,0),
  (20, 1017, 1, 22, 'A', 1, 300, 'U', NULL, NULL, NULL, NULL, NULL, 7, 3, NULL, NULL, current_date, current_date, 'DD/MM/YYYY', 180, 1, 1, 0, NULL, NULL, NULL, 0, 'SIF/DIPOA 0012/1234', 1, 1, 3, 4, NULL, NULL, 1, 0,1,0,0),
  (21, 1018, 1, 21, 'A', 1, 200, 'U', NULL, NULL, NULL, NULL, NULL, 7, NULL, NULL, NULL, current_date + 1, current_date + 1, 'DD/MM/YYYY', 180, 1, 1, 0, NULL, NULL, NULL, 0, 'SIF/DIPOA 0011/1234', 1, 1, 3, 4, NULL, NULL, 5, 1,0,0,0),
  (22, 1019, 1, 22, 'C', 1, 250, 'U', NULL, 248, NULL, 1, NULL, 7, NULL, NULL, NULL, current_date - 1, current_date - 1, 'DD/MM/YYYY', 180, 1, 1, 0, NULL, NULL, NULL, 0, 'SIF/DIPOA 0012/1234', 1, 1, 3, 4, NULL, NULL, 1, 1,1,0,0),
  (23, 1020, 1, 21, 'A', 1, 20, 'U', NULL, NULL, NULL, NULL, NULL, 2, NULL, NULL, NULL, current_date, current_date, 'DD/MM/YYYY', 180, 1, 1, 0, NULL, NULL, NULL, 0, 'SIF/DIPOA 0011/1234', 1, 1, 3, 4, NULL, NULL, 5, 1,0,0,0),
  (24, 1021, 1, 19, 'A', 1, 5000, 'P', NULL, NULL, NULL, NULL, NULL, 9, 4, NULL, NULL, current_date - 1, current_date - 1, 'DD/MM/YY', 90, 1, 1, 0, NULL, NULL, NULL, 0, 'SIF/DIPOA 0009/1234', 1, 1, 3, 4, 4.9, 5.2, NULL, 0,0,0,0),
  (25, 1101, 2, 12, 'A', 1, 1500, 'P', 50, NULL, NULL, NULL, 6.0, 11, 11, NULL, NULL, current_date, current_date, 'DD/MM/YYYY', 60, 1, 1, 0, NULL, NULL, NULL, 0, 'SIF/DIPOA 0001/4567', 1, 11, NULL, NULL, 18, 22, NULL, 0,0,0,0),
  (26, 1102, 2, 21, 'A', 1, 150, 'U', NULL, NULL, NULL, NULL, NULL, 12, NULL, NULL, NULL, current_date + 1, current_date + 1, 'DD/MM/YYYY', 180, 1, 1, 0, NULL, NULL, NULL, 0, NULL, 1, 11, NULL, NULL, NULL, NULL, 6, 1,0,0,0),
  (27, 1103, 2, 16, 'C', 1, 2000, 'P', NULL, 1980, NULL, NULL, NULL, 13, NULL, NULL, NULL, current_date - 2, current_date - 2, 'DD/MM/YYYY', 365, 1, 1, 0, NULL, NULL, NULL, 0, NULL, 1, 11, NULL, NULL, 11, 13, NULL, 0,0,0,0);

-- Raw materials (sobra = 1: leftovers of earlier production).
INSERT INTO norta_pcp.ordem_producao (
  id_ordem_producao, id_tabela_pcp, codigo_empresa, id_procedencia, quantidade, placa, data, situacao, usuario, observacao,
  numero_certificado, data_abate, sif, id_recepcao_produto, id_recepcao_item_rastreado, id_lote_abate, id_linha_producao_abate,
  sequencial_produto, sobra, ignora_pesagem_conferencia, ignora_leitura_etiqueta, id_parametro_lote, id_processo, codigo_unidade_medida)
VALUES
  (1, 1001, 1, 1, 9600, NULL, current_date - 1 + time '17:00', 'P', 'planejador', 'Traseiros do abate de ontem, lote UE', NULL, current_date - 1, 1234, NULL, NULL, 1, 7, 3, 0, 0, 0, 1, NULL, 'KG'),
  (2, 1001, 1, 4, 350, NULL, current_date - 1 + time '17:05', 'P', 'planejador', 'Retalho da desossa de ontem', NULL, current_date - 1, 1234, NULL, NULL, NULL, NULL, 24, 1, 1, 0, 4, NULL, 'KG'),
  (3, 1002, 1, 1, 7200, NULL, current_date - 1 + time '17:10', 'P', 'planejador', NULL, NULL, current_date - 1, 1234, NULL, NULL, 2, 7, 3, 0, 0, 0, 1, NULL, 'KG'),
  (4, 1003, 1, 2, 4750, 'QAB-1C23', current_date - 1 + time '17:20', 'P', 'planejador', 'Dianteiros comprados do Frigo Cerrado', 'CSI-558120', current_date - 3, 3210, 1, 1, NULL, NULL, 2, 0, 0, 1, 1, NULL, 'KG'),
  (5, 1006, 1, 1, 8400, NULL, current_date - 2 + time '17:00', 'P', 'planejador', NULL, NULL, current_date - 2, 1234, NULL, NULL, NULL, 7, 3, 0, 0, 0, 1, NULL, 'KG'),
  (6, 1007, 1, 2, 5225, 'HTR-4E56', current_date - 4 + time '17:00', 'P', 'planejador', NULL, 'CSI-558120', current_date - 5, 3210, 1, 2, NULL, NULL, 2, 0, 0, 0, 1, NULL, 'KG'),
  (7, 1011, 1, 1, 5400, NULL, current_date - 1 + time '17:30', 'P', 'planejador', NULL, NULL, current_date, 1234, NULL, NULL, 3, 7, 5, 0, 0, 1, 5, NULL, 'KG'),
  (8, 1013, 1, 1, 46800, NULL, current_date - 1 + time '17:40', 'P', 'planejador', 'Carcaças do abate do dia', NULL, current_date, 1234, NULL, NULL, 3, 7, 1, 0, 1, 0, 8, NULL, 'KG'),
  (9, 1014, 1, 3, 1850, NULL, current_date - 1 + time '17:50', 'P', 'planejador', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 4, 0, 0, 0, 6, 1, 'KG'),
  (10, 1016, 1, 3, 1360, NULL, current_date - 1 + time '18:00', 'P', 'planejador', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 2, 0, 0, 0, 7, 1, 'KG'),
  (11, 1101, 2, 2, 7000, 'RVD-7A89', current_date - 1 + time '16:00', 'P', 'planejador', NULL, 'CSI-661002', current_date - 2, 3210, 11, NULL, NULL, NULL, 3, 0, 0, 0, 11, NULL, 'KG');

INSERT INTO norta_pcp.ordem_producao_lote (id_ordem_producao_lote, id_ordem_producao, id_linha_producao_abate, id_lote_abate) VALUES
  (1, 1, 7, 1), (2, 1, 7, 4), (3, 3, 7, 2), (4, 7, 7, 3), (5, 8, 7, 3), (6, 8, 7, 5);

INSERT INTO norta_pcp.ordem_producao_terminal (id_ordem_producao_terminal, id_ordem_producao, id_parametro_balanca) VALUES
  (1, 1, 1), (2, 1, 2), (3, 3, 2);

INSERT INTO norta_pcp.ordem_producao_procedencia (id_ordem_producao_procedencia, id_ordem_producao, id_destino_abate) VALUES
  (1, 1, 2), (2, 1, 3), (3, 3, 1);

-- Closings: the ended deboning order (final), the closed one, and a partial
-- closing of the industrialised order of yesterday.
INSERT INTO norta_pcp.tabela_pcp_encerramento (id_tabela_pcp_encerramento, id_tabela_pcp, data_encerramento, usuario_encerramento,
                                               data_fechamento, usuario_fechamento, data_finalizacao_consumo, usuario_finalizacao_consumo, tipo_encerramento) VALUES
  (1, 1006, current_date - 1 + time '16:45', 'planejador', NULL, NULL, NULL, NULL, 'F'),
  (2, 1007, current_date - 3 + time '15:20', 'planejador', current_date - 2 + time '09:00', 'planejador', current_date - 2, 'planejador', 'F'),
  (3, 1019, current_date - 1 + time '13:30', 'planejador', NULL, NULL, NULL, NULL, 'E'),
  (4, 1019, current_date - 1 + time '21:30', 'planejador', NULL, NULL, NULL, NULL, 'F'),
  (5, 1103, current_date - 2 + time '15:00', 'planejador', current_date - 1 + time '08:00', 'planejador', current_date - 1, 'planejador', 'F');

-- Deboning weighings: scale rows and manual rows.
INSERT INTO norta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, id_especie_gado, numero, peso, usuario, sequencial_produto,
                                       id_parametro_lote, data_movimento, forma_entrada, tara_gancheira, tara_carretilha, id_tabela_pcp_encerramento)
  SELECT n, 1, 1, n, 118 + (n % 7) * 1.35, 'balanca01', 3, 1, current_date + time '06:00' + n * interval '3 minutes', 'A', 1.6, 0.6, NULL
  FROM generate_series(1, 24) n;
INSERT INTO norta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, id_especie_gado, numero, peso, usuario, sequencial_produto,
                                       id_parametro_lote, data_movimento, forma_entrada, tara_gancheira, tara_carretilha, id_tabela_pcp_encerramento) VALUES
  (25, 1, 2, 25, 104.20, 'planejador', 3, 1, current_date + time '08:10', 'M', NULL, NULL, NULL),
  (26, 1, 2, 26, 98.75, 'planejador', 3, 1, current_date + time '08:12', 'M', NULL, NULL, NULL),
  (27, 5, 1, 1, 121.40, 'balanca01', 3, 1, current_date - 1 + time '06:05', 'A', 1.6, 0.6, 1),
  (28, 5, 1, 2, 119.10, 'balanca01', 3, 1, current_date - 1 + time '06:09', 'A', 1.6, 0.6, 1),
  (29, 6, 2, 1, 95.30, 'balanca02', 2, 1, current_date - 3 + time '06:10', 'A', 1.6, 0.6, 2);

-- Production entries recorded by the floor.
INSERT INTO norta_pcp.lote_entrada (id_lote_entrada, id_tabela_pcp, id_item_tabela_pcp, sequencial_produto, id_parametro_lote, codigo_almoxarifado,
                                    producao, peso, quantidade, cancelado, especie_movimento, data_producao) VALUES
  (1, 1001, 1, 11, 1, 2, 1, 20.35, 1, 0, 'PRD', current_date + time '07:10'),
  (2, 1001, 1, 11, 1, 2, 1, 19.80, 1, 0, 'PRD', current_date + time '07:14'),
  (3, 1001, 2, 12, 1, 2, 1, 20.10, 1, 0, 'PRD', current_date + time '07:20'),
  (4, 1001, 2, 12, 1, 2, 1, 20.00, 1, 1, 'PRD', current_date + time '07:22'),
  (5, 1006, 9, 11, 1, 2, 1, 1960.00, 98, 0, 'PRD', current_date - 1 + time '12:00'),
  (6, 1006, 10, 13, 1, 2, 1, 2410.00, 120, 0, 'PRD', current_date - 1 + time '12:30'),
  (7, 1007, 11, 15, 1, 2, 1, 2950.00, 150, 0, 'PRD', current_date - 3 + time '12:00'),
  (8, 1014, 17, 19, 6, 2, 1, 640.00, 128, 0, 'PRD', current_date + time '09:00'),
  (9, 1016, 19, 21, 7, 2, 1, 403.20, 120, 0, 'PRD', current_date + time '08:30'),
  (10, 1019, 22, 22, 7, 2, 1, 2976.00, 248, 0, 'PRD', current_date - 1 + time '20:00');

INSERT INTO norta_pcp.lote_entrada_lote_abate (id_lote_entrada, id_lote_abate) VALUES (1, 1), (2, 1), (3, 4);

-- Internal labels printed for the running deboning order's picanha.
INSERT INTO norta_pcp.impressao_etiqueta_interna (id_item_tabela_pcp, data, quantidade) VALUES (1, current_date + time '07:05', 40);

-- Separation lots and pre-labels of the export order (samples collected per lot).
INSERT INTO norta_pcp.lote_separacao (id_lote_separacao, situacao, peso_limite_lote, data_criacao) VALUES
  (1, 'A', 12000, current_date + time '06:00');
INSERT INTO norta_pcp.pre_etiqueta (id_pre_etiqueta, id_lote_separacao, id_item_tabela_pcp, sequencia_etiqueta, peso_liquido, amostra,
                                    amostra_automatica, data_separacao_amostra, user_separacao_amostra, ultima_etiqueta_lote, data_coleta_amostra) VALUES
  (1, 1, 1, 1, 20.35, 'S', 1, current_date + time '07:10', 'planejador', NULL, current_date + time '07:30'),
  (2, 1, 1, 2, 19.80, NULL, 0, NULL, NULL, NULL, NULL),
  (3, 1, 1, 3, 20.05, NULL, 0, NULL, NULL, NULL, NULL);

-- Other inputs: technical-sheet rows ('A') and hand-entered rows ('M').
-- Some belong to orders already closed: history is loaded as it stands.
ALTER TABLE norta_pcp.item_tabela_pcp_insumo DISABLE TRIGGER insumo_ordem_fechada;
INSERT INTO norta_pcp.item_tabela_pcp_insumo (
  id_item_tabela_pcp_insumo, id_tabela_pcp, sequencial_produto, codigo_material, codigo_unidade_medida, consumo_previsto, consumo_teorico,
  consumo_real, descartar, requisicao, codigo_almoxarifado, codigo_conta_contabil, codigo_objeto_custo, origem, especie,
  permite_alteracao, insumo_rastreado, usuario, data_criacao, id_tabela_pcp_encerramento)
VALUES
  (1, 1001, 11, 3001, 'UN', 100, 100, NULL, 0, 1, 3, 3101, 101, 'A', 'I', 0, 0, 'planejador', current_date - 1 + time '15:03', NULL),
  (2, 1001, 11, 3002, 'UN', 2000, 2000, NULL, 0, 1, 3, 3101, 101, 'A', 'I', 0, 0, 'planejador', current_date - 1 + time '15:03', NULL),
  (3, 1001, 12, 3001, 'UN', 150, 150, NULL, 0, 1, 3, 3101, 101, 'A', 'I', 0, 0, 'planejador', current_date - 1 + time '15:03', NULL),
  (4, 1001, NULL, 3006, 'RL', 2, 0, NULL, 0, 1, 3, 3101, 101, 'M', 'I', 1, 0, 'planejador', current_date - 1 + time '15:10', NULL),
  (5, 1006, 11, 3001, 'UN', 100, 98, 98, 0, 1, 3, 3101, 101, 'A', 'I', 0, 0, 'planejador', current_date - 2 + time '14:31', 1),
  (6, 1006, 13, 3001, 'UN', 125, 120, 121, 0, 1, 3, 3101, 101, 'A', 'I', 0, 0, 'planejador', current_date - 2 + time '14:31', 1),
  (7, 1007, 15, 3001, 'UN', 150, 150, 150, 0, 1, 3, 3101, 101, 'A', 'I', 0, 0, 'planejador', current_date - 4 + time '14:01', 2),
  (8, 1014, 19, 3003, 'M', 5600, 5600, NULL, 0, 1, 1, 3101, 104, 'A', 'I', 0, 1, 'planejador', current_date - 1 + time '15:41', NULL),
  (9, 1014, 19, 3004, 'KG', 36, 36, NULL, 0, 1, 1, 3102, 104, 'A', 'I', 0, 0, 'planejador', current_date - 1 + time '15:41', NULL),
  (10, 1014, 19, 3005, 'KG', 24, 24, NULL, 0, 1, 1, 3102, 104, 'A', 'I', 0, 0, 'planejador', current_date - 1 + time '15:41', NULL),
  (11, 1014, 19, 3001, 'UN', 400, 400, NULL, 0, 1, 3, 3101, 104, 'A', 'I', 0, 0, 'planejador', current_date - 1 + time '15:41', NULL),
  (12, 1016, 21, 3001, 'UN', 400, 400, NULL, 0, 1, 3, 3101, 105, 'A', 'I', 0, 0, 'planejador', current_date - 1 + time '16:01', NULL),
  (13, 1016, 21, 3007, 'UN', 400, 400, NULL, 0, 1, 3, 3101, 105, 'A', 'I', 0, 0, 'planejador', current_date - 1 + time '16:01', NULL),
  (14, 1019, 22, 3001, 'UN', 250, 250, 130, 0, 1, 3, 3101, 105, 'A', 'I', 0, 0, 'planejador', current_date - 2 + time '16:01', 3),
  (15, 1019, 22, 3001, 'UN', 0, 0, 118, 0, 1, 3, 3101, 105, 'A', 'I', 0, 0, 'planejador', current_date - 1 + time '21:31', 4),
  (16, 1019, NULL, 3006, 'RL', 1, 0, 1, 1, 1, 3, 3101, 105, 'M', 'I', 1, 0, 'planejador', current_date - 1 + time '10:00', 4),
  (17, 1103, 16, 3001, 'UN', 170, 167, 167, 0, 1, 11, 3101, 203, 'A', 'I', 0, 0, 'planejador', current_date - 3 + time '14:01', 5);
ALTER TABLE norta_pcp.item_tabela_pcp_insumo ENABLE TRIGGER insumo_ordem_fechada;

INSERT INTO norta_pcp.entrada_insumos_rastreados (id_item_tabela_pcp_insumos, quantidade, etiqueta, data) VALUES
  (8, 1200, 'TRP-000451', current_date + time '08:00'),
  (8, 1150, 'TRP-000452', current_date + time '09:40');

-- Cut mix of the company 2 deboning order (its line plans by mix).
INSERT INTO norta_pcp.item_tabela_pcp_mix (id_item_tabela_pcp_mix, id_tabela_pcp, id_mix_corte, id_procedencia, id_parametro_lote, data_abate, quantidade_programada) VALUES
  (1, 1101, 1, 2, 11, current_date - 2, 40),
  (2, 1101, 2, 2, 11, current_date - 2, 20);

-- Release history.
INSERT INTO norta_pcp.tabela_pcp_liberacao (id_tabela_pcp_liberacao, id_tabela_pcp, data, usuario, estacao_trabalho, liberado) VALUES
  (1, 1001, current_date + time '05:10', 'planejador', 'PCP-01', 1),
  (2, 1003, current_date - 1 + time '18:00', 'planejador', 'PCP-01', 1),
  (3, 1003, current_date - 1 + time '18:30', 'planejador', 'PCP-01', 0),
  (4, 1003, current_date + time '05:12', 'planejador', 'PCP-01', 1),
  (5, 1016, current_date + time '05:30', 'planejador', 'PCP-02', 1);

-- Yields stored when production ended.
INSERT INTO norta_pcp.tabela_pcp_rendimento (id_tabela_pcp_rendimento, id_tabela_pcp, sequencial_produto, quantidade, peso) VALUES
  (1, 1006, 11, 98, 1960), (2, 1006, 13, 120, 2410), (3, 1007, 15, 150, 2950);

-- External processing: two remittances and one return.
INSERT INTO norta_pcp.tabela_pcp_rem_beneficiamento (id_tabela_pcp_rem_benefi, id_tabela_pcp, sequencial_nota_saida, usuario, data_criacao) VALUES
  (1, 1021, 1, 'planejador', current_date - 4 + time '10:00'),
  (2, 1021, 2, 'planejador', current_date - 1 + time '10:00');
INSERT INTO norta_pcp.tabela_pcp_ret_beneficiamento (id_tabela_pcp_ret_benefi, id_tabela_pcp, sequencial_nota_entrada, tipo_retorno, usuario, data_criacao) VALUES
  (1, 1021, 1, 'A', 'planejador', current_date - 1 + time '15:00');

-- Working intervals on the floor.
INSERT INTO norta_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao, data_inicio, usuario_inicio, data_fim, usuario_fim, motivo_parada) VALUES
  (1001, 'A', current_date + time '06:00', 'planejador', NULL, NULL, NULL),
  (1003, 'A', current_date + time '05:30', 'planejador', current_date + time '06:10', 'planejador', NULL),
  (1003, 'P', current_date + time '06:10', 'planejador', NULL, NULL, 'Falta de matéria-prima'),
  (1006, 'A', current_date - 1 + time '06:00', 'planejador', current_date - 1 + time '16:45', 'planejador', NULL),
  (1011, 'A', current_date + time '06:30', 'planejador', NULL, NULL, NULL),
  (1013, 'A', current_date + time '05:40', 'planejador', NULL, NULL, NULL),
  (1014, 'A', current_date + time '07:00', 'planejador', NULL, NULL, NULL),
  (1016, 'E', current_date + time '06:00', 'planejador', current_date + time '06:20', 'planejador', NULL),
  (1016, 'A', current_date + time '06:20', 'planejador', NULL, NULL, NULL),
  (1019, 'A', current_date - 1 + time '06:00', 'planejador', current_date - 1 + time '21:30', 'planejador', NULL),
  (1101, 'A', current_date + time '06:00', 'planejador', NULL, NULL, NULL);

-- Gross requirements already taken by purchasing for the running order.
INSERT INTO norta_pcp.necessidade_bruta (id_tabela_pcp, id_item_tabela_pcp, codigo_material, quantidade, processado) VALUES
  (1001, 1, 3001, 100, 1), (1001, 2, 3001, 150, 0), (1014, 17, 3003, 5600, 0);

-- A few audit entries.
INSERT INTO norta.log_norta (usuario, data, form, action, observacao) VALUES
  ('planejador', current_date - 1 + time '16:45', 'F_ProgramacaoOrdemProducao', 'UPDATE', '(Encerramento) - Ordem de Produção: 1006'),
  ('planejador', current_date - 2 + time '09:00', 'F_ProgramacaoOrdemProducao', 'UPDATE', '(Fechamento) - Ordem de Produção: 1007');

-- Store requisitions of the sausage order and carcass weighings of the hanging room.
INSERT INTO norta_mat.requisicao_material (id_requisicao_material, codigo_empresa, id_tabela_pcp, tipo, codigo_tipo_movimentacao,
                                           codigo_material, codigo_almoxarifado, quantidade, data, usuario) VALUES
  (1, 1, 1014, 'M', 10, 3004, 1, 36, current_date + time '06:30', 'planejador'),
  (2, 1, 1014, 'M', 10, 3005, 1, 24, current_date + time '06:30', 'planejador');

INSERT INTO norta_pec.pesagem_carcaca (id_pesagem_carcaca, id_lote_abate, id_tabela_pcp, sequencial_produto, codigo_almoxarifado,
                                       numero_carcaca, peso_banda_a, peso_banda_b, estornado, data)
  SELECT n, 3, 1013, 23, 2, n, 128 + (n % 5) * 1.7, 127 + (n % 3) * 2.1, CASE WHEN n = 7 THEN 1 ELSE 0 END,
         current_date + time '06:00' + n * interval '2 minutes'
  FROM generate_series(1, 12) n;
