-- pkg_ficha_tecnica: technical sheets (bills of materials).
CREATE SCHEMA pkg_ficha_tecnica;

-- Materials needed for one unit of what each of the sheets describes: each
-- material line's quantity over the sheet's factor; component lines open
-- their own sheet, scaled by the line's quantity. especie 'M' raw
-- materials, 'I' inputs (lines without a species count as inputs). Every
-- sheet of an order is exploded in one pass.
CREATE FUNCTION pkg_ficha_tecnica.materiais_fichas(p_fichas bigint[], p_especie text)
RETURNS TABLE (id_ficha_tecnica bigint, codigo_material bigint, codigo_unidade_medida text, quantidade numeric)
LANGUAGE sql STABLE AS $$
  WITH RECURSIVE folhas (raiz, id_ficha_tecnica, fator, nivel) AS (
    SELECT f.id_ficha_tecnica, f.id_ficha_tecnica, 1 / nullif(f.fator, 0), 1
    FROM norta_pcp.ficha_tecnica f
    WHERE f.id_ficha_tecnica = ANY (p_fichas)
    UNION ALL
    SELECT fo.raiz, c.id_ficha_tecnica, fo.fator * coalesce(i.quantidade, 0) / nullif(c.fator, 0), fo.nivel + 1
    FROM folhas fo
    JOIN norta_pcp.ficha_tecnica_item i ON i.id_ficha_tecnica = fo.id_ficha_tecnica AND i.tipo = 'C'
    JOIN norta_pcp.ficha_tecnica c ON c.id_ficha_tecnica = i.id_ficha_tecnica_componente
    WHERE fo.nivel < 20          -- a sheet that contains itself stops here
      -- a component line whose explosion the sheet lists under it is not opened again
      AND NOT EXISTS (SELECT 1 FROM norta_pcp.ficha_tecnica_item f WHERE f.id_ficha_tecnica_item_pai = i.id_ficha_tecnica_item)
  )
  SELECT fo.raiz, i.codigo_material,
         coalesce(min(i.codigo_unidade_medida), min(m.codigo_unidade_medida)),
         sum(coalesce(i.quantidade, 0) * coalesce(fo.fator, 0))
  FROM folhas fo
  JOIN norta_pcp.ficha_tecnica_item i ON i.id_ficha_tecnica = fo.id_ficha_tecnica AND i.tipo = 'M'
  JOIN norta_mat.material m ON m.codigo_material = i.codigo_material
  WHERE coalesce(i.especie, 'I') = p_especie
  GROUP BY fo.raiz, i.codigo_material
$$;

-- The same for one sheet.
CREATE FUNCTION pkg_ficha_tecnica.materiais(p_id_ficha_tecnica bigint, p_especie text)
RETURNS TABLE (codigo_material bigint, codigo_unidade_medida text, quantidade numeric)
LANGUAGE sql STABLE AS $$
  SELECT f.codigo_material, f.codigo_unidade_medida, f.quantidade
  FROM pkg_ficha_tecnica.materiais_fichas(ARRAY[p_id_ficha_tecnica], p_especie) f
$$;

-- Per sheet and material of the sheets (or of their components): 0 when
-- one of its material lines forbids changing it in production, else 1.
CREATE FUNCTION pkg_ficha_tecnica.permissoes(p_fichas bigint[])
RETURNS TABLE (id_ficha_tecnica bigint, codigo_material bigint, permite_alteracao smallint)
LANGUAGE sql STABLE AS $$
  WITH RECURSIVE folhas (raiz, id_ficha_tecnica, nivel) AS (
    SELECT f, f, 1 FROM unnest(p_fichas) f
    UNION ALL
    SELECT fo.raiz, i.id_ficha_tecnica_componente, fo.nivel + 1
    FROM folhas fo
    JOIN norta_pcp.ficha_tecnica_item i ON i.id_ficha_tecnica = fo.id_ficha_tecnica AND i.tipo = 'C'
    WHERE fo.nivel < 20
  )
  SELECT fo.raiz, i.codigo_material, min(i.permite_alteracao)::smallint
  FROM folhas fo
  JOIN norta_pcp.ficha_tecnica_item i ON i.id_ficha_tecnica = fo.id_ficha_tecnica AND i.tipo = 'M'
  GROUP BY fo.raiz, i.codigo_material
$$;

-- The sheet that applies to an item: its sales-order line's, else the product's.
CREATE FUNCTION pkg_ficha_tecnica.ficha_item(p_id_item_tabela_pcp bigint) RETURNS bigint
LANGUAGE sql STABLE AS $$
  SELECT coalesce(
           (SELECT ovi.id_ficha_tecnica
            FROM norta_ven.ordem_venda_item ovi
            WHERE ovi.id_ordem_venda = coalesce(nullif(i.id_ordem_venda, 0), nullif(t.id_ordem_venda, 0))
              AND ovi.sequencial_produto = i.sequencial_produto
              AND ovi.id_ficha_tecnica IS NOT NULL
            ORDER BY ovi.id_ordem_venda_item
            LIMIT 1),
           p.id_ficha_tecnica)
  FROM norta_pcp.item_tabela_pcp i
  JOIN norta_pcp.tabela_pcp t ON t.id_tabela_pcp = i.id_tabela_pcp
  JOIN norta_ven.produto p ON p.sequencial_produto = i.sequencial_produto
  WHERE i.id_item_tabela_pcp = p_id_item_tabela_pcp
$$;

-- Theoretical consumption of a company's orders planned for the base day:
-- the sheet inputs of every order not yet closed are recomputed.
CREATE PROCEDURE pkg_ficha_tecnica.consumo_teorico(p_codigo_empresa bigint, p_data_base timestamp)
LANGUAGE plpgsql AS $$
DECLARE
  v_id bigint;
  v_encerrada boolean;
BEGIN
  IF p_codigo_empresa IS NULL OR p_data_base IS NULL THEN
    RAISE EXCEPTION 'Informe a empresa e a data para gerar o Consumo Teórico.' USING ERRCODE = 'P0001';
  END IF;
  FOR v_id, v_encerrada IN
    SELECT t.id_tabela_pcp, t.data_encerramento IS NOT NULL
    FROM norta_pcp.tabela_pcp t
    WHERE t.codigo_empresa = p_codigo_empresa
      AND t.data_programacao >= date_trunc('day', p_data_base)
      AND t.data_programacao < date_trunc('day', p_data_base) + interval '1 day'
      AND t.situacao <> 'X'
      AND t.data_fechamento IS NULL
      AND t.data_finalizacao_consumo IS NULL
    ORDER BY t.id_tabela_pcp
  LOOP
    -- Ended orders count what they produced, the others their plan.
    CALL pkg_tabela_pcp.calc_ficha_tecnica_consumido(v_id, CASE WHEN v_encerrada THEN 1 ELSE 0 END);
  END LOOP;
END
$$;
