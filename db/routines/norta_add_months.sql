-- norta: month arithmetic with the month-end rule the plant's statements
-- were written for. Plain interval arithmetic keeps the day number (28/02 +
-- 1 month = 28/03); here the last day of a month maps to the last day of the
-- target month (28/02/2027 + 1 month = 31/03/2027), and a day the target
-- month lacks becomes its last day (31/01 + 1 month = 28/02). The time of
-- day is kept.
CREATE FUNCTION norta.add_months(p_data timestamp, p_meses integer) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
  SELECT CASE
           WHEN p_data::date = (date_trunc('month', p_data) + interval '1 month' - interval '1 day')::date
             THEN date_trunc('month', p_data) + make_interval(months => p_meses + 1) - interval '1 day'
                  + p_data::time
           ELSE p_data + make_interval(months => p_meses)
         END
$$;
