-- Demo plant: what a planner needs to add, change and delete the items of
-- an order: weight and piece limits on every demo item (a post refuses
-- items without them), a sales order with room to plan, one already fully
-- planned, and a shipped one.

UPDATE norta_pcp.item_tabela_pcp i
   SET qtd_minima_pecas = coalesce(i.qtd_minima_pecas, 1),
       qtd_maxima_pecas = coalesce(i.qtd_maxima_pecas, 1),
       limite_minimo_peso = coalesce(i.limite_minimo_peso, p.limite_peso_minimo, round(p.peso_bruto * 0.95, 2), 1),
       limite_maximo_peso = coalesce(i.limite_maximo_peso, p.limite_peso_maximo, round(p.peso_bruto * 1.05, 2), 99999)
  FROM norta_ven.produto p
 WHERE p.sequencial_produto = i.sequencial_produto;

INSERT INTO norta_ven.ordem_venda (id_ordem_venda, codigo_empresa, descricao, id_entidade, id_categoria_ordem_venda, id_pais,
                                   id_forma_pagamento_exportacao, data_emissao, data_entrega, situacao_conclusao_expedicao,
                                   id_destino_abate, numero_referencia_cliente, numero_referencia_frigorifico, pre_pagamento) VALUES
  (6, 1, 'PANTANAL - CORTES RESFRIADOS MENSAL', 1, 1, 1, 1, current_date - 1, current_date + 25, 0, 1, 'PED-88377', 'OV-2024-0006', 'F'),
  (7, 1, 'CENTRO-OESTE - PATINHO PARA FATIADOS', 2, 1, 1, 1, current_date - 1, current_date + 10, 0, 1, 'CO-1150', 'OV-2024-0007', 'F');

INSERT INTO norta_ven.ordem_venda_item (id_ordem_venda_item, id_ordem_venda, sequencial_produto, quantidade, tipo_unidade, valor_unitario,
                                        id_ficha_tecnica, layout_testeira, layout_interna) VALUES
  (21, 6, 11, 20000, 'P', 63.50, 1, 1, 3),
  (22, 6, 12, 20000, 'P', 42.10, 2, 1, 3),
  (23, 6, 13, 20000, 'P', 45.00, 2, 1, 3),
  (24, 6, 14, 20000, 'P', 38.20, 2, 1, 3),
  (25, 7, 14, 1000, 'P', 38.00, 2, 1, 3);

-- Company 1 distributes what it sells: the whole of order 6, and order 7
-- only in part, so a second item of patinho for it runs past the plan.
INSERT INTO norta_ven.item_distribuicao_producao (id_item_distribuicao_producao, id_ordem_venda, codigo_empresa, sequencial_produto, quantidade) VALUES
  (21, 6, 1, 11, 20000), (22, 6, 1, 12, 20000), (23, 6, 1, 13, 20000), (24, 6, 1, 14, 20000),
  (25, 7, 1, 14, 1000);

-- Patinho may be labelled in Portuguese and English.
INSERT INTO norta_ven.produto_pcp (sequencial_produto, id_idioma) VALUES (14, 1), (14, 2);

-- The raw materials of the sausage and hamburger orders enter the process
-- group their items come out of.
UPDATE norta_pcp.ordem_producao SET id_processo = 3 WHERE id_ordem_producao = 9;
UPDATE norta_pcp.ordem_producao SET id_processo = 5 WHERE id_ordem_producao = 10;
