-- Drops an existing installation: exactly the schemas it creates (psql
-- variable esquemas, comma-separated). Refused, naming them, when objects
-- outside those schemas depend on them: a DROP ... CASCADE would take them.
SET client_min_messages = warning;
SET pcp.esquemas = :'esquemas';
DO $$
DECLARE
  v_esquemas text[] := string_to_array(current_setting('pcp.esquemas'), ',');
  v_dependentes text;
  v_esquema text;
BEGIN
  WITH dependencias AS (
    -- Rules, triggers, defaults and policies belong to the relation they are on.
    SELECT d.classid, d.objid, d.objsubid, d.refclassid, d.refobjid,
           CASE d.classid
             WHEN 'pg_rewrite'::regclass THEN (SELECT ev_class FROM pg_rewrite WHERE oid = d.objid)
             WHEN 'pg_trigger'::regclass THEN (SELECT tgrelid FROM pg_trigger WHERE oid = d.objid)
             WHEN 'pg_attrdef'::regclass THEN (SELECT adrelid FROM pg_attrdef WHERE oid = d.objid)
             WHEN 'pg_policy'::regclass THEN (SELECT polrelid FROM pg_policy WHERE oid = d.objid)
           END AS relacao
    FROM pg_depend d
    WHERE d.deptype IN ('n', 'a')
      AND d.refclassid <> 'pg_namespace'::regclass
      AND (pg_identify_object(d.refclassid, d.refobjid, 0)).schema = ANY (v_esquemas)
  ), externas AS (
    SELECT coalesce((SELECT format('%I.%I', n.nspname, c.relname) FROM pg_class c
                     JOIN pg_namespace n ON n.oid = c.relnamespace WHERE c.oid = x.relacao),
                    (pg_identify_object(x.classid, x.objid, x.objsubid)).identity) AS objeto,
           coalesce((SELECT n.nspname FROM pg_class c
                     JOIN pg_namespace n ON n.oid = c.relnamespace WHERE c.oid = x.relacao),
                    (pg_identify_object(x.classid, x.objid, x.objsubid)).schema) AS esquema,
           (pg_identify_object(x.refclassid, x.refobjid, 0)).identity AS usado
    FROM dependencias x
  )
  SELECT string_agg(objeto || ' (usa ' || usados || ')', ', ' ORDER BY objeto)
  INTO v_dependentes
  FROM (SELECT objeto, string_agg(DISTINCT usado, ', ') AS usados FROM externas
        WHERE esquema IS NULL OR NOT esquema = ANY (v_esquemas)
        GROUP BY objeto) o;

  IF v_dependentes IS NOT NULL THEN
    RAISE EXCEPTION 'a instalação não foi substituída, pois objetos de fora dela dependem dela: %', v_dependentes
      USING ERRCODE = 'P0001';
  END IF;

  FOREACH v_esquema IN ARRAY v_esquemas LOOP
    EXECUTE format('DROP SCHEMA IF EXISTS %I CASCADE', v_esquema);
  END LOOP;
END
$$;
