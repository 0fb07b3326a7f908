-- Demo plant: slaughter (destinations, purchase orders, lots), sales orders,
-- invoices, goods receipts and the integration endpoints.

INSERT INTO norta_pec.destino_abate (id_destino_abate, sigla, descricao, tipo_destino, ativo, prioridade, data_abate,
                                     exige_controle_contra_marca, controle_lote_por_op, qtde_maxima_kg_lote,
                                     utiliza_coleta_lote, coleta_primeira_caixa_lote, coleta_ultima_caixa_lote,
                                     coleta_aleatoria_caixa_lote, qtde_caixa_coleta_lote) VALUES
  (1, 'MI', 'MERCADO INTERNO', 'P', 1, 3, 0, 0, 0, NULL, 0, 0, 0, 0, NULL),
  (2, 'UE', 'UNIÃO EUROPEIA', 'P', 1, 1, 1, 1, 1, 12000, 1, 1, 1, 1, 2),
  (3, 'CN', 'CHINA', 'P', 1, 2, 1, 0, 1, 24000, 0, 0, 0, 0, NULL),
  (4, 'CL', 'CHILE', 'P', 0, 4, 0, 0, 0, NULL, 0, 0, 0, 0, NULL);

INSERT INTO norta_pec.especie_gado (id_especie_gado, descricao, sexo, codigo_material) VALUES
  (1, 'BOI', 'M', 1001), (2, 'VACA', 'F', 1001), (3, 'NOVILHA', 'F', 1001), (4, 'TOURO', 'M', 1001);

INSERT INTO norta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, numero, id_linha_producao, id_pecuarista, id_entidade, data, rastreado) VALUES
  (1, 1, 2101, 7, 1, NULL, current_date - 3, 1),
  (2, 1, 2102, 7, 2, NULL, current_date - 2, 0),
  (3, 1, 2103, 7, 1, 5, current_date - 1, 1),
  (4, 1, 2104, 7, 2, NULL, current_date, 0);

INSERT INTO norta_pec.ordem_compra_gado_especie (id_ordem_compra_gado, id_especie_gado, quantidade_cabecas) VALUES
  (1, 1, 60), (1, 2, 20), (2, 2, 45), (3, 1, 80), (3, 3, 12), (4, 1, 50), (4, 4, 4);

INSERT INTO norta_pec.lote_abate (id_lote_abate, codigo_empresa, numero_lote, data, sequencia, id_ordem_compra_gado, id_destino_abate, observacao, rastreado) VALUES
  (1, 1, 1, current_date - 1, 1, 1, 2, 'Lote rastreado para a União Europeia', 1),
  (2, 1, 2, current_date - 1, 2, 2, 1, NULL, 0),
  (3, 1, 1, current_date, 1, 3, 3, 'Prioridade China', 1),
  (4, 1, 2, current_date, 2, 1, 2, NULL, 1),
  (5, 1, 3, current_date, 3, 4, 1, 'Touros ao final do abate', 0),
  (6, 1, 1, current_date + 1, 1, 4, 1, NULL, 0);

INSERT INTO norta_pec.curral_recepcao (id_curral_recepcao, id_ordem_compra_gado, id_lote_abate, curral, quantidade) VALUES
  (1, 1, 1, 'C-01', 40), (2, 1, 4, 'C-02', 40), (3, 2, 2, 'C-03', 45),
  (4, 3, 3, 'C-04', 50), (5, 3, 3, 'C-05', 42), (6, 4, 5, 'C-06', 30), (7, 4, 6, 'C-07', 24);

-- Sales.
INSERT INTO norta_ven.categoria_ordem_venda (id_categoria_ordem_venda, descricao, beneficiamento_externo) VALUES
  (1, 'VENDA MERCADO INTERNO', 0),
  (2, 'VENDA EXPORTAÇÃO', 0),
  (3, 'REMESSA PARA INDUSTRIALIZAÇÃO', 1),
  (4, 'RETORNO DE INDUSTRIALIZAÇÃO', 1);

INSERT INTO norta_ven.forma_pagamento_exportacao (id_forma_pagamento_exportacao, descricao, percentual_adiantamento) VALUES
  (1, 'À VISTA', 0), (2, '30% ANTECIPADO + 70% CONTRA DOCUMENTOS', 30);

INSERT INTO norta_ven.ordem_venda (id_ordem_venda, codigo_empresa, descricao, id_entidade, id_categoria_ordem_venda, id_pais,
                                   id_forma_pagamento_exportacao, data_emissao, data_entrega, situacao_conclusao_expedicao,
                                   id_destino_abate, numero_referencia_cliente, numero_referencia_frigorifico, pre_pagamento) VALUES
  (1, 1, 'PANTANAL - CORTES RESFRIADOS SEMANAL', 1, 1, 1, 1, current_date - 5, current_date + 3, 0, 1, 'PED-88213', 'OV-2024-0001', 'F'),
  (2, 1, 'SHANGHAI MEAT - MIÚDOS CONGELADOS', 3, 2, 2, 2, current_date - 20, current_date + 15, 0, 3, 'SMI-5521', 'EXP-2024-0107', 'P'),
  (3, 1, 'CENTRO-OESTE - INDUSTRIALIZADOS', 2, 1, 1, 1, current_date - 2, current_date + 7, 0, 1, 'CO-1120', 'OV-2024-0002', 'F'),
  (4, 1, 'SERRA AZUL - INDUSTRIALIZAÇÃO DE LINGUIÇA', 8, 3, 1, 1, current_date - 6, current_date + 5, 0, 1, NULL, 'BEN-2024-0003', 'F'),
  (5, 1, 'PANTANAL - PEDIDO ENTREGUE', 1, 1, 1, 1, current_date - 40, current_date - 30, 1, 1, 'PED-87001', 'OV-2024-0000', 'F'),
  (11, 2, 'CENTRO-OESTE - CORTES RIO VERDE', 2, 1, 1, 1, current_date - 3, current_date + 4, 0, 1, 'CO-1133', 'RV-2024-0001', 'F');

INSERT INTO norta_ven.ordem_venda_item (id_ordem_venda_item, id_ordem_venda, sequencial_produto, quantidade, tipo_unidade, valor_unitario,
                                        id_ficha_tecnica, layout_testeira, layout_interna) VALUES
  (1, 1, 11, 2000, 'P', 62.90, 1, 1, 3),
  (2, 1, 12, 3000, 'P', 41.50, 2, 1, 3),
  (3, 1, 13, 2500, 'P', 44.80, 2, 1, 3),
  (4, 2, 16, 24000, 'P', 2.10, 7, 2, 3),
  (5, 2, 17, 12000, 'P', 1.85, 7, 2, 3),
  (6, 3, 21, 400, 'U', 58.00, 5, 1, 3),
  (7, 3, 22, 300, 'U', 96.00, 5, 1, 3),
  (8, 4, 19, 5000, 'P', 3.50, 3, 1, 3),
  (9, 5, 11, 1000, 'P', 60.00, 1, 1, 3),
  (11, 11, 12, 1500, 'P', 41.00, 2, 11, NULL);

INSERT INTO norta_ven.ordem_venda_contra_marca (id_ov_contra_marca, id_ordem_venda, contra_marca, quantidade) VALUES
  (1, 2, 'SMI-LIVER-A', 12000),
  (2, 2, 'SMI-HEART-B', 6000);
INSERT INTO norta_ven.ordem_venda_contra_marca_item (id_ov_contra_marca_item, id_ov_contra_marca, id_ordem_venda_item) VALUES
  (1, 1, 4), (2, 2, 5);

INSERT INTO norta_ven.item_distribuicao_producao (id_item_distribuicao_producao, id_ordem_venda, codigo_empresa, sequencial_produto, quantidade) VALUES
  (1, 1, 1, 11, 2000), (2, 1, 1, 12, 3000), (3, 1, 1, 13, 2500),
  (4, 2, 1, 16, 20000), (5, 2, 2, 16, 4000), (6, 2, 1, 17, 12000),
  (7, 3, 1, 21, 400), (8, 3, 1, 22, 300), (9, 4, 1, 19, 5000);

INSERT INTO norta_fin.ordem_pagamento (id_ordem_pagamento, id_ordem_venda, tipo_pagamento, data, valor) VALUES
  (1, 2, 'A', current_date - 15, 21735.00);
INSERT INTO norta_fin.ordem_pagamento_item (id_ordem_pagamento_item, id_ordem_pagamento, id_ordem_venda, tipo, valor_vinculado) VALUES
  (1, 1, 2, 'A', 21735.00);

-- Invoices: remittance to and return from the processing third party, and
-- the invoice of the bought-in carcasses.
INSERT INTO norta_mat.nota_saida (sequencial_nota_saida, codigo_empresa, numero_nota, modelo, especie, serie, id_categoria_ordem_venda,
                                  id_ordem_venda, id_entidade, data_emissao, data_saida, situacao) VALUES
  (1, 1, 45120, '55', 'NFE', '1', 3, 4, 8, current_date - 4, current_date - 4, 'I'),
  (2, 1, 45121, '55', 'NFE', '1', 3, 4, 8, current_date - 1, current_date - 1, 'I'),
  (3, 1, 45122, '55', 'NFE', '1', 1, 1, 1, current_date - 1, current_date - 1, 'C');

INSERT INTO norta_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, numero_nota, modelo, especie, serie, id_categoria_ordem_venda,
                                    id_entidade, data_emissao, data_entrada, situacao) VALUES
  (1, 1, 9981, '55', 'NFE', '2', 4, 8, current_date - 1, current_date - 1, 'F'),
  (2, 1, 77410, '55', 'NFE', '1', NULL, 5, current_date - 2, current_date - 2, 'F'),
  (3, 1, 77411, '55', 'NFE', '1', NULL, 5, current_date - 1, current_date - 1, 'A');

INSERT INTO norta_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, modelo, forma_emissao, chave_acesso, sequencial_nota_saida, sequencial_nota_entrada) VALUES
  (1, 1, '55', 1, '50240112345678000190550010000451201000451200', 1, NULL),
  (2, 1, '55', 1, '50240112345678000190550010000451211000451211', 2, NULL),
  (3, 1, '55', 4, '52240155666777000188550020000099811000099810', NULL, 1);

INSERT INTO norta_nfe.item_nota (id_item_nota, sequencial_nota_saida, sequencial_nota_entrada, sequencia, codigo_material, sequencial_produto,
                                 quantidade, codigo_unidade_medida, valor_unitario, cfop, tipo_retorno_producao_externa) VALUES
  (1, 1, NULL, 1, 1004, 4, 3000, 'KG', 9.80, '5901', NULL),
  (2, 1, NULL, 2, 3003, NULL, 8000, 'M', 1.10, '5901', NULL),
  (3, 2, NULL, 1, 1004, 4, 2000, 'KG', 9.80, '5901', NULL),
  (4, NULL, 1, 1, 2009, 19, 4800, 'KG', 0.90, '1902', 'SV'),
  (5, NULL, 1, 2, 1004, 4, 150, 'KG', 9.80, '1903', NULL),
  (6, NULL, 2, 1, 1002, 2, 9500, 'KG', 18.40, '1101', NULL);

-- Goods receipts.
INSERT INTO norta_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, id_entidade, id_pecuarista, sequencial_nota_entrada, data_recepcao,
                                       certificado_sanitario, tipo_certificado, tipo_rastreabilidade, utiliza_rastreabilidade_abate) VALUES
  (1, 1, 5, NULL, 2, current_date - 2, 'CSI-558120', 'CSI', 'P', 1),
  (2, 1, 5, NULL, 3, current_date - 1, 'CSI-558177', 'CSI', NULL, 0),
  (3, 1, 6, 1, NULL, current_date - 1, 'GTA-44120', 'GTA', NULL, 0),
  (11, 2, 5, NULL, NULL, current_date - 1, 'CSI-661002', 'CSI', NULL, 0);

INSERT INTO norta_pcp.recepcao_item_rastreado (id_recepcao_item_rastreado, id_recepcao_produto, sequencial_produto, sif, tipo, documento,
                                               data_producao, data_validade, lote, quantidade, ignorar_recepcao) VALUES
  (1, 1, 2, 3210, 'NF', '77410', current_date - 4, current_date + 3, 'L0401', 5200, 0),
  (2, 1, 2, 3210, 'NF', '77410', current_date - 3, current_date + 4, 'L0402', 4300, 0),
  (3, 1, 3, 3210, 'NF', '77410', current_date - 3, current_date + 4, 'L0403', 800, 1);

-- Integration endpoints. No password is stored: the integration takes it
-- from its own secret setting.
INSERT INTO norta_mat.integracao_api (id_integracao_api, nome, url, usuario, senha) VALUES
  (1, 'BrevantaWebhooks', NULL, 'pcp', NULL),
  (2, 'PROTHEUS', NULL, NULL, NULL);

INSERT INTO norta_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, stored_procedure, frequencia, id_job, resolve_automatico) VALUES
  (1, 1, 'OrdemProducao', 'api/v1/ordem-producao', NULL, NULL, 0),
  (2, 1, 'Reclassificacao', 'api/v1/reclassificacao', NULL, NULL, 0),
  (3, 2, 'DESOSSA', 'norta_mat.erp_desossa', 60, NULL, 1),
  (4, 2, 'ABATE', 'norta_mat.erp_abate', 60, NULL, 1);
