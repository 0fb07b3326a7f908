-- norta_rh: staff. A planner's employee record is found by the database user.

CREATE TABLE norta_rh.funcionario (
  id_funcionario          bigint PRIMARY KEY,
  codigo_empresa          bigint REFERENCES norta_fis.empresa,
  nome                    text NOT NULL,
  username                text UNIQUE,            -- database user of the employee
  encerrar_ordem_producao smallint NOT NULL DEFAULT 0 CHECK (encerrar_ordem_producao IN (0, 1)),
  ativo                   smallint NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1))
);
