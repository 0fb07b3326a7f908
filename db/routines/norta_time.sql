-- norta: time arithmetic used by the slaughter schedule and the reports.
-- Hours are decimal numbers (1.5 = one hour and a half); clock texts are
-- "HH:MI" or "HH:MI:SS", where HH may exceed 23 for durations.

-- Hours between two instants, with fractions; negative when the end comes first.
CREATE FUNCTION norta.horas(p_inicio timestamp, p_fim timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
  SELECT round((extract(epoch FROM p_fim - p_inicio) / 3600)::numeric, 6)
$$;

-- The duration between two instants as "HH:MI:SS".
CREATE FUNCTION norta.diferenca_data_hora(p_inicio timestamp, p_fim timestamp) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  v_segundos bigint;
BEGIN
  IF p_inicio IS NULL OR p_fim IS NULL THEN
    RETURN NULL;
  END IF;
  v_segundos := round(extract(epoch FROM p_fim - p_inicio));
  RETURN CASE WHEN v_segundos < 0 THEN '-' ELSE '' END
      || lpad((abs(v_segundos) / 3600)::text, 2, '0') || ':'
      || lpad((abs(v_segundos) % 3600 / 60)::text, 2, '0') || ':'
      || lpad((abs(v_segundos) % 60)::text, 2, '0');
END
$$;

-- Decimal hours as a clock text "HH:MI", rounded to the minute.
CREATE FUNCTION norta.transforma_numero_hora(p_horas numeric) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  v_minutos bigint;
BEGIN
  IF p_horas IS NULL THEN
    RETURN NULL;
  END IF;
  v_minutos := round(p_horas * 60);
  RETURN CASE WHEN v_minutos < 0 THEN '-' ELSE '' END
      || lpad((abs(v_minutos) / 60)::text, 2, '0') || ':'
      || lpad((abs(v_minutos) % 60)::text, 2, '0');
END
$$;

-- Seconds in a clock text "HH:MI[:SS]".
CREATE FUNCTION norta.transforma_hora_segundos(p_hora text) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  v_m text[];
BEGIN
  IF p_hora IS NULL OR btrim(p_hora) = '' THEN
    RETURN NULL;
  END IF;
  v_m := regexp_match(btrim(p_hora), '^(\d+):([0-5]\d)(?::([0-5]\d))?$');
  IF v_m IS NULL THEN
    RAISE EXCEPTION 'Hora inválida: %. Informe no formato HH:MI ou HH:MI:SS.', p_hora
      USING ERRCODE = 'P0001';
  END IF;
  RETURN v_m[1]::numeric * 3600 + v_m[2]::numeric * 60 + coalesce(v_m[3]::numeric, 0);
END
$$;

-- Minutes in a clock text "HH:MI[:SS]", seconds as a fraction of a minute.
CREATE FUNCTION norta.transforma_hora_minuto(p_hora text) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
  SELECT round(norta.transforma_hora_segundos(p_hora) / 60, 4)
$$;
