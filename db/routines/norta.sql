-- norta: session formats.

-- The session's date and number formats: ISO dates printed, day-first input.
CREATE PROCEDURE norta.set_nls_parameters()
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('datestyle', 'ISO, DMY', false);
  PERFORM set_config('intervalstyle', 'postgres', false);
  PERFORM set_config('extra_float_digits', '1', false);
END
$$;
