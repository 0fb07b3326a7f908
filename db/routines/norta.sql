-- norta: session formats.

-- The session's date and number formats: ISO dates printed, day-first input.
CREATE PROCEDURE norta.set_nls_parameters()
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('datestyle', 'ISO, DMY', false);
  PERFORM set_config('intervalstyle', 'postgres', false);
  PERFORM set_config('extra_float_digits', '1', false);
END
$$;

-- 1 when the session's user may work for the company, else 0.
CREATE FUNCTION norta.permissao_empresa(p_codigo_empresa bigint) RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM norta.empresas_permitidas WHERE codigo_empresa = p_codigo_empresa)
              THEN 1 ELSE 0 END
$$;

-- Runs the external ERP console procedure configured for a resource with
-- the record's key, the operation letter (I/U/D) and, for reclassification,
-- an extra text. The procedure name comes from a table, so it must be a
-- plain (optionally schema-qualified) identifier; values go as parameters.
CREATE PROCEDURE norta.executa_recurso_integracao(
  p_nome_recurso text, p_chave text, p_operacao text, p_extra text DEFAULT NULL)
LANGUAGE plpgsql AS $$
DECLARE
  v_nome   text;
  v_partes text[];
  v_tipo   "char";
  v_chamada text;
BEGIN
  SELECT btrim(ir.stored_procedure) INTO v_nome
  FROM norta_mat.integracao_recurso ir
  JOIN norta_mat.integracao_api ia ON ia.id_integracao_api = ir.id_integracao_api
  WHERE ir.nome_recurso = p_nome_recurso
    AND upper(ia.nome) LIKE '%PROTHEUS%'
    AND ia.url IS NOT NULL
  LIMIT 1;
  IF v_nome IS NULL OR v_nome = '' THEN
    RAISE EXCEPTION 'Recurso (%) não lozalizado no Console de Integração. Por favor verifique.', p_nome_recurso
      USING ERRCODE = 'P0001';
  END IF;
  IF p_operacao IS NULL OR p_operacao NOT IN ('I', 'U', 'D') THEN
    RAISE EXCEPTION 'Operação inválida para o Console de Integração: %.', coalesce(p_operacao, '(vazia)')
      USING ERRCODE = 'P0001';
  END IF;
  IF v_nome !~ '^[A-Za-z_][A-Za-z0-9_$]*(\.[A-Za-z_][A-Za-z0-9_$]*)?$' THEN
    RAISE EXCEPTION 'Procedimento "%" do recurso % não é um nome válido.', v_nome, p_nome_recurso
      USING ERRCODE = 'P0001';
  END IF;
  v_partes := string_to_array(lower(v_nome), '.');
  IF array_length(v_partes, 1) = 2 THEN
    v_chamada := format('%I.%I', v_partes[1], v_partes[2]);
  ELSE
    v_chamada := format('%I', v_partes[1]);
  END IF;

  SELECT p.prokind INTO v_tipo
  FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
  WHERE p.proname = v_partes[array_length(v_partes, 1)]
    AND (array_length(v_partes, 1) = 1 OR n.nspname = v_partes[1])
  LIMIT 1;
  IF v_tipo IS NULL THEN
    RAISE EXCEPTION 'Procedimento "%" do recurso % não existe no banco de dados.', v_nome, p_nome_recurso
      USING ERRCODE = 'P0001';
  END IF;

  IF p_extra IS NULL THEN
    EXECUTE format(CASE WHEN v_tipo = 'p' THEN 'CALL %s($1, $2)' ELSE 'SELECT %s($1, $2)' END, v_chamada)
      USING p_chave, p_operacao;
  ELSE
    EXECUTE format(CASE WHEN v_tipo = 'p' THEN 'CALL %s($1, $2, $3)' ELSE 'SELECT %s($1, $2, $3)' END, v_chamada)
      USING p_chave, p_operacao, p_extra;
  END IF;
END
$$;
