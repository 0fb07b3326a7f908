-- A year of a plant's life on top of the large plant: 1,000,000 stock
-- movements (half of them the postings of order inputs) and 300,000 working
-- intervals of the orders. History is loaded as it stands: no per-row
-- triggers (stock balances, foreign-key checks) run.
\set ON_ERROR_STOP on
SET session_replication_role = replica;

CREATE TEMP TABLE gen_insumo ON COMMIT DROP AS
SELECT row_number() OVER (ORDER BY id_item_tabela_pcp_insumo) AS n, id_item_tabela_pcp_insumo, id_tabela_pcp, codigo_material
FROM norta_pcp.item_tabela_pcp_insumo;

INSERT INTO norta_mat.movimento_estoque
  (codigo_empresa, codigo_material, codigo_almoxarifado, codigo_tipo_movimentacao, operacao, quantidade, data,
   id_tabela_pcp, id_item_tabela_pcp_insumo)
SELECT 1, i.codigo_material, 3, 10, CASE WHEN g % 4 = 1 THEN 'E' ELSE 'S' END, 1 + g % 50,
       current_date - 365 + (g % 365) + make_interval(mins => g % 1440),
       CASE WHEN g % 2 = 0 THEN i.id_tabela_pcp END, CASE WHEN g % 2 = 0 THEN i.id_item_tabela_pcp_insumo END
FROM generate_series(1, 1000000) g
JOIN gen_insumo i ON i.n = 1 + g % (SELECT count(*) FROM gen_insumo);

CREATE TEMP TABLE gen_ordem_ano ON COMMIT DROP AS
SELECT row_number() OVER (ORDER BY id_tabela_pcp) AS n, id_tabela_pcp
FROM norta_pcp.tabela_pcp;

INSERT INTO norta_pcp.historico_horas_tabela_pcp
  (id_tabela_pcp, situacao, data_inicio, usuario_inicio, data_fim, usuario_fim)
SELECT o.id_tabela_pcp, (ARRAY['A', 'E', 'S'])[1 + g % 3],
       current_date - 365 + (g % 365) + make_interval(hours => g % 20),
       current_user,
       current_date - 365 + (g % 365) + make_interval(hours => g % 20 + 1),
       current_user
FROM generate_series(1, 300000) g
JOIN gen_ordem_ano o ON o.n = 1 + g % (SELECT count(*) FROM gen_ordem_ano);

RESET session_replication_role;
-- The intervals were loaded without triggers: the schedule list learns the
-- orders' latest intervals here.
SELECT norta_pcp.schedule_list_refresh_all() \gset
ANALYZE norta_pcp.schedule_list_row;
ANALYZE norta_mat.movimento_estoque;
ANALYZE norta_pcp.historico_horas_tabela_pcp;
