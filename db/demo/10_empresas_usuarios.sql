-- Demo plant: two companies, their users and the system configuration.

INSERT INTO norta_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cnpj, uf, cidade, sif) VALUES
  (1, 'FRIGORÍFICO BOA VISTA LTDA', 'Frigorífico Boa Vista', '12.345.678/0001-90', 'MS', 'Campo Grande', 1234),
  (2, 'FRIGORÍFICO VALE DO ARAGUAIA S.A.', 'Vale do Araguaia', '98.765.432/0001-10', 'GO', 'Rio Verde', 4567);

INSERT INTO norta_fis.pais (id_pais, sigla, descricao) VALUES
  (1, 'BR', 'Brasil'), (2, 'CN', 'China'), (3, 'CL', 'Chile'), (4, 'NL', 'Holanda');

-- The planners' login role; its rights come from norta_user. No password is
-- set here: the installation gives it one (or trusts local connections).
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'planejador') THEN
    CREATE ROLE planejador LOGIN IN ROLE norta_user;
  ELSE
    GRANT norta_user TO planejador;
  END IF;
END
$$;

INSERT INTO norta.usuario_empresa (usuario, codigo_empresa) VALUES
  ('planejador', 1), ('planejador', 2),
  ('postgres', 1), ('postgres', 2);

INSERT INTO norta.config_norta (ativa_log_auditoria, estoque_on_line, gerar_consumo_teorico, utiliza_wf_producao,
                                versao_controle_estoque, utiliza_rendimento, permite_data_abate_impres_etq,
                                ativa_cad_produto_suprimento, pcp_centralizado)
VALUES (0, 1, 1, 1, 2, 1, 1, 0, 0);

INSERT INTO norta_rh.funcionario (id_funcionario, codigo_empresa, nome, username, encerrar_ordem_producao) VALUES
  (1, 1, 'Marcos Antônio Ribeiro (Planejamento)', 'planejador', 1),
  (2, 1, 'Administrador do Sistema', 'postgres', 1),
  (3, 1, 'Joana Ferreira (Supervisora de Desossa)', 'supervisor', 0);

INSERT INTO norta_pcp.parametro_usuario_liberacao (usuario, tipo_permissao) VALUES
  ('planejador', 'A'),
  ('supervisor', 'L');

-- Cost objects, ledger accounts and the branch relation.
INSERT INTO norta_ger.objeto_custo (codigo_objeto_custo, codigo_empresa, descricao, ativo) VALUES
  (101, 1, 'DESOSSA BOVINA', 1),
  (102, 1, 'MIÚDOS', 1),
  (103, 1, 'TENDAL', 1),
  (104, 1, 'EMBUTIDOS', 1),
  (105, 1, 'INDUSTRIALIZADOS', 1),
  (106, 1, 'BENEFICIAMENTO EXTERNO', 1),
  (109, 1, 'MANUTENÇÃO (DESATIVADO)', 0),
  (201, 2, 'DESOSSA BOVINA - RIO VERDE', 1),
  (202, 2, 'INDUSTRIALIZADOS - RIO VERDE', 1),
  (203, 2, 'MIÚDOS - RIO VERDE', 1);

INSERT INTO norta_ger.objeto_custo_funcionario (codigo_objeto_custo, id_funcionario)
  SELECT o.codigo_objeto_custo, f.id_funcionario
  FROM norta_ger.objeto_custo o CROSS JOIN norta_rh.funcionario f
  WHERE f.id_funcionario IN (1, 2);

INSERT INTO norta_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, descricao, codigo_conta_contabil_pai,
                                      possui_centro_custo, visivel_financeiro, ativa) VALUES
  (3000, 1, '3', 'CUSTOS DE PRODUÇÃO', NULL, 0, 1, 1),
  (3100, 1, '3.1', 'MATERIAIS CONSUMIDOS', 3000, 0, 1, 1),
  (3101, 1, '3.1.01.001', 'EMBALAGENS CONSUMIDAS', 3100, 1, 1, 1),
  (3102, 1, '3.1.01.002', 'CONDIMENTOS E ADITIVOS', 3100, 1, 1, 1),
  (3103, 1, '3.1.01.003', 'TRIPAS E ENVOLTÓRIOS', 3100, 0, 1, 1),
  (3104, 1, '3.1.01.004', 'MATERIAL DE CONSUMO (INATIVA)', 3100, 0, 0, 0);

INSERT INTO norta_fis.filial (codigo_empresa, codigo_empresa_matriz) VALUES (2, 1);

INSERT INTO norta_fis.conta_contabil_objeto_custo (codigo_conta_contabil, codigo_objeto_custo) VALUES
  (3101, 101), (3101, 104), (3101, 105), (3101, 201), (3101, 202),
  (3102, 104), (3102, 105);

INSERT INTO norta_ger.empenho (id_empenho, codigo_empresa, conta, descricao, valor) VALUES
  (1, 1, '3.1.01.001', 'Orçamento anual de embalagens', 850000.00),
  (2, 1, '3.1.01.002', 'Orçamento anual de condimentos', 240000.00);

-- Costing: one cost unit per company; the days from 60 to 30 days ago are closed,
-- so the demo's recent orders can still be reopened.
INSERT INTO norta_cst.base_custo (id_unidade, id_unidade_abate, criterio_data_op, data_inicial, data_final) VALUES
  (1, 1, 'P', date_trunc('year', current_date) - interval '1 year', NULL),
  (2, 2, 'E', date_trunc('year', current_date) - interval '1 year', NULL);

INSERT INTO norta_cst.industrial (id_unidade, data, data_fechamento, usuario_fechamento)
  SELECT u, d::timestamp(0), (current_date - 28)::timestamp(0), 'custos'
  FROM generate_series(1, 2) u,
       generate_series(current_date - 60, current_date - 30, interval '1 day') d;

INSERT INTO norta_cst.abate (id_unidade, data, data_fechamento, usuario_fechamento)
  SELECT u, d::timestamp(0), (current_date - 28)::timestamp(0), 'custos'
  FROM generate_series(1, 2) u,
       generate_series(current_date - 60, current_date - 30, interval '1 day') d;
