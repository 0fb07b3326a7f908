-- norta_pcp: production planning. Master data and settings first, then the
-- production order and its children. Keys come from the sq_ sequences; the
-- module reads nextval itself before inserting, so no column defaults to them.

-- Process types of a line: D deboning, M offal, T carcass hanging room,
-- E sausages, I industrialised, B external processing.

-- Production lot parameters (production, reprocessing and reclassification lots).
CREATE TABLE norta_pcp.parametro_lote (
  id_parametro_lote bigint PRIMARY KEY,
  codigo_empresa    bigint NOT NULL REFERENCES norta_fis.empresa,
  numero_lote       integer NOT NULL,
  descricao         text NOT NULL,
  origem            text CHECK (origem IN ('P', 'M', 'T', 'E', 'I', 'B')),
  operacao          text CHECK (operacao IN ('PR', 'RP', 'RC')),
  rendimento        smallint NOT NULL DEFAULT 1 CHECK (rendimento IN (0, 1)),
  sobra_producao    smallint NOT NULL DEFAULT 0 CHECK (sobra_producao IN (0, 1)),  -- lot of leftovers produced
  sobra             smallint NOT NULL DEFAULT 0 CHECK (sobra IN (0, 1)),           -- lot offered for leftover raw material
  ativo             smallint NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1)),
  UNIQUE (codigo_empresa, numero_lote)
);

-- Yield families and their yield groups.
CREATE TABLE norta_pcp.familia (
  id_familia       bigint PRIMARY KEY,
  codigo_familia   bigint NOT NULL UNIQUE,
  descricao        text NOT NULL,
  peso_medio       numeric(15,4),
  rendimento_total numeric(9,4),          -- percent
  tipo_processo    text CHECK (tipo_processo IN ('D', 'M', 'T', 'E', 'I', 'B')),
  ativo            smallint NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1))
);

-- tipo_grupo 'P' = product group; apuracao_rendimento R/D/P or empty.
CREATE TABLE norta_pcp.grupo (
  id_grupo            bigint PRIMARY KEY,
  codigo_grupo        bigint NOT NULL,
  descricao           text NOT NULL,
  id_familia          bigint NOT NULL REFERENCES norta_pcp.familia,
  sequencial_produto  bigint REFERENCES norta_ven.produto,
  tipo_grupo          text,
  apuracao_rendimento text CHECK (apuracao_rendimento IN ('R', 'D', 'P')),
  rendimento_padrao   numeric(9,4)
);
CREATE INDEX grupo_familia ON norta_pcp.grupo (id_familia);

ALTER TABLE norta_ven.produto
  ADD FOREIGN KEY (id_grupo) REFERENCES norta_pcp.grupo;

-- Raw materials (products) whose yield a group measures.
CREATE TABLE norta_pcp.grupo_materia_prima (
  id_grupo           bigint NOT NULL REFERENCES norta_pcp.grupo ON DELETE CASCADE,
  sequencial_produto bigint NOT NULL REFERENCES norta_ven.produto,
  PRIMARY KEY (id_grupo, sequencial_produto)
);

CREATE TABLE norta_pcp.familia_lote (
  id_familia        bigint NOT NULL REFERENCES norta_pcp.familia ON DELETE CASCADE,
  id_parametro_lote bigint NOT NULL REFERENCES norta_pcp.parametro_lote,
  PRIMARY KEY (id_familia, id_parametro_lote)
);

CREATE TABLE norta_pcp.familia_materia_prima (
  id_familia      bigint NOT NULL REFERENCES norta_pcp.familia ON DELETE CASCADE,
  codigo_material bigint NOT NULL REFERENCES norta_mat.material,
  PRIMARY KEY (id_familia, codigo_material)
);

-- Origin of a raw material and how its cost is valued
-- (NF invoice, AB day's slaughter, ANT previous, MAN manual, CMP weighted average).
CREATE TABLE norta_pcp.procedencia (
  id_procedencia  bigint PRIMARY KEY,
  descricao       text NOT NULL,
  metodo_custo_mp text CHECK (metodo_custo_mp IN ('NF', 'AB', 'ANT', 'MAN', 'CMP'))
);

CREATE TABLE norta_pcp.processo (
  id_processo bigint PRIMARY KEY,
  descricao   text NOT NULL
);

CREATE TABLE norta_pcp.turno_producao (
  id_turno_producao bigint PRIMARY KEY,
  descricao         text NOT NULL
);

CREATE TABLE norta_pcp.idioma (
  id_idioma bigint PRIMARY KEY,
  descricao text NOT NULL
);

ALTER TABLE norta_ven.produto
  ADD FOREIGN KEY (id_idioma_etiqueta) REFERENCES norta_pcp.idioma;
ALTER TABLE norta_ven.produto_pcp
  ADD FOREIGN KEY (id_idioma) REFERENCES norta_pcp.idioma;

CREATE TABLE norta_pcp.mix_corte (
  id_mix_corte bigint PRIMARY KEY,
  descricao    text NOT NULL,
  ativo        smallint NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1))
);

-- What one programmed unit of a cut mix yields ('P', product to produce) and
-- takes ('M', raw material); orders planned by mix are built from it.
CREATE SEQUENCE norta_pcp.sq_mix_corte_produto;
CREATE TABLE norta_pcp.mix_corte_produto (
  id_mix_corte_produto bigint PRIMARY KEY DEFAULT nextval('norta_pcp.sq_mix_corte_produto'),
  id_mix_corte         bigint NOT NULL REFERENCES norta_pcp.mix_corte ON DELETE CASCADE,
  sequencial_produto   bigint NOT NULL REFERENCES norta_ven.produto,
  tipo                 text NOT NULL CHECK (tipo IN ('P', 'M')),
  quantidade           numeric(15,4) NOT NULL CHECK (quantidade > 0),
  CONSTRAINT mix_corte_produto_um_por_mix UNIQUE (id_mix_corte, tipo, sequencial_produto)
);

-- Scales and weighing terminals.
CREATE TABLE norta_pcp.parametro_balanca (
  id_parametro_balanca     bigint PRIMARY KEY,
  codigo_empresa           bigint REFERENCES norta_fis.empresa,
  nome_alias               text NOT NULL,
  utiliza_terminal_desossa smallint NOT NULL DEFAULT 0 CHECK (utiliza_terminal_desossa IN (0, 1))
);

CREATE TABLE norta_pcp.cor (
  id_cor    bigint PRIMARY KEY,
  descricao text NOT NULL
);

-- Technical sheets (bills of materials). tipo 'P' product, 'C' component.
CREATE TABLE norta_pcp.ficha_tecnica (
  id_ficha_tecnica      bigint PRIMARY KEY,
  tipo                  text NOT NULL DEFAULT 'P' CHECK (tipo IN ('P', 'C')),
  descricao             text NOT NULL,
  codigo_unidade_medida text REFERENCES norta_mat.unidade_medida,
  fator                 numeric(15,6) NOT NULL DEFAULT 1,
  id_cor                bigint REFERENCES norta_pcp.cor,
  ativa                 smallint NOT NULL DEFAULT 1 CHECK (ativa IN (0, 1))
);

ALTER TABLE norta_ven.produto
  ADD FOREIGN KEY (id_ficha_tecnica) REFERENCES norta_pcp.ficha_tecnica;
ALTER TABLE norta_ven.ordem_venda_item
  ADD FOREIGN KEY (id_ficha_tecnica) REFERENCES norta_pcp.ficha_tecnica;

-- Sheet lines form a tree (id_ficha_tecnica_item_pai). tipo C component
-- (another sheet, id_ficha_tecnica_componente), M material, G group;
-- especie 'M' raw material, 'I' input; permite_alteracao 0: production may
-- neither discard the material nor change its species.
CREATE TABLE norta_pcp.ficha_tecnica_item (
  id_ficha_tecnica_item       bigint PRIMARY KEY,
  id_ficha_tecnica            bigint NOT NULL REFERENCES norta_pcp.ficha_tecnica ON DELETE CASCADE,
  id_ficha_tecnica_item_pai   bigint REFERENCES norta_pcp.ficha_tecnica_item ON DELETE CASCADE,
  id_ficha_tecnica_componente bigint REFERENCES norta_pcp.ficha_tecnica,
  tipo                        text NOT NULL CHECK (tipo IN ('C', 'M', 'G')),
  especie                     text CHECK (especie IN ('M', 'I')),
  sequencia                   integer NOT NULL DEFAULT 1,
  descricao                   text,
  codigo_material             bigint REFERENCES norta_mat.material,
  quantidade                  numeric(15,6),
  consumo_real                numeric(15,6),
  codigo_unidade_medida       text REFERENCES norta_mat.unidade_medida,
  id_cor                      bigint REFERENCES norta_pcp.cor,
  id_processo                 bigint REFERENCES norta_pcp.processo,
  permite_alteracao           smallint NOT NULL DEFAULT 1 CHECK (permite_alteracao IN (0, 1))
);
CREATE INDEX ficha_tecnica_item_ficha ON norta_pcp.ficha_tecnica_item (id_ficha_tecnica);
CREATE INDEX ficha_tecnica_item_pai ON norta_pcp.ficha_tecnica_item (id_ficha_tecnica_item_pai);

-- Substitute materials of a sheet line.
CREATE TABLE norta_pcp.ficha_tecnica_item_sub (
  id_ficha_tecnica_item bigint NOT NULL REFERENCES norta_pcp.ficha_tecnica_item ON DELETE CASCADE,
  codigo_material       bigint NOT NULL REFERENCES norta_mat.material,
  PRIMARY KEY (id_ficha_tecnica_item, codigo_material)
);

CREATE TABLE norta_pcp.ficha_tecnica_processo (
  id_ficha_tecnica bigint NOT NULL REFERENCES norta_pcp.ficha_tecnica ON DELETE CASCADE,
  id_processo      bigint NOT NULL REFERENCES norta_pcp.processo,
  ordem            integer NOT NULL,
  PRIMARY KEY (id_ficha_tecnica, id_processo)
);

CREATE TABLE norta_pcp.ficha_tecnica_unidade (
  id_ficha_tecnica      bigint NOT NULL REFERENCES norta_pcp.ficha_tecnica ON DELETE CASCADE,
  codigo_unidade_medida text NOT NULL REFERENCES norta_mat.unidade_medida,
  fator                 numeric(15,6) NOT NULL DEFAULT 1,
  PRIMARY KEY (id_ficha_tecnica, codigo_unidade_medida)
);

-- Production line and its settings.
CREATE TABLE norta_pcp.linha_producao (
  id_linha_producao              bigint PRIMARY KEY,
  codigo_empresa                 bigint NOT NULL REFERENCES norta_fis.empresa,
  descricao                      text NOT NULL,
  ativa                          smallint NOT NULL DEFAULT 1 CHECK (ativa IN (0, 1)),
  tipo_processo                  text NOT NULL CHECK (tipo_processo IN ('D', 'M', 'T', 'E', 'I', 'B')),
  operacao_producao              smallint NOT NULL DEFAULT 1 CHECK (operacao_producao IN (0, 1)),
  operacao_reprocesso            smallint NOT NULL DEFAULT 0 CHECK (operacao_reprocesso IN (0, 1)),
  operacao_reclassificacao       smallint NOT NULL DEFAULT 0 CHECK (operacao_reclassificacao IN (0, 1)),
  utiliza_turno_producao         smallint NOT NULL DEFAULT 0 CHECK (utiliza_turno_producao IN (0, 1)),
  possui_etapas_producao         smallint NOT NULL DEFAULT 0 CHECK (possui_etapas_producao IN (0, 1)),
  permite_fechar_op_elaboracao   smallint NOT NULL DEFAULT 0 CHECK (permite_fechar_op_elaboracao IN (0, 1)),
  reabertura_producao            integer,              -- days after closing an order may be reopened
  data_producao_igual_program    smallint NOT NULL DEFAULT 0 CHECK (data_producao_igual_program IN (0, 1)),
  valida_data_encerramento_op    text,                 -- 'M' = the user may change the end date
  dias_limite_data_abate         integer,
  dias_futuro_data_etiqueta      integer,
  pesagem                        smallint NOT NULL DEFAULT 0 CHECK (pesagem IN (0, 1)),
  forma_entrada_padrao           text CHECK (forma_entrada_padrao IN ('A', 'M')),
  gera_requisicao_automatica     smallint NOT NULL DEFAULT 0 CHECK (gera_requisicao_automatica IN (0, 1)),
  codigo_almoxarifado_insumo     bigint REFERENCES norta_mat.almoxarifado,
  codigo_objeto_custo            bigint REFERENCES norta_ger.objeto_custo,
  codigo_conta_contabil_consumo  bigint REFERENCES norta_fis.conta_contabil,
  codigo_almoxarifado_producao   bigint REFERENCES norta_mat.almoxarifado,
  controlar_insumo               smallint NOT NULL DEFAULT 0 CHECK (controlar_insumo IN (0, 1)),
  tipo_movimentacao_requisicao   bigint REFERENCES norta_mat.tipo_movimentacao,
  obriga_ordem_recebimento_op    smallint NOT NULL DEFAULT 0 CHECK (obriga_ordem_recebimento_op IN (0, 1)),
  producao_conjunta              smallint NOT NULL DEFAULT 0 CHECK (producao_conjunta IN (0, 1)),
  lote_abate_etiqueta            smallint NOT NULL DEFAULT 0 CHECK (lote_abate_etiqueta IN (0, 1)),
  lote_abate_etiqueta_op         smallint NOT NULL DEFAULT 0 CHECK (lote_abate_etiqueta_op IN (0, 1)),
  lote_abate_etiqueta_op_default smallint NOT NULL DEFAULT 0 CHECK (lote_abate_etiqueta_op_default IN (0, 1)),
  informar_qtde_pecas            smallint NOT NULL DEFAULT 0 CHECK (informar_qtde_pecas IN (0, 1)),
  permite_informar_dias_validade smallint NOT NULL DEFAULT 0 CHECK (permite_informar_dias_validade IN (0, 1)),
  editar_modificar_tara          smallint NOT NULL DEFAULT 0 CHECK (editar_modificar_tara IN (0, 1)),
  gera_materia_prima_produto     smallint NOT NULL DEFAULT 0 CHECK (gera_materia_prima_produto IN (0, 1)),
  utiliza_un_medida_insumo_cons  smallint NOT NULL DEFAULT 0 CHECK (utiliza_un_medida_insumo_cons IN (0, 1)),
  utiliza_mix_corte              smallint NOT NULL DEFAULT 0 CHECK (utiliza_mix_corte IN (0, 1)),
  ativar_validacao_procedencia   smallint NOT NULL DEFAULT 0 CHECK (ativar_validacao_procedencia IN (0, 1))
);
CREATE INDEX linha_producao_empresa ON norta_pcp.linha_producao (codigo_empresa, ativa);

ALTER TABLE norta_pec.ordem_compra_gado
  ADD FOREIGN KEY (id_linha_producao) REFERENCES norta_pcp.linha_producao;

-- Process steps of a line. pesagem_entrada / pesagem_saida 'A' = weighed
-- automatically; agrupar = group of steps shown together.
CREATE TABLE norta_pcp.linha_producao_processo (
  id_linha_producao bigint NOT NULL REFERENCES norta_pcp.linha_producao ON DELETE CASCADE,
  id_processo       bigint NOT NULL REFERENCES norta_pcp.processo,
  sequencia         integer NOT NULL,
  agrupar           integer,
  pesagem_entrada   text CHECK (pesagem_entrada IN ('A', 'M')),
  pesagem_saida     text CHECK (pesagem_saida IN ('A', 'M')),
  PRIMARY KEY (id_linha_producao, id_processo)
);

-- Planning parameters per company.
CREATE TABLE norta_pcp.parametros (
  codigo_empresa                 bigint PRIMARY KEY REFERENCES norta_fis.empresa,
  finaliza_ordem_automatico      smallint NOT NULL DEFAULT 0 CHECK (finaliza_ordem_automatico IN (0, 1)),
  usa_ordem_producao_generica    smallint NOT NULL DEFAULT 0 CHECK (usa_ordem_producao_generica IN (0, 1)),
  filtrar_ordem_venda_linha      smallint NOT NULL DEFAULT 0 CHECK (filtrar_ordem_venda_linha IN (0, 1)),
  localiza_materia_prima_desossa smallint NOT NULL DEFAULT 0 CHECK (localiza_materia_prima_desossa IN (0, 1)),
  dias_limite_prod_retroativa    integer,
  relaciona_recepcao_com_op      smallint NOT NULL DEFAULT 0 CHECK (relaciona_recepcao_com_op IN (0, 1)),
  certificado_recepcao_etiqueta  smallint NOT NULL DEFAULT 0 CHECK (certificado_recepcao_etiqueta IN (0, 1)),
  exige_produto_materia_prima_op smallint NOT NULL DEFAULT 0 CHECK (exige_produto_materia_prima_op IN (0, 1)),
  imprime_lote_abate_testeira    smallint NOT NULL DEFAULT 0 CHECK (imprime_lote_abate_testeira IN (0, 1)),
  controla_producao_terminal     smallint NOT NULL DEFAULT 0 CHECK (controla_producao_terminal IN (0, 1)),
  lote_producao                  bigint REFERENCES norta_pcp.parametro_lote,   -- default production lot of new items
  percentual_variacao_peso       numeric(9,4),
  informar_layout_reprocesso     smallint NOT NULL DEFAULT 0 CHECK (informar_layout_reprocesso IN (0, 1)),
  exibir_fator_ficha             smallint NOT NULL DEFAULT 0 CHECK (exibir_fator_ficha IN (0, 1)),
  codigo_material                bigint REFERENCES norta_mat.material,        -- deboning raw material
  id_layout_exp                  bigint REFERENCES norta_ven.layout_exp       -- identification-label layout
);

-- Lines a database user may plan.
CREATE TABLE norta_pcp.usuario_linha_producao (
  id_linha_producao bigint NOT NULL REFERENCES norta_pcp.linha_producao ON DELETE CASCADE,
  usuario           text NOT NULL,
  PRIMARY KEY (id_linha_producao, usuario)
);
CREATE INDEX usuario_linha_producao_usuario ON norta_pcp.usuario_linha_producao (usuario);

-- Release permissions: L release, D undo a release, A both.
CREATE TABLE norta_pcp.parametro_usuario_liberacao (
  usuario        text NOT NULL,
  tipo_permissao text NOT NULL CHECK (tipo_permissao IN ('L', 'D', 'A')),
  PRIMARY KEY (usuario, tipo_permissao)
);

-- Production lots a user may use for manual weighings (usuario may hold LIKE patterns).
CREATE TABLE norta_pcp.parametro_lote_usuario (
  id_parametro_lote bigint NOT NULL REFERENCES norta_pcp.parametro_lote ON DELETE CASCADE,
  usuario           text NOT NULL,
  PRIMARY KEY (id_parametro_lote, usuario)
);

-- ---------------------------------------------------------------------------
-- Production orders.

CREATE SEQUENCE norta_pcp.sq_tabela_pcp_mae;
CREATE SEQUENCE norta_pcp.sq_tabela_pcp;
CREATE SEQUENCE norta_pcp.sq_item_tabela_pcp;
CREATE SEQUENCE norta_pcp.sq_ordem_producao;
CREATE SEQUENCE norta_pcp.sq_ordem_producao_lote;
CREATE SEQUENCE norta_pcp.sq_ordem_producao_terminal;
CREATE SEQUENCE norta_pcp.sq_ordem_producao_procedencia;
CREATE SEQUENCE norta_pcp.sq_item_tabela_pcp_insumo;
CREATE SEQUENCE norta_pcp.sq_item_tabela_pcp_mix;
CREATE SEQUENCE norta_pcp.sq_tabela_pcp_encerramento;
CREATE SEQUENCE norta_pcp.sq_tabela_pcp_liberacao;
CREATE SEQUENCE norta_pcp.sq_tabela_pcp_rendimento;
CREATE SEQUENCE norta_pcp.sq_tabela_pcp_rem_benef;
CREATE SEQUENCE norta_pcp.sq_tabela_pcp_ret_benef;

-- Mother order: groups orders of one line, date and family.
CREATE TABLE norta_pcp.tabela_pcp_mae (
  id_tabela_pcp_mae bigint PRIMARY KEY,
  codigo_empresa    bigint NOT NULL REFERENCES norta_fis.empresa,
  descricao         text,
  id_linha_producao bigint NOT NULL REFERENCES norta_pcp.linha_producao,
  data_programacao  timestamp(0),
  id_familia        bigint REFERENCES norta_pcp.familia,
  data_criacao      timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  usuario_criacao   text NOT NULL DEFAULT current_user
);
CREATE INDEX tabela_pcp_mae_linha ON norta_pcp.tabela_pcp_mae (id_linha_producao, data_programacao);

-- The production order (header).
CREATE TABLE norta_pcp.tabela_pcp (
  id_tabela_pcp               bigint PRIMARY KEY,
  codigo_empresa              bigint NOT NULL REFERENCES norta_fis.empresa,
  situacao                    text NOT NULL DEFAULT 'A' CHECK (situacao IN ('A', 'C', 'P', 'W', 'X')),
  operacao                    text NOT NULL DEFAULT 'P' CHECK (operacao IN ('P', 'R', 'C')),
  justificativa_reprocesso    text,
  origem                      text NOT NULL CHECK (origem IN ('P', 'M', 'T', 'E', 'I', 'B')),
  descricao                   text,
  prioridade                  integer,
  data_programacao            timestamp(0),          -- empty = generic order
  data_abertura               timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  id_familia                  bigint REFERENCES norta_pcp.familia,
  quantidade                  numeric(15,4),
  id_linha_producao           bigint NOT NULL REFERENCES norta_pcp.linha_producao,
  finaliza_ordem_automatico   smallint NOT NULL DEFAULT 0 CHECK (finaliza_ordem_automatico IN (0, 1)),
  lote_abate_etiqueta         smallint NOT NULL DEFAULT 0 CHECK (lote_abate_etiqueta IN (0, 1)),
  turno1                      smallint NOT NULL DEFAULT 0 CHECK (turno1 IN (0, 1)),
  turno2                      smallint NOT NULL DEFAULT 0 CHECK (turno2 IN (0, 1)),
  turno3                      smallint NOT NULL DEFAULT 0 CHECK (turno3 IN (0, 1)),
  turno4                      smallint NOT NULL DEFAULT 0 CHECK (turno4 IN (0, 1)),
  ativa_entrada               smallint NOT NULL DEFAULT 0 CHECK (ativa_entrada IN (0, 1)),
  ativa_saida                 smallint NOT NULL DEFAULT 0 CHECK (ativa_saida IN (0, 1)),
  liberado                    smallint NOT NULL DEFAULT 0 CHECK (liberado IN (0, 1)),
  data_liberado               timestamp(0),
  usuario_liberado            text,
  id_entidade_terceira        bigint REFERENCES norta_ven.entidade,
  id_recepcao_produto         bigint REFERENCES norta_ven.recepcao_produto,
  producao_conjunta           smallint NOT NULL DEFAULT 0 CHECK (producao_conjunta IN (0, 1)),
  id_ordem_venda              bigint REFERENCES norta_ven.ordem_venda,
  id_tabela_pcp_mae           bigint REFERENCES norta_pcp.tabela_pcp_mae,
  data_encerramento           timestamp(0),
  data_fechamento             timestamp(0),
  usuario_fechamento          text,
  data_finalizacao_consumo    timestamp(0),
  usuario_finalizacao_consumo text,
  CHECK (data_fechamento IS NULL OR data_encerramento IS NOT NULL),
  -- A closing is its date and its user together.
  CONSTRAINT tabela_pcp_fechamento CHECK ((data_fechamento IS NULL) = (usuario_fechamento IS NULL))
);
CREATE INDEX tabela_pcp_linha_data ON norta_pcp.tabela_pcp (id_linha_producao, data_programacao);
CREATE INDEX tabela_pcp_linha_generica ON norta_pcp.tabela_pcp (id_linha_producao, situacao) WHERE data_programacao IS NULL;
CREATE INDEX tabela_pcp_mae_fk ON norta_pcp.tabela_pcp (id_tabela_pcp_mae);
CREATE INDEX tabela_pcp_ordem_venda ON norta_pcp.tabela_pcp (id_ordem_venda);

-- A product the order is to produce.
CREATE TABLE norta_pcp.item_tabela_pcp (
  id_item_tabela_pcp             bigint PRIMARY KEY,
  id_tabela_pcp                  bigint NOT NULL REFERENCES norta_pcp.tabela_pcp ON DELETE CASCADE,
  codigo_empresa                 bigint NOT NULL REFERENCES norta_fis.empresa,
  sequencial_produto             bigint NOT NULL REFERENCES norta_ven.produto,
  situacao                       text NOT NULL DEFAULT 'A' CHECK (situacao IN ('A', 'C', 'P')),
  prioridade_producao            integer,
  quantidade_produzir            numeric(15,4),        -- 999999999 = unlimited
  tipo_unidade_medida            text NOT NULL DEFAULT 'P' CHECK (tipo_unidade_medida IN ('U', 'P')),
  tolerancia                     numeric(15,4),
  quantidade_produzida           numeric(15,4),
  pecas_produzidas               numeric(15,4),
  id_turno_producao              bigint REFERENCES norta_pcp.turno_producao,
  percentual_desossa             numeric(9,4),
  id_parametro_lote              bigint REFERENCES norta_pcp.parametro_lote,
  id_ordem_venda                 bigint REFERENCES norta_ven.ordem_venda,
  id_ov_contra_marca_item        bigint REFERENCES norta_ven.ordem_venda_contra_marca_item,
  contra_marca                   text,
  data_producao                  timestamp(0),
  data_etiqueta                  timestamp(0),
  formato_data_etiqueta          text NOT NULL DEFAULT 'DD/MM/YYYY'
                                   CHECK (formato_data_etiqueta IN ('DD/MM/YYYY', 'DD/MM/YY', 'MM/DD/YYYY', 'MM/YYYY', 'YYYY/MM', 'YYYY/MM/DD')),
  dias_validade                  integer,
  dias_congelamento              integer,
  imprime_validade               smallint NOT NULL DEFAULT 1 CHECK (imprime_validade IN (0, 1)),
  imprime_data_producao          smallint NOT NULL DEFAULT 1 CHECK (imprime_data_producao IN (0, 1)),
  imprime_rastreabilidade        smallint NOT NULL DEFAULT 0 CHECK (imprime_rastreabilidade IN (0, 1)),
  imprimir_data_abate_reprocesso smallint NOT NULL DEFAULT 0 CHECK (imprimir_data_abate_reprocesso IN (0, 1)),
  data_abate                     timestamp(0),
  sif                            numeric,
  rastreabilidade                text,
  fator_rastreabilidade_desossa  numeric(15,4) DEFAULT 0,
  registro_rotulo                text,
  codigo_logistica               smallint CHECK (codigo_logistica BETWEEN 0 AND 9),
  sexo                           text CHECK (sexo IN ('M', 'F')),
  observacao                     text,
  especificacao_produto          text,
  inicio_producao                timestamp(0),
  valor_unitario_dolar           numeric(15,4),
  quantidade_caixas_pa           numeric(15,4),
  id_idioma                      bigint REFERENCES norta_pcp.idioma,
  id_layout_exp                  bigint REFERENCES norta_ven.layout_exp,
  id_layout_exp_secundario       bigint REFERENCES norta_ven.layout_exp,
  id_layout_exp_reprocesso       bigint REFERENCES norta_ven.layout_exp,
  id_layout_etq_interna          bigint REFERENCES norta_ven.layout_exp,
  id_layout_etq_interna_sec      bigint REFERENCES norta_ven.layout_exp,
  id_layout_etiqueta_pallet      bigint REFERENCES norta_ven.layout_exp,
  limite_minimo_peso             numeric(15,4),
  limite_maximo_peso             numeric(15,4),
  qtd_minima_pecas               numeric(15,4),
  qtd_maxima_pecas               numeric(15,4),
  tara_embalagem                 numeric(15,4),
  tara_ordem_producao            numeric(15,4),
  percentual_variacao_embalagem  numeric(9,4),
  imprime_etiqueta_pallet        smallint NOT NULL DEFAULT 0 CHECK (imprime_etiqueta_pallet IN (0, 1)),
  quantidade_produzida_pallet    numeric(15,4),
  unidade_produzida_pallet       text DEFAULT 'C' CHECK (unidade_produzida_pallet IN ('C', 'K')),
  pallet_distinto                smallint NOT NULL DEFAULT 0 CHECK (pallet_distinto IN (0, 1)),
  enderecar_automaticamente      smallint NOT NULL DEFAULT 0 CHECK (enderecar_automaticamente IN (0, 1)),
  id_endereco_almoxarifado       bigint REFERENCES norta_mat.endereco_almoxarifado,
  id_processo                    bigint REFERENCES norta_pcp.processo,
  gera_consumo_auto_op_destino   smallint NOT NULL DEFAULT 0 CHECK (gera_consumo_auto_op_destino IN (0, 1)),
  id_linha_producao_destino      bigint REFERENCES norta_pcp.linha_producao,
  id_processo_destino            bigint REFERENCES norta_pcp.processo,
  turno1                         smallint NOT NULL DEFAULT 0 CHECK (turno1 IN (0, 1)),
  turno2                         smallint NOT NULL DEFAULT 0 CHECK (turno2 IN (0, 1)),
  turno3                         smallint NOT NULL DEFAULT 0 CHECK (turno3 IN (0, 1)),
  turno4                         smallint NOT NULL DEFAULT 0 CHECK (turno4 IN (0, 1)),
  id_ordem_producao_processo     bigint                -- the order of the line's next process that consumes this output
);
-- The item keys ride in the index: the schedule reads an order's items'
-- gross requirements without visiting the items.
CREATE INDEX item_tabela_pcp_tabela ON norta_pcp.item_tabela_pcp (id_tabela_pcp) INCLUDE (id_item_tabela_pcp);
CREATE INDEX item_tabela_pcp_produto ON norta_pcp.item_tabela_pcp (sequencial_produto);
CREATE INDEX item_tabela_pcp_ordem_venda ON norta_pcp.item_tabela_pcp (id_ordem_venda, sequencial_produto);

-- A raw-material line of an order; sobra = 1 for leftovers reused as raw material.
CREATE TABLE norta_pcp.ordem_producao (
  id_ordem_producao          bigint PRIMARY KEY,
  id_tabela_pcp              bigint NOT NULL REFERENCES norta_pcp.tabela_pcp ON DELETE CASCADE,
  codigo_empresa             bigint NOT NULL REFERENCES norta_fis.empresa,
  id_procedencia             bigint REFERENCES norta_pcp.procedencia,
  quantidade                 numeric(15,4),
  placa                      text,
  data                       timestamp(0) DEFAULT localtimestamp(0),
  situacao                   text NOT NULL DEFAULT 'P',
  usuario                    text DEFAULT current_user,
  observacao                 text,
  numero_certificado         text,
  data_abate                 timestamp(0),
  sif                        numeric,
  id_recepcao_produto        bigint REFERENCES norta_ven.recepcao_produto,
  id_recepcao_item_rastreado bigint,
  id_lote_abate              bigint REFERENCES norta_pec.lote_abate,
  id_linha_producao_abate    bigint REFERENCES norta_pcp.linha_producao,
  sequencial_produto         bigint REFERENCES norta_ven.produto,
  sobra                      smallint NOT NULL DEFAULT 0 CHECK (sobra IN (0, 1)),
  ignora_pesagem_conferencia smallint NOT NULL DEFAULT 0 CHECK (ignora_pesagem_conferencia IN (0, 1)),
  ignora_leitura_etiqueta    smallint NOT NULL DEFAULT 0 CHECK (ignora_leitura_etiqueta IN (0, 1)),
  id_parametro_lote          bigint REFERENCES norta_pcp.parametro_lote,
  id_processo                bigint REFERENCES norta_pcp.processo,
  codigo_unidade_medida      text REFERENCES norta_mat.unidade_medida,
  turno1                     smallint NOT NULL DEFAULT 0 CHECK (turno1 IN (0, 1)),
  turno2                     smallint NOT NULL DEFAULT 0 CHECK (turno2 IN (0, 1)),
  turno3                     smallint NOT NULL DEFAULT 0 CHECK (turno3 IN (0, 1)),
  turno4                     smallint NOT NULL DEFAULT 0 CHECK (turno4 IN (0, 1)),
  CONSTRAINT ordem_producao_ignora_um_so
    CHECK (NOT (ignora_pesagem_conferencia = 1 AND ignora_leitura_etiqueta = 1))
);
CREATE INDEX ordem_producao_tabela ON norta_pcp.ordem_producao (id_tabela_pcp);
CREATE INDEX ordem_producao_lote_abate ON norta_pcp.ordem_producao (id_lote_abate);

ALTER TABLE norta_pcp.item_tabela_pcp
  ADD FOREIGN KEY (id_ordem_producao_processo) REFERENCES norta_pcp.tabela_pcp ON DELETE SET NULL;
CREATE INDEX item_tabela_pcp_ordem_processo ON norta_pcp.item_tabela_pcp (id_ordem_producao_processo);

ALTER TABLE norta_pec.pesagem_desossa
  ADD FOREIGN KEY (id_ordem_producao) REFERENCES norta_pcp.ordem_producao ON DELETE CASCADE,
  ADD FOREIGN KEY (id_parametro_lote) REFERENCES norta_pcp.parametro_lote;

CREATE TABLE norta_pcp.ordem_producao_lote (
  id_ordem_producao_lote  bigint PRIMARY KEY,
  id_ordem_producao       bigint NOT NULL REFERENCES norta_pcp.ordem_producao ON DELETE CASCADE,
  id_linha_producao_abate bigint REFERENCES norta_pcp.linha_producao,
  id_lote_abate           bigint NOT NULL REFERENCES norta_pec.lote_abate,
  UNIQUE (id_ordem_producao, id_lote_abate)
);

CREATE TABLE norta_pcp.ordem_producao_terminal (
  id_ordem_producao_terminal bigint PRIMARY KEY,
  id_ordem_producao          bigint NOT NULL REFERENCES norta_pcp.ordem_producao ON DELETE CASCADE,
  id_parametro_balanca       bigint NOT NULL REFERENCES norta_pcp.parametro_balanca,
  UNIQUE (id_ordem_producao, id_parametro_balanca)
);

CREATE TABLE norta_pcp.ordem_producao_procedencia (
  id_ordem_producao_procedencia bigint PRIMARY KEY,
  id_ordem_producao             bigint NOT NULL REFERENCES norta_pcp.ordem_producao ON DELETE CASCADE,
  id_destino_abate              bigint NOT NULL REFERENCES norta_pec.destino_abate,
  UNIQUE (id_ordem_producao, id_destino_abate)
);

-- One closing of an order: E in elaboration (partial), F finalised.
CREATE TABLE norta_pcp.tabela_pcp_encerramento (
  id_tabela_pcp_encerramento  bigint PRIMARY KEY,
  id_tabela_pcp               bigint NOT NULL REFERENCES norta_pcp.tabela_pcp ON DELETE CASCADE,
  data_encerramento           timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  usuario_encerramento        text NOT NULL DEFAULT current_user,
  data_fechamento             timestamp(0),
  usuario_fechamento          text,
  data_finalizacao_consumo    timestamp(0),
  usuario_finalizacao_consumo text,
  tipo_encerramento           text NOT NULL DEFAULT 'E' CHECK (tipo_encerramento IN ('E', 'F')),
  CONSTRAINT tabela_pcp_encerramento_fechamento CHECK ((data_fechamento IS NULL) = (usuario_fechamento IS NULL))
);
CREATE INDEX tabela_pcp_encerramento_tabela ON norta_pcp.tabela_pcp_encerramento (id_tabela_pcp);

ALTER TABLE norta_pec.pesagem_desossa
  ADD FOREIGN KEY (id_tabela_pcp_encerramento) REFERENCES norta_pcp.tabela_pcp_encerramento ON DELETE SET NULL;

-- Other inputs an order consumes. origem 'M' entered by hand, 'A' from the technical sheets.
CREATE TABLE norta_pcp.item_tabela_pcp_insumo (
  id_item_tabela_pcp_insumo    bigint PRIMARY KEY,
  id_tabela_pcp                bigint NOT NULL REFERENCES norta_pcp.tabela_pcp ON DELETE CASCADE,
  sequencial_produto           bigint REFERENCES norta_ven.produto,    -- empty in joint production
  codigo_material              bigint NOT NULL REFERENCES norta_mat.material,
  codigo_unidade_medida        text REFERENCES norta_mat.unidade_medida,
  consumo_previsto             numeric(15,5),
  consumo_teorico              numeric(15,5),
  consumo_real                 numeric(15,5),
  descartar                    smallint NOT NULL DEFAULT 0 CHECK (descartar IN (0, 1)),
  requisicao                   smallint NOT NULL DEFAULT 1 CHECK (requisicao IN (0, 1)),
  codigo_almoxarifado          bigint REFERENCES norta_mat.almoxarifado,
  codigo_conta_contabil        bigint REFERENCES norta_fis.conta_contabil,
  codigo_objeto_custo          bigint REFERENCES norta_ger.objeto_custo,
  codigo_almoxarifado_anterior bigint,
  codigo_objeto_custo_anterior bigint,
  origem                       text NOT NULL DEFAULT 'M' CHECK (origem IN ('M', 'A')),
  especie                      text NOT NULL DEFAULT 'I' CHECK (especie IN ('E', 'I')),
  permite_alteracao            smallint NOT NULL DEFAULT 1 CHECK (permite_alteracao IN (0, 1)),
  insumo_rastreado             smallint NOT NULL DEFAULT 0 CHECK (insumo_rastreado IN (0, 1)),
  usuario                      text DEFAULT current_user,
  data_criacao                 timestamp(0) DEFAULT localtimestamp(0),
  id_tabela_pcp_encerramento   bigint REFERENCES norta_pcp.tabela_pcp_encerramento ON DELETE SET NULL
);
CREATE INDEX item_tabela_pcp_insumo_tabela ON norta_pcp.item_tabela_pcp_insumo (id_tabela_pcp);
CREATE INDEX item_tabela_pcp_insumo_encerramento ON norta_pcp.item_tabela_pcp_insumo (id_tabela_pcp_encerramento);

-- Consumption read from traced input labels.
CREATE TABLE norta_pcp.entrada_insumos_rastreados (
  id_entrada_insumos_rastreados bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
  id_item_tabela_pcp_insumos    bigint NOT NULL REFERENCES norta_pcp.item_tabela_pcp_insumo ON DELETE CASCADE,
  quantidade                    numeric(15,5) NOT NULL,
  etiqueta                      text,
  data                          timestamp(0) NOT NULL DEFAULT localtimestamp(0)
);
CREATE INDEX entrada_insumos_rastreados_insumo ON norta_pcp.entrada_insumos_rastreados (id_item_tabela_pcp_insumos);

-- Cut-mix line; at most one per order and mix.
CREATE TABLE norta_pcp.item_tabela_pcp_mix (
  id_item_tabela_pcp_mix bigint PRIMARY KEY,
  id_tabela_pcp          bigint NOT NULL REFERENCES norta_pcp.tabela_pcp ON DELETE CASCADE,
  id_mix_corte           bigint NOT NULL REFERENCES norta_pcp.mix_corte,
  id_procedencia         bigint REFERENCES norta_pcp.procedencia,
  id_parametro_lote      bigint REFERENCES norta_pcp.parametro_lote,
  data_abate             timestamp(0),
  quantidade_programada  numeric(15,4),
  CONSTRAINT item_tabela_pcp_mix_um_por_ordem UNIQUE (id_tabela_pcp, id_mix_corte)
);

CREATE TABLE norta_pcp.tabela_pcp_liberacao (
  id_tabela_pcp_liberacao bigint PRIMARY KEY,
  id_tabela_pcp           bigint NOT NULL REFERENCES norta_pcp.tabela_pcp ON DELETE CASCADE,
  data                    timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  usuario                 text NOT NULL DEFAULT current_user,
  estacao_trabalho        text,
  liberado                smallint NOT NULL CHECK (liberado IN (0, 1))
);
CREATE INDEX tabela_pcp_liberacao_tabela ON norta_pcp.tabela_pcp_liberacao (id_tabela_pcp);

-- Yield snapshot of an order, rewritten when production ends.
CREATE TABLE norta_pcp.tabela_pcp_rendimento (
  id_tabela_pcp_rendimento bigint PRIMARY KEY,
  id_tabela_pcp            bigint NOT NULL REFERENCES norta_pcp.tabela_pcp ON DELETE CASCADE,
  sequencial_produto       bigint NOT NULL REFERENCES norta_ven.produto,
  quantidade               numeric(15,4),       -- pieces
  peso                     numeric(15,4)
);
CREATE INDEX tabela_pcp_rendimento_tabela ON norta_pcp.tabela_pcp_rendimento (id_tabela_pcp);

-- External processing: invoices sent to and returned from the third party.
CREATE TABLE norta_pcp.tabela_pcp_rem_beneficiamento (
  id_tabela_pcp_rem_benefi bigint PRIMARY KEY,
  id_tabela_pcp            bigint NOT NULL REFERENCES norta_pcp.tabela_pcp ON DELETE CASCADE,
  sequencial_nota_saida    bigint REFERENCES norta_mat.nota_saida,
  usuario                  text DEFAULT current_user,
  data_criacao             timestamp(0) DEFAULT localtimestamp(0)
);
CREATE INDEX tabela_pcp_rem_beneficiamento_tabela ON norta_pcp.tabela_pcp_rem_beneficiamento (id_tabela_pcp);

-- tipo_retorno: A applied, I not applied.
CREATE TABLE norta_pcp.tabela_pcp_ret_beneficiamento (
  id_tabela_pcp_ret_benefi bigint PRIMARY KEY,
  id_tabela_pcp            bigint NOT NULL REFERENCES norta_pcp.tabela_pcp ON DELETE CASCADE,
  sequencial_nota_entrada  bigint REFERENCES norta_mat.nota_entrada,
  tipo_retorno             text CHECK (tipo_retorno IN ('A', 'I')),
  usuario                  text DEFAULT current_user,
  data_criacao             timestamp(0) DEFAULT localtimestamp(0)
);
CREATE INDEX tabela_pcp_ret_beneficiamento_tabela ON norta_pcp.tabela_pcp_ret_beneficiamento (id_tabela_pcp);

-- Working intervals of an order on the floor: A active, E entry only,
-- S exit only, P stopped. Written by the routines of the order hours.
CREATE TABLE norta_pcp.historico_horas_tabela_pcp (
  id_historico_horas_tabela_pcp bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
  id_tabela_pcp                 bigint NOT NULL REFERENCES norta_pcp.tabela_pcp ON DELETE CASCADE,
  situacao                      text NOT NULL CHECK (situacao IN ('A', 'E', 'S', 'P')),
  data_inicio                   timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  usuario_inicio                text DEFAULT current_user,
  data_fim                      timestamp(0),
  usuario_fim                   text,
  motivo_parada                 text
);
CREATE INDEX historico_horas_tabela_pcp_tabela ON norta_pcp.historico_horas_tabela_pcp (id_tabela_pcp, data_inicio);
-- An order's latest interval (open ones first, then the latest start) is the
-- first entry of this index read backwards, without a sort.
CREATE INDEX historico_horas_tabela_pcp_ultimo ON norta_pcp.historico_horas_tabela_pcp
  (id_tabela_pcp, (data_fim IS NULL), data_inicio, id_historico_horas_tabela_pcp) INCLUDE (situacao, data_fim);

-- Production entries (boxes, labels) recorded by the floor terminals.
CREATE TABLE norta_pcp.lote_entrada (
  id_lote_entrada           bigint PRIMARY KEY,
  id_tabela_pcp             bigint REFERENCES norta_pcp.tabela_pcp,
  id_item_tabela_pcp        bigint REFERENCES norta_pcp.item_tabela_pcp,
  sequencial_produto        bigint REFERENCES norta_ven.produto,
  id_parametro_lote         bigint REFERENCES norta_pcp.parametro_lote,
  codigo_almoxarifado       bigint REFERENCES norta_mat.almoxarifado,
  producao                  smallint NOT NULL DEFAULT 1 CHECK (producao IN (0, 1)),
  peso                      numeric(15,4),
  quantidade                numeric(15,4),
  cancelado                 smallint NOT NULL DEFAULT 0 CHECK (cancelado IN (0, 1)),
  especie_movimento         text,                  -- 'PRD' = production
  data_producao             timestamp(0),
  id_item_recepcao_produto  bigint,
  id_item_lote_devolucao    bigint,
  id_rastreio_origem        bigint
);
CREATE INDEX lote_entrada_tabela ON norta_pcp.lote_entrada (id_tabela_pcp);
CREATE INDEX lote_entrada_item ON norta_pcp.lote_entrada (id_item_tabela_pcp);

ALTER TABLE norta_pec.pesagem_desossa
  ADD FOREIGN KEY (id_lote_entrada) REFERENCES norta_pcp.lote_entrada;
CREATE INDEX pesagem_desossa_lote_entrada ON norta_pec.pesagem_desossa (id_lote_entrada);

-- Shipping lists of sales orders and the boxes (stock entries) they shipped;
-- a box may ship as another product than the one it entered the stock as.
CREATE TABLE norta_ven.romaneio (
  sequencial_romaneio bigint PRIMARY KEY,
  codigo_empresa      bigint NOT NULL REFERENCES norta_fis.empresa,
  id_ordem_venda      bigint REFERENCES norta_ven.ordem_venda,
  data_romaneio       timestamp(0) NOT NULL DEFAULT localtimestamp(0)
);
CREATE TABLE norta_ven.item_romaneio (
  id_item_romaneio    bigint PRIMARY KEY,
  sequencial_romaneio bigint NOT NULL REFERENCES norta_ven.romaneio ON DELETE CASCADE,
  sequencial_produto  bigint NOT NULL REFERENCES norta_ven.produto,
  id_lote_entrada     bigint REFERENCES norta_pcp.lote_entrada,
  codigo_almoxarifado bigint REFERENCES norta_mat.almoxarifado,
  peso                numeric(15,4)
);
CREATE INDEX item_romaneio_romaneio ON norta_ven.item_romaneio (sequencial_romaneio);
CREATE INDEX item_romaneio_lote_entrada ON norta_ven.item_romaneio (id_lote_entrada);

ALTER TABLE norta_pec.pesagem_carcaca
  ADD FOREIGN KEY (id_tabela_pcp) REFERENCES norta_pcp.tabela_pcp,
  ADD FOREIGN KEY (id_lote_entrada) REFERENCES norta_pcp.lote_entrada;
ALTER TABLE norta_mat.requisicao_material
  ADD FOREIGN KEY (id_tabela_pcp) REFERENCES norta_pcp.tabela_pcp;
ALTER TABLE norta_mat.movimento_estoque
  ADD FOREIGN KEY (id_tabela_pcp) REFERENCES norta_pcp.tabela_pcp,
  ADD FOREIGN KEY (id_tabela_pcp_encerramento) REFERENCES norta_pcp.tabela_pcp_encerramento,
  ADD FOREIGN KEY (id_item_tabela_pcp_insumo) REFERENCES norta_pcp.item_tabela_pcp_insumo ON DELETE SET NULL;
-- Closing and reopening look movements up by input and by partial closing.
CREATE INDEX movimento_estoque_insumo ON norta_mat.movimento_estoque (id_item_tabela_pcp_insumo);
CREATE INDEX movimento_estoque_encerramento ON norta_mat.movimento_estoque (id_tabela_pcp_encerramento);

-- Product stock movements; especie 'R' reclassification, operacao 'E'/'S'.
CREATE TABLE norta_pcp.movimento_estoque_produto (
  id_movimento_estoque_produto bigint PRIMARY KEY,
  codigo_empresa               bigint NOT NULL REFERENCES norta_fis.empresa,
  id_tabela_pcp                bigint REFERENCES norta_pcp.tabela_pcp,
  id_lote_entrada              bigint REFERENCES norta_pcp.lote_entrada,
  sequencial_produto           bigint NOT NULL REFERENCES norta_ven.produto,
  codigo_almoxarifado          bigint REFERENCES norta_mat.almoxarifado,
  especie                      text NOT NULL,
  operacao                     text NOT NULL CHECK (operacao IN ('E', 'S')),
  quantidade                   numeric(15,4) NOT NULL,
  peso                         numeric(15,4),
  data                         timestamp(0) NOT NULL DEFAULT localtimestamp(0)
);
CREATE INDEX movimento_estoque_produto_tabela ON norta_pcp.movimento_estoque_produto (id_tabela_pcp);
CREATE INDEX movimento_estoque_produto_lote_entrada ON norta_pcp.movimento_estoque_produto (id_lote_entrada);

CREATE TABLE norta_pcp.lote_entrada_lote_abate (
  id_lote_entrada bigint NOT NULL REFERENCES norta_pcp.lote_entrada ON DELETE CASCADE,
  id_lote_abate   bigint NOT NULL REFERENCES norta_pec.lote_abate,
  PRIMARY KEY (id_lote_entrada, id_lote_abate)
);

-- Gross requirements computed from the orders' items; processado > 0 once used by purchasing.
CREATE TABLE norta_pcp.necessidade_bruta (
  id_necessidade_bruta bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
  id_tabela_pcp        bigint REFERENCES norta_pcp.tabela_pcp ON DELETE CASCADE,
  id_item_tabela_pcp   bigint REFERENCES norta_pcp.item_tabela_pcp ON DELETE CASCADE,
  codigo_material      bigint REFERENCES norta_mat.material,
  quantidade           numeric(15,5),
  processado           smallint NOT NULL DEFAULT 0
);
CREATE INDEX necessidade_bruta_item ON norta_pcp.necessidade_bruta (id_item_tabela_pcp) INCLUDE (processado);
CREATE INDEX necessidade_bruta_tabela ON norta_pcp.necessidade_bruta (id_tabela_pcp);

CREATE TABLE norta_pcp.impressao_etiqueta_interna (
  id_impressao_etiqueta_interna bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
  id_item_tabela_pcp            bigint NOT NULL REFERENCES norta_pcp.item_tabela_pcp,
  data                          timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  quantidade                    integer NOT NULL DEFAULT 1
);
CREATE INDEX impressao_etiqueta_interna_item ON norta_pcp.impressao_etiqueta_interna (id_item_tabela_pcp);

-- Separation lot of pre-labelled boxes: I samples pending, F finished, A open.
CREATE TABLE norta_pcp.lote_separacao (
  id_lote_separacao bigint PRIMARY KEY,
  situacao          text NOT NULL DEFAULT 'A' CHECK (situacao IN ('I', 'F', 'A')),
  peso_limite_lote  numeric(15,4),
  data_criacao      timestamp(0) NOT NULL DEFAULT localtimestamp(0)
);

CREATE TABLE norta_pcp.pre_etiqueta (
  id_pre_etiqueta         bigint PRIMARY KEY,
  id_lote_separacao       bigint REFERENCES norta_pcp.lote_separacao,
  id_item_tabela_pcp      bigint REFERENCES norta_pcp.item_tabela_pcp,
  sequencia_etiqueta      bigint NOT NULL,
  peso_liquido            numeric(15,4),
  amostra                 text CHECK (amostra IN ('S', 'N')),
  amostra_automatica      smallint NOT NULL DEFAULT 0 CHECK (amostra_automatica IN (0, 1)),
  data_separacao_amostra  timestamp(0),
  user_separacao_amostra  text,
  amostra_setada_enc_op   smallint NOT NULL DEFAULT 0 CHECK (amostra_setada_enc_op IN (0, 1)),
  ultima_etiqueta_lote    bigint,
  data_coleta_amostra     timestamp(0)
);
CREATE INDEX pre_etiqueta_item ON norta_pcp.pre_etiqueta (id_item_tabela_pcp);
CREATE INDEX pre_etiqueta_lote ON norta_pcp.pre_etiqueta (id_lote_separacao, sequencia_etiqueta);

-- Traced items of a goods receipt (documents of the origin).
CREATE TABLE norta_pcp.recepcao_item_rastreado (
  id_recepcao_item_rastreado bigint PRIMARY KEY,
  id_recepcao_produto        bigint NOT NULL REFERENCES norta_ven.recepcao_produto ON DELETE CASCADE,
  sequencial_produto         bigint REFERENCES norta_ven.produto,
  sif                        numeric,
  tipo                       text,
  documento                  text,
  data_producao              timestamp(0),
  data_validade              timestamp(0),
  lote                       text,
  quantidade                 numeric(15,4),
  ignorar_recepcao           smallint NOT NULL DEFAULT 0 CHECK (ignorar_recepcao IN (0, 1))
);
CREATE INDEX recepcao_item_rastreado_recepcao ON norta_pcp.recepcao_item_rastreado (id_recepcao_produto);

ALTER TABLE norta_pcp.ordem_producao
  ADD FOREIGN KEY (id_recepcao_item_rastreado) REFERENCES norta_pcp.recepcao_item_rastreado;

-- Inputs without enough stock, filled by the order closing inside its own
-- transaction and read before that transaction is rolled back.
CREATE TABLE norta_pcp.temp_item_consumo_sem_estoque (
  id_tabela_pcp         bigint,
  codigo_material       bigint,
  descricao             text,
  qtde                  numeric(15,5),
  qtde_estoque          numeric(15,5),
  codigo_almoxarifado   bigint,
  codigo_unidade_medida text
);
CREATE INDEX temp_item_consumo_sem_estoque_tabela ON norta_pcp.temp_item_consumo_sem_estoque (id_tabela_pcp);
