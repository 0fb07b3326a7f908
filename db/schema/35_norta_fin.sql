-- norta_fin: customers and advance payments of sales orders.

CREATE TABLE norta_fin.cliente (
  id_entidade bigint PRIMARY KEY REFERENCES norta_ven.entidade,
  ativo       smallint NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1))
);

-- Payment orders of a sales order; tipo_pagamento 'A' = advance payment.
CREATE TABLE norta_fin.ordem_pagamento (
  id_ordem_pagamento bigint PRIMARY KEY,
  id_ordem_venda     bigint NOT NULL REFERENCES norta_ven.ordem_venda ON DELETE CASCADE,
  tipo_pagamento     text NOT NULL,
  data               timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  valor              numeric(15,2) NOT NULL DEFAULT 0
);
CREATE INDEX ordem_pagamento_ov ON norta_fin.ordem_pagamento (id_ordem_venda);

-- Amounts paid and tied to a sales order; tipo 'A' = advance.
CREATE TABLE norta_fin.ordem_pagamento_item (
  id_ordem_pagamento_item bigint PRIMARY KEY,
  id_ordem_pagamento      bigint NOT NULL REFERENCES norta_fin.ordem_pagamento ON DELETE CASCADE,
  id_ordem_venda          bigint NOT NULL REFERENCES norta_ven.ordem_venda,
  tipo                    text NOT NULL,
  valor_vinculado         numeric(15,2) NOT NULL DEFAULT 0
);
CREATE INDEX ordem_pagamento_item_ov ON norta_fin.ordem_pagamento_item (id_ordem_venda);
