-- The schedule browser lists each order's row, and each mother order's,
-- ready-made from norta_pcp.schedule_list_row: joining the small tables and
-- looking up every order's latest working interval and requirements on each
-- reload cost several times the read of the orders themselves.
-- schedule_list_source is the one definition of those rows; the triggers
-- below keep the stored rows equal to it whatever program changes the tables
-- it reads. Running this file again replaces an earlier list.
SET client_min_messages = warning;
DROP FUNCTION IF EXISTS norta_pcp.schedule_list_follow() CASCADE;
DROP FUNCTION IF EXISTS norta_pcp.schedule_list_refresh_all();
DROP FUNCTION IF EXISTS norta_pcp.schedule_list_refresh(bigint[]);
DROP FUNCTION IF EXISTS norta_pcp.schedule_list_refresh(bigint[], bigint[]);
DROP TABLE IF EXISTS norta_pcp.schedule_list_row;
DROP VIEW IF EXISTS norta_pcp.schedule_list_source;
RESET client_min_messages;

-- The list's key and the columns it is read and sorted by come first.
-- Orders (tabela_mae 0): industrialised orders (origem 'I') take their own
-- status texts and columns and are listed by the day (day_window). The
-- latest working interval follows the rule of
-- pkg_historico_horas_tabela_pcp.situacao_historico; the first process and
-- the inputs are looked up for industrialised orders only.
-- Mother orders (tabela_mae 1) show their line, family and first process;
-- those of industrialised lines are listed by the day. Their literals give
-- the list's columns the types the browser has always read (turno1 integer,
-- quantidade numeric of any scale).
CREATE VIEW norta_pcp.schedule_list_source AS
  SELECT t.data_programacao,
         0 AS tabela_mae,
         t.prioridade,
         t.processo,
         t.id_tabela_pcp,
         t.id_linha_producao,
         t.origem = 'I' AS day_window,
         t.operacao,
         t.justificativa_reprocesso,
         CASE t.situacao WHEN 'A' THEN 'Ativa' WHEN 'C' THEN 'Concluída' WHEN 'P' THEN 'Pausa'
                         WHEN 'W' THEN 'Ag.Aprovação' WHEN 'X' THEN 'Cancelada' END AS descricao_situacao,
         t.codigo_empresa,
         t.id_ordem_venda,
         c.descricao AS descricao_ordem_venda,
         t.situacao,
         to_char(t.data_abertura, 'DD/MM/YYYY HH24:MI:SS') AS data_abertura,
         to_char(t.data_encerramento, 'DD/MM/YYYY HH24:MI:SS') AS data_encerramento,
         t.origem,
         t.descricao,
         CASE t.origem WHEN 'P' THEN 'Produção' WHEN 'M' THEN 'Miúdos' WHEN 'T' THEN 'Tendal'
                       WHEN 'E' THEN 'Embutidos' END AS descricao_origem,
         t.finaliza_ordem_automatico,
         t.id_familia,
         t.quantidade,
         concat('OP: ', t.id_tabela_pcp, chr(13), chr(10), 'Processo: ', tp.descricao,
                chr(13), chr(10), chr(13), chr(10), substr(t.descricao, 1, 60)) AS numero_descricao_op,
         t.prioridade AS campo_order2,
         f.codigo_familia,
         f.descricao AS descricao_familia,
         f.peso_medio,
         f.rendimento_total,
         t.quantidade * f.peso_medio AS peso_total,
         t.quantidade * f.peso_medio * f.rendimento_total / 100 AS peso_liquido,
         coalesce(t.processado, 0) AS processado,
         l.descricao AS descricao_linha,
         l.tipo_processo,
         tp.descricao AS desc_tipo_processo,
         l.codigo_empresa AS codigo_empresa_linha,
         l.pesagem,
         l.gera_requisicao_automatica,
         t.data_fechamento,
         t.usuario_fechamento,
         t.data_encerramento AS dt_enc_exibicao,
         t.data_finalizacao_consumo,
         l.codigo_almoxarifado_insumo,
         l.codigo_objeto_custo,
         l.forma_entrada_padrao,
         coalesce(t.lote_abate_etiqueta, 0) AS lote_abate_etiqueta,
         substr(t.situacao_horas, 1, 30) AS d_situacao_tabela_pcp,
         substr(t.situacao_historico, 1, 1) AS situacao_historico,
         l.data_producao_igual_program,
         l.valida_data_encerramento_op,
         t.turno1, t.turno2, t.turno3, t.turno4,
         CASE WHEN t.ind AND t.data_encerramento IS NOT NULL THEN 1 ELSE 0 END AS situacao_encerrado,
         CASE WHEN t.ind AND t.data_fechamento IS NOT NULL
                   AND t.usuario_fechamento IS NOT NULL THEN 1 ELSE 0 END AS situacao_fechamento,
         CASE WHEN t.ind AND t.data_finalizacao_consumo IS NOT NULL
                   AND t.usuario_finalizacao_consumo IS NOT NULL THEN 1 ELSE 0 END AS situacao_insumos,
         CASE WHEN t.possui_insumos THEN 1 ELSE 0 END AS possui_inusmos,
         CASE WHEN t.ind THEN t.ativa_entrada ELSE 0 END AS ativa_entrada,
         CASE WHEN t.ind THEN t.ativa_saida ELSE 0 END AS ativa_saida,
         CASE WHEN NOT t.ind THEN ent.codigo_entidade END AS codigo_entidade_terc,
         CASE WHEN NOT t.ind THEN ent.nome_fantasia END AS nome_fantasia,
         t.id_entidade_terceira,
         t.liberado,
         t.data_liberado,
         t.usuario_liberado,
         t.id_recepcao_produto,
         e.nome AS nome_fornecedor,
         r.certificado_sanitario,
         l.dias_limite_data_abate,
         t.id_tabela_pcp_mae,
         t.producao_conjunta,
         l.obriga_ordem_recebimento_op,
         CASE WHEN NOT t.ind THEN ' ' WHEN t.possui_insumos THEN 'Possui' ELSE '-' END AS desc_possui_insumos,
         CASE WHEN NOT t.ind THEN
                   CASE WHEN t.situacao_horas = 'Iniciada' AND NOT t.situacao_historico IN ('A', 'E')
                        THEN 'Programada' ELSE t.situacao_horas END
              WHEN t.data_encerramento IS NOT NULL AND t.data_fechamento IS NULL THEN 'Encerrada'
              WHEN t.data_encerramento IS NOT NULL AND t.data_fechamento IS NOT NULL THEN 'Fechada'
              WHEN t.situacao_horas = 'Iniciada' AND t.situacao_historico IN ('A', 'E', 'S') THEN 'Ativa'
              WHEN t.situacao_horas = 'Finalizada' AND t.situacao_historico = 'P' THEN 'Desativada'
              ELSE t.situacao_horas END AS situacao_tabela_pcp
    FROM (SELECT o.*,
                 CASE WHEN o.situacao_historico IS NULL THEN 'Programada'
                      WHEN o.situacao_historico = 'P' THEN 'Finalizada'
                      ELSE 'Iniciada' END AS situacao_horas
            FROM (SELECT t.*,
                         t.origem = 'I' AS ind,
                         h.situacao_historico,
                         (SELECT max(nb.processado)
                            FROM norta_pcp.item_tabela_pcp i
                            JOIN norta_pcp.necessidade_bruta nb ON nb.id_item_tabela_pcp = i.id_item_tabela_pcp
                           WHERE i.id_tabela_pcp = t.id_tabela_pcp) AS processado,
                         CASE WHEN t.origem = 'I' THEN
                              (SELECT concat(lpp.sequencia, ' - ', p.descricao)
                                 FROM norta_pcp.item_tabela_pcp i
                                 JOIN norta_pcp.linha_producao_processo lpp
                                   ON lpp.id_linha_producao = t.id_linha_producao
                                  AND lpp.id_processo = i.id_processo
                                 JOIN norta_pcp.processo p ON p.id_processo = i.id_processo
                                WHERE i.id_tabela_pcp = t.id_tabela_pcp
                                ORDER BY i.id_item_tabela_pcp
                                LIMIT 1) END AS processo,
                         x.possui_insumos
                    FROM norta_pcp.tabela_pcp t
                    -- Joined, not sub-selects: the columns below read them
                    -- several times, and a sub-select would run each time.
                    LEFT JOIN LATERAL (
                           SELECT CASE WHEN hh.data_fim IS NULL THEN hh.situacao ELSE 'P' END AS situacao_historico
                             FROM norta_pcp.historico_horas_tabela_pcp hh
                            WHERE hh.id_tabela_pcp = t.id_tabela_pcp
                            ORDER BY (hh.data_fim IS NULL) DESC, hh.data_inicio DESC,
                                     hh.id_historico_horas_tabela_pcp DESC
                            LIMIT 1) h ON true
                    LEFT JOIN LATERAL (
                           SELECT true AS possui_insumos
                             FROM norta_pcp.item_tabela_pcp_insumo x
                            WHERE x.id_tabela_pcp = t.id_tabela_pcp AND t.origem = 'I'
                            LIMIT 1) x ON true) o) t
    LEFT JOIN norta_ven.ordem_venda c ON c.id_ordem_venda = t.id_ordem_venda
    LEFT JOIN norta_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao
    LEFT JOIN norta_pcp.familia f ON f.id_familia = t.id_familia
    LEFT JOIN norta_ven.entidade ent ON ent.id_entidade = t.id_entidade_terceira
    LEFT JOIN norta_ven.recepcao_produto r ON r.id_recepcao_produto = t.id_recepcao_produto
    LEFT JOIN norta_ven.entidade e ON e.id_entidade = r.id_entidade
    LEFT JOIN LATERAL (SELECT CASE l.tipo_processo WHEN 'D' THEN 'Desossa' WHEN 'M' THEN 'Miúdos'
                              WHEN 'T' THEN 'Tendal' WHEN 'E' THEN 'Embutidos'
                              WHEN 'I' THEN 'Industrializado' END AS descricao) tp ON true
  UNION ALL
  SELECT m.data_programacao, 1, NULL, pr.processo, m.id_tabela_pcp_mae, m.id_linha_producao,
         l.tipo_processo = 'I',
         NULL, NULL, NULL,
         m.codigo_empresa, NULL, NULL, NULL, NULL, NULL, NULL,
         m.descricao, NULL, NULL, m.id_familia, 0,
         concat('OP Mãe: ', m.id_tabela_pcp_mae, chr(13), chr(10), 'Processo: ', tp.descricao,
                chr(13), chr(10), chr(13), chr(10), substr(m.descricao, 1, 60)),
         NULL,
         f.codigo_familia, f.descricao, f.peso_medio, f.rendimento_total, 0, 0, 0,
         l.descricao, l.tipo_processo, tp.descricao, l.codigo_empresa,
         l.pesagem, l.gera_requisicao_automatica, NULL, NULL, NULL, NULL,
         l.codigo_almoxarifado_insumo, l.codigo_objeto_custo, l.forma_entrada_padrao, 0,
         NULL, NULL, l.data_producao_igual_program, l.valida_data_encerramento_op,
         0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
         NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
         l.dias_limite_data_abate, m.id_tabela_pcp_mae, NULL, l.obriga_ordem_recebimento_op,
         NULL, NULL
    FROM norta_pcp.tabela_pcp_mae m
    JOIN norta_pcp.linha_producao l ON l.id_linha_producao = m.id_linha_producao
    LEFT JOIN norta_pcp.familia f ON f.id_familia = m.id_familia
    LEFT JOIN LATERAL (SELECT CASE l.tipo_processo WHEN 'D' THEN 'Desossa' WHEN 'M' THEN 'Miúdos'
                              WHEN 'T' THEN 'Tendal' WHEN 'E' THEN 'Embutidos'
                              WHEN 'I' THEN 'Industrializado' END AS descricao) tp ON true
    -- The first item of its orders whose process is a stage of the order's line.
    LEFT JOIN LATERAL (SELECT concat(lpp.sequencia, ' - ', p.descricao) AS processo
                         FROM norta_pcp.tabela_pcp o
                         JOIN norta_pcp.item_tabela_pcp i ON i.id_tabela_pcp = o.id_tabela_pcp
                         JOIN norta_pcp.linha_producao_processo lpp
                           ON lpp.id_linha_producao = o.id_linha_producao AND lpp.id_processo = i.id_processo
                         JOIN norta_pcp.processo p ON p.id_processo = i.id_processo
                        WHERE o.id_tabela_pcp_mae = m.id_tabela_pcp_mae
                        ORDER BY i.id_item_tabela_pcp
                        LIMIT 1) pr ON true;

CREATE TABLE norta_pcp.schedule_list_row AS
  SELECT * FROM norta_pcp.schedule_list_source WITH NO DATA;
ALTER TABLE norta_pcp.schedule_list_row ADD PRIMARY KEY (id_tabela_pcp, tabela_mae);
-- A line's dated rows in the list's own order (instant, mother orders
-- first, priority, process, order): the browser reads the span of both its
-- windows here, in order, so it sorts nothing before numbering the lanes.
-- Rows of that span outside their own window are read and dropped: on an
-- industrialised line most of its month, as a fetch by line and date would.
CREATE INDEX schedule_list_row_in_list_order ON norta_pcp.schedule_list_row
  (id_linha_producao, data_programacao, tabela_mae DESC, prioridade, processo, id_tabela_pcp);
CREATE INDEX schedule_list_row_linha_generica ON norta_pcp.schedule_list_row (id_linha_producao, situacao)
  WHERE data_programacao IS NULL;

-- Rewrites the stored rows of these orders (p_ids) and mother orders
-- (p_maes) that differ from their source (compared as text: 2.50 and 2.5 are
-- equal numbers but show differently). They are locked first, in one order:
-- writers of one row take turns, and each reads (in a statement of its own,
-- so afresh) every change committed before its turn came; without it two
-- concurrent changes of one order could each store a row that misses the
-- other's. Rows are added line by line in calendar order, so a line's month
-- lies on few pages of a list filled at once.
CREATE FUNCTION norta_pcp.schedule_list_refresh(p_ids bigint[], p_maes bigint[] DEFAULT NULL) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF coalesce(cardinality(p_ids), 0) + coalesce(cardinality(p_maes), 0) = 0 THEN
    RETURN;
  END IF;
  PERFORM 1 FROM norta_pcp.tabela_pcp
   WHERE id_tabela_pcp = ANY (p_ids)
   ORDER BY id_tabela_pcp
     FOR NO KEY UPDATE;
  PERFORM 1 FROM norta_pcp.tabela_pcp_mae
   WHERE id_tabela_pcp_mae = ANY (p_maes)
   ORDER BY id_tabela_pcp_mae
     FOR NO KEY UPDATE;
  -- Rows whose order is gone or shows something new go (their text is not
  -- among the texts of the rows as they are now); the next statement (which
  -- sees this one's deletions) adds every row that is missing. Each half of
  -- the definition gets its own keys (tabela_mae is a constant in each), so
  -- it looks its rows up by key; a look-up correlated with the stored row
  -- would compute every order's row, as the halves' column types differ and
  -- the definition is not flattened into the statement.
  DELETE FROM norta_pcp.schedule_list_row r
   WHERE ((r.tabela_mae = 0 AND r.id_tabela_pcp = ANY (p_ids))
       OR (r.tabela_mae = 1 AND r.id_tabela_pcp = ANY (p_maes)))
     AND CAST(r AS text) NOT IN (SELECT CAST(s AS text) FROM norta_pcp.schedule_list_source s
                                  WHERE (s.tabela_mae = 0 AND s.id_tabela_pcp = ANY (p_ids))
                                     OR (s.tabela_mae = 1 AND s.id_tabela_pcp = ANY (p_maes)));
  INSERT INTO norta_pcp.schedule_list_row
  SELECT s.* FROM norta_pcp.schedule_list_source s
   WHERE ((s.tabela_mae = 0 AND s.id_tabela_pcp = ANY (p_ids))
       OR (s.tabela_mae = 1 AND s.id_tabela_pcp = ANY (p_maes)))
     AND NOT EXISTS (SELECT 1 FROM norta_pcp.schedule_list_row r
                      WHERE r.id_tabela_pcp = s.id_tabela_pcp AND r.tabela_mae = s.tabela_mae)
   ORDER BY s.id_linha_producao, s.data_programacao;
END
$$
-- Planning the rows' definition costs several milliseconds, more than
-- refreshing one order: one plan per session serves every call. It looks
-- rows up by key, so it stays one pass over a call of thousands.
SET plan_cache_mode = force_generic_plan;

-- Every order and mother order there is, and every one the list still
-- shows: what a table emptied at once, or loaded without triggers, may have
-- changed.
CREATE FUNCTION norta_pcp.schedule_list_refresh_all() RETURNS void
LANGUAGE sql AS $$
  SELECT norta_pcp.schedule_list_refresh(
           ARRAY(SELECT id_tabela_pcp FROM norta_pcp.tabela_pcp
                 UNION SELECT id_tabela_pcp FROM norta_pcp.schedule_list_row WHERE tabela_mae = 0),
           ARRAY(SELECT id_tabela_pcp_mae FROM norta_pcp.tabela_pcp_mae
                 UNION SELECT id_tabela_pcp FROM norta_pcp.schedule_list_row WHERE tabela_mae = 1));
$$;

-- Statement trigger of a table the list reads. TG_ARGV[0] selects, from the
-- changed rows as %1$s, pairs (order, mother order) whose rows they feed,
-- either side NULL where it feeds none.
CREATE FUNCTION norta_pcp.schedule_list_follow() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  v_ids bigint[];
  v_maes bigint[];
  v_origem text := '(SELECT * FROM '
                   || CASE TG_OP WHEN 'INSERT' THEN 'novas' WHEN 'DELETE' THEN 'antigas'
                                 ELSE 'novas UNION ALL SELECT * FROM antigas' END
                   || ')';
BEGIN
  IF TG_OP = 'TRUNCATE' THEN
    PERFORM norta_pcp.schedule_list_refresh_all();
    RETURN NULL;
  END IF;
  EXECUTE format('SELECT array_agg(DISTINCT ordem) FILTER (WHERE ordem IS NOT NULL),'
                 '       array_agg(DISTINCT mae) FILTER (WHERE mae IS NOT NULL)'
                 '  FROM (' || TG_ARGV[0] || ') s(ordem, mae)', v_origem)
     INTO v_ids, v_maes;
  PERFORM norta_pcp.schedule_list_refresh(v_ids, v_maes);
  RETURN NULL;
END
$$;

-- Each table the list reads, its events, and the orders and mother orders
-- whose rows its changed rows feed.
DO $$
DECLARE
  f record;
  v_evento text;
BEGIN
  FOR f IN SELECT * FROM (VALUES
      -- the order itself, and its mother order's first process
      ('norta_pcp.tabela_pcp', 'INSERT,UPDATE,DELETE,TRUNCATE',
       'SELECT r.id_tabela_pcp, r.id_tabela_pcp_mae FROM %1$s r'),
      ('norta_pcp.tabela_pcp_mae', 'INSERT,UPDATE,DELETE,TRUNCATE',
       'SELECT NULL::bigint, r.id_tabela_pcp_mae FROM %1$s r'),
      -- what each order looks up
      ('norta_pcp.historico_horas_tabela_pcp', 'INSERT,UPDATE,DELETE,TRUNCATE',
       'SELECT r.id_tabela_pcp, NULL::bigint FROM %1$s r'),
      ('norta_pcp.item_tabela_pcp', 'INSERT,UPDATE,DELETE,TRUNCATE',
       'SELECT r.id_tabela_pcp, o.id_tabela_pcp_mae FROM %1$s r'
       ' LEFT JOIN norta_pcp.tabela_pcp o ON o.id_tabela_pcp = r.id_tabela_pcp'),
      ('norta_pcp.item_tabela_pcp_insumo', 'INSERT,UPDATE,DELETE,TRUNCATE',
       'SELECT r.id_tabela_pcp, NULL::bigint FROM %1$s r'),
      ('norta_pcp.necessidade_bruta', 'INSERT,UPDATE,DELETE,TRUNCATE',
       'SELECT i.id_tabela_pcp, NULL::bigint FROM %1$s r'
       ' JOIN norta_pcp.item_tabela_pcp i ON i.id_item_tabela_pcp = r.id_item_tabela_pcp'),
      -- registers shown beside the order: their rows are not added or
      -- removed while orders point at them
      ('norta_pcp.linha_producao', 'UPDATE',
       'SELECT t.id_tabela_pcp, NULL::bigint FROM %1$s r'
       ' JOIN norta_pcp.tabela_pcp t ON t.id_linha_producao = r.id_linha_producao'
       ' UNION ALL SELECT NULL, m.id_tabela_pcp_mae FROM %1$s r'
       ' JOIN norta_pcp.tabela_pcp_mae m ON m.id_linha_producao = r.id_linha_producao'),
      ('norta_pcp.familia', 'UPDATE',
       'SELECT t.id_tabela_pcp, NULL::bigint FROM %1$s r JOIN norta_pcp.tabela_pcp t ON t.id_familia = r.id_familia'
       ' UNION ALL SELECT NULL, m.id_tabela_pcp_mae FROM %1$s r'
       ' JOIN norta_pcp.tabela_pcp_mae m ON m.id_familia = r.id_familia'),
      ('norta_ven.ordem_venda', 'UPDATE',
       'SELECT t.id_tabela_pcp, NULL::bigint FROM %1$s r'
       ' JOIN norta_pcp.tabela_pcp t ON t.id_ordem_venda = r.id_ordem_venda'),
      ('norta_ven.recepcao_produto', 'UPDATE',
       'SELECT t.id_tabela_pcp, NULL::bigint FROM %1$s r'
       ' JOIN norta_pcp.tabela_pcp t ON t.id_recepcao_produto = r.id_recepcao_produto'),
      ('norta_ven.entidade', 'UPDATE',
       'SELECT t.id_tabela_pcp, NULL::bigint FROM %1$s r'
       ' JOIN norta_pcp.tabela_pcp t ON t.id_entidade_terceira = r.id_entidade'
       ' UNION ALL SELECT t.id_tabela_pcp, NULL FROM %1$s r'
       ' JOIN norta_ven.recepcao_produto p ON p.id_entidade = r.id_entidade'
       ' JOIN norta_pcp.tabela_pcp t ON t.id_recepcao_produto = p.id_recepcao_produto'),
      ('norta_pcp.processo', 'UPDATE',
       'SELECT i.id_tabela_pcp, o.id_tabela_pcp_mae FROM %1$s r'
       ' JOIN norta_pcp.item_tabela_pcp i ON i.id_processo = r.id_processo'
       ' JOIN norta_pcp.tabela_pcp o ON o.id_tabela_pcp = i.id_tabela_pcp'),
      ('norta_pcp.linha_producao_processo', 'INSERT,UPDATE,DELETE,TRUNCATE',
       'SELECT t.id_tabela_pcp, t.id_tabela_pcp_mae FROM %1$s r'
       ' JOIN norta_pcp.tabela_pcp t ON t.id_linha_producao = r.id_linha_producao'
       ' JOIN norta_pcp.item_tabela_pcp i ON i.id_tabela_pcp = t.id_tabela_pcp AND i.id_processo = r.id_processo')
    ) AS v(tabela, eventos, chaves)
  LOOP
    FOREACH v_evento IN ARRAY string_to_array(f.eventos, ',') LOOP
      EXECUTE format('CREATE TRIGGER %I AFTER %s ON %s %s FOR EACH STATEMENT'
                     ' EXECUTE FUNCTION norta_pcp.schedule_list_follow(%L)',
                     'schedule_list_' || lower(v_evento), v_evento, f.tabela,
                     CASE v_evento WHEN 'INSERT' THEN 'REFERENCING NEW TABLE AS novas'
                                   WHEN 'DELETE' THEN 'REFERENCING OLD TABLE AS antigas'
                                   WHEN 'UPDATE' THEN 'REFERENCING NEW TABLE AS novas OLD TABLE AS antigas'
                                   ELSE '' END,
                     f.chaves);
    END LOOP;
  END LOOP;
END
$$;

-- Rows already in the database when the list is installed.
DO $$ BEGIN PERFORM norta_pcp.schedule_list_refresh_all(); END $$;
