-- The order contents the benchmarks of the order editor and of input
-- consumption read, added to the large plant:
--   order 990101 (INDUSTRIALIZADOS, grouped by process): 500 items with
--     sales orders, production, printed labels, lots, layouts and addresses;
--   order 990201 (DESOSSA BOVINA): 200 items of 200 products whose sheets
--     (seven inputs and a seasoning component of three) explode into 2,000
--     input rows;
--   ended orders of the lines that close in parts get a partial and a final
--     closing, and a third of the ended orders have their consumption finalised.
\set ON_ERROR_STOP on

-- Inputs of their own, so that every sheet lists ten distinct ones:
-- 990001..990025 for the sheets, 990026..990030 for the seasoning components.
INSERT INTO norta_mat.material (codigo_material, nome, codigo_unidade_medida, tipo_material)
SELECT 990000 + g, CASE WHEN g % 2 = 0 THEN 'EMBALAGEM ' ELSE 'INSUMO ' END || g,
       CASE WHEN g % 2 = 0 THEN 'UN' ELSE 'KG' END, CASE WHEN g % 2 = 0 THEN 'E' ELSE 'I' END
FROM generate_series(1, 30) g;

INSERT INTO norta_pcp.ficha_tecnica (id_ficha_tecnica, tipo, descricao, codigo_unidade_medida, fator)
SELECT 990900 + c, 'C', 'COMPONENTE TEMPERO ' || c, 'KG', 1 FROM generate_series(1, 5) c
UNION ALL
SELECT 990000 + g, 'P', 'FICHA PRODUTO ' || g, 'KG', 1 FROM generate_series(1, 200) g;

INSERT INTO norta_pcp.ficha_tecnica_item (id_ficha_tecnica_item, id_ficha_tecnica, tipo, especie, sequencia,
                                          codigo_material, quantidade, codigo_unidade_medida, permite_alteracao)
SELECT 9900000 + c * 10 + n, 990900 + c, 'M', 'I', n, 990025 + (c + n) % 5 + 1, 0.01 * n, 'KG', 1
FROM generate_series(1, 5) c CROSS JOIN generate_series(1, 3) n
UNION ALL
SELECT 9910000 + g * 10 + n, 990000 + g, 'M', 'I', n, 990000 + (g + n) % 25 + 1, 0.001 * (g % 7 + n),
       CASE WHEN (g + n) % 25 % 2 = 1 THEN 'UN' ELSE 'KG' END, CASE WHEN n = 1 AND g % 4 = 0 THEN 0 ELSE 1 END
FROM generate_series(1, 200) g CROSS JOIN generate_series(1, 7) n;

INSERT INTO norta_pcp.ficha_tecnica_item (id_ficha_tecnica_item, id_ficha_tecnica, id_ficha_tecnica_componente, tipo,
                                          sequencia, quantidade, codigo_unidade_medida)
SELECT 9910000 + g * 10 + 8, 990000 + g, 990900 + g % 5 + 1, 'C', 8, 1, 'KG' FROM generate_series(1, 200) g;

INSERT INTO norta_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, codigo_unidade_medida,
                               peso_liquido, peso_bruto, rendimento_padrao, id_ficha_tecnica)
SELECT 990000 + g, 990000 + g, 'PRODUTO INDUSTRIALIZADO ' || g, 2009, 'KG', 5, 5.2, 98, 990000 + g
FROM generate_series(1, 200) g;

INSERT INTO norta_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, situacao, operacao, origem, descricao, prioridade,
                                  data_programacao, data_abertura, id_familia, quantidade, id_linha_producao, turno1)
VALUES (990101, 1, 'A', 'P', 'I', 'OP 500 ITENS', 1, current_date + time '08:00', current_date, 1, 500, 5, 1),
       (990201, 1, 'A', 'P', 'P', 'OP 200 PRODUTOS', 1, current_date + time '09:00', current_date, 1, 200, 1, 1);

-- The 500 items cycle through the plant's products and the line's processes;
-- a quarter are for sales order 6, items in pause and concluded among them.
INSERT INTO norta_pcp.item_tabela_pcp
  (id_item_tabela_pcp, id_tabela_pcp, codigo_empresa, sequencial_produto, situacao, prioridade_producao,
   quantidade_produzir, tipo_unidade_medida, data_producao, turno1, turno2, id_processo, id_ordem_venda,
   id_parametro_lote, id_layout_exp, id_layout_etq_interna, id_layout_etiqueta_pallet, id_endereco_almoxarifado,
   id_idioma, sif, tara_embalagem, limite_minimo_peso, limite_maximo_peso, qtd_minima_pecas, qtd_maxima_pecas)
SELECT 9901000 + g, 990101, 1, p.sequencial_produto,
       CASE WHEN g % 17 = 0 THEN 'P' WHEN g % 11 = 0 THEN 'C' ELSE 'A' END, g,
       100 + g % 900, CASE WHEN g % 3 = 0 THEN 'U' ELSE 'P' END, current_date, 1, g % 2,
       (ARRAY[1, 5, 6])[g % 3 + 1], CASE WHEN g % 4 = 0 THEN 6 END,
       (ARRAY[1, 4, 5, 6, 7])[g % 5 + 1], 1 + g % 2, 3, 4, 1 + g % 4,
       1, 1234, 0.5, 4, 30, 1, 1
FROM generate_series(1, 500) g
CROSS JOIN LATERAL (
  SELECT sequencial_produto FROM norta_ven.produto WHERE sequencial_produto < 990000
  ORDER BY sequencial_produto OFFSET g % 19 LIMIT 1) p;

INSERT INTO norta_pcp.lote_entrada (id_lote_entrada, id_tabela_pcp, id_item_tabela_pcp, sequencial_produto, producao,
                                    peso, quantidade, data_producao)
SELECT 9900000 + i.g * 10 + n, 990101, 9901000 + i.g, i.sequencial_produto, CASE WHEN n = 4 THEN 0 ELSE 1 END,
       20 + n, 1, current_date + make_interval(hours => 8 + n)
FROM (SELECT g, sequencial_produto FROM generate_series(1, 500) g
      JOIN norta_pcp.item_tabela_pcp ON id_item_tabela_pcp = 9901000 + g WHERE g % 2 = 0) i
CROSS JOIN generate_series(1, 4) n;

INSERT INTO norta_pcp.impressao_etiqueta_interna (id_item_tabela_pcp, quantidade)
SELECT 9901000 + g, 1 + g % 5 FROM generate_series(1, 500) g WHERE g % 10 = 0;

INSERT INTO norta_pcp.item_tabela_pcp
  (id_item_tabela_pcp, id_tabela_pcp, codigo_empresa, sequencial_produto, situacao, prioridade_producao,
   quantidade_produzir, tipo_unidade_medida, data_producao, turno1)
SELECT 9902000 + g, 990201, 1, 990000 + g, 'A', g, 50 + g, 'P', current_date, 1
FROM generate_series(1, 200) g;

-- Closings of the ended orders of lines that close in parts: work in
-- progress three hours after the start, then the final one at the end.
INSERT INTO norta_pcp.tabela_pcp_encerramento (id_tabela_pcp_encerramento, id_tabela_pcp, data_encerramento,
                                               usuario_encerramento, tipo_encerramento)
SELECT nextval('norta_pcp.sq_tabela_pcp_encerramento'), t.id_tabela_pcp, c.data, 'planejador', c.tipo
FROM norta_pcp.tabela_pcp t
JOIN norta_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao AND l.permite_fechar_op_elaboracao = 1
CROSS JOIN LATERAL (VALUES (least(t.data_programacao + interval '3 hours', t.data_encerramento), 'E'),
                           (t.data_encerramento, 'F')) c (data, tipo)
WHERE t.data_encerramento IS NOT NULL AND t.descricao LIKE 'OP GERADA %'
  AND NOT EXISTS (SELECT 1 FROM norta_pcp.tabela_pcp_encerramento e WHERE e.id_tabela_pcp = t.id_tabela_pcp);

UPDATE norta_pcp.tabela_pcp
   SET data_finalizacao_consumo = data_encerramento + interval '1 day', usuario_finalizacao_consumo = 'planejador'
 WHERE data_encerramento IS NOT NULL AND descricao LIKE 'OP GERADA %' AND id_tabela_pcp % 3 = 0;

ANALYZE norta_mat.material;
ANALYZE norta_pcp.ficha_tecnica;
ANALYZE norta_pcp.ficha_tecnica_item;
ANALYZE norta_ven.produto;
ANALYZE norta_pcp.tabela_pcp;
ANALYZE norta_pcp.item_tabela_pcp;
ANALYZE norta_pcp.lote_entrada;
ANALYZE norta_pcp.tabela_pcp_encerramento;
