-- Adds a large plant on top of the demo: :orders orders per active line spread
-- over three months around today, each with two items, one raw material and
-- two inputs, gross requirements for its items and, once started, its
-- order-hours history. Set-based, so a 10,000-orders-per-line plant takes seconds.
\set ON_ERROR_STOP on

-- The schedule list is filled once at the end: its triggers would recompute
-- every generated order after each statement below, planned with statistics
-- of the small demo.
SELECT format('ALTER TABLE %s DISABLE TRIGGER %I', tgrelid::regclass, tgname)
  FROM pg_trigger WHERE tgname LIKE 'schedule\_list\_%' \gexec

CREATE TEMP TABLE gen_ordem ON COMMIT DROP AS
SELECT nextval('norta_pcp.sq_tabela_pcp') AS id_tabela_pcp,
       l.id_linha_producao,
       l.codigo_empresa,
       l.tipo_processo,
       g
FROM norta_pcp.linha_producao l
CROSS JOIN generate_series(1, :orders) g
WHERE l.ativa = 1;

INSERT INTO norta_pcp.tabela_pcp
  (id_tabela_pcp, codigo_empresa, situacao, operacao, origem, descricao, prioridade,
   data_programacao, data_abertura, id_familia, quantidade, id_linha_producao,
   turno1, turno2, ativa_entrada, ativa_saida, liberado, data_encerramento)
SELECT o.id_tabela_pcp, o.codigo_empresa,
       CASE WHEN o.g % 50 = 0 THEN 'X' WHEN o.g % 23 = 0 THEN 'P' ELSE 'A' END,
       'P',
       CASE o.tipo_processo WHEN 'D' THEN 'P' ELSE o.tipo_processo END,
       'OP GERADA ' || o.g,
       o.g,
       current_date - 45 + (o.g % 90) + make_interval(hours => 6 + o.g % 12),
       current_date - 46 + (o.g % 90),
       f.id_familia,
       100 + o.g % 400,
       o.id_linha_producao,
       1, o.g % 2,
       CASE WHEN o.g % 90 < 45 THEN 1 ELSE 0 END,
       CASE WHEN o.g % 90 < 45 THEN 1 ELSE 0 END,
       CASE WHEN o.g % 90 < 50 THEN 1 ELSE 0 END,
       CASE WHEN o.g % 90 < 40 THEN current_date - 45 + (o.g % 90) + interval '18 hours' END
FROM gen_ordem o
CROSS JOIN LATERAL (
  SELECT id_familia FROM norta_pcp.familia ORDER BY id_familia
  OFFSET (o.g % greatest((SELECT count(*) FROM norta_pcp.familia), 1)) LIMIT 1
) f;

INSERT INTO norta_pcp.item_tabela_pcp
  (id_item_tabela_pcp, id_tabela_pcp, codigo_empresa, sequencial_produto, situacao,
   prioridade_producao, quantidade_produzir, tipo_unidade_medida, data_producao, turno1)
SELECT nextval('norta_pcp.sq_item_tabela_pcp'), o.id_tabela_pcp, o.codigo_empresa,
       p.sequencial_produto, 'A', n, 50 * n + o.g % 100, CASE WHEN n = 1 THEN 'P' ELSE 'U' END,
       current_date - 45 + (o.g % 90), 1
FROM gen_ordem o
CROSS JOIN generate_series(1, 2) n
CROSS JOIN LATERAL (
  SELECT sequencial_produto FROM norta_ven.produto ORDER BY sequencial_produto
  OFFSET ((o.g + n) % greatest((SELECT count(*) FROM norta_ven.produto), 1)) LIMIT 1
) p;

INSERT INTO norta_pcp.ordem_producao
  (id_ordem_producao, id_tabela_pcp, codigo_empresa, quantidade, data, situacao, usuario,
   sequencial_produto, turno1)
SELECT nextval('norta_pcp.sq_ordem_producao'), o.id_tabela_pcp, o.codigo_empresa,
       200 + o.g % 300, current_date - 45 + (o.g % 90), 'P', current_user,
       p.sequencial_produto, 1
FROM gen_ordem o
CROSS JOIN LATERAL (
  SELECT sequencial_produto FROM norta_ven.produto ORDER BY sequencial_produto
  OFFSET (o.g % greatest((SELECT count(*) FROM norta_ven.produto), 1)) LIMIT 1
) p;

INSERT INTO norta_pcp.item_tabela_pcp_insumo
  (id_item_tabela_pcp_insumo, id_tabela_pcp, codigo_material, codigo_unidade_medida,
   consumo_previsto, consumo_teorico, origem, especie)
SELECT nextval('norta_pcp.sq_item_tabela_pcp_insumo'), o.id_tabela_pcp, m.codigo_material,
       m.codigo_unidade_medida, 10 + n, 10 + n, 'A', 'I'
FROM gen_ordem o
CROSS JOIN generate_series(1, 2) n
CROSS JOIN LATERAL (
  SELECT codigo_material, codigo_unidade_medida FROM norta_mat.material ORDER BY codigo_material
  OFFSET ((o.g + n) % greatest((SELECT count(*) FROM norta_mat.material), 1)) LIMIT 1
) m;

-- Orders of lines planned by cut mix get one mix line each.
INSERT INTO norta_pcp.item_tabela_pcp_mix
  (id_item_tabela_pcp_mix, id_tabela_pcp, id_mix_corte, id_procedencia, id_parametro_lote, data_abate,
   quantidade_programada)
SELECT nextval('norta_pcp.sq_item_tabela_pcp_mix'), o.id_tabela_pcp, m.id_mix_corte,
       (SELECT min(id_procedencia) FROM norta_pcp.procedencia),
       (SELECT min(pl.id_parametro_lote) FROM norta_pcp.parametro_lote pl
        WHERE pl.codigo_empresa = o.codigo_empresa AND pl.operacao = 'PR' AND pl.sobra = 0),
       current_date - 46 + (o.g % 90), 10 + o.g % 50
FROM gen_ordem o
JOIN norta_pcp.linha_producao l ON l.id_linha_producao = o.id_linha_producao AND l.utiliza_mix_corte = 1
CROSS JOIN LATERAL (
  SELECT id_mix_corte FROM norta_pcp.mix_corte ORDER BY id_mix_corte
  OFFSET (o.g % greatest((SELECT count(*) FROM norta_pcp.mix_corte), 1)) LIMIT 1
) m;

-- Order-hours history of the orders already started: up to three entries
-- (started, stopped, started again); every fourth order is still running.
INSERT INTO norta_pcp.historico_horas_tabela_pcp
  (id_tabela_pcp, situacao, data_inicio, data_fim)
SELECT o.id_tabela_pcp,
       CASE n WHEN 1 THEN 'A' WHEN 2 THEN 'S' ELSE 'E' END,
       t.data_programacao + (n - 1) * interval '2 hours',
       CASE WHEN n = 1 + o.g % 3 AND o.g % 4 = 0 THEN NULL
            ELSE t.data_programacao + n * interval '2 hours' - interval '10 minutes' END
FROM gen_ordem o
JOIN norta_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp
CROSS JOIN LATERAL generate_series(1, 1 + o.g % 3) n
WHERE o.g % 90 < 50;

-- Gross requirements of every item; a fifth of the orders already processed.
INSERT INTO norta_pcp.necessidade_bruta
  (id_tabela_pcp, id_item_tabela_pcp, codigo_material, quantidade, processado)
SELECT i.id_tabela_pcp, i.id_item_tabela_pcp, m.codigo_material, i.quantidade_produzir,
       CASE WHEN o.g % 5 = 0 THEN 1 ELSE 0 END
FROM gen_ordem o
JOIN norta_pcp.item_tabela_pcp i ON i.id_tabela_pcp = o.id_tabela_pcp
CROSS JOIN LATERAL (
  SELECT codigo_material FROM norta_mat.material ORDER BY codigo_material
  OFFSET (o.g % greatest((SELECT count(*) FROM norta_mat.material), 1)) LIMIT 1
) m;

ANALYZE norta_pcp.tabela_pcp;
ANALYZE norta_pcp.item_tabela_pcp;
ANALYZE norta_pcp.ordem_producao;
ANALYZE norta_pcp.item_tabela_pcp_insumo;
ANALYZE norta_pcp.historico_horas_tabela_pcp;
ANALYZE norta_pcp.necessidade_bruta;

SELECT format('ALTER TABLE %s ENABLE TRIGGER %I', tgrelid::regclass, tgname)
  FROM pg_trigger WHERE tgname LIKE 'schedule\_list\_%' \gexec
SELECT norta_pcp.schedule_list_refresh(ARRAY(SELECT id_tabela_pcp FROM gen_ordem)) \gset
ANALYZE norta_pcp.schedule_list_row;

SELECT count(*) AS ordens_geradas FROM gen_ordem;
