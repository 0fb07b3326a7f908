-- norta_cst: costing periods. An order whose date falls in a closed period
-- may no longer be reopened.

-- Costing criterion of a cost unit (the unit is the company code) and how orders are dated for costing
-- (criterio_data_op 'P' = planned date, otherwise the end date).
CREATE TABLE norta_cst.base_custo (
  id_unidade       bigint NOT NULL,
  id_unidade_abate bigint,
  criterio_data_op text NOT NULL DEFAULT 'P',
  data_inicial     timestamp(0) NOT NULL,
  data_final       timestamp(0),
  PRIMARY KEY (id_unidade, data_inicial)
);

-- Industrial cost periods (one row per unit and day).
CREATE TABLE norta_cst.industrial (
  id_unidade         bigint NOT NULL,
  data               timestamp(0) NOT NULL,
  data_fechamento    timestamp(0),
  usuario_fechamento text,
  PRIMARY KEY (id_unidade, data)
);

-- Slaughter cost periods.
CREATE TABLE norta_cst.abate (
  id_unidade         bigint NOT NULL,
  data               timestamp(0) NOT NULL,
  data_fechamento    timestamp(0),
  usuario_fechamento text,
  PRIMARY KEY (id_unidade, data)
);
