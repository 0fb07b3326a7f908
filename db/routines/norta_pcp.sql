-- norta_pcp: rules the database keeps on production orders whatever the
-- program that writes them.

-- Once an order (or one of its partial closings) is closed, its stock
-- postings are final: the consumption they were made from must not change.
-- Runs after the foreign-key checks (trigger names sort after theirs), which
-- wait for a closing in progress to end; every statement here reads afresh.
CREATE FUNCTION norta_pcp.insumo_ordem_fechada() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  v_linhas norta_pcp.item_tabela_pcp_insumo[];
  v norta_pcp.item_tabela_pcp_insumo;
BEGIN
  IF TG_OP = 'UPDATE'
     AND (NEW.id_tabela_pcp, NEW.id_tabela_pcp_encerramento, NEW.codigo_material, NEW.codigo_almoxarifado,
          NEW.codigo_unidade_medida, NEW.consumo_real, NEW.consumo_teorico, NEW.descartar)
         IS NOT DISTINCT FROM
         (OLD.id_tabela_pcp, OLD.id_tabela_pcp_encerramento, OLD.codigo_material, OLD.codigo_almoxarifado,
          OLD.codigo_unidade_medida, OLD.consumo_real, OLD.consumo_teorico, OLD.descartar) THEN
    RETURN NULL;
  END IF;
  v_linhas := CASE TG_OP WHEN 'INSERT' THEN ARRAY[NEW] WHEN 'DELETE' THEN ARRAY[OLD] ELSE ARRAY[OLD, NEW] END;
  FOREACH v IN ARRAY v_linhas LOOP
    IF EXISTS (SELECT 1 FROM norta_pcp.tabela_pcp t
               WHERE t.id_tabela_pcp = v.id_tabela_pcp AND t.data_fechamento IS NOT NULL)
       OR EXISTS (SELECT 1 FROM norta_pcp.tabela_pcp_encerramento e
                  WHERE e.id_tabela_pcp_encerramento = v.id_tabela_pcp_encerramento
                    AND e.data_fechamento IS NOT NULL) THEN
      RAISE EXCEPTION 'Operação não permitida! A Ordem de Produção >> % << está fechada e o consumo dos seus insumos não pode ser alterado.',
        v.id_tabela_pcp USING ERRCODE = 'P0001';
    END IF;
  END LOOP;
  RETURN NULL;
END
$$;

CREATE TRIGGER insumo_ordem_fechada AFTER INSERT OR UPDATE OR DELETE ON norta_pcp.item_tabela_pcp_insumo
  FOR EACH ROW EXECUTE FUNCTION norta_pcp.insumo_ordem_fechada();

-- Everything that changes an order's items' state or its working intervals
-- takes the order row first, as the entry/exit switch does: ending (items,
-- intervals, then the order) and the switch (order, then intervals) then
-- queue on the order instead of deadlocking.
CREATE FUNCTION norta_pcp.trava_ordem() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM 1 FROM norta_pcp.tabela_pcp WHERE id_tabela_pcp = NEW.id_tabela_pcp FOR NO KEY UPDATE;
  RETURN NEW;
END
$$;

CREATE TRIGGER item_trava_ordem BEFORE UPDATE OF situacao ON norta_pcp.item_tabela_pcp
  FOR EACH ROW WHEN (OLD.situacao IS DISTINCT FROM NEW.situacao) EXECUTE FUNCTION norta_pcp.trava_ordem();
CREATE TRIGGER historico_trava_ordem BEFORE UPDATE ON norta_pcp.historico_horas_tabela_pcp
  FOR EACH ROW EXECUTE FUNCTION norta_pcp.trava_ordem();
