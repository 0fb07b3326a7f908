-- norta_mat: materials, stores and stock, suppliers, invoices, integration.

CREATE TABLE norta_mat.unidade_medida (
  codigo_unidade_medida text PRIMARY KEY,
  descricao             text NOT NULL
);

CREATE TABLE norta_mat.material (
  codigo_material       bigint PRIMARY KEY,
  nome                  text NOT NULL,
  codigo_unidade_medida text REFERENCES norta_mat.unidade_medida,
  tipo_material         text,                 -- 'P' = product
  tipo_item_fiscal      text,                 -- fiscal item type (00 goods for resale ... 99)
  id_layout_exp         bigint REFERENCES norta_ven.layout_exp,
  situacao              text NOT NULL DEFAULT 'A'
);

ALTER TABLE norta_ven.produto
  ADD FOREIGN KEY (codigo_material) REFERENCES norta_mat.material,
  ADD FOREIGN KEY (codigo_unidade_medida) REFERENCES norta_mat.unidade_medida;

-- Blocking history of a material; the latest row tells whether it is blocked ('B').
CREATE TABLE norta_mat.historico_bloqueio_material (
  id_historico_bloqueio_material bigint PRIMARY KEY,
  codigo_material                bigint NOT NULL REFERENCES norta_mat.material,
  tipo                           text NOT NULL CHECK (tipo IN ('B', 'D')),
  data                           timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  usuario                        text DEFAULT current_user,
  motivo                         text
);
CREATE INDEX historico_bloqueio_material_mat ON norta_mat.historico_bloqueio_material (codigo_material, data);

CREATE TABLE norta_mat.almoxarifado (
  codigo_almoxarifado bigint PRIMARY KEY,
  codigo_empresa      bigint NOT NULL REFERENCES norta_fis.empresa,
  nome                text NOT NULL,
  ativo               smallint NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1))
);

CREATE VIEW norta_mat.v_almoxarifado AS
  SELECT codigo_almoxarifado, nome, codigo_empresa
  FROM norta_mat.almoxarifado
  WHERE ativo = 1;

-- Cold storage chambers of a store.
CREATE TABLE norta_mat.camara (
  id_camara           bigint PRIMARY KEY,
  codigo_camara       bigint NOT NULL,
  numero_camara       integer,
  descricao           text NOT NULL,
  codigo_empresa      bigint NOT NULL REFERENCES norta_fis.empresa,
  codigo_almoxarifado bigint REFERENCES norta_mat.almoxarifado,
  ativa               smallint NOT NULL DEFAULT 1 CHECK (ativa IN (0, 1)),
  UNIQUE (codigo_empresa, codigo_camara)
);

-- Storage address inside a chamber; situacao 'A' active, 'B' blocked.
CREATE TABLE norta_mat.endereco_almoxarifado (
  id_endereco_almoxarifado bigint PRIMARY KEY,
  codigo_almoxarifado      bigint NOT NULL REFERENCES norta_mat.almoxarifado,
  id_camara                bigint REFERENCES norta_mat.camara,
  busca                    text NOT NULL,
  descricao                text,
  situacao                 text NOT NULL DEFAULT 'A' CHECK (situacao IN ('A', 'B', 'I'))
);
CREATE INDEX endereco_almoxarifado_camara ON norta_mat.endereco_almoxarifado (id_camara);

ALTER TABLE norta_ven.produto
  ADD FOREIGN KEY (id_endereco_almoxarifado) REFERENCES norta_mat.endereco_almoxarifado,
  ADD FOREIGN KEY (id_camara) REFERENCES norta_mat.camara,
  ADD FOREIGN KEY (codigo_almoxarifado) REFERENCES norta_mat.almoxarifado;

CREATE TABLE norta_mat.motivo_bloqueio_endereco (
  id_motivo_bloqueio_endereco bigint PRIMARY KEY,
  descricao                   text NOT NULL
);

CREATE TABLE norta_mat.historico_bloqueio_endereco (
  id_historico_bloqueio_endereco bigint PRIMARY KEY,
  id_endereco_almoxarifado       bigint NOT NULL REFERENCES norta_mat.endereco_almoxarifado,
  id_motivo_bloqueio_endereco    bigint REFERENCES norta_mat.motivo_bloqueio_endereco,
  tipo                           text NOT NULL CHECK (tipo IN ('B', 'D')),
  data                           timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  usuario                        text DEFAULT current_user
);
CREATE INDEX historico_bloqueio_endereco_end ON norta_mat.historico_bloqueio_endereco (id_endereco_almoxarifado, data);

-- Stock balance of a material in a store.
CREATE TABLE norta_mat.estoque (
  codigo_almoxarifado bigint NOT NULL REFERENCES norta_mat.almoxarifado,
  codigo_material     bigint NOT NULL REFERENCES norta_mat.material,
  quantidade          numeric(15,5) NOT NULL DEFAULT 0,
  custo_medio         numeric(15,5),
  data_atualizacao    timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  PRIMARY KEY (codigo_almoxarifado, codigo_material)
);

-- Stock movements of materials. Each row moves the balance in estoque
-- (trigger below), so a removed movement gives its quantity back.
CREATE SEQUENCE norta_mat.sq_movimento_estoque;
CREATE TABLE norta_mat.movimento_estoque (
  id_movimento_estoque       bigint PRIMARY KEY DEFAULT nextval('norta_mat.sq_movimento_estoque'),
  codigo_empresa             bigint NOT NULL REFERENCES norta_fis.empresa,
  codigo_material            bigint NOT NULL REFERENCES norta_mat.material,
  codigo_almoxarifado        bigint NOT NULL REFERENCES norta_mat.almoxarifado,
  codigo_tipo_movimentacao   bigint,
  operacao                   text NOT NULL CHECK (operacao IN ('E', 'S')),
  quantidade                 numeric(15,5) NOT NULL CHECK (quantidade > 0),
  data                       timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  usuario                    text DEFAULT current_user,
  id_tabela_pcp              bigint,
  id_tabela_pcp_encerramento bigint,
  id_item_tabela_pcp_insumo  bigint
);
CREATE INDEX movimento_estoque_material ON norta_mat.movimento_estoque (codigo_material, codigo_almoxarifado, data);
CREATE INDEX movimento_estoque_tabela ON norta_mat.movimento_estoque (id_tabela_pcp);

CREATE FUNCTION norta_mat.movimento_estoque_saldo() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  m norta_mat.movimento_estoque;
  v_sinal numeric;
BEGIN
  IF TG_OP = 'INSERT' THEN
    m := NEW;
    v_sinal := CASE WHEN m.operacao = 'E' THEN 1 ELSE -1 END;
  ELSE
    m := OLD;
    v_sinal := CASE WHEN m.operacao = 'E' THEN -1 ELSE 1 END;
  END IF;
  INSERT INTO norta_mat.estoque AS e (codigo_almoxarifado, codigo_material, quantidade)
  VALUES (m.codigo_almoxarifado, m.codigo_material, v_sinal * m.quantidade)
  ON CONFLICT (codigo_almoxarifado, codigo_material)
  DO UPDATE SET quantidade = e.quantidade + EXCLUDED.quantidade, data_atualizacao = localtimestamp(0);
  RETURN NULL;
END
$$;
CREATE TRIGGER movimento_estoque_saldo AFTER INSERT OR DELETE ON norta_mat.movimento_estoque
  FOR EACH ROW EXECUTE FUNCTION norta_mat.movimento_estoque_saldo();

-- Stock movement types; contabilizar = the movement posts to the ledger.
CREATE TABLE norta_mat.tipo_movimentacao (
  codigo_tipo_movimentacao bigint PRIMARY KEY,
  descricao                text NOT NULL,
  especie                  text,                 -- 'R' requisition, 'E' entry ...
  operacao                 text CHECK (operacao IN ('E', 'S')),
  contabilizar             smallint NOT NULL DEFAULT 0 CHECK (contabilizar IN (0, 1))
);

ALTER TABLE norta_mat.movimento_estoque
  ADD FOREIGN KEY (codigo_tipo_movimentacao) REFERENCES norta_mat.tipo_movimentacao;

CREATE TABLE norta_mat.parametro_materiais (
  codigo_empresa        bigint PRIMARY KEY REFERENCES norta_fis.empresa,
  utiliza_normativa_brc smallint NOT NULL DEFAULT 0 CHECK (utiliza_normativa_brc IN (0, 1))
);

CREATE TABLE norta_mat.fornecedor (
  id_entidade      bigint PRIMARY KEY REFERENCES norta_ven.entidade,
  sif              numeric,
  orgao_sanitario  text,
  ativo            smallint NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1))
);

-- Invoice headers. Document model and fiscal species are codes of the
-- invoicing module (e.g. model 55, species NFE).
CREATE TABLE norta_mat.nota_saida (
  sequencial_nota_saida    bigint PRIMARY KEY,
  codigo_empresa           bigint NOT NULL REFERENCES norta_fis.empresa,
  numero_nota              bigint NOT NULL,
  modelo                   text,
  especie                  text,
  serie                    text,
  id_categoria_ordem_venda bigint REFERENCES norta_ven.categoria_ordem_venda,
  id_ordem_venda           bigint REFERENCES norta_ven.ordem_venda,
  id_entidade              bigint REFERENCES norta_ven.entidade,   -- customer
  data_emissao             timestamp(0),
  data_saida               timestamp(0),
  situacao                 text NOT NULL DEFAULT 'G'    -- G generated, I authorised, C cancelled, R denied
);
CREATE INDEX nota_saida_entidade ON norta_mat.nota_saida (id_entidade);

CREATE TABLE norta_mat.nota_entrada (
  sequencial_nota_entrada  bigint PRIMARY KEY,
  codigo_empresa           bigint NOT NULL REFERENCES norta_fis.empresa,
  numero_nota              bigint NOT NULL,
  modelo                   text,
  especie                  text,
  serie                    text,
  id_categoria_ordem_venda bigint REFERENCES norta_ven.categoria_ordem_venda,
  id_entidade              bigint REFERENCES norta_ven.entidade,   -- supplier
  data_emissao             timestamp(0),
  data_entrada             timestamp(0),
  situacao                 text NOT NULL DEFAULT 'A'    -- A open, F closed, C cancelled, R denied ...
);
CREATE INDEX nota_entrada_entidade ON norta_mat.nota_entrada (id_entidade);

ALTER TABLE norta_ven.recepcao_produto
  ADD FOREIGN KEY (sequencial_nota_entrada) REFERENCES norta_mat.nota_entrada;

-- Integration endpoints.
CREATE TABLE norta_mat.integracao_api (
  id_integracao_api bigint PRIMARY KEY,
  nome              text NOT NULL,
  url               text,                  -- null = the API is not configured
  usuario           text,
  senha             text CHECK (senha IS NULL)
);
COMMENT ON COLUMN norta_mat.integracao_api.senha IS
  'Always empty: no password is kept in the database. The integration takes the HTTP password '
  'of this API from its own secret setting on the workstation or server (environment or '
  'protected settings file), never from this table.';

CREATE TABLE norta_mat.integracao_recurso (
  id_integracao_recurso bigint PRIMARY KEY,
  id_integracao_api     bigint NOT NULL REFERENCES norta_mat.integracao_api ON DELETE CASCADE,
  nome_recurso          text NOT NULL,
  stored_procedure      text,      -- service path, or the ERP console procedure to call
  frequencia            integer,
  id_job                bigint,
  resolve_automatico    smallint NOT NULL DEFAULT 0 CHECK (resolve_automatico IN (0, 1)),
  ponteiro_integracao   text,      -- date and time of the last clean exchange, as the workstation wrote it
  ultima_mensagem       text
);
CREATE INDEX integracao_recurso_api ON norta_mat.integracao_recurso (id_integracao_api);

CREATE SEQUENCE norta_mat.sq_integracao_log;

CREATE TABLE norta_mat.integracao_log (
  id_integracao_log     bigint PRIMARY KEY,
  id_integracao_recurso bigint NOT NULL REFERENCES norta_mat.integracao_recurso ON DELETE CASCADE,
  timestamp_log         text,
  identificador         text,
  chave                 text,
  situacao              text,
  json_envio            text,
  json_retorno          text,
  mensagem_retorno      text,
  resolve_integracao    smallint NOT NULL DEFAULT 0 CHECK (resolve_integracao IN (0, 1)),
  id_resolve_integracao bigint
);
CREATE INDEX integracao_log_pendente ON norta_mat.integracao_log (id_integracao_recurso, chave, identificador)
  WHERE resolve_integracao = 1;

-- Material requisitions from a store; tipo 'M' = material drawn for a
-- production order.
CREATE TABLE norta_mat.requisicao_material (
  id_requisicao_material   bigint PRIMARY KEY,
  codigo_empresa           bigint NOT NULL REFERENCES norta_fis.empresa,
  id_tabela_pcp            bigint,
  tipo                     text NOT NULL DEFAULT 'M',
  codigo_tipo_movimentacao bigint REFERENCES norta_mat.tipo_movimentacao,
  codigo_material          bigint NOT NULL REFERENCES norta_mat.material,
  codigo_almoxarifado      bigint NOT NULL REFERENCES norta_mat.almoxarifado,
  quantidade               numeric(15,5) NOT NULL,
  data                     timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  usuario                  text DEFAULT current_user
);
CREATE INDEX requisicao_material_tabela ON norta_mat.requisicao_material (id_tabela_pcp);
