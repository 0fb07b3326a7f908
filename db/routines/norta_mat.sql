-- norta_mat: stock helpers.

-- Unit cost of a material for a company: the average cost of its stock in
-- the company's stores, weighted by quantity; stock balances carry no
-- history, so the date only excludes balances updated after it.
CREATE FUNCTION norta_mat.custo_medio(p_codigo_material bigint, p_data timestamp, p_codigo_empresa bigint)
RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT coalesce(
           round(sum(e.custo_medio * e.quantidade) FILTER (WHERE e.quantidade > 0)
                 / nullif(sum(e.quantidade) FILTER (WHERE e.quantidade > 0), 0), 5),
           round(avg(e.custo_medio), 5),
           0)
  FROM norta_mat.estoque e
  JOIN norta_mat.almoxarifado a ON a.codigo_almoxarifado = e.codigo_almoxarifado
  WHERE e.codigo_material = p_codigo_material
    AND a.codigo_empresa = p_codigo_empresa
    AND e.custo_medio IS NOT NULL
    AND (p_data IS NULL OR e.data_atualizacao < date_trunc('day', p_data) + interval '1 day')
$$;
