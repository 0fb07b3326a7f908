-- The plant role may use every plant object; run after all objects exist.
DO $$
DECLARE
  s record;
BEGIN
  FOR s IN SELECT nspname FROM pg_namespace
           WHERE nspname LIKE 'norta%' OR nspname LIKE 'pkg\_%'
  LOOP
    EXECUTE format('GRANT USAGE ON SCHEMA %I TO norta_user', s.nspname);
    EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %I TO norta_user', s.nspname);
    EXECUTE format('GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA %I TO norta_user', s.nspname);
    EXECUTE format('GRANT EXECUTE ON ALL ROUTINES IN SCHEMA %I TO norta_user', s.nspname);
  END LOOP;
END
$$;

-- Session rows are reached only through the views that show a session its
-- own rows (norta.norta_session, norta.clausula_in).
REVOKE ALL ON norta.norta_session_parametro, norta.clausula_in_sessao FROM norta_user;
