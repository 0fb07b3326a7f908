-- pkg_item_tabela_pcp: writes on an order's items that the order editor
-- runs as one block.
CREATE SCHEMA pkg_item_tabela_pcp;

-- Deletes the items listed under the session's IN-list key, each after the
-- inputs entered by hand for its product in its order.
CREATE PROCEDURE pkg_item_tabela_pcp.exclui_itens(p_chave integer)
LANGUAGE plpgsql AS $$
DECLARE
  r record;
BEGIN
  FOR r IN SELECT i.id_item_tabela_pcp, i.id_tabela_pcp, i.sequencial_produto
             FROM norta_pcp.item_tabela_pcp i
            WHERE i.id_item_tabela_pcp IN (SELECT c.numero FROM norta.clausula_in c WHERE c.chave = p_chave)
            ORDER BY i.id_item_tabela_pcp
  LOOP
    DELETE FROM norta_pcp.item_tabela_pcp_insumo
     WHERE id_tabela_pcp = r.id_tabela_pcp AND sequencial_produto = r.sequencial_produto AND origem = 'M';
    DELETE FROM norta_pcp.item_tabela_pcp WHERE id_item_tabela_pcp = r.id_item_tabela_pcp;
  END LOOP;
END
$$;

-- An item that gets another product starts its produced quantity again.
CREATE PROCEDURE pkg_item_tabela_pcp.limpa_quantidade_produzida(p_id_item_tabela_pcp bigint)
LANGUAGE sql AS $$
  UPDATE norta_pcp.item_tabela_pcp SET quantidade_produzida = NULL WHERE id_item_tabela_pcp = p_id_item_tabela_pcp
$$;
