-- pkg_erro: turns a raw error text into the sentence shown to the user.
CREATE SCHEMA pkg_erro;

-- Columns (upper case, in table order) a check constraint of a table reads;
-- empty when the server message named one we cannot find.
CREATE FUNCTION pkg_erro.colunas_restricao(p_tabela text, p_restricao text) RETURNS text[]
LANGUAGE sql STABLE AS $$
  SELECT coalesce(array_agg(upper(a.attname::text) ORDER BY a.attnum), '{}')
  FROM (SELECT c.conrelid, c.conkey FROM pg_constraint c JOIN pg_class t ON t.oid = c.conrelid
        WHERE c.contype = 'c' AND c.conname = p_restricao AND t.relname = p_tabela
        ORDER BY pg_table_is_visible(t.oid) DESC LIMIT 1) r
  JOIN pg_attribute a ON a.attrelid = r.conrelid AND a.attnum = ANY (r.conkey)
$$;

-- The raw text is "<SQLSTATE>: <message>" with an optional "\nDETAIL: ..."
-- (the prefix may be missing); unknown texts come back unchanged.
CREATE FUNCTION pkg_erro.mensagem_erro(p_erro text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_estado   text;
  v_mensagem text;
  v_detalhe  text;
  v_m        text[];
  v_colunas  text[];
BEGIN
  IF p_erro IS NULL OR btrim(p_erro) = '' THEN
    RETURN p_erro;
  END IF;

  v_m := regexp_match(p_erro, '^\s*([0-9A-Z]{5}):\s*(.*)$', 's');
  IF v_m IS NULL THEN
    v_mensagem := p_erro;
  ELSE
    v_estado := v_m[1];
    v_mensagem := v_m[2];
  END IF;
  v_detalhe := substring(v_mensagem FROM '\nDETAIL:\s*([^\n]*)');
  -- Only the first line is the server's primary message.
  v_mensagem := btrim(split_part(v_mensagem, E'\n', 1));

  -- A sentence raised by a routine is already meant for the user.
  IF v_estado = 'P0001' THEN
    RETURN v_mensagem;
  END IF;

  v_m := regexp_match(v_mensagem, 'duplicate key value violates unique constraint "([^"]+)"');
  IF v_m IS NOT NULL OR v_estado = '23505' THEN
    RETURN 'Operação não permitida! Já existe um registro com estes dados'
        || coalesce(' (' || array_to_string(regexp_match(v_detalhe, '^Key \(([^)]*)\)=\((.*)\) already exists'), ' = ') || ')', '')
        || '. Restrição: ' || coalesce(v_m[1], 'chave única') || '.';
  END IF;

  v_m := regexp_match(v_mensagem, 'update or delete on table "([^"]+)" violates foreign key constraint "([^"]+)" on table "([^"]+)"');
  IF v_m IS NOT NULL THEN
    RETURN 'Operação não permitida! Este registro de "' || v_m[1] || '" está sendo utilizado em "'
        || v_m[3] || '" e não pode ser excluído ou alterado. Restrição: ' || v_m[2] || '.';
  END IF;

  v_m := regexp_match(v_mensagem, 'insert or update on table "([^"]+)" violates foreign key constraint "([^"]+)"');
  IF v_m IS NOT NULL THEN
    RETURN 'Operação não permitida! O valor informado em "' || v_m[1]
        || '" não existe no cadastro relacionado. Restrição: ' || v_m[2] || '.';
  END IF;

  v_m := regexp_match(v_mensagem, 'null value in column "([^"]+)" (?:of relation "([^"]+)" )?violates not-null constraint');
  IF v_m IS NOT NULL THEN
    RETURN 'É obrigatório informar o campo "' || upper(v_m[1]) || '"'
        || coalesce(' de "' || v_m[2] || '"', '') || '.';
  END IF;

  v_m := regexp_match(v_mensagem, 'new row for relation "([^"]+)" violates check constraint "([^"]+)"');
  IF v_m IS NOT NULL THEN
    v_colunas := pkg_erro.colunas_restricao(v_m[1], v_m[2]);
    IF cardinality(v_colunas) = 1 THEN
      RETURN 'Operação não permitida! O valor informado no campo "' || v_colunas[1] || '" de "' || v_m[1]
          || '" não é aceito pela regra ' || v_m[2] || '.';
    ELSIF cardinality(v_colunas) > 1 THEN
      RETURN 'Operação não permitida! Os valores informados nos campos "' || array_to_string(v_colunas, '", "')
          || '" de "' || v_m[1] || '" não são aceitos pela regra ' || v_m[2] || '.';
    END IF;
    RETURN 'Operação não permitida! O valor informado em "' || v_m[1]
        || '" não é aceito pela regra ' || v_m[2] || '.';
  END IF;

  IF v_estado = '22001' THEN
    RETURN 'O texto informado é maior que o tamanho permitido para o campo.';
  ELSIF v_estado = '22003' THEN
    RETURN 'O número informado está fora do limite permitido para o campo.';
  ELSIF v_estado = '42501' THEN
    RETURN 'Usuário sem permissão para realizar esta operação.';
  ELSIF v_estado IN ('40001', '40P01', '55P03') THEN
    RETURN 'O registro está sendo alterado por outro usuário. Tente novamente.';
  ELSIF v_estado LIKE '08%' OR v_estado = '57P01' THEN
    RETURN 'Não foi possível comunicar com o banco de dados. Verifique a conexão e tente novamente.';
  END IF;

  RETURN p_erro;
END
$$;
