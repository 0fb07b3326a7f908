-- pkg_norta: the session's current company and the permission flags of the
-- current user on the current screen, kept as session settings.
CREATE SCHEMA pkg_norta;

CREATE FUNCTION pkg_norta.get_empresa() RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT nullif(current_setting('norta.empresa', true), '')::numeric
$$;

CREATE PROCEDURE pkg_norta.set_empresa(p_empresa numeric)
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('norta.empresa', coalesce(p_empresa::text, ''), false);
END
$$;

-- 1 = the action is forbidden; null when the host never set it.
CREATE FUNCTION pkg_norta.get_no_insert() RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT nullif(current_setting('norta.no_insert', true), '')::numeric $$;

CREATE FUNCTION pkg_norta.get_no_update() RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT nullif(current_setting('norta.no_update', true), '')::numeric $$;

CREATE FUNCTION pkg_norta.get_no_delete() RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT nullif(current_setting('norta.no_delete', true), '')::numeric $$;

-- Set by the host when it opens a screen for the user.
CREATE PROCEDURE pkg_norta.set_permissoes(p_no_insert numeric, p_no_update numeric, p_no_delete numeric)
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('norta.no_insert', coalesce(p_no_insert::text, ''), false);
  PERFORM set_config('norta.no_update', coalesce(p_no_update::text, ''), false);
  PERFORM set_config('norta.no_delete', coalesce(p_no_delete::text, ''), false);
END
$$;
