-- Drops an existing installation: every plant schema and package schema.
DO $$
DECLARE
  s record;
BEGIN
  FOR s IN SELECT nspname FROM pg_namespace
           WHERE nspname LIKE 'norta%' OR nspname LIKE 'pkg\_%'
  LOOP
    EXECUTE format('DROP SCHEMA %I CASCADE', s.nspname);
  END LOOP;
END
$$;
