-- norta_pec: livestock purchase and slaughter, deboning weighings.
-- The link of weighings to raw-material lines is added with the planning tables.

-- Per-company slaughter parameters (slaughter schedule start and pace).
CREATE TABLE norta_pec.parametros (
  codigo_empresa               bigint PRIMARY KEY REFERENCES norta_fis.empresa,
  habilitado_ue                smallint NOT NULL DEFAULT 0 CHECK (habilitado_ue IN (0, 1)),
  hora_inicio_abate            time(0),
  quantidade_cabeca_abate_hora numeric(9,2)
);

CREATE TABLE norta_pec.especie_gado (
  id_especie_gado bigint PRIMARY KEY,
  descricao       text NOT NULL,
  sexo            text CHECK (sexo IN ('M', 'F')),
  codigo_material bigint REFERENCES norta_mat.material   -- the carcass material of the species
);

-- Slaughter destination (market the carcass is slaughtered for).
CREATE TABLE norta_pec.destino_abate (
  id_destino_abate             bigint PRIMARY KEY,
  sigla                        text NOT NULL,
  descricao                    text NOT NULL,
  tipo_destino                 text,
  ativo                        smallint NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1)),
  prioridade                   integer,
  data_abate                   smallint NOT NULL DEFAULT 0 CHECK (data_abate IN (0, 1)),   -- slaughter date required
  exige_controle_contra_marca  smallint NOT NULL DEFAULT 0 CHECK (exige_controle_contra_marca IN (0, 1)),
  controle_lote_por_op         smallint NOT NULL DEFAULT 0 CHECK (controle_lote_por_op IN (0, 1)),
  qtde_maxima_kg_lote          numeric(15,4),
  utiliza_coleta_lote          smallint NOT NULL DEFAULT 0 CHECK (utiliza_coleta_lote IN (0, 1)),
  coleta_primeira_caixa_lote   smallint NOT NULL DEFAULT 0 CHECK (coleta_primeira_caixa_lote IN (0, 1)),
  coleta_ultima_caixa_lote     smallint NOT NULL DEFAULT 0 CHECK (coleta_ultima_caixa_lote IN (0, 1)),
  coleta_aleatoria_caixa_lote  smallint NOT NULL DEFAULT 0 CHECK (coleta_aleatoria_caixa_lote IN (0, 1)),
  qtde_caixa_coleta_lote       integer
);

ALTER TABLE norta_ven.ordem_venda
  ADD FOREIGN KEY (id_destino_abate) REFERENCES norta_pec.destino_abate;

CREATE TABLE norta_pec.pecuarista (
  id_pecuarista bigint PRIMARY KEY,
  id_entidade   bigint NOT NULL REFERENCES norta_ven.entidade,
  propriedade   text,                     -- rural property
  municipio     text,
  uf            text
);

ALTER TABLE norta_ven.recepcao_produto
  ADD FOREIGN KEY (id_pecuarista) REFERENCES norta_pec.pecuarista;

-- Cattle purchase order. The slaughter line it belongs to is checked
-- against norta_pcp.linha_producao there.
CREATE TABLE norta_pec.ordem_compra_gado (
  id_ordem_compra_gado bigint PRIMARY KEY,
  codigo_empresa       bigint NOT NULL REFERENCES norta_fis.empresa,
  numero               bigint NOT NULL,
  id_linha_producao    bigint,
  id_pecuarista        bigint REFERENCES norta_pec.pecuarista,
  id_entidade          bigint REFERENCES norta_ven.entidade,    -- owner of the cattle
  data                 timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  rastreado            smallint NOT NULL DEFAULT 0 CHECK (rastreado IN (0, 1))
);

-- Species and head counts bought on a purchase order.
CREATE TABLE norta_pec.ordem_compra_gado_especie (
  id_ordem_compra_gado bigint NOT NULL REFERENCES norta_pec.ordem_compra_gado ON DELETE CASCADE,
  id_especie_gado      bigint NOT NULL REFERENCES norta_pec.especie_gado,
  quantidade_cabecas   integer NOT NULL DEFAULT 0,
  PRIMARY KEY (id_ordem_compra_gado, id_especie_gado)
);

-- Slaughter lot: the cattle of one purchase order slaughtered together.
CREATE TABLE norta_pec.lote_abate (
  id_lote_abate        bigint PRIMARY KEY,
  codigo_empresa       bigint NOT NULL REFERENCES norta_fis.empresa,
  numero_lote          integer NOT NULL,
  data                 timestamp(0) NOT NULL,     -- slaughter day
  sequencia            integer,
  id_ordem_compra_gado bigint REFERENCES norta_pec.ordem_compra_gado,
  id_destino_abate     bigint REFERENCES norta_pec.destino_abate,
  observacao           text,
  rastreado            smallint NOT NULL DEFAULT 0 CHECK (rastreado IN (0, 1))
);
CREATE INDEX lote_abate_data ON norta_pec.lote_abate (codigo_empresa, data, numero_lote);

-- Pens in which the cattle of a receipt wait for slaughter.
CREATE TABLE norta_pec.curral_recepcao (
  id_curral_recepcao   bigint PRIMARY KEY,
  id_ordem_compra_gado bigint NOT NULL REFERENCES norta_pec.ordem_compra_gado ON DELETE CASCADE,
  id_lote_abate        bigint REFERENCES norta_pec.lote_abate,
  curral               text NOT NULL,
  quantidade           integer NOT NULL DEFAULT 0
);
CREATE INDEX curral_recepcao_oc ON norta_pec.curral_recepcao (id_ordem_compra_gado);

CREATE SEQUENCE norta_pec.sq_pesagem_desossa;

-- Deboning weighing: scale rows, or manual rows (forma_entrada 'M').
CREATE TABLE norta_pec.pesagem_desossa (
  id_pesagem_desossa         bigint PRIMARY KEY,
  id_ordem_producao          bigint,
  id_tipificacao_gado        bigint,
  id_especie_gado            bigint REFERENCES norta_pec.especie_gado,
  id_qualidade_carcaca       bigint,
  numero                     integer,
  peso                       numeric(15,4) NOT NULL,
  usuario                    text DEFAULT current_user,
  sequencial_produto         bigint REFERENCES norta_ven.produto,
  id_parametro_lote          bigint,
  data_movimento             timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  id_local_producao          bigint,
  forma_entrada              text NOT NULL DEFAULT 'A' CHECK (forma_entrada IN ('A', 'M')),
  id_endereco_almoxarifado   bigint REFERENCES norta_mat.endereco_almoxarifado,
  id_lote_entrada            bigint,
  id_registro_abate          bigint,
  etiqueta_rastreabilidade   text,
  banda                      text,
  tara_gancheira             numeric(15,4),
  tara_carretilha            numeric(15,4),
  tara_gancheira_produto     numeric(15,4),
  tara_carretilha_produto    numeric(15,4),
  id_tabela_pcp_encerramento bigint
);
CREATE INDEX pesagem_desossa_op ON norta_pec.pesagem_desossa (id_ordem_producao);
CREATE INDEX pesagem_desossa_encerramento ON norta_pec.pesagem_desossa (id_tabela_pcp_encerramento);

-- Carcass weighings at quartering (both halves); estornado = reversed.
CREATE TABLE norta_pec.pesagem_carcaca (
  id_pesagem_carcaca  bigint PRIMARY KEY,
  id_lote_abate       bigint REFERENCES norta_pec.lote_abate,
  id_tabela_pcp       bigint,
  id_lote_entrada     bigint,
  sequencial_produto  bigint REFERENCES norta_ven.produto,
  codigo_almoxarifado bigint REFERENCES norta_mat.almoxarifado,
  numero_carcaca      integer,
  peso_banda_a        numeric(15,4),
  peso_banda_b        numeric(15,4),
  estornado           smallint NOT NULL DEFAULT 0 CHECK (estornado IN (0, 1)),
  data                timestamp(0) NOT NULL DEFAULT localtimestamp(0)
);
CREATE INDEX pesagem_carcaca_tabela ON norta_pec.pesagem_carcaca (id_tabela_pcp);
CREATE INDEX pesagem_carcaca_lote_entrada ON norta_pec.pesagem_carcaca (id_lote_entrada);
