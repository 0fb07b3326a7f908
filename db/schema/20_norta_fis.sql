-- norta_fis: companies (plants), ledger accounts, fiscal lookups.

CREATE TABLE norta_fis.empresa (
  codigo_empresa bigint PRIMARY KEY,
  razao_social   text NOT NULL,
  nome_fantasia  text,
  cnpj           text,
  uf             text CHECK (uf ~ '^[A-Z]{2}$'),
  cidade         text,
  sif            numeric,                 -- the plant's federal inspection number
  logotipo       bytea,
  ativa          smallint NOT NULL DEFAULT 1 CHECK (ativa IN (0, 1))
);

ALTER TABLE norta.usuario_empresa
  ADD FOREIGN KEY (codigo_empresa) REFERENCES norta_fis.empresa ON DELETE CASCADE;

-- A branch company and the company it belongs to.
CREATE TABLE norta_fis.filial (
  codigo_empresa        bigint NOT NULL REFERENCES norta_fis.empresa,
  codigo_empresa_matriz bigint NOT NULL REFERENCES norta_fis.empresa,
  PRIMARY KEY (codigo_empresa, codigo_empresa_matriz)
);

CREATE TABLE norta_fis.pais (
  id_pais   bigint PRIMARY KEY,
  sigla     text,
  descricao text NOT NULL
);

CREATE TABLE norta_fis.conta_contabil (
  codigo_conta_contabil     bigint PRIMARY KEY,
  codigo_empresa            bigint NOT NULL REFERENCES norta_fis.empresa,
  conta                     text NOT NULL,          -- the account number as printed, e.g. 3.1.02.001
  descricao                 text NOT NULL,
  codigo_conta_contabil_pai bigint REFERENCES norta_fis.conta_contabil,
  possui_centro_custo       smallint NOT NULL DEFAULT 0 CHECK (possui_centro_custo IN (0, 1)),
  visivel_financeiro        smallint NOT NULL DEFAULT 1 CHECK (visivel_financeiro IN (0, 1)),
  ativa                     smallint NOT NULL DEFAULT 1 CHECK (ativa IN (0, 1))
);
CREATE INDEX conta_contabil_pai ON norta_fis.conta_contabil (codigo_conta_contabil_pai);

-- Cost objects an account accepts (the foreign key to norta_ger follows there).
CREATE TABLE norta_fis.conta_contabil_objeto_custo (
  codigo_conta_contabil bigint NOT NULL REFERENCES norta_fis.conta_contabil ON DELETE CASCADE,
  codigo_objeto_custo   bigint NOT NULL,
  PRIMARY KEY (codigo_conta_contabil, codigo_objeto_custo)
);

-- Filled by the accounting routines after an on-line posting fails; the
-- module only reads it and clears it.
CREATE TABLE norta_fis.inconsistencia_contabilizacao (
  codigo_empresa bigint,
  data           timestamp(0) DEFAULT localtimestamp(0),
  chave          text,
  especie        text,
  documento      text,
  descricao_erro text
);
