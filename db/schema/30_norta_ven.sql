-- norta_ven: entities, products, label layouts, sales orders, goods receipts.
-- Links to tables of schemas loaded later (materials, planning) are added there.

-- Customers, suppliers, ranchers and third parties.
CREATE TABLE norta_ven.entidade (
  id_entidade      bigint PRIMARY KEY,
  codigo_entidade  bigint NOT NULL UNIQUE,
  nome             text NOT NULL,
  nome_fantasia    text,
  razao_social     text,
  cnpj_cpf         text,
  uf               text,
  cidade           text,
  ativa            smallint NOT NULL DEFAULT 1 CHECK (ativa IN (0, 1))
);

-- Commercial product lines; origem follows the production process types.
CREATE TABLE norta_ven.linha (
  sequencial_linha   bigint PRIMARY KEY,
  codigo_linha       bigint NOT NULL,
  descricao          text NOT NULL,
  origem             text CHECK (origem IN ('P', 'M', 'E', 'I', 'T', 'B')),
  produto_exportacao smallint NOT NULL DEFAULT 0 CHECK (produto_exportacao IN (0, 1))
);

CREATE TABLE norta_ven.embalagem (
  id_embalagem bigint PRIMARY KEY,
  descricao    text NOT NULL,
  peso         numeric(15,4)              -- tare of one package, kg
);

-- Export and label layouts. sql is run by the label printing with the
-- parameter :codigo_produto; only trusted staff maintain it.
CREATE TABLE norta_ven.layout_exp (
  id_layout_exp  bigint PRIMARY KEY,
  codigo_empresa bigint REFERENCES norta_fis.empresa,
  descricao      text NOT NULL,
  ativo          smallint NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1)),
  tipo           text,
  sql            text,
  prefixo        text,
  extensao       text
);

CREATE TABLE norta_ven.layout_exp_registro (
  id_layout_exp_registro bigint PRIMARY KEY,
  id_layout_exp          bigint NOT NULL REFERENCES norta_ven.layout_exp ON DELETE CASCADE,
  ordem                  integer NOT NULL
);
CREATE INDEX layout_exp_registro_layout ON norta_ven.layout_exp_registro (id_layout_exp);

CREATE TABLE norta_ven.layout_exp_campo (
  id_layout_exp_campo    bigint PRIMARY KEY,
  id_layout_exp_registro bigint NOT NULL REFERENCES norta_ven.layout_exp_registro ON DELETE CASCADE,
  ordem                  integer NOT NULL,
  nome                   text,
  tipo                   text,              -- 'V' = variable taken from the layout's query
  formato                text,
  tamanho                integer,
  conteudo               text
);
CREATE INDEX layout_exp_campo_registro ON norta_ven.layout_exp_campo (id_layout_exp_registro);

CREATE TABLE norta_ven.produto (
  sequencial_produto            bigint PRIMARY KEY,
  codigo_produto                bigint NOT NULL UNIQUE,
  descricao                     text NOT NULL,
  codigo_material               bigint,
  codigo_unidade_medida         text,
  sequencial_linha              bigint REFERENCES norta_ven.linha,
  id_grupo                      bigint,
  pertence_varias_familias      smallint NOT NULL DEFAULT 0 CHECK (pertence_varias_familias IN (0, 1)),
  peso_liquido                  numeric(15,4),
  peso_bruto                    numeric(15,4),
  dias_validade                 integer,
  rendimento_padrao             numeric(9,4),
  id_embalagem                  bigint REFERENCES norta_ven.embalagem,
  embalagem_individual          numeric(15,4),
  quantidade_embalagem          numeric(15,4),
  embalagem_coletiva            numeric(15,4),
  tara_gancheira                numeric(15,4),
  tara_carretilha               numeric(15,4),
  tara_vara                     numeric(15,4),
  calcula_validade_sobre        text CHECK (calcula_validade_sobre IN ('E', 'A')),
  forma_movimentacao            text CHECK (forma_movimentacao IN ('C', 'L')),
  movimentacao_producao         text CHECK (movimentacao_producao IN ('A', 'M')),
  fator_rastreabilidade_desossa numeric(15,4),
  id_ficha_tecnica              bigint,
  id_idioma_etiqueta            bigint,
  utiliza_pre_pesagem           smallint NOT NULL DEFAULT 0 CHECK (utiliza_pre_pesagem IN (0, 1)),
  quantidade_caixa_pallet       numeric(15,4),
  limite_peso_minimo            numeric(15,4),
  limite_peso_maximo            numeric(15,4),
  quantidade_minima_pecas       numeric(15,4),
  quantidade_maxima_pecas       numeric(15,4),
  enderecar_automaticamente     smallint NOT NULL DEFAULT 0 CHECK (enderecar_automaticamente IN (0, 1)),
  id_endereco_almoxarifado      bigint,
  id_camara                     bigint,
  formato_padrao_data           text,
  id_layout_test_padrao         bigint REFERENCES norta_ven.layout_exp,
  id_layout_test_secundario     bigint REFERENCES norta_ven.layout_exp,
  id_layout_etq_interna         bigint REFERENCES norta_ven.layout_exp,
  id_layout_etq_interna_sec     bigint REFERENCES norta_ven.layout_exp,
  id_layout_etq_pallet          bigint REFERENCES norta_ven.layout_exp,
  registro_rotulo               text,
  codigo_almoxarifado           bigint,   -- store of the finished product
  ativo                         smallint NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1))
);
CREATE INDEX produto_material ON norta_ven.produto (codigo_material);
CREATE INDEX produto_grupo ON norta_ven.produto (id_grupo);

-- Label languages offered for a product.
CREATE TABLE norta_ven.produto_pcp (
  sequencial_produto bigint NOT NULL REFERENCES norta_ven.produto ON DELETE CASCADE,
  id_idioma          bigint NOT NULL,
  PRIMARY KEY (sequencial_produto, id_idioma)
);

-- Label registration number of a product per company.
CREATE TABLE norta_ven.produto_registro_rotulo (
  sequencial_produto bigint NOT NULL REFERENCES norta_ven.produto ON DELETE CASCADE,
  codigo_empresa     bigint NOT NULL REFERENCES norta_fis.empresa,
  registro_rotulo    text NOT NULL,
  PRIMARY KEY (sequencial_produto, codigo_empresa, registro_rotulo)
);

-- Components of a composed product.
CREATE TABLE norta_ven.composicao (
  sequencial_produto       bigint NOT NULL REFERENCES norta_ven.produto ON DELETE CASCADE,
  sequencial_produto_filho bigint NOT NULL REFERENCES norta_ven.produto,
  quantidade               numeric(15,4),
  PRIMARY KEY (sequencial_produto, sequencial_produto_filho)
);

CREATE TABLE norta_ven.categoria_ordem_venda (
  id_categoria_ordem_venda bigint PRIMARY KEY,
  descricao                text NOT NULL,
  beneficiamento_externo   smallint NOT NULL DEFAULT 0 CHECK (beneficiamento_externo IN (0, 1))
);

-- Payment terms of export sales: share to be paid in advance.
CREATE TABLE norta_ven.forma_pagamento_exportacao (
  id_forma_pagamento_exportacao bigint PRIMARY KEY,
  descricao                     text NOT NULL,
  percentual_adiantamento       numeric(7,4) NOT NULL DEFAULT 0
);

CREATE TABLE norta_ven.ordem_venda (
  id_ordem_venda                bigint PRIMARY KEY,
  codigo_empresa                bigint NOT NULL REFERENCES norta_fis.empresa,
  descricao                     text,
  id_entidade                   bigint REFERENCES norta_ven.entidade,     -- customer
  id_categoria_ordem_venda      bigint REFERENCES norta_ven.categoria_ordem_venda,
  id_pais                       bigint REFERENCES norta_fis.pais,          -- destination country
  id_forma_pagamento_exportacao bigint REFERENCES norta_ven.forma_pagamento_exportacao,
  data_emissao                  timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  data_entrega                  timestamp(0),
  situacao_conclusao_expedicao  smallint NOT NULL DEFAULT 0 CHECK (situacao_conclusao_expedicao IN (0, 1)),
  id_destino_abate              bigint,
  numero_referencia_cliente     text,
  numero_referencia_frigorifico text,
  pre_pagamento                 text CHECK (pre_pagamento IN ('P', 'F'))
);
CREATE INDEX ordem_venda_empresa ON norta_ven.ordem_venda (codigo_empresa);

CREATE TABLE norta_ven.ordem_venda_item (
  id_ordem_venda_item bigint PRIMARY KEY,
  id_ordem_venda      bigint NOT NULL REFERENCES norta_ven.ordem_venda ON DELETE CASCADE,
  sequencial_produto  bigint NOT NULL REFERENCES norta_ven.produto,
  quantidade          numeric(15,4) NOT NULL,
  tipo_unidade        text NOT NULL DEFAULT 'P' CHECK (tipo_unidade IN ('U', 'P')),
  valor_unitario      numeric(15,4),
  id_ficha_tecnica    bigint,
  layout_testeira     bigint REFERENCES norta_ven.layout_exp,
  layout_interna      bigint REFERENCES norta_ven.layout_exp
);
CREATE INDEX ordem_venda_item_ov ON norta_ven.ordem_venda_item (id_ordem_venda, sequencial_produto);

-- Counter-marks: the customer's own marking of part of a sales order.
CREATE TABLE norta_ven.ordem_venda_contra_marca (
  id_ov_contra_marca bigint PRIMARY KEY,
  id_ordem_venda     bigint NOT NULL REFERENCES norta_ven.ordem_venda ON DELETE CASCADE,
  contra_marca       text NOT NULL,
  quantidade         numeric(15,4) NOT NULL
);

CREATE TABLE norta_ven.ordem_venda_contra_marca_item (
  id_ov_contra_marca_item bigint PRIMARY KEY,
  id_ov_contra_marca      bigint NOT NULL REFERENCES norta_ven.ordem_venda_contra_marca ON DELETE CASCADE,
  id_ordem_venda_item     bigint NOT NULL REFERENCES norta_ven.ordem_venda_item ON DELETE CASCADE
);

-- Share of a sales order each company is to produce.
CREATE TABLE norta_ven.item_distribuicao_producao (
  id_item_distribuicao_producao bigint PRIMARY KEY,
  id_ordem_venda                bigint NOT NULL REFERENCES norta_ven.ordem_venda ON DELETE CASCADE,
  codigo_empresa                bigint NOT NULL REFERENCES norta_fis.empresa,
  sequencial_produto            bigint NOT NULL REFERENCES norta_ven.produto,
  quantidade                    numeric(15,4) NOT NULL
);
CREATE INDEX item_distribuicao_producao_ov ON norta_ven.item_distribuicao_producao (id_ordem_venda, codigo_empresa, sequencial_produto);

CREATE TABLE norta_ven.parametro_exportacao (
  codigo_empresa                  bigint PRIMARY KEY REFERENCES norta_fis.empresa,
  distribui_producao_encomendada  smallint NOT NULL DEFAULT 0 CHECK (distribui_producao_encomendada IN (0, 1))
);

-- Goods receipt (cattle, carcasses or cuts bought in).
CREATE TABLE norta_ven.recepcao_produto (
  id_recepcao_produto           bigint PRIMARY KEY,
  codigo_empresa                bigint NOT NULL REFERENCES norta_fis.empresa,
  id_entidade                   bigint REFERENCES norta_ven.entidade,   -- supplier
  id_pecuarista                 bigint,
  sequencial_nota_entrada       bigint,
  data_recepcao                 timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  certificado_sanitario         text,
  tipo_certificado              text,
  tipo_rastreabilidade          text,                                   -- 'P' = traced per product
  utiliza_rastreabilidade_abate smallint NOT NULL DEFAULT 0 CHECK (utiliza_rastreabilidade_abate IN (0, 1))
);
CREATE INDEX recepcao_produto_empresa ON norta_ven.recepcao_produto (codigo_empresa, data_recepcao);
