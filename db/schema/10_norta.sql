-- norta: system-wide objects.

-- Identifies one server session for its whole life (a pid alone is reused).
CREATE FUNCTION norta.session_key() RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT pg_backend_pid()::text || '@' ||
         coalesce((SELECT backend_start::text FROM pg_stat_activity WHERE pid = pg_backend_pid()), '')
$$;

-- Session parameters the host leaves for the module. Each session sees and
-- deletes only its own rows, so workstations never read each other's.
CREATE TABLE norta.norta_session_parametro (
  session_key text NOT NULL DEFAULT norta.session_key(),
  name        text NOT NULL,
  c_value     text,
  n_value     numeric
);
CREATE INDEX norta_session_parametro_key ON norta.norta_session_parametro (session_key);

CREATE VIEW norta.norta_session AS
  SELECT name, c_value, n_value
  FROM norta.norta_session_parametro
  WHERE session_key = norta.session_key();
