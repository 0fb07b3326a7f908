-- norta_ger: cost objects.

CREATE TABLE norta_ger.objeto_custo (
  codigo_objeto_custo bigint PRIMARY KEY,
  codigo_empresa      bigint REFERENCES norta_fis.empresa,
  descricao           text NOT NULL,
  ativo               smallint NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1))
);

ALTER TABLE norta_fis.conta_contabil_objeto_custo
  ADD FOREIGN KEY (codigo_objeto_custo) REFERENCES norta_ger.objeto_custo ON DELETE CASCADE;

-- Cost objects an employee may charge.
CREATE TABLE norta_ger.objeto_custo_funcionario (
  codigo_objeto_custo bigint NOT NULL REFERENCES norta_ger.objeto_custo ON DELETE CASCADE,
  id_funcionario      bigint NOT NULL REFERENCES norta_rh.funcionario ON DELETE CASCADE,
  PRIMARY KEY (codigo_objeto_custo, id_funcionario)
);
CREATE INDEX objeto_custo_funcionario_func ON norta_ger.objeto_custo_funcionario (id_funcionario);

-- Budget commitments, by account number.
CREATE TABLE norta_ger.empenho (
  id_empenho     bigint PRIMARY KEY,
  codigo_empresa bigint REFERENCES norta_fis.empresa,
  conta          text NOT NULL,
  descricao      text,
  valor          numeric(15,2)
);
CREATE INDEX empenho_conta ON norta_ger.empenho (conta);
