-- Session settings for loading the plant objects.
SET client_min_messages = warning;
SET check_function_bodies = off;

-- The rights of the plant's users are granted to this role; each planner
-- logs in with a role of their own that is a member of it.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'norta_user') THEN
    CREATE ROLE norta_user NOLOGIN;
  END IF;
END
$$;

-- The schedule's listings are short, many-join statements: compiling them
-- to machine code costs more than it saves, so JIT stays off for the plant
-- database. Only the database's owner may set this; others keep the default.
DO $$
BEGIN
  EXECUTE format('ALTER DATABASE %I SET jit = off', current_database());
EXCEPTION WHEN insufficient_privilege THEN
  RAISE NOTICE 'jit not switched off: %', SQLERRM;
END
$$;
