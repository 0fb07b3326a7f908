-- Demo plant: master data (units, stores, materials, products, entities,
-- label layouts, technical sheets, families and lots).

INSERT INTO norta_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES
  ('KG', 'Quilograma'), ('UN', 'Unidade'), ('CX', 'Caixa'), ('PC', 'Peça'),
  ('M', 'Metro'), ('L', 'Litro'), ('G', 'Grama'), ('RL', 'Rolo');

INSERT INTO norta_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome) VALUES
  (1, 1, 'ALMOXARIFADO CENTRAL'),
  (2, 1, 'CÂMARAS DE PRODUTO ACABADO'),
  (3, 1, 'ALMOXARIFADO DE EMBALAGENS'),
  (4, 1, 'ESTOQUE DE MATÉRIA-PRIMA'),
  (11, 2, 'ALMOXARIFADO RIO VERDE'),
  (12, 2, 'CÂMARAS RIO VERDE');

INSERT INTO norta_mat.camara (id_camara, codigo_camara, numero_camara, descricao, codigo_empresa, codigo_almoxarifado, ativa) VALUES
  (1, 1, 1, 'CÂMARA 01 - RESFRIADOS', 1, 2, 1),
  (2, 2, 2, 'CÂMARA 02 - CONGELADOS', 1, 2, 1),
  (3, 3, 3, 'CÂMARA 03 - EM REFORMA', 1, 2, 0),
  (11, 1, 1, 'CÂMARA 01 - RIO VERDE', 2, 12, 1);

INSERT INTO norta_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, id_camara, busca, descricao, situacao) VALUES
  (1, 2, 1, '01-A-01', 'Câmara 01, rua A, posição 01', 'A'),
  (2, 2, 1, '01-A-02', 'Câmara 01, rua A, posição 02', 'A'),
  (3, 2, 2, '02-B-01', 'Câmara 02, rua B, posição 01', 'A'),
  (4, 2, 2, '02-B-02', 'Câmara 02, rua B, posição 02', 'B'),
  (11, 12, 11, '01-A-01', 'Rio Verde, câmara 01, posição 01', 'A');

INSERT INTO norta_mat.motivo_bloqueio_endereco (id_motivo_bloqueio_endereco, descricao) VALUES
  (1, 'Manutenção da estrutura'), (2, 'Temperatura fora do padrão');

INSERT INTO norta_mat.historico_bloqueio_endereco (id_historico_bloqueio_endereco, id_endereco_almoxarifado,
                                                   id_motivo_bloqueio_endereco, tipo, data, usuario) VALUES
  (1, 4, 2, 'B', current_date - 2, 'supervisor');

INSERT INTO norta_mat.tipo_movimentacao (codigo_tipo_movimentacao, descricao, especie, operacao, contabilizar) VALUES
  (10, 'REQUISIÇÃO DE PRODUÇÃO', 'R', 'S', 1),
  (11, 'REQUISIÇÃO SEM CONTABILIZAÇÃO', 'R', 'S', 0),
  (20, 'ENTRADA DE PRODUÇÃO', 'E', 'E', 1);

INSERT INTO norta_mat.parametro_materiais (codigo_empresa, utiliza_normativa_brc) VALUES (1, 1), (2, 0);

-- Label layouts.
INSERT INTO norta_ven.layout_exp (id_layout_exp, codigo_empresa, descricao, ativo, tipo, sql, prefixo, extensao) VALUES
  (1, 1, 'TESTEIRA PADRÃO MERCADO INTERNO', 1, 'T', NULL, NULL, NULL),
  (2, 1, 'TESTEIRA EXPORTAÇÃO', 1, 'T', NULL, NULL, NULL),
  (3, 1, 'ETIQUETA INTERNA PADRÃO', 1, 'I', NULL, NULL, NULL),
  (4, 1, 'ETIQUETA DE PALLET', 1, 'P', NULL, NULL, NULL),
  (5, 1, 'ETIQUETA DE IDENTIFICAÇÃO DE PRODUTO', 1, 'E',
   'select p.codigo_produto, p.descricao from norta_ven.produto p where p.codigo_produto = :codigo_produto',
   'ID', 'txt'),
  (6, 1, 'TESTEIRA ANTIGA (INATIVA)', 0, 'T', NULL, NULL, NULL),
  (11, 2, 'TESTEIRA PADRÃO RIO VERDE', 1, 'T', NULL, NULL, NULL);

INSERT INTO norta_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem) VALUES (1, 5, 1);
INSERT INTO norta_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, ordem, nome, tipo, formato, tamanho, conteudo) VALUES
  (1, 1, 1, 'CODIGO_PRODUTO', 'V', '000000', 6, NULL),
  (2, 1, 2, 'DESCRICAO', 'V', NULL, 40, NULL);

-- Materials: raw materials, finished goods and inputs.
INSERT INTO norta_mat.material (codigo_material, nome, codigo_unidade_medida, tipo_material, tipo_item_fiscal, id_layout_exp) VALUES
  (1001, 'CARCAÇA BOVINA CASADA', 'KG', 'P', '04', NULL),
  (1002, 'QUARTO DIANTEIRO BOVINO', 'KG', 'P', '04', NULL),
  (1003, 'QUARTO TRASEIRO BOVINO', 'KG', 'P', '04', NULL),
  (1004, 'RETALHO SUÍNO', 'KG', 'P', '04', NULL),
  (1005, 'MIÚDOS BOVINOS DIVERSOS', 'KG', 'P', '04', NULL),
  (2001, 'PICANHA BOVINA RESFRIADA', 'KG', 'P', '04', 1),
  (2002, 'ALCATRA BOVINA RESFRIADA', 'KG', 'P', '04', 1),
  (2003, 'CONTRAFILÉ BOVINO RESFRIADO', 'KG', 'P', '04', 1),
  (2004, 'PATINHO BOVINO RESFRIADO', 'KG', 'P', '04', 1),
  (2005, 'ACÉM BOVINO CONGELADO', 'KG', 'P', '04', 1),
  (2006, 'FÍGADO BOVINO CONGELADO', 'KG', 'P', '04', 1),
  (2007, 'CORAÇÃO BOVINO CONGELADO', 'KG', 'P', '04', 1),
  (2008, 'LÍNGUA BOVINA CONGELADA', 'KG', 'P', '04', 1),
  (2009, 'LINGUIÇA TOSCANA 5 KG', 'KG', 'P', '04', 1),
  (2010, 'SALSICHA HOT DOG 3 KG', 'KG', 'P', '04', 1),
  (2011, 'HAMBÚRGUER BOVINO 56 G', 'CX', 'P', '04', 1),
  (2012, 'CARNE MOÍDA CONGELADA 1 KG', 'CX', 'P', '04', 1),
  (2013, 'MEIA CARCAÇA BOVINA RESFRIADA', 'KG', 'P', '04', 1),
  (2014, 'RETALHO BOVINO (SOBRA)', 'KG', 'P', '04', NULL),
  (3001, 'CAIXA DE PAPELÃO 20 KG', 'UN', 'E', '07', NULL),
  (3002, 'SACO PLÁSTICO A VÁCUO', 'UN', 'E', '07', NULL),
  (3003, 'TRIPA SUÍNA CALIBRE 32/34', 'M', 'I', '07', NULL),
  (3004, 'SAL REFINADO', 'KG', 'I', '07', NULL),
  (3005, 'CONDIMENTO PARA LINGUIÇA', 'KG', 'I', '07', NULL),
  (3006, 'FITA ADESIVA', 'RL', 'E', '07', NULL),
  (3007, 'ETIQUETA TÉRMICA', 'UN', 'E', '07', NULL),
  (3008, 'TRIPA CELULÓSICA', 'M', 'I', '07', NULL),
  (3009, 'CONDIMENTO ANTIGO (BLOQUEADO)', 'KG', 'I', '07', NULL);

INSERT INTO norta_mat.historico_bloqueio_material (id_historico_bloqueio_material, codigo_material, tipo, data, usuario, motivo) VALUES
  (1, 3009, 'B', current_date - 10, 'supervisor', 'Fornecedor descredenciado');

INSERT INTO norta_mat.estoque (codigo_almoxarifado, codigo_material, quantidade, custo_medio, data_atualizacao) VALUES
  (3, 3001, 5200, 3.85000, current_date - 1),
  (3, 3002, 18000, 0.42000, current_date - 1),
  (1, 3003, 2500, 1.10000, current_date - 1),
  (1, 3004, 800, 1.95000, current_date - 1),
  (1, 3005, 35, 28.50000, current_date - 1),      -- short on purpose: consumption may exceed it
  (3, 3006, 140, 6.90000, current_date - 1),
  (3, 3007, 22000, 0.08000, current_date - 1),
  (1, 3008, 900, 0.75000, current_date - 1),
  (11, 3001, 1800, 3.90000, current_date - 1),
  (11, 3002, 6000, 0.44000, current_date - 1);

-- Commercial lines and packaging.
INSERT INTO norta_ven.linha (sequencial_linha, codigo_linha, descricao, origem, produto_exportacao) VALUES
  (1, 10, 'CORTES BOVINOS DESOSSADOS', 'P', 1),
  (2, 20, 'MIÚDOS BOVINOS', 'M', 1),
  (3, 30, 'EMBUTIDOS', 'E', 0),
  (4, 40, 'INDUSTRIALIZADOS', 'I', 0),
  (5, 50, 'CARCAÇAS', 'T', 0);

INSERT INTO norta_ven.embalagem (id_embalagem, descricao, peso) VALUES
  (1, 'CAIXA PAPELÃO 20 KG', 0.850),
  (2, 'CAIXA PAPELÃO 12 KG', 0.600),
  (3, 'SACO A VÁCUO', 0.020);

-- Yield families (before products: products belong to yield groups).
INSERT INTO norta_pcp.familia (id_familia, codigo_familia, descricao, peso_medio, rendimento_total, tipo_processo, ativo) VALUES
  (1, 10, 'DESOSSA TRASEIRO BOVINO', 120.0, 72.5, 'D', 1),
  (2, 20, 'DESOSSA DIANTEIRO BOVINO', 95.0, 74.0, 'D', 1),
  (3, 30, 'MIÚDOS BOVINOS', 18.0, 95.0, 'M', 1),
  (4, 40, 'EMBUTIDOS SUÍNOS', 1.0, 98.0, 'E', 1),
  (5, 50, 'INDUSTRIALIZADOS BOVINOS', 1.0, 97.0, 'I', 1),
  (6, 60, 'CARCAÇA BOVINA', 260.0, 100.0, 'T', 1),
  (7, 70, 'FAMÍLIA DESCONTINUADA', 1.0, 50.0, 'D', 0);

INSERT INTO norta_pcp.grupo (id_grupo, codigo_grupo, descricao, id_familia, sequencial_produto, tipo_grupo, apuracao_rendimento, rendimento_padrao) VALUES
  (1, 101, 'CORTES NOBRES DO TRASEIRO', 1, NULL, 'P', 'P', 28.0),
  (2, 102, 'CORTES DO TRASEIRO', 1, NULL, 'P', 'P', 30.0),
  (3, 103, 'SOBRAS E RETALHOS', 1, NULL, 'S', 'R', 14.5),
  (4, 201, 'CORTES DO DIANTEIRO', 2, NULL, 'P', 'P', 60.0),
  (5, 301, 'VÍSCERAS COMESTÍVEIS', 3, NULL, 'P', 'P', 95.0),
  (6, 401, 'LINGUIÇAS E SALSICHAS', 4, NULL, 'P', NULL, 98.0),
  (7, 501, 'HAMBÚRGUER E MOÍDA', 5, NULL, 'P', NULL, 97.0),
  (8, 601, 'MEIAS CARCAÇAS', 6, NULL, 'P', 'D', 100.0);

INSERT INTO norta_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, codigo_unidade_medida, sequencial_linha,
                               id_grupo, peso_liquido, peso_bruto, dias_validade, rendimento_padrao, id_embalagem,
                               embalagem_individual, quantidade_embalagem, embalagem_coletiva, tara_gancheira, tara_carretilha, tara_vara,
                               calcula_validade_sobre, forma_movimentacao, movimentacao_producao, fator_rastreabilidade_desossa,
                               utiliza_pre_pesagem, quantidade_caixa_pallet, limite_peso_minimo, limite_peso_maximo,
                               quantidade_minima_pecas, quantidade_maxima_pecas, enderecar_automaticamente, id_endereco_almoxarifado,
                               id_camara, formato_padrao_data, id_layout_test_padrao, id_layout_test_secundario,
                               id_layout_etq_interna, id_layout_etq_pallet, registro_rotulo, codigo_almoxarifado) VALUES
  (1, 1001, 'CARCAÇA BOVINA CASADA', 1001, 'KG', 5, 8, NULL, NULL, 7, 100, NULL, NULL, NULL, NULL, 3.2, 1.1, NULL, 'A', 'L', 'A', 1, 0, NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, 'DD/MM/YYYY', NULL, NULL, NULL, NULL, NULL, 4),
  (2, 1002, 'QUARTO DIANTEIRO BOVINO', 1002, 'KG', 5, NULL, NULL, NULL, 7, 100, NULL, NULL, NULL, NULL, 1.6, 0.6, NULL, 'A', 'L', 'A', 1, 0, NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, 'DD/MM/YYYY', NULL, NULL, NULL, NULL, NULL, 4),
  (3, 1003, 'QUARTO TRASEIRO BOVINO', 1003, 'KG', 5, NULL, NULL, NULL, 7, 100, NULL, NULL, NULL, NULL, 1.6, 0.6, NULL, 'A', 'L', 'A', 1, 0, NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, 'DD/MM/YYYY', NULL, NULL, NULL, NULL, NULL, 4),
  (4, 1004, 'RETALHO SUÍNO', 1004, 'KG', 3, NULL, NULL, NULL, 5, 100, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'A', 'L', 'A', 0, 0, NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, 'DD/MM/YYYY', NULL, NULL, NULL, NULL, NULL, 4),
  (5, 1005, 'MIÚDOS BOVINOS DIVERSOS', 1005, 'KG', 2, NULL, NULL, NULL, 5, 100, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'A', 'L', 'A', 0, 0, NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, 'DD/MM/YYYY', NULL, NULL, NULL, NULL, NULL, 4),
  (11, 2001, 'PICANHA BOVINA RESFRIADA', 2001, 'KG', 1, 1, 20.0, 20.9, 60, 3.5, 1, 0.02, 20, 0.85, NULL, NULL, NULL, 'A', 'C', 'A', 1, 1, 48, 18.0, 22.0, 14, 24, 1, 1, 1, 'DD/MM/YYYY', 1, 2, 3, 4, 'SIF/DIPOA 0001/1234', 2),
  (12, 2002, 'ALCATRA BOVINA RESFRIADA', 2002, 'KG', 1, 1, 20.0, 20.9, 60, 6.0, 1, 0.02, 6, 0.85, NULL, NULL, NULL, 'A', 'C', 'A', 1, 0, 48, 18.0, 22.0, 4, 8, 0, NULL, 1, 'DD/MM/YYYY', 1, 2, 3, 4, 'SIF/DIPOA 0002/1234', 2),
  (13, 2003, 'CONTRAFILÉ BOVINO RESFRIADO', 2003, 'KG', 1, 2, 20.0, 20.9, 60, 7.5, 1, 0.02, 5, 0.85, NULL, NULL, NULL, 'A', 'C', 'A', 1, 0, 48, 18.0, 22.0, 3, 6, 0, NULL, 1, 'DD/MM/YYYY', 1, 2, 3, 4, 'SIF/DIPOA 0003/1234', 2),
  (14, 2004, 'PATINHO BOVINO RESFRIADO', 2004, 'KG', 1, 2, 20.0, 20.9, 60, 6.5, 1, 0.02, 5, 0.85, NULL, NULL, NULL, 'A', 'C', 'A', 1, 0, 48, 18.0, 22.0, 3, 7, 0, NULL, 1, 'DD/MM/YYYY', 1, NULL, 3, 4, 'SIF/DIPOA 0004/1234', 2),
  (15, 2005, 'ACÉM BOVINO CONGELADO', 2005, 'KG', 1, 4, 20.0, 20.9, 365, 12.0, 1, 0.02, 4, 0.85, NULL, NULL, NULL, 'E', 'C', 'A', 1, 0, 48, 18.0, 22.0, NULL, NULL, 1, 3, 2, 'DD/MM/YYYY', 1, NULL, 3, 4, 'SIF/DIPOA 0005/1234', 2),
  (16, 2006, 'FÍGADO BOVINO CONGELADO', 2006, 'KG', 2, 5, 12.0, 12.6, 365, 1.4, 2, 0.02, 3, 0.6, NULL, NULL, NULL, 'E', 'C', 'A', 0, 0, 60, 11.0, 13.0, NULL, NULL, 0, NULL, 2, 'DD/MM/YYYY', 1, NULL, 3, 4, 'SIF/DIPOA 0006/1234', 2),
  (17, 2007, 'CORAÇÃO BOVINO CONGELADO', 2007, 'KG', 2, 5, 12.0, 12.6, 365, 0.5, 2, 0.02, 6, 0.6, NULL, NULL, NULL, 'E', 'C', 'A', 0, 0, 60, 11.0, 13.0, NULL, NULL, 0, NULL, 2, 'DD/MM/YYYY', 1, NULL, 3, 4, 'SIF/DIPOA 0007/1234', 2),
  (18, 2008, 'LÍNGUA BOVINA CONGELADA', 2008, 'KG', 2, 5, 12.0, 12.6, 365, 0.3, 2, 0.02, 8, 0.6, NULL, NULL, NULL, 'E', 'C', 'A', 0, 0, 60, 11.0, 13.0, NULL, NULL, 0, NULL, 2, 'DD/MM/YYYY', 1, NULL, 3, 4, 'SIF/DIPOA 0008/1234', 2),
  (19, 2009, 'LINGUIÇA TOSCANA 5 KG', 2009, 'KG', 3, 6, 5.0, 5.4, 90, 98.0, 2, 0.02, 1, 0.6, NULL, NULL, NULL, 'A', 'C', 'M', 0, 0, 80, 4.9, 5.2, NULL, NULL, 0, NULL, 1, 'DD/MM/YY', 1, NULL, 3, 4, 'SIF/DIPOA 0009/1234', 2),
  (20, 2010, 'SALSICHA HOT DOG 3 KG', 2010, 'KG', 3, 6, 3.0, 3.3, 90, 98.0, 2, 0.02, 1, 0.6, NULL, NULL, NULL, 'A', 'C', 'M', 0, 0, 120, 2.9, 3.1, NULL, NULL, 0, NULL, 1, 'DD/MM/YY', 1, NULL, 3, 4, 'SIF/DIPOA 0010/1234', 2),
  (21, 2011, 'HAMBÚRGUER BOVINO 56 G', 2011, 'CX', 4, 7, 3.36, 3.6, 180, 97.0, 2, NULL, 60, 0.6, NULL, NULL, NULL, 'A', 'C', 'A', 0, 0, 150, NULL, NULL, NULL, NULL, 0, NULL, 2, 'DD/MM/YYYY', 1, NULL, 3, 4, 'SIF/DIPOA 0011/1234', 2),
  (22, 2012, 'CARNE MOÍDA CONGELADA 1 KG', 2012, 'CX', 4, 7, 12.0, 12.6, 180, 97.0, 2, NULL, 12, 0.6, NULL, NULL, NULL, 'A', 'C', 'A', 0, 0, 100, NULL, NULL, NULL, NULL, 0, NULL, 2, 'DD/MM/YYYY', 1, NULL, 3, 4, 'SIF/DIPOA 0012/1234', 2),
  (23, 2013, 'MEIA CARCAÇA BOVINA RESFRIADA', 2013, 'KG', 5, 8, NULL, NULL, 7, 50.0, NULL, NULL, NULL, NULL, 3.2, 1.1, NULL, 'A', 'L', 'A', 1, 0, NULL, NULL, NULL, NULL, NULL, 0, NULL, 1, 'DD/MM/YYYY', NULL, NULL, NULL, NULL, NULL, 2),
  (24, 2014, 'RETALHO BOVINO (SOBRA)', 2014, 'KG', 1, 3, NULL, NULL, 5, 4.0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'A', 'L', 'A', 1, 0, NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, 'DD/MM/YYYY', NULL, NULL, NULL, NULL, NULL, 4);

UPDATE norta_pcp.grupo SET sequencial_produto = 23 WHERE id_grupo = 8;

INSERT INTO norta_pcp.grupo_materia_prima (id_grupo, sequencial_produto) VALUES
  (1, 3), (2, 3), (3, 3), (4, 2), (5, 5), (6, 4), (7, 2), (8, 1);

INSERT INTO norta_pcp.familia_materia_prima (id_familia, codigo_material) VALUES
  (1, 1003), (1, 1001), (2, 1002), (2, 1001), (3, 1005), (3, 1001), (4, 1004), (5, 1002), (6, 1001);

INSERT INTO norta_ven.produto_registro_rotulo (sequencial_produto, codigo_empresa, registro_rotulo) VALUES
  (11, 1, 'SIF/DIPOA 0001/1234'), (11, 2, 'SIF/DIPOA 0001/4567'),
  (12, 1, 'SIF/DIPOA 0002/1234'), (21, 1, 'SIF/DIPOA 0011/1234');

INSERT INTO norta_ven.composicao (sequencial_produto, sequencial_produto_filho, quantidade) VALUES
  (1, 2, 1), (1, 3, 1);

-- Entities: customers, suppliers, ranchers and a processing third party.
INSERT INTO norta_ven.entidade (id_entidade, codigo_entidade, nome, nome_fantasia, razao_social, cnpj_cpf, uf, cidade, ativa) VALUES
  (1, 5001, 'SUPERMERCADOS PANTANAL LTDA', 'Pantanal Supermercados', 'SUPERMERCADOS PANTANAL LTDA', '11.222.333/0001-44', 'MS', 'Campo Grande', 1),
  (2, 5002, 'DISTRIBUIDORA CENTRO-OESTE DE ALIMENTOS', 'Centro-Oeste Alimentos', 'DISTRIBUIDORA CENTRO-OESTE DE ALIMENTOS LTDA', '22.333.444/0001-55', 'GO', 'Goiânia', 1),
  (3, 5003, 'SHANGHAI MEAT IMPORT CO.', 'Shanghai Meat', 'SHANGHAI MEAT IMPORT CO. LTD', NULL, NULL, 'Xangai', 1),
  (4, 6001, 'EMBALAGENS SUL BRASIL LTDA', 'Embalagens Sul', 'EMBALAGENS SUL BRASIL LTDA', '33.444.555/0001-66', 'PR', 'Curitiba', 1),
  (5, 6002, 'FRIGORÍFICO PARCEIRO DO CERRADO LTDA', 'Frigo Cerrado', 'FRIGORÍFICO PARCEIRO DO CERRADO LTDA', '44.555.666/0001-77', 'MT', 'Rondonópolis', 1),
  (6, 7001, 'JOÃO CARLOS PEREIRA', 'Fazenda Santa Rita', 'JOÃO CARLOS PEREIRA', '123.456.789-00', 'MS', 'Aquidauana', 1),
  (7, 7002, 'MARIA APARECIDA SOUZA', 'Fazenda Boa Esperança', 'MARIA APARECIDA SOUZA', '987.654.321-00', 'MS', 'Coxim', 1),
  (8, 8001, 'INDÚSTRIA DE EMBUTIDOS SERRA AZUL LTDA', 'Serra Azul Embutidos', 'INDÚSTRIA DE EMBUTIDOS SERRA AZUL LTDA', '55.666.777/0001-88', 'MS', 'Dourados', 1),
  (9, 5009, 'CLIENTE INATIVO LTDA', 'Cliente Inativo', 'CLIENTE INATIVO LTDA', '66.777.888/0001-99', 'SP', 'São Paulo', 0);

INSERT INTO norta_fin.cliente (id_entidade) VALUES (1), (2), (3), (8), (9);
INSERT INTO norta_mat.fornecedor (id_entidade, sif, orgao_sanitario) VALUES
  (4, NULL, NULL), (5, 3210, NULL), (8, 4321, 'SIE'), (6, NULL, NULL), (7, NULL, NULL);

INSERT INTO norta_pec.pecuarista (id_pecuarista, id_entidade, propriedade, municipio, uf) VALUES
  (1, 6, 'Fazenda Santa Rita', 'Aquidauana', 'MS'),
  (2, 7, 'Fazenda Boa Esperança', 'Coxim', 'MS');

-- Technical sheets.
INSERT INTO norta_pcp.cor (id_cor, descricao) VALUES (1, 'NATURAL'), (2, 'VERMELHA'), (3, 'TRANSPARENTE');

INSERT INTO norta_pcp.processo (id_processo, descricao) VALUES
  (1, 'MOAGEM'), (2, 'MISTURA'), (3, 'EMBUTIMENTO'), (4, 'COZIMENTO'), (5, 'MODELAGEM'), (6, 'EMBALAGEM');

INSERT INTO norta_pcp.ficha_tecnica (id_ficha_tecnica, tipo, descricao, codigo_unidade_medida, fator, id_cor) VALUES
  (1, 'P', 'FICHA PICANHA RESFRIADA', 'KG', 1, NULL),
  (2, 'P', 'FICHA CORTES RESFRIADOS 20 KG', 'KG', 1, NULL),
  (3, 'P', 'FICHA LINGUIÇA TOSCANA', 'KG', 1, 2),
  (4, 'P', 'FICHA SALSICHA HOT DOG', 'KG', 1, 2),
  (5, 'P', 'FICHA HAMBÚRGUER 56 G', 'CX', 1, NULL),
  (6, 'C', 'COMPONENTE TEMPERO TOSCANA', 'KG', 1, NULL),
  (7, 'P', 'FICHA MIÚDOS CONGELADOS', 'KG', 1, NULL);

INSERT INTO norta_pcp.ficha_tecnica_item (id_ficha_tecnica_item, id_ficha_tecnica, id_ficha_tecnica_item_pai, id_ficha_tecnica_componente,
                                          tipo, especie, sequencia, descricao, codigo_material, quantidade, consumo_real,
                                          codigo_unidade_medida, id_cor, id_processo) VALUES
  (1, 1, NULL, NULL, 'M', 'M', 1, 'QUARTO TRASEIRO BOVINO', 1003, 1.3800, NULL, 'KG', NULL, NULL),
  (2, 1, NULL, NULL, 'M', 'I', 2, 'CAIXA DE PAPELÃO 20 KG', 3001, 0.0500, NULL, 'UN', NULL, 6),
  (3, 1, NULL, NULL, 'M', 'I', 3, 'SACO PLÁSTICO A VÁCUO', 3002, 1.0000, NULL, 'UN', NULL, 6),
  (4, 2, NULL, NULL, 'M', 'I', 1, 'CAIXA DE PAPELÃO 20 KG', 3001, 0.0500, NULL, 'UN', NULL, 6),
  (5, 2, NULL, NULL, 'M', 'I', 2, 'SACO PLÁSTICO A VÁCUO', 3002, 0.2500, NULL, 'UN', NULL, 6),
  (6, 2, NULL, NULL, 'M', 'I', 3, 'FITA ADESIVA', 3006, 0.0010, NULL, 'RL', NULL, 6),
  (7, 3, NULL, NULL, 'M', 'M', 1, 'RETALHO SUÍNO', 1004, 0.9200, NULL, 'KG', NULL, 1),
  (8, 3, NULL, 6, 'C', NULL, 2, 'COMPONENTE TEMPERO TOSCANA', NULL, 1.0000, NULL, 'KG', NULL, 2),
  (9, 3, 8, NULL, 'M', 'I', 1, 'SAL REFINADO', 3004, 0.0180, NULL, 'KG', NULL, 2),
  (10, 3, 8, NULL, 'M', 'I', 2, 'CONDIMENTO PARA LINGUIÇA', 3005, 0.0120, NULL, 'KG', NULL, 2),
  (11, 3, NULL, NULL, 'M', 'I', 3, 'TRIPA SUÍNA CALIBRE 32/34', 3003, 2.8000, NULL, 'M', 3, 3),
  (12, 3, NULL, NULL, 'M', 'I', 4, 'CAIXA DE PAPELÃO 20 KG', 3001, 0.2000, NULL, 'UN', NULL, 6),
  (13, 4, NULL, NULL, 'M', 'M', 1, 'RETALHO SUÍNO', 1004, 0.9000, NULL, 'KG', NULL, 1),
  (14, 4, NULL, NULL, 'M', 'I', 2, 'TRIPA CELULÓSICA', 3008, 3.5000, NULL, 'M', 3, 3),
  (15, 4, NULL, NULL, 'M', 'I', 3, 'SAL REFINADO', 3004, 0.0150, NULL, 'KG', NULL, 2),
  (16, 5, NULL, NULL, 'M', 'M', 1, 'QUARTO DIANTEIRO BOVINO', 1002, 3.4000, NULL, 'KG', NULL, 1),
  (17, 5, NULL, NULL, 'M', 'I', 2, 'CAIXA DE PAPELÃO 20 KG', 3001, 1.0000, NULL, 'UN', NULL, 6),
  (18, 5, NULL, NULL, 'M', 'I', 3, 'ETIQUETA TÉRMICA', 3007, 1.0000, NULL, 'UN', NULL, 6),
  (19, 6, NULL, NULL, 'M', 'I', 1, 'SAL REFINADO', 3004, 0.6000, NULL, 'KG', NULL, NULL),
  (20, 6, NULL, NULL, 'M', 'I', 2, 'CONDIMENTO PARA LINGUIÇA', 3005, 0.4000, NULL, 'KG', NULL, NULL),
  (21, 7, NULL, NULL, 'M', 'M', 1, 'MIÚDOS BOVINOS DIVERSOS', 1005, 1.0500, NULL, 'KG', NULL, NULL),
  (22, 7, NULL, NULL, 'M', 'I', 2, 'CAIXA DE PAPELÃO 20 KG', 3001, 0.0850, NULL, 'UN', NULL, 6);

INSERT INTO norta_pcp.ficha_tecnica_item_sub (id_ficha_tecnica_item, codigo_material) VALUES
  (11, 3008), (14, 3003);

INSERT INTO norta_pcp.ficha_tecnica_processo (id_ficha_tecnica, id_processo, ordem) VALUES
  (3, 1, 1), (3, 2, 2), (3, 3, 3), (3, 6, 4),
  (4, 1, 1), (4, 3, 2), (4, 4, 3), (4, 6, 4),
  (5, 1, 1), (5, 5, 2), (5, 6, 3);

INSERT INTO norta_pcp.ficha_tecnica_unidade (id_ficha_tecnica, codigo_unidade_medida, fator) VALUES
  (3, 'CX', 5), (4, 'CX', 3), (5, 'UN', 60);

UPDATE norta_ven.produto SET id_ficha_tecnica = 1 WHERE sequencial_produto = 11;
UPDATE norta_ven.produto SET id_ficha_tecnica = 2 WHERE sequencial_produto IN (12, 13, 14, 15);
UPDATE norta_ven.produto SET id_ficha_tecnica = 7 WHERE sequencial_produto IN (16, 17, 18);
UPDATE norta_ven.produto SET id_ficha_tecnica = 3 WHERE sequencial_produto = 19;
UPDATE norta_ven.produto SET id_ficha_tecnica = 4 WHERE sequencial_produto = 20;
UPDATE norta_ven.produto SET id_ficha_tecnica = 5 WHERE sequencial_produto IN (21, 22);

-- Label languages.
INSERT INTO norta_pcp.idioma (id_idioma, descricao) VALUES
  (1, 'PORTUGUÊS'), (2, 'INGLÊS'), (3, 'ESPANHOL'), (4, 'CHINÊS');
UPDATE norta_ven.produto SET id_idioma_etiqueta = 1;
INSERT INTO norta_ven.produto_pcp (sequencial_produto, id_idioma) VALUES
  (11, 1), (11, 2), (11, 4), (12, 1), (12, 2), (13, 1), (13, 2), (16, 1), (16, 4), (17, 1), (17, 4);

-- Production lots.
INSERT INTO norta_pcp.parametro_lote (id_parametro_lote, codigo_empresa, numero_lote, descricao, origem, operacao, rendimento, sobra_producao, sobra) VALUES
  (1, 1, 1, 'LOTE PRODUÇÃO DESOSSA', 'P', 'PR', 1, 0, 0),
  (2, 1, 2, 'LOTE REPROCESSO', 'P', 'RP', 0, 0, 0),
  (3, 1, 3, 'LOTE RECLASSIFICAÇÃO', 'P', 'RC', 0, 0, 0),
  (4, 1, 4, 'LOTE SOBRA DE PRODUÇÃO', 'P', 'PR', 1, 1, 1),
  (5, 1, 5, 'LOTE MIÚDOS', 'M', 'PR', 1, 0, 0),
  (6, 1, 6, 'LOTE EMBUTIDOS', 'E', 'PR', 1, 0, 0),
  (7, 1, 7, 'LOTE INDUSTRIALIZADOS', 'I', 'PR', 1, 0, 0),
  (8, 1, 8, 'LOTE TENDAL', 'T', 'PR', 1, 0, 0),
  (9, 1, 9, 'LOTE BENEFICIAMENTO EXTERNO', 'B', 'PR', 0, 0, 0),
  (11, 2, 1, 'LOTE PRODUÇÃO DESOSSA RIO VERDE', 'P', 'PR', 1, 0, 0),
  (12, 2, 2, 'LOTE INDUSTRIALIZADOS RIO VERDE', 'I', 'PR', 1, 0, 0),
  (13, 2, 3, 'LOTE MIÚDOS RIO VERDE', 'M', 'PR', 1, 0, 0);

INSERT INTO norta_pcp.familia_lote (id_familia, id_parametro_lote) VALUES
  (1, 1), (1, 2), (1, 3), (1, 4), (2, 1), (2, 4), (3, 5), (4, 6), (5, 7), (6, 8),
  (1, 11), (2, 11), (5, 12), (3, 13);

INSERT INTO norta_pcp.parametro_lote_usuario (id_parametro_lote, usuario) VALUES
  (1, 'planejador'), (4, 'planejador'), (5, 'planejador'), (11, 'planejador'),
  (1, 'postgres'), (4, 'postgres'), (5, 'postgres'), (11, 'postgres'),
  (1, 'sup%');

INSERT INTO norta_pcp.procedencia (id_procedencia, descricao, metodo_custo_mp) VALUES
  (1, 'ABATE DO DIA SELECIONADO', 'AB'),
  (2, 'NOTA FISCAL DE COMPRA', 'NF'),
  (3, 'CUSTO MÉDIO PONDERADO', 'CMP'),
  (4, 'PRODUÇÃO ANTERIOR', 'ANT'),
  (5, 'VALOR MANUAL', 'MAN');

INSERT INTO norta_pcp.turno_producao (id_turno_producao, descricao) VALUES
  (1, '1º TURNO (05:00 - 13:20)'), (2, '2º TURNO (13:20 - 21:40)'), (3, '3º TURNO (21:40 - 05:00)'), (4, 'TURNO ADMINISTRATIVO');

INSERT INTO norta_pcp.mix_corte (id_mix_corte, descricao) VALUES
  (1, 'MIX TRASEIRO EXPORTAÇÃO'), (2, 'MIX TRASEIRO MERCADO INTERNO'), (3, 'MIX DIANTEIRO');
-- Per programmed unit (one quarter): cuts produced and quarters taken.
INSERT INTO norta_pcp.mix_corte_produto (id_mix_corte_produto, id_mix_corte, sequencial_produto, tipo, quantidade) VALUES
  (1, 1, 12, 'P', 25), (2, 1, 3, 'M', 120),
  (3, 2, 12, 'P', 25), (4, 2, 3, 'M', 110),
  (5, 3, 15, 'P', 30), (6, 3, 2, 'M', 100);

INSERT INTO norta_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, nome_alias, utiliza_terminal_desossa) VALUES
  (1, 1, 'BALANÇA DESOSSA 01', 1),
  (2, 1, 'BALANÇA DESOSSA 02', 1),
  (3, 1, 'BALANÇA MIÚDOS', 0),
  (4, 1, 'BALANÇA EXPEDIÇÃO', 0),
  (11, 2, 'BALANÇA DESOSSA RIO VERDE', 1);
