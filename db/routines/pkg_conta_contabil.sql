-- pkg_conta_contabil: ledger account helpers.
CREATE SCHEMA pkg_conta_contabil;

-- Number of direct sub-accounts (0 = the account is a last-level account).
CREATE FUNCTION pkg_conta_contabil.possui_filhos(p_codigo_conta_contabil bigint) RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT count(*)::integer
  FROM norta_fis.conta_contabil
  WHERE codigo_conta_contabil_pai = p_codigo_conta_contabil
$$;
