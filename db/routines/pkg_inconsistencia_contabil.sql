-- pkg_inconsistencia_contabil: inconsistencies of a failed on-line
-- accounting posting ("CTB_ONLINE"), kept per session until the error
-- presenter records them into norta_fis.inconsistencia_contabilizacao.
CREATE SCHEMA pkg_inconsistencia_contabil;

-- Session state: a JSON array of pending inconsistencies. Settings follow
-- the transaction, so the accounting check must note them in a step that
-- is not rolled back; the raw error text is the fallback.
CREATE PROCEDURE pkg_inconsistencia_contabil.adiciona_inconsistencia(
  p_codigo_empresa bigint, p_chave text, p_especie text, p_documento text, p_descricao_erro text)
LANGUAGE plpgsql AS $$
DECLARE
  v_lista jsonb := coalesce(nullif(current_setting('norta.inconsistencias_contabeis', true), '')::jsonb, '[]');
BEGIN
  v_lista := v_lista || jsonb_build_array(jsonb_build_object(
    'codigo_empresa', p_codigo_empresa, 'data', localtimestamp(0), 'chave', p_chave,
    'especie', p_especie, 'documento', p_documento, 'descricao_erro', p_descricao_erro));
  PERFORM set_config('norta.inconsistencias_contabeis', v_lista::text, false);
END
$$;

-- Records the pending inconsistencies; with none pending, records the
-- error text itself (when given) so that the user still sees why it failed.
CREATE PROCEDURE pkg_inconsistencia_contabil.grava_inconsistencia(p_mensagem text DEFAULT NULL)
LANGUAGE plpgsql AS $$
DECLARE
  v_lista jsonb := coalesce(nullif(current_setting('norta.inconsistencias_contabeis', true), '')::jsonb, '[]');
BEGIN
  IF jsonb_array_length(v_lista) = 0 THEN
    IF p_mensagem IS NOT NULL THEN
      INSERT INTO norta_fis.inconsistencia_contabilizacao
        (codigo_empresa, data, chave, especie, documento, descricao_erro)
      VALUES (pkg_norta.get_empresa(), localtimestamp(0), NULL, 'CTB_ONLINE', NULL, p_mensagem);
    END IF;
    RETURN;
  END IF;
  INSERT INTO norta_fis.inconsistencia_contabilizacao
    (codigo_empresa, data, chave, especie, documento, descricao_erro)
  SELECT (e->>'codigo_empresa')::numeric, (e->>'data')::timestamp, e->>'chave', e->>'especie',
         e->>'documento', e->>'descricao_erro'
  FROM jsonb_array_elements(v_lista) e;
END
$$;

CREATE PROCEDURE pkg_inconsistencia_contabil.zera_inconsistencia()
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('norta.inconsistencias_contabeis', '', false);
END
$$;
