-- pkg_historico_horas_tabela_pcp: an order's working intervals on the floor
-- (norta_pcp.historico_horas_tabela_pcp). The open interval (no end) tells
-- which sides run: A entry and exit, E entry only, S exit only.
CREATE SCHEMA pkg_historico_horas_tabela_pcp;

-- Letter of the open interval; 'P' when the order has intervals but none
-- open (stopped or ended); null when production never started.
CREATE FUNCTION pkg_historico_horas_tabela_pcp.situacao_historico(p_id_tabela_pcp bigint) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT CASE
           WHEN NOT EXISTS (SELECT 1 FROM norta_pcp.historico_horas_tabela_pcp
                            WHERE id_tabela_pcp = p_id_tabela_pcp) THEN NULL
           ELSE coalesce((SELECT h.situacao FROM norta_pcp.historico_horas_tabela_pcp h
                          WHERE h.id_tabela_pcp = p_id_tabela_pcp AND h.data_fim IS NULL
                          ORDER BY h.data_inicio DESC, h.id_historico_horas_tabela_pcp DESC
                          LIMIT 1), 'P')
         END
$$;

-- "Programada" before the first interval, "Iniciada" while an interval is
-- open, "Finalizada" when every interval is closed.
CREATE FUNCTION pkg_historico_horas_tabela_pcp.situacao_tabela_pcp(p_id_tabela_pcp bigint) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT CASE
           WHEN s IS NULL THEN 'Programada'
           WHEN s = 'P' THEN 'Finalizada'
           ELSE 'Iniciada'
         END
  FROM pkg_historico_horas_tabela_pcp.situacao_historico(p_id_tabela_pcp) s
$$;

-- End of the last interval; null while an interval is open or none exists.
CREATE FUNCTION pkg_historico_horas_tabela_pcp.termino_producao(p_id_tabela_pcp bigint) RETURNS timestamp
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN bool_or(h.data_fim IS NULL) THEN NULL ELSE max(h.data_fim) END
  FROM norta_pcp.historico_horas_tabela_pcp h
  WHERE h.id_tabela_pcp = p_id_tabela_pcp
$$;

-- Switches one side (E entry, S exit) of the order: the open interval is
-- closed with the reason and, while a side still runs, a new one is opened.
CREATE PROCEDURE pkg_historico_horas_tabela_pcp.ativa_desativa(
  p_id_tabela_pcp bigint, p_motivo_parada text, p_lado text)
LANGUAGE plpgsql AS $$
DECLARE
  v_ordem   norta_pcp.tabela_pcp%ROWTYPE;
  v_atual   text;
  v_entrada boolean;
  v_saida   boolean;
  v_nova    text;
BEGIN
  SELECT * INTO v_ordem FROM norta_pcp.tabela_pcp WHERE id_tabela_pcp = p_id_tabela_pcp FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'A Ordem de Produção % não existe.', p_id_tabela_pcp USING ERRCODE = 'P0001';
  END IF;
  IF p_lado IS NULL OR p_lado NOT IN ('E', 'S') THEN
    RAISE EXCEPTION 'Informe E (Entrada) ou S (Saída) para ativar ou desativar a Ordem de Produção %.',
      p_id_tabela_pcp USING ERRCODE = 'P0001';
  END IF;
  -- Checked again under the lock: an ending may have committed since the screen looked.
  IF v_ordem.situacao = 'C' OR v_ordem.data_encerramento IS NOT NULL THEN
    RAISE EXCEPTION 'ATENÇÃO! Não é possível Ativar/Desativar a Ordem de Produção % pois ela já foi encerrada. Por favor verifique.',
      p_id_tabela_pcp USING ERRCODE = 'P0001';
  END IF;
  IF v_ordem.situacao = 'W' THEN
    RAISE EXCEPTION 'A Ordem de Produção % está aguardando aprovação.', p_id_tabela_pcp USING ERRCODE = 'P0001';
  END IF;

  SELECT h.situacao INTO v_atual
  FROM norta_pcp.historico_horas_tabela_pcp h
  WHERE h.id_tabela_pcp = p_id_tabela_pcp AND h.data_fim IS NULL
  ORDER BY h.data_inicio DESC, h.id_historico_horas_tabela_pcp DESC
  LIMIT 1;
  v_entrada := coalesce(v_atual IN ('A', 'E'), false);
  v_saida := coalesce(v_atual IN ('A', 'S'), false);
  IF p_lado = 'E' THEN
    v_entrada := NOT v_entrada;
  ELSE
    v_saida := NOT v_saida;
  END IF;
  v_nova := CASE WHEN v_entrada AND v_saida THEN 'A' WHEN v_entrada THEN 'E' WHEN v_saida THEN 'S' END;

  UPDATE norta_pcp.historico_horas_tabela_pcp
     SET data_fim = localtimestamp(0), usuario_fim = current_user, motivo_parada = p_motivo_parada
   WHERE id_tabela_pcp = p_id_tabela_pcp AND data_fim IS NULL;
  IF v_nova IS NOT NULL THEN
    INSERT INTO norta_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao, data_inicio, usuario_inicio)
    VALUES (p_id_tabela_pcp, v_nova, localtimestamp(0), current_user);
  END IF;

  UPDATE norta_pcp.tabela_pcp
     SET ativa_entrada = CASE WHEN v_entrada THEN 1 ELSE 0 END,
         ativa_saida = CASE WHEN v_saida THEN 1 ELSE 0 END
   WHERE id_tabela_pcp = p_id_tabela_pcp;
END
$$;
