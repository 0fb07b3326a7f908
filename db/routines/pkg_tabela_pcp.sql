-- pkg_tabela_pcp: production-order routines (closing, consumption from the
-- technical sheets, raw materials, copies, cut mix, receipt certificates).
CREATE SCHEMA pkg_tabela_pcp;

-- Ledger account for an input: the lowest active last-level account of the
-- company that accepts the cost object (no material-to-account rule is kept); 0 when none.
CREATE FUNCTION pkg_tabela_pcp.conta_contabil_insumo(
  p_codigo_material bigint, p_codigo_objeto_custo bigint, p_codigo_empresa bigint)
RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT coalesce(min(c.codigo_conta_contabil), 0)
  FROM norta_fis.conta_contabil c
  JOIN norta_fis.conta_contabil_objeto_custo co ON co.codigo_conta_contabil = c.codigo_conta_contabil
  WHERE co.codigo_objeto_custo = p_codigo_objeto_custo
    AND c.codigo_empresa = p_codigo_empresa
    AND c.ativa = 1
    AND pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) = 0
$$;

-- Other orders of the line whose exit is running and that are not ended,
-- as "12, 15"; null when none blocks the exit of the given order.
CREATE FUNCTION pkg_tabela_pcp.op_abertas(p_id_tabela_pcp bigint, p_id_linha_producao bigint) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT string_agg(t.id_tabela_pcp::text, ', ' ORDER BY t.id_tabela_pcp)
  FROM norta_pcp.tabela_pcp t
  WHERE t.id_linha_producao = p_id_linha_producao
    AND t.id_tabela_pcp <> p_id_tabela_pcp
    AND t.situacao NOT IN ('X', 'C')
    AND t.data_encerramento IS NULL
    AND EXISTS (SELECT 1 FROM norta_pcp.historico_horas_tabela_pcp h
                WHERE h.id_tabela_pcp = t.id_tabela_pcp AND h.data_fim IS NULL AND h.situacao IN ('A', 'S'))
$$;

-- The order row, locked; raises a sentence when it does not exist.
CREATE FUNCTION pkg_tabela_pcp.ordem(p_id_tabela_pcp bigint) RETURNS norta_pcp.tabela_pcp
LANGUAGE plpgsql AS $$
DECLARE
  v norta_pcp.tabela_pcp;
BEGIN
  SELECT * INTO v FROM norta_pcp.tabela_pcp WHERE id_tabela_pcp = p_id_tabela_pcp FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'A Ordem de Produção % não existe.', coalesce(p_id_tabela_pcp::text, '(vazia)')
      USING ERRCODE = 'P0001';
  END IF;
  RETURN v;
END
$$;

-- A partial closing of the order, locked; raises a sentence when it belongs
-- to another order or does not exist.
CREATE FUNCTION pkg_tabela_pcp.encerramento(p_id_tabela_pcp bigint, p_id_tabela_pcp_encerramento bigint)
  RETURNS norta_pcp.tabela_pcp_encerramento
LANGUAGE plpgsql AS $$
DECLARE
  v norta_pcp.tabela_pcp_encerramento;
BEGIN
  SELECT * INTO v FROM norta_pcp.tabela_pcp_encerramento
  WHERE id_tabela_pcp_encerramento = p_id_tabela_pcp_encerramento AND id_tabela_pcp = p_id_tabela_pcp
  FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'O Encerramento % não pertence à Ordem de Produção %.',
      p_id_tabela_pcp_encerramento, p_id_tabela_pcp USING ERRCODE = 'P0001';
  END IF;
  RETURN v;
END
$$;

-- ---------------------------------------------------------------------------
-- Closing for costing.

-- Inputs of the order (or of one partial closing) whose consumption exceeds
-- the stock of their store go to temp_item_consumo_sem_estoque; then the
-- consumption not yet posted leaves the stock as movements of this closing.
CREATE PROCEDURE pkg_tabela_pcp.fechar_ordem_producao(p_id_tabela_pcp bigint, p_id_tabela_pcp_encerramento bigint)
LANGUAGE plpgsql AS $$
DECLARE
  v_ordem norta_pcp.tabela_pcp;
  v_enc   norta_pcp.tabela_pcp_encerramento;
  v_parcial boolean := coalesce(p_id_tabela_pcp_encerramento, 0) <> 0;
BEGIN
  v_ordem := pkg_tabela_pcp.ordem(p_id_tabela_pcp);
  IF v_parcial THEN
    v_enc := pkg_tabela_pcp.encerramento(p_id_tabela_pcp, p_id_tabela_pcp_encerramento);
    IF v_enc.data_fechamento IS NOT NULL THEN
      RAISE EXCEPTION 'Operação não permitida! A Ordem de Produção >> % << ja está fechada. Por favor, verifique!',
        p_id_tabela_pcp USING ERRCODE = 'P0001';
    END IF;
  ELSE
    IF v_ordem.data_fechamento IS NOT NULL THEN
      RAISE EXCEPTION 'Operação não permitida! A Ordem de Produção >> % << ja está fechada. Por favor, verifique!',
        p_id_tabela_pcp USING ERRCODE = 'P0001';
    END IF;
    IF v_ordem.data_encerramento IS NULL THEN
      RAISE EXCEPTION 'É Necessário Encerrar a Ordem de Produção!' USING ERRCODE = 'P0001';
    END IF;
  END IF;

  -- The inputs are locked before their consumption is read: a change that
  -- another session has not committed yet is waited for and then posted,
  -- and any later change is refused once the closing is committed.
  PERFORM 1 FROM norta_pcp.item_tabela_pcp_insumo
  WHERE id_tabela_pcp = p_id_tabela_pcp
  ORDER BY id_item_tabela_pcp_insumo
  FOR NO KEY UPDATE;

  IF v_parcial THEN
    UPDATE norta_pcp.tabela_pcp_encerramento
       SET data_fechamento = localtimestamp(0), usuario_fechamento = current_user
     WHERE id_tabela_pcp_encerramento = p_id_tabela_pcp_encerramento;
  END IF;
  -- The final partial closing closes the order itself too.
  IF NOT v_parcial OR (v_enc.tipo_encerramento = 'F' AND v_ordem.data_encerramento IS NOT NULL) THEN
    UPDATE norta_pcp.tabela_pcp
       SET data_fechamento = localtimestamp(0), usuario_fechamento = current_user
     WHERE id_tabela_pcp = p_id_tabela_pcp;
  END IF;

  DELETE FROM norta_pcp.temp_item_consumo_sem_estoque WHERE id_tabela_pcp = p_id_tabela_pcp;
  INSERT INTO norta_pcp.temp_item_consumo_sem_estoque
    (id_tabela_pcp, codigo_material, descricao, qtde, qtde_estoque, codigo_almoxarifado, codigo_unidade_medida)
  SELECT p_id_tabela_pcp, c.codigo_material, m.nome, c.qtde, coalesce(e.quantidade, 0),
         c.codigo_almoxarifado, coalesce(c.unidade, m.codigo_unidade_medida)
  FROM (SELECT i.codigo_material,
               coalesce(i.codigo_almoxarifado, l.codigo_almoxarifado_insumo) AS codigo_almoxarifado,
               min(i.codigo_unidade_medida) AS unidade,
               sum(coalesce(i.consumo_real, i.consumo_teorico, 0)) AS qtde
        FROM norta_pcp.item_tabela_pcp_insumo i
        JOIN norta_pcp.linha_producao l ON l.id_linha_producao = v_ordem.id_linha_producao
        WHERE i.id_tabela_pcp = p_id_tabela_pcp
          AND i.descartar = 0
          AND (NOT v_parcial OR i.id_tabela_pcp_encerramento = p_id_tabela_pcp_encerramento)
        GROUP BY 1, 2) c
  JOIN norta_mat.material m ON m.codigo_material = c.codigo_material
  LEFT JOIN norta_mat.estoque e
         ON e.codigo_material = c.codigo_material AND e.codigo_almoxarifado = c.codigo_almoxarifado
  WHERE c.qtde > 0
    AND c.qtde > coalesce(e.quantidade, 0)
  ORDER BY c.codigo_material;

  INSERT INTO norta_mat.movimento_estoque
    (codigo_empresa, codigo_material, codigo_almoxarifado, codigo_tipo_movimentacao, operacao, quantidade,
     id_tabela_pcp, id_tabela_pcp_encerramento, id_item_tabela_pcp_insumo)
  SELECT v_ordem.codigo_empresa, i.codigo_material, coalesce(i.codigo_almoxarifado, l.codigo_almoxarifado_insumo),
         l.tipo_movimentacao_requisicao, 'S', coalesce(i.consumo_real, i.consumo_teorico),
         p_id_tabela_pcp, CASE WHEN v_parcial THEN p_id_tabela_pcp_encerramento END, i.id_item_tabela_pcp_insumo
  FROM norta_pcp.item_tabela_pcp_insumo i
  JOIN norta_pcp.linha_producao l ON l.id_linha_producao = v_ordem.id_linha_producao
  WHERE i.id_tabela_pcp = p_id_tabela_pcp
    AND i.descartar = 0
    AND coalesce(i.consumo_real, i.consumo_teorico, 0) > 0
    AND coalesce(i.codigo_almoxarifado, l.codigo_almoxarifado_insumo) IS NOT NULL
    AND (NOT v_parcial OR i.id_tabela_pcp_encerramento = p_id_tabela_pcp_encerramento)
    AND NOT EXISTS (SELECT 1 FROM norta_mat.movimento_estoque me
                    WHERE me.id_item_tabela_pcp_insumo = i.id_item_tabela_pcp_insumo)
  ORDER BY i.id_item_tabela_pcp_insumo;
END
$$;

CREATE PROCEDURE pkg_tabela_pcp.reabrir_ordem_producao(p_id_tabela_pcp bigint, p_id_tabela_pcp_encerramento bigint)
LANGUAGE plpgsql AS $$
DECLARE
  v_ordem norta_pcp.tabela_pcp;
  v_enc   norta_pcp.tabela_pcp_encerramento;
  v_parcial boolean := coalesce(p_id_tabela_pcp_encerramento, 0) <> 0;
BEGIN
  v_ordem := pkg_tabela_pcp.ordem(p_id_tabela_pcp);
  IF v_parcial THEN
    v_enc := pkg_tabela_pcp.encerramento(p_id_tabela_pcp, p_id_tabela_pcp_encerramento);
    IF v_enc.data_fechamento IS NULL THEN
      RAISE EXCEPTION 'A Ordem de Produção % não está fechada.', p_id_tabela_pcp USING ERRCODE = 'P0001';
    END IF;
    UPDATE norta_pcp.tabela_pcp_encerramento
       SET data_fechamento = NULL, usuario_fechamento = NULL
     WHERE id_tabela_pcp_encerramento = p_id_tabela_pcp_encerramento;
  ELSIF v_ordem.data_fechamento IS NULL THEN
    RAISE EXCEPTION 'A Ordem de Produção % não está fechada.', p_id_tabela_pcp USING ERRCODE = 'P0001';
  END IF;
  IF NOT v_parcial OR v_enc.tipo_encerramento = 'F' THEN
    UPDATE norta_pcp.tabela_pcp
       SET data_fechamento = NULL, usuario_fechamento = NULL
     WHERE id_tabela_pcp = p_id_tabela_pcp;
  END IF;
  -- The consumption this closing posted goes back to stock.
  DELETE FROM norta_mat.movimento_estoque
   WHERE id_tabela_pcp = p_id_tabela_pcp
     AND id_tabela_pcp_encerramento IS NOT DISTINCT FROM
         CASE WHEN v_parcial THEN p_id_tabela_pcp_encerramento END;
  DELETE FROM norta_pcp.temp_item_consumo_sem_estoque WHERE id_tabela_pcp = p_id_tabela_pcp;
END
$$;

-- ---------------------------------------------------------------------------
-- Inputs from the technical sheets.

-- Sheet inputs of an order, per product (none in joint production) and
-- material. Planned = quantity to produce; theoretical = production
-- recorded in the window (desde, ate], or the plan while nothing was
-- produced and the order is not ending. Packaging materials are species
-- 'E'; a material may change in production unless a sheet line forbids it.
CREATE FUNCTION pkg_tabela_pcp.insumos_calculados(
  p_id_tabela_pcp bigint, p_encerrando numeric, p_desde timestamp, p_ate timestamp)
RETURNS TABLE (sequencial_produto bigint, codigo_material bigint, codigo_unidade_medida text,
               consumo_previsto numeric, consumo_teorico numeric, especie text, permite_alteracao smallint)
LANGUAGE sql STABLE AS $$
  WITH itens AS MATERIALIZED (  -- each item's sheet looked up once
    SELECT i.id_item_tabela_pcp,
           CASE WHEN t.producao_conjunta = 1 THEN NULL ELSE i.sequencial_produto END AS sequencial_produto,
           pkg_ficha_tecnica.ficha_item(i.id_item_tabela_pcp) AS id_ficha_tecnica,
           CASE WHEN i.quantidade_produzir >= 999999999 THEN 0 ELSE coalesce(i.quantidade_produzir, 0) END AS previsto,
           (SELECT sum(CASE WHEN i.tipo_unidade_medida = 'U' THEN le.quantidade ELSE le.peso END)
            FROM norta_pcp.lote_entrada le
            WHERE le.id_item_tabela_pcp = i.id_item_tabela_pcp
              AND le.cancelado = 0 AND le.producao = 1
              AND (p_desde IS NULL OR le.data_producao > p_desde)
              AND (p_ate IS NULL OR le.data_producao <= p_ate)) AS produzido,
           i.quantidade_produzida
    FROM norta_pcp.item_tabela_pcp i
    JOIN norta_pcp.tabela_pcp t ON t.id_tabela_pcp = i.id_tabela_pcp
    WHERE i.id_tabela_pcp = p_id_tabela_pcp
  ), base AS MATERIALIZED (
    SELECT it.*,
           CASE WHEN coalesce(it.produzido, 0) > 0 THEN it.produzido
                WHEN p_desde IS NULL AND p_ate IS NULL AND coalesce(it.quantidade_produzida, 0) > 0
                  THEN it.quantidade_produzida
                WHEN coalesce(p_encerrando, 0) = 1 THEN 0
                ELSE it.previsto END AS teorico
    FROM itens it
    WHERE it.id_ficha_tecnica IS NOT NULL
  ), fichas AS (
    SELECT array_agg(DISTINCT id_ficha_tecnica) AS ids FROM base
  ), materiais AS MATERIALIZED (
    SELECT f.* FROM fichas CROSS JOIN LATERAL pkg_ficha_tecnica.materiais_fichas(fichas.ids, 'I') f
  ), permissoes AS MATERIALIZED (
    SELECT p.* FROM fichas CROSS JOIN LATERAL pkg_ficha_tecnica.permissoes(fichas.ids) p
  )
  SELECT b.sequencial_produto, f.codigo_material, min(f.codigo_unidade_medida),
         round(sum(b.previsto * f.quantidade), 5), round(sum(b.teorico * f.quantidade), 5),
         CASE WHEN min(m.tipo_material) = 'E' THEN 'E' ELSE 'I' END,
         min(coalesce(pa.permite_alteracao, 1))::smallint
  FROM base b
  JOIN materiais f ON f.id_ficha_tecnica = b.id_ficha_tecnica
  JOIN norta_mat.material m ON m.codigo_material = f.codigo_material
  LEFT JOIN permissoes pa ON pa.id_ficha_tecnica = b.id_ficha_tecnica AND pa.codigo_material = f.codigo_material
  GROUP BY b.sequencial_produto, f.codigo_material
$$;

-- Rewrites the order's sheet inputs (origem 'A') of one closing (or of no
-- closing): matching rows keep what the user set, new ones take the line's
-- store, cost object and account, vanished ones are removed.
CREATE PROCEDURE pkg_tabela_pcp.grava_insumos_ficha(
  p_id_tabela_pcp bigint, p_encerrando numeric, p_id_encerramento bigint, p_desde timestamp, p_ate timestamp)
LANGUAGE plpgsql AS $$
DECLARE
  v_ordem norta_pcp.tabela_pcp;
  v_linha norta_pcp.linha_producao;
BEGIN
  v_ordem := pkg_tabela_pcp.ordem(p_id_tabela_pcp);
  IF v_ordem.data_fechamento IS NOT NULL THEN
    RAISE EXCEPTION 'Operação não permitida! A Ordem de Produção >> % << está fechada.', p_id_tabela_pcp
      USING ERRCODE = 'P0001';
  END IF;
  SELECT * INTO v_linha FROM norta_pcp.linha_producao WHERE id_linha_producao = v_ordem.id_linha_producao;

  -- The sheets are exploded once and paired with the order's rows by a full
  -- join (hashed, whatever the estimates): rows without a computed input go,
  -- paired rows take the new consumption when it changed, computed inputs
  -- without a row come.
  -- A product of -1 stands for none (joint production): no product has it.
  WITH pares AS MATERIALIZED (
    SELECT a.id_item_tabela_pcp_insumo AS id_atual, n.*
    FROM (SELECT i.id_item_tabela_pcp_insumo, i.codigo_material, coalesce(i.sequencial_produto, -1) AS produto
          FROM norta_pcp.item_tabela_pcp_insumo i
          WHERE i.id_tabela_pcp = p_id_tabela_pcp AND i.origem = 'A'
            AND i.id_tabela_pcp_encerramento IS NOT DISTINCT FROM p_id_encerramento) a
    FULL JOIN (SELECT c.*, coalesce(c.sequencial_produto, -1) AS produto
               FROM pkg_tabela_pcp.insumos_calculados(p_id_tabela_pcp, p_encerrando, p_desde, p_ate) c) n
      ON n.codigo_material = a.codigo_material AND n.produto = a.produto
  ), removidos AS (
    DELETE FROM norta_pcp.item_tabela_pcp_insumo i
     USING pares p
     WHERE i.id_item_tabela_pcp_insumo = p.id_atual AND p.codigo_material IS NULL
  ), alterados AS (
    UPDATE norta_pcp.item_tabela_pcp_insumo i
       SET consumo_previsto = p.consumo_previsto, consumo_teorico = p.consumo_teorico
      FROM pares p
     WHERE i.id_item_tabela_pcp_insumo = p.id_atual AND p.codigo_material IS NOT NULL
       AND (i.consumo_previsto, i.consumo_teorico) IS DISTINCT FROM (p.consumo_previsto, p.consumo_teorico)
  )
  INSERT INTO norta_pcp.item_tabela_pcp_insumo
    (id_item_tabela_pcp_insumo, id_tabela_pcp, sequencial_produto, codigo_material, codigo_unidade_medida,
     consumo_previsto, consumo_teorico, consumo_real, descartar, requisicao, codigo_almoxarifado,
     codigo_conta_contabil, codigo_objeto_custo, origem, especie, permite_alteracao, usuario, data_criacao,
     id_tabela_pcp_encerramento)
  SELECT nextval('norta_pcp.sq_item_tabela_pcp_insumo'), p_id_tabela_pcp, n.sequencial_produto, n.codigo_material,
         n.codigo_unidade_medida, n.consumo_previsto, n.consumo_teorico, NULL, 0, 1,
         v_linha.codigo_almoxarifado_insumo,
         coalesce(v_linha.codigo_conta_contabil_consumo,
                  nullif(pkg_tabela_pcp.conta_contabil_insumo(n.codigo_material, v_linha.codigo_objeto_custo,
                                                              v_linha.codigo_empresa), 0)),
         v_linha.codigo_objeto_custo, 'A', n.especie, n.permite_alteracao, current_user, localtimestamp(0),
         p_id_encerramento
  FROM (SELECT * FROM pares WHERE id_atual IS NULL ORDER BY sequencial_produto, codigo_material) n;
END
$$;

CREATE PROCEDURE pkg_tabela_pcp.calc_ficha_tecnica_consumido(p_id_tabela_pcp bigint, p_encerrando numeric)
LANGUAGE plpgsql AS $$
BEGIN
  CALL pkg_tabela_pcp.grava_insumos_ficha(p_id_tabela_pcp, p_encerrando, NULL, NULL, NULL);
END
$$;

-- Ending a reclassification order passes no flag: it is ending.
CREATE PROCEDURE pkg_tabela_pcp.calc_ficha_tecnica_consumido(p_id_tabela_pcp bigint)
LANGUAGE plpgsql AS $$
BEGIN
  CALL pkg_tabela_pcp.grava_insumos_ficha(p_id_tabela_pcp, 1, NULL, NULL, NULL);
END
$$;

-- The same for one partial closing: production after the previous closing
-- up to this closing's end counts, and the rows are bound to the closing.
CREATE PROCEDURE pkg_tabela_pcp.calc_ficha_tecnica_consum_parc(
  p_id_tabela_pcp bigint, p_encerrando numeric, p_id_encerramento bigint)
LANGUAGE plpgsql AS $$
DECLARE
  v_enc   norta_pcp.tabela_pcp_encerramento;
  v_desde timestamp;
BEGIN
  IF coalesce(p_id_encerramento, 0) = 0 THEN
    CALL pkg_tabela_pcp.calc_ficha_tecnica_consumido(p_id_tabela_pcp, p_encerrando);
    RETURN;
  END IF;
  SELECT * INTO v_enc FROM norta_pcp.tabela_pcp_encerramento
  WHERE id_tabela_pcp_encerramento = p_id_encerramento AND id_tabela_pcp = p_id_tabela_pcp;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'O Encerramento % não pertence à Ordem de Produção %.', p_id_encerramento, p_id_tabela_pcp
      USING ERRCODE = 'P0001';
  END IF;
  SELECT max(e.data_encerramento) INTO v_desde
  FROM norta_pcp.tabela_pcp_encerramento e
  WHERE e.id_tabela_pcp = p_id_tabela_pcp AND e.data_encerramento < v_enc.data_encerramento;
  CALL pkg_tabela_pcp.grava_insumos_ficha(p_id_tabela_pcp, 1, p_id_encerramento, v_desde, v_enc.data_encerramento);
END
$$;

-- ---------------------------------------------------------------------------
-- Raw materials from the technical sheets.

-- The order's raw-material line (not a leftover) of a product: its quantity
-- set when there is one, else added in the given unit.
CREATE PROCEDURE pkg_tabela_pcp.grava_materia_prima(p_ordem norta_pcp.tabela_pcp, p_sequencial_produto bigint,
                                                   p_quantidade numeric, p_unidade text)
LANGUAGE plpgsql AS $$
DECLARE
  v_id bigint;
BEGIN
  SELECT op.id_ordem_producao INTO v_id
  FROM norta_pcp.ordem_producao op
  WHERE op.id_tabela_pcp = p_ordem.id_tabela_pcp AND op.sobra = 0 AND op.sequencial_produto = p_sequencial_produto
  ORDER BY op.id_ordem_producao LIMIT 1;
  IF FOUND THEN
    UPDATE norta_pcp.ordem_producao SET quantidade = p_quantidade WHERE id_ordem_producao = v_id;
  ELSE
    INSERT INTO norta_pcp.ordem_producao
      (id_ordem_producao, id_tabela_pcp, codigo_empresa, quantidade, data, situacao, usuario,
       sequencial_produto, codigo_unidade_medida, sobra)
    VALUES (nextval('norta_pcp.sq_ordem_producao'), p_ordem.id_tabela_pcp, p_ordem.codigo_empresa, p_quantidade,
            coalesce(date_trunc('day', p_ordem.data_programacao), localtimestamp(0)), 'P', current_user,
            p_sequencial_produto, p_unidade, 0);
  END IF;
END
$$;

-- Raw-material lines follow the items' sheets (planned quantities); lines
-- with deboning weighings and leftovers stay, their product's quantity is updated.
CREATE PROCEDURE pkg_tabela_pcp.calc_ficha_tecnica_mat_prima(p_id_tabela_pcp bigint)
LANGUAGE plpgsql AS $$
DECLARE
  v_ordem norta_pcp.tabela_pcp;
  r record;
BEGIN
  v_ordem := pkg_tabela_pcp.ordem(p_id_tabela_pcp);
  IF v_ordem.data_fechamento IS NOT NULL THEN
    RAISE EXCEPTION 'Operação não permitida! A Ordem de Produção >> % << está fechada.', p_id_tabela_pcp
      USING ERRCODE = 'P0001';
  END IF;

  DELETE FROM norta_pcp.ordem_producao op
   WHERE op.id_tabela_pcp = p_id_tabela_pcp AND op.sobra = 0
     AND NOT EXISTS (SELECT 1 FROM norta_pec.pesagem_desossa pd WHERE pd.id_ordem_producao = op.id_ordem_producao);

  FOR r IN
    SELECT x.sequencial_produto, min(x.unidade) AS unidade, round(sum(x.quantidade), 4) AS quantidade
    FROM (SELECT (SELECT p.sequencial_produto FROM norta_ven.produto p
                  WHERE p.codigo_material = f.codigo_material
                  ORDER BY p.ativo DESC, p.sequencial_produto LIMIT 1) AS sequencial_produto,
                 f.codigo_unidade_medida AS unidade,
                 CASE WHEN i.quantidade_produzir >= 999999999 THEN 0
                      ELSE coalesce(i.quantidade_produzir, 0) END * f.quantidade AS quantidade
          FROM norta_pcp.item_tabela_pcp i
          CROSS JOIN LATERAL pkg_ficha_tecnica.materiais(pkg_ficha_tecnica.ficha_item(i.id_item_tabela_pcp), 'M') f
          WHERE i.id_tabela_pcp = p_id_tabela_pcp) x
    WHERE x.sequencial_produto IS NOT NULL
    GROUP BY x.sequencial_produto
    ORDER BY x.sequencial_produto
  LOOP
    CALL pkg_tabela_pcp.grava_materia_prima(v_ordem, r.sequencial_produto, r.quantidade, r.unidade);
  END LOOP;
END
$$;

-- ---------------------------------------------------------------------------
-- Copies.

-- May an item's product be copied from this order? Products of production
-- orders need a product material, a production commercial line, a place on
-- the order's sales order and a yield family matching the order's.
CREATE FUNCTION pkg_tabela_pcp.produto_copiavel(p_id_tabela_pcp bigint, p_sequencial_produto bigint) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT t.origem <> 'P' OR (
           coalesce(m.tipo_material = 'P', false)
           AND coalesce(l.origem IN ('P', 'M', 'E', 'I', 'T'), false)
           AND (coalesce(t.id_ordem_venda, 0) = 0
                OR EXISTS (SELECT 1 FROM norta_ven.ordem_venda_item ovi
                           WHERE ovi.id_ordem_venda = t.id_ordem_venda
                             AND ovi.sequencial_produto = p.sequencial_produto))
           AND (coalesce((SELECT c.utiliza_rendimento FROM norta.config_norta c LIMIT 1), 0) = 1
                OR EXISTS (SELECT 1 FROM norta_pcp.grupo g
                           JOIN norta_pcp.familia f ON f.id_familia = g.id_familia
                           WHERE g.id_grupo = p.id_grupo
                             AND (t.id_familia IS NULL OR p.pertence_varias_familias = 1
                                  OR f.codigo_familia = (SELECT fo.codigo_familia FROM norta_pcp.familia fo
                                                         WHERE fo.id_familia = t.id_familia)))))
  FROM norta_pcp.tabela_pcp t
  JOIN norta_ven.produto p ON p.sequencial_produto = p_sequencial_produto
  LEFT JOIN norta_mat.material m ON m.codigo_material = p.codigo_material
  LEFT JOIN norta_ven.linha l ON l.sequencial_linha = p.sequencial_linha
  WHERE t.id_tabela_pcp = p_id_tabela_pcp
$$;

-- Creates p_quantidade copies of an order (or, with 0, of each order listed
-- under key 11 of norta.clausula_in) on the given line (0 = the source's)
-- with the given dates (null = the source's). Copies start active and not
-- released; products repeated in the sources and, for one order, products
-- outside its yield family are left out; sheet inputs are recomputed.
CREATE PROCEDURE pkg_tabela_pcp.copiar_ordem_producao(
  p_id_ordem_producao bigint, p_data_producao timestamp, p_data_abate timestamp, p_data_programacao timestamp,
  p_id_linha_producao bigint, p_data_etiqueta timestamp, p_copiar_materia_prima numeric, p_quantidade numeric)
LANGUAGE plpgsql AS $$
DECLARE
  v_fontes   bigint[];
  v_fonte    bigint;
  v_repetidos bigint[];
  v_linha    norta_pcp.linha_producao;
  v_ordem    norta_pcp.tabela_pcp;
  v_item     norta_pcp.item_tabela_pcp;
  v_insumo   norta_pcp.item_tabela_pcp_insumo;
  v_mp       norta_pcp.ordem_producao;
  v_mix      norta_pcp.item_tabela_pcp_mix;
  v_novo     bigint;
  v_copiados bigint[];
  n          integer;
BEGIN
  IF coalesce(p_quantidade, 0) < 1 THEN
    RAISE EXCEPTION 'A quantidade de cópias deve ser maior que zero.' USING ERRCODE = 'P0001';
  END IF;
  IF coalesce(p_id_ordem_producao, 0) <> 0 THEN
    v_fontes := ARRAY[p_id_ordem_producao::bigint];
  ELSE
    SELECT array_agg(DISTINCT numero::bigint ORDER BY numero::bigint) INTO v_fontes
    FROM norta.clausula_in WHERE chave = 11 AND numero IS NOT NULL;
    IF v_fontes IS NULL THEN
      RAISE EXCEPTION 'Nenhuma Ordem de Produção foi selecionada para a cópia.' USING ERRCODE = 'P0001';
    END IF;
  END IF;
  FOREACH v_fonte IN ARRAY v_fontes LOOP
    IF NOT EXISTS (SELECT 1 FROM norta_pcp.tabela_pcp WHERE id_tabela_pcp = v_fonte) THEN
      RAISE EXCEPTION 'Não foi possível copiar: a Ordem de Produção % não existe.', v_fonte USING ERRCODE = 'P0001';
    END IF;
  END LOOP;
  IF coalesce(p_id_linha_producao, 0) <> 0 THEN
    SELECT * INTO v_linha FROM norta_pcp.linha_producao WHERE id_linha_producao = p_id_linha_producao;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'Não foi possível copiar: a Linha de Produção % não existe.', p_id_linha_producao
        USING ERRCODE = 'P0001';
    END IF;
  END IF;

  -- Products in more than one item of the sources are not copied.
  SELECT coalesce(array_agg(sequencial_produto), '{}') INTO v_repetidos
  FROM (SELECT i.sequencial_produto FROM norta_pcp.item_tabela_pcp i
        WHERE i.id_tabela_pcp = ANY (v_fontes)
        GROUP BY i.sequencial_produto HAVING count(*) > 1) r;

  FOREACH v_fonte IN ARRAY v_fontes LOOP
    FOR n IN 1 .. p_quantidade::integer LOOP
      SELECT * INTO v_ordem FROM norta_pcp.tabela_pcp WHERE id_tabela_pcp = v_fonte;
      v_novo := nextval('norta_pcp.sq_tabela_pcp');
      IF coalesce(p_id_linha_producao, 0) <> 0 AND v_linha.id_linha_producao <> v_ordem.id_linha_producao THEN
        v_ordem.id_linha_producao := v_linha.id_linha_producao;
        v_ordem.codigo_empresa := v_linha.codigo_empresa;
        v_ordem.origem := CASE v_linha.tipo_processo WHEN 'D' THEN 'P' ELSE v_linha.tipo_processo END;
      END IF;
      v_ordem.id_tabela_pcp := v_novo;
      v_ordem.situacao := 'A';
      v_ordem.data_programacao := coalesce(p_data_programacao, v_ordem.data_programacao);
      v_ordem.data_abertura := localtimestamp(0);
      v_ordem.prioridade := (SELECT coalesce(max(t.prioridade), 0) + 1 FROM norta_pcp.tabela_pcp t
                             WHERE t.id_linha_producao = v_ordem.id_linha_producao
                               AND t.data_programacao IS NOT DISTINCT FROM v_ordem.data_programacao);
      v_ordem.ativa_entrada := 0;
      v_ordem.ativa_saida := 0;
      v_ordem.liberado := 0;
      v_ordem.data_liberado := NULL;
      v_ordem.usuario_liberado := NULL;
      v_ordem.id_tabela_pcp_mae := NULL;
      v_ordem.id_recepcao_produto := NULL;
      v_ordem.data_encerramento := NULL;
      v_ordem.data_fechamento := NULL;
      v_ordem.usuario_fechamento := NULL;
      v_ordem.data_finalizacao_consumo := NULL;
      v_ordem.usuario_finalizacao_consumo := NULL;
      INSERT INTO norta_pcp.tabela_pcp SELECT (v_ordem).*;

      v_copiados := '{}';
      FOR v_item IN
        SELECT * FROM norta_pcp.item_tabela_pcp i
        WHERE i.id_tabela_pcp = v_fonte
          AND NOT (i.sequencial_produto = ANY (v_repetidos))
          AND (array_length(v_fontes, 1) > 1 OR coalesce(p_id_ordem_producao, 0) = 0
               OR pkg_tabela_pcp.produto_copiavel(v_fonte, i.sequencial_produto))
        ORDER BY i.id_item_tabela_pcp
      LOOP
        v_copiados := v_copiados || v_item.sequencial_produto;
        v_item.id_item_tabela_pcp := nextval('norta_pcp.sq_item_tabela_pcp');
        v_item.id_tabela_pcp := v_novo;
        v_item.codigo_empresa := v_ordem.codigo_empresa;
        v_item.situacao := 'A';
        v_item.quantidade_produzida := NULL;
        v_item.pecas_produzidas := NULL;
        v_item.id_turno_producao := NULL;
        v_item.inicio_producao := NULL;
        v_item.id_ordem_producao_processo := NULL;
        v_item.data_producao := coalesce(p_data_producao, v_item.data_producao);
        v_item.data_etiqueta := coalesce(p_data_etiqueta, v_item.data_etiqueta);
        IF p_data_abate IS NOT NULL THEN
          v_item.data_abate := p_data_abate;
          v_item.rastreabilidade := CASE WHEN v_item.imprime_rastreabilidade = 1 THEN
            pkg_parametros.formata_cod_rastreabilidade(v_item.codigo_empresa, v_item.sif, p_data_abate, NULL) END;
        END IF;
        INSERT INTO norta_pcp.item_tabela_pcp SELECT (v_item).*;
      END LOOP;

      -- Hand-entered inputs of the copied products (or of the whole order).
      FOR v_insumo IN
        SELECT * FROM norta_pcp.item_tabela_pcp_insumo s
        WHERE s.id_tabela_pcp = v_fonte AND s.origem = 'M'
          AND (s.sequencial_produto IS NULL OR s.sequencial_produto = ANY (v_copiados))
        ORDER BY s.id_item_tabela_pcp_insumo
      LOOP
        v_insumo.id_item_tabela_pcp_insumo := nextval('norta_pcp.sq_item_tabela_pcp_insumo');
        v_insumo.id_tabela_pcp := v_novo;
        v_insumo.consumo_teorico := NULL;
        v_insumo.consumo_real := NULL;
        v_insumo.id_tabela_pcp_encerramento := NULL;
        v_insumo.usuario := current_user;
        v_insumo.data_criacao := localtimestamp(0);
        INSERT INTO norta_pcp.item_tabela_pcp_insumo SELECT (v_insumo).*;
      END LOOP;

      IF coalesce(p_copiar_materia_prima, 0) = 1 THEN
        FOR v_mp IN
          SELECT * FROM norta_pcp.ordem_producao s WHERE s.id_tabela_pcp = v_fonte ORDER BY s.id_ordem_producao
        LOOP
          v_mp.id_ordem_producao := nextval('norta_pcp.sq_ordem_producao');
          v_mp.id_tabela_pcp := v_novo;
          v_mp.codigo_empresa := v_ordem.codigo_empresa;
          v_mp.situacao := 'P';
          v_mp.usuario := current_user;
          v_mp.data := coalesce(date_trunc('day', v_ordem.data_programacao), v_mp.data);
          IF p_data_abate IS NOT NULL THEN
            v_mp.data_abate := p_data_abate;
            v_mp.id_lote_abate := NULL;          -- slaughter lots belong to their own day
            v_mp.id_linha_producao_abate := NULL;
          END IF;
          INSERT INTO norta_pcp.ordem_producao SELECT (v_mp).*;
        END LOOP;
      END IF;

      FOR v_mix IN
        SELECT * FROM norta_pcp.item_tabela_pcp_mix s WHERE s.id_tabela_pcp = v_fonte ORDER BY s.id_item_tabela_pcp_mix
      LOOP
        v_mix.id_item_tabela_pcp_mix := nextval('norta_pcp.sq_item_tabela_pcp_mix');
        v_mix.id_tabela_pcp := v_novo;
        v_mix.data_abate := coalesce(date_trunc('day', p_data_abate), v_mix.data_abate);
        INSERT INTO norta_pcp.item_tabela_pcp_mix SELECT (v_mix).*;
      END LOOP;

      CALL pkg_tabela_pcp.calc_ficha_tecnica_consumido(v_novo, 0);
    END LOOP;
  END LOOP;
END
$$;

-- ---------------------------------------------------------------------------
-- Cut mix and receipt certificates.

-- Products and raw materials an order's mix lines call for.
CREATE FUNCTION pkg_tabela_pcp.mix_alvo(p_id_tabela_pcp bigint)
RETURNS TABLE (tipo text, sequencial_produto bigint, quantidade numeric)
LANGUAGE sql STABLE AS $$
  SELECT c.tipo, c.sequencial_produto, round(sum(m.quantidade_programada * c.quantidade), 4)
  FROM norta_pcp.item_tabela_pcp_mix m
  JOIN norta_pcp.mix_corte_produto c ON c.id_mix_corte = m.id_mix_corte
  WHERE m.id_tabela_pcp = p_id_tabela_pcp AND m.quantidade_programada > 0
  GROUP BY c.tipo, c.sequencial_produto
$$;

-- On lines planned by mix the items and raw materials are the mixes'
-- contents times their programmed quantity; lines of mix products the order
-- no longer needs go unless they already have production or weighings.
-- Every line then takes the mixes' origin, lot and slaughter date, and the
-- order's quantity is the mixes' total.
CREATE PROCEDURE pkg_tabela_pcp.atualizar_produtos_mix(p_id_tabela_pcp bigint)
LANGUAGE plpgsql AS $$
DECLARE
  v_ordem norta_pcp.tabela_pcp;
  v_mix   norta_pcp.item_tabela_pcp_mix;
  v_por_mix boolean;
  r record;
  v_id bigint;
BEGIN
  v_ordem := pkg_tabela_pcp.ordem(p_id_tabela_pcp);
  IF v_ordem.data_fechamento IS NOT NULL THEN
    RAISE EXCEPTION 'Operação não permitida! A Ordem de Produção >> % << está fechada.', p_id_tabela_pcp
      USING ERRCODE = 'P0001';
  END IF;
  SELECT * INTO v_mix FROM norta_pcp.item_tabela_pcp_mix
  WHERE id_tabela_pcp = p_id_tabela_pcp AND quantidade_programada > 0
  ORDER BY id_item_tabela_pcp_mix LIMIT 1;

  UPDATE norta_pcp.tabela_pcp
     SET quantidade = (SELECT sum(m.quantidade_programada) FROM norta_pcp.item_tabela_pcp_mix m
                       WHERE m.id_tabela_pcp = p_id_tabela_pcp AND m.quantidade_programada > 0)
   WHERE id_tabela_pcp = p_id_tabela_pcp;

  SELECT coalesce(l.utiliza_mix_corte = 1, false) INTO v_por_mix
  FROM norta_pcp.linha_producao l WHERE l.id_linha_producao = v_ordem.id_linha_producao;
  IF coalesce(v_por_mix, false) THEN
    -- Products to produce.
    FOR r IN SELECT * FROM pkg_tabela_pcp.mix_alvo(p_id_tabela_pcp) WHERE tipo = 'P' ORDER BY sequencial_produto LOOP
      SELECT i.id_item_tabela_pcp INTO v_id FROM norta_pcp.item_tabela_pcp i
      WHERE i.id_tabela_pcp = p_id_tabela_pcp AND i.sequencial_produto = r.sequencial_produto AND i.situacao <> 'C'
      ORDER BY i.id_item_tabela_pcp LIMIT 1;
      IF FOUND THEN
        UPDATE norta_pcp.item_tabela_pcp SET quantidade_produzir = r.quantidade WHERE id_item_tabela_pcp = v_id;
      ELSE
        INSERT INTO norta_pcp.item_tabela_pcp
          (id_item_tabela_pcp, id_tabela_pcp, codigo_empresa, sequencial_produto, quantidade_produzir, data_producao)
        VALUES (nextval('norta_pcp.sq_item_tabela_pcp'), p_id_tabela_pcp, v_ordem.codigo_empresa, r.sequencial_produto,
                r.quantidade, date_trunc('day', v_ordem.data_programacao));
      END IF;
    END LOOP;
    DELETE FROM norta_pcp.item_tabela_pcp i
     WHERE i.id_tabela_pcp = p_id_tabela_pcp
       AND i.sequencial_produto IN (SELECT c.sequencial_produto FROM norta_pcp.mix_corte_produto c WHERE c.tipo = 'P')
       AND i.sequencial_produto NOT IN (SELECT a.sequencial_produto FROM pkg_tabela_pcp.mix_alvo(p_id_tabela_pcp) a WHERE a.tipo = 'P')
       AND coalesce(i.quantidade_produzida, 0) = 0
       AND NOT EXISTS (SELECT 1 FROM norta_pcp.lote_entrada x WHERE x.id_item_tabela_pcp = i.id_item_tabela_pcp)
       AND NOT EXISTS (SELECT 1 FROM norta_pcp.impressao_etiqueta_interna x WHERE x.id_item_tabela_pcp = i.id_item_tabela_pcp)
       AND NOT EXISTS (SELECT 1 FROM norta_pcp.pre_etiqueta x WHERE x.id_item_tabela_pcp = i.id_item_tabela_pcp);

    -- Raw materials (leftovers are the planner's own).
    FOR r IN SELECT a.sequencial_produto, a.quantidade, p.codigo_unidade_medida
             FROM pkg_tabela_pcp.mix_alvo(p_id_tabela_pcp) a
             JOIN norta_ven.produto p ON p.sequencial_produto = a.sequencial_produto
             WHERE a.tipo = 'M' ORDER BY a.sequencial_produto LOOP
      CALL pkg_tabela_pcp.grava_materia_prima(v_ordem, r.sequencial_produto, r.quantidade, r.codigo_unidade_medida);
    END LOOP;
    DELETE FROM norta_pcp.ordem_producao op
     WHERE op.id_tabela_pcp = p_id_tabela_pcp AND op.sobra = 0
       AND op.sequencial_produto IN (SELECT c.sequencial_produto FROM norta_pcp.mix_corte_produto c WHERE c.tipo = 'M')
       AND op.sequencial_produto NOT IN (SELECT a.sequencial_produto FROM pkg_tabela_pcp.mix_alvo(p_id_tabela_pcp) a WHERE a.tipo = 'M')
       AND NOT EXISTS (SELECT 1 FROM norta_pec.pesagem_desossa pd WHERE pd.id_ordem_producao = op.id_ordem_producao);
  END IF;

  IF v_mix.id_item_tabela_pcp_mix IS NULL THEN
    RETURN;
  END IF;
  UPDATE norta_pcp.ordem_producao
     SET id_procedencia = coalesce(v_mix.id_procedencia, id_procedencia),
         id_parametro_lote = coalesce(v_mix.id_parametro_lote, id_parametro_lote),
         data_abate = coalesce(v_mix.data_abate, data_abate)
   WHERE id_tabela_pcp = p_id_tabela_pcp AND sobra = 0;
  UPDATE norta_pcp.item_tabela_pcp
     SET id_parametro_lote = coalesce(v_mix.id_parametro_lote, id_parametro_lote),
         data_abate = coalesce(v_mix.data_abate, data_abate)
   WHERE id_tabela_pcp = p_id_tabela_pcp AND situacao <> 'C';
END
$$;

-- Raw-material lines take the sanitary certificate of their goods receipt
-- (the line's, else the order's).
CREATE PROCEDURE pkg_tabela_pcp.atualizar_certificado_recepcao(p_id_tabela_pcp bigint)
LANGUAGE plpgsql AS $$
DECLARE
  v_ordem norta_pcp.tabela_pcp;
BEGIN
  v_ordem := pkg_tabela_pcp.ordem(p_id_tabela_pcp);
  UPDATE norta_pcp.ordem_producao op
     SET numero_certificado = r.certificado_sanitario
    FROM norta_ven.recepcao_produto r
   WHERE op.id_tabela_pcp = p_id_tabela_pcp
     AND r.id_recepcao_produto = coalesce(op.id_recepcao_produto, v_ordem.id_recepcao_produto)
     AND r.certificado_sanitario IS NOT NULL
     AND op.numero_certificado IS DISTINCT FROM r.certificado_sanitario;
END
$$;
