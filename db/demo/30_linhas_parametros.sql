-- Demo plant: production lines, their settings, per-company parameters and
-- the users' lines.

INSERT INTO norta_pcp.linha_producao (
  id_linha_producao, codigo_empresa, descricao, ativa, tipo_processo,
  operacao_producao, operacao_reprocesso, operacao_reclassificacao,
  utiliza_turno_producao, possui_etapas_producao, permite_fechar_op_elaboracao, reabertura_producao,
  data_producao_igual_program, valida_data_encerramento_op, dias_limite_data_abate, dias_futuro_data_etiqueta,
  pesagem, forma_entrada_padrao, gera_requisicao_automatica,
  codigo_almoxarifado_insumo, codigo_objeto_custo, codigo_conta_contabil_consumo, codigo_almoxarifado_producao,
  controlar_insumo, tipo_movimentacao_requisicao, obriga_ordem_recebimento_op, producao_conjunta,
  lote_abate_etiqueta, lote_abate_etiqueta_op, lote_abate_etiqueta_op_default,
  informar_qtde_pecas, permite_informar_dias_validade, editar_modificar_tara,
  gera_materia_prima_produto, utiliza_un_medida_insumo_cons, utiliza_mix_corte, ativar_validacao_procedencia)
VALUES
  -- company 1
  (1, 1, 'DESOSSA BOVINA', 1, 'D', 1, 1, 1, 0, 0, 0, 5, 0, 'M', 7, 3, 1, 'A', 0, 3, 101, 3101, 2, 1, 10, 0, 0, 0, 1, 1, 1, 0, 1, 1, 0, 0, 1),
  (2, 1, 'MIÚDOS', 1, 'M', 1, 1, 0, 0, 0, 0, 5, 1, 'I', 3, 2, 1, 'M', 0, 3, 102, 3101, 2, 1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
  (3, 1, 'TENDAL', 1, 'T', 1, 0, 0, 0, 0, 0, 3, 1, 'I', 2, 1, 1, 'A', 0, 3, 103, 3101, 2, 0, NULL, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0),
  (4, 1, 'EMBUTIDOS', 1, 'E', 1, 1, 0, 1, 1, 1, 5, 0, 'M', 30, 5, 1, 'A', 1, 1, 104, 3102, 2, 1, 10, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0, 0),
  (5, 1, 'INDUSTRIALIZADOS', 1, 'I', 1, 1, 1, 1, 1, 1, 5, 0, 'M', 30, 5, 1, 'A', 1, 1, 105, 3101, 2, 1, 10, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0, 0),
  (6, 1, 'BENEFICIAMENTO EXTERNO', 1, 'B', 1, 0, 0, 0, 0, 0, 10, 0, 'M', 30, 5, 0, NULL, 0, 1, 106, 3101, 2, 1, 11, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
  (7, 1, 'ABATE BOVINO', 1, 'M', 1, 0, 0, 0, 0, 0, 2, 1, 'I', 2, 1, 1, 'A', 0, 3, 102, 3101, 4, 0, NULL, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
  (8, 1, 'DESOSSA SUÍNA (DESATIVADA)', 0, 'D', 1, 0, 0, 0, 0, 0, 5, 0, 'I', 7, 3, 1, 'A', 0, 3, 101, 3101, 2, 0, NULL, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
  -- company 2
  (11, 2, 'DESOSSA BOVINA - RIO VERDE', 1, 'D', 1, 1, 0, 0, 0, 1, 5, 0, 'M', 7, 3, 1, 'M', 0, 11, 201, 3101, 12, 1, 10, 1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1, 0),
  (12, 2, 'INDUSTRIALIZADOS - RIO VERDE', 1, 'I', 1, 0, 0, 1, 0, 0, 5, 0, 'M', 30, 5, 1, 'A', 0, 11, 202, 3101, 12, 1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
  (13, 2, 'MIÚDOS - RIO VERDE', 1, 'M', 1, 0, 0, 0, 0, 0, 5, 1, 'I', 3, 2, 1, 'A', 0, 11, 203, 3101, 12, 0, NULL, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);

INSERT INTO norta_pcp.linha_producao_processo (id_linha_producao, id_processo, sequencia, agrupar, pesagem_entrada, pesagem_saida) VALUES
  (4, 1, 1, 1, 'A', 'M'),
  (4, 2, 2, 1, 'M', 'M'),
  (4, 3, 3, 2, 'M', 'M'),
  (4, 6, 4, 3, 'M', 'A'),
  (5, 1, 1, 1, 'A', 'M'),
  (5, 5, 2, 2, 'M', 'M'),
  (5, 6, 3, 3, 'M', 'A'),
  (12, 6, 1, 1, 'A', 'A');

INSERT INTO norta_pcp.parametros (
  codigo_empresa, finaliza_ordem_automatico, usa_ordem_producao_generica, filtrar_ordem_venda_linha,
  localiza_materia_prima_desossa, dias_limite_prod_retroativa, relaciona_recepcao_com_op, certificado_recepcao_etiqueta,
  exige_produto_materia_prima_op, imprime_lote_abate_testeira, controla_producao_terminal, lote_producao,
  percentual_variacao_peso, informar_layout_reprocesso, exibir_fator_ficha, codigo_material, id_layout_exp)
VALUES
  (1, 0, 1, 1, 1, 3, 1, 1, 1, 0, 1, 1, 5.0, 1, 1, 1003, 5),
  (2, 1, 0, 0, 0, 5, 0, 0, 0, 1, 0, 11, 3.0, 0, 0, 1003, NULL);

INSERT INTO norta_pec.parametros (codigo_empresa, habilitado_ue, hora_inicio_abate, quantidade_cabeca_abate_hora) VALUES
  (1, 1, '05:30', 90),
  (2, 0, NULL, NULL);

INSERT INTO norta_ven.parametro_exportacao (codigo_empresa, distribui_producao_encomendada) VALUES (1, 1), (2, 0);

-- Every line to the planner and to postgres (the tests run as postgres);
-- the floor supervisor sees the deboning lines only.
INSERT INTO norta_pcp.usuario_linha_producao (id_linha_producao, usuario)
  SELECT l.id_linha_producao, u.usuario
  FROM norta_pcp.linha_producao l
  CROSS JOIN (VALUES ('planejador'), ('postgres')) u(usuario);
INSERT INTO norta_pcp.usuario_linha_producao (id_linha_producao, usuario) VALUES (1, 'supervisor'), (11, 'supervisor');
