-- norta_nfe: electronic invoices and their items.

-- forma_emissao: issue mode code (1 normal, 2..9 contingencies).
CREATE TABLE norta_nfe.nota_fiscal (
  id_nota_fiscal          bigint PRIMARY KEY,
  codigo_empresa          bigint NOT NULL REFERENCES norta_fis.empresa,
  modelo                  text,
  forma_emissao           integer,
  chave_acesso            text,
  sequencial_nota_saida   bigint REFERENCES norta_mat.nota_saida,
  sequencial_nota_entrada bigint REFERENCES norta_mat.nota_entrada,
  CHECK (sequencial_nota_saida IS NULL OR sequencial_nota_entrada IS NULL)
);
CREATE INDEX nota_fiscal_saida ON norta_nfe.nota_fiscal (sequencial_nota_saida);
CREATE INDEX nota_fiscal_entrada ON norta_nfe.nota_fiscal (sequencial_nota_entrada);

-- Invoice item. tipo_retorno_producao_externa is the cost type of an item
-- returned from external processing.
CREATE TABLE norta_nfe.item_nota (
  id_item_nota                  bigint PRIMARY KEY,
  sequencial_nota_saida         bigint REFERENCES norta_mat.nota_saida ON DELETE CASCADE,
  sequencial_nota_entrada       bigint REFERENCES norta_mat.nota_entrada ON DELETE CASCADE,
  sequencia                     integer NOT NULL DEFAULT 1,
  codigo_material               bigint REFERENCES norta_mat.material,
  sequencial_produto            bigint REFERENCES norta_ven.produto,
  quantidade                    numeric(15,4),
  codigo_unidade_medida         text,
  valor_unitario                numeric(15,4),
  cfop                          text,
  tipo_retorno_producao_externa text CHECK (tipo_retorno_producao_externa IN ('MP', 'SV', 'IS', 'EB')),
  CHECK ((sequencial_nota_saida IS NULL) <> (sequencial_nota_entrada IS NULL))
);
CREATE INDEX item_nota_saida ON norta_nfe.item_nota (sequencial_nota_saida);
CREATE INDEX item_nota_entrada ON norta_nfe.item_nota (sequencial_nota_entrada);
