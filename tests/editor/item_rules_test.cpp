// The checks run before every item post, the allocation, the defaults of a
// new item and multi-row deletion, on the demo plant without a window.
// Each test runs inside a transaction of the module's session that is
// rolled back at the end.

#include "rules_fixture.h"

#include "editor/item_rules.h"
#include "editor/item_sql.h"
#include "session/norta_services.h"

#include <QDate>

using namespace pcp;
using namespace pcp::editor;
using pcp::test::RulesTest;

namespace {

// Fixture for the item checks. `item` holds the one item dataset a test works on. abreItem opens
// it, and contexto and valida read it. valida dereferences `item`, so abreItem must run before
// valida.
class ItemRulesTest : public RulesTest {
protected:
    void SetUp() override
    {
        // The base fixture runs first because `upd` is its member. preencheUpdItemTabelaPcp fills
        // it before any test body runs.
        RulesTest::SetUp();
        preencheUpdItemTabelaPcp(upd);
    }
    void TearDown() override
    {
        // The dataset is destroyed before the base teardown runs, so no item query is still open
        // when the base fixture finishes with the session.
        item.reset();
        RulesTest::TearDown();
    }

    // The order's items, positioned on `idItem` in edit mode.
    db::Query& abreItem(qint64 ordem, qint64 idItem)
    {
        // Assigning the unique_ptr destroys any dataset an earlier call opened. A test that calls
        // abreItem twice therefore works on the second order only.
        item = datasetEmCache(itemTabelaPcpSql());
        // Parameters must be set before open(). The order id goes in as a double, with order type
        // "C" and company 0 as given here.
        item->setParam("id_tabela_pcp", double(ordem));
        item->setParam("tipo_ordem", "C");
        item->setParam("codigo_empresa", 0);
        item->open();
        // EXPECT rather than ASSERT: a missing item fails the test with its id printed. The helper
        // still puts the dataset in edit and returns it.
        EXPECT_TRUE(item->locate({"ID_ITEM_TABELA_PCP"}, {double(idItem)})) << idItem;
        // Edit mode lets the cases' setValue calls change the row that the checks then read.
        item->edit();
        return *item;
    }

    // What the order editor gives the checks for the order.
    ContextoItem contexto(qint64 ordem)
    {
        // Reads the order and its production line in one row. Every r.value(0, …) below takes that
        // first row by column position, so the SELECT's column order and these indexes must change
        // together.
        const db::Result r = session::Database1().exec(
            QStringLiteral("SELECT t.id_tabela_pcp, t.id_linha_producao, t.id_ordem_venda, t.operacao,"
                           "       t.data_programacao, l.lote_abate_etiqueta, l.possui_etapas_producao,"
                           "       l.codigo_empresa, l.dias_futuro_data_etiqueta"
                           "  FROM norta_pcp.tabela_pcp t JOIN norta_pcp.linha_producao l USING (id_linha_producao)"
                           " WHERE t.id_tabela_pcp = :id"),
            {{"id", double(ordem)}});
        ContextoItem c;
        c.idTabelaPcp = r.value(0, 0);
        c.idLinhaProducao = r.value(0, 1);
        c.idOrdemVendaCabecalho = r.value(0, 2);
        c.operacao = r.value(0, 3).toString();
        c.dataProgramacao = r.value(0, 4).toDateTime();
        // The line flags come back as numbers. Only exactly 1 counts as true; a null converts to 0
        // and so to false.
        c.linhaLoteAbateEtiqueta = r.value(0, 5).toDouble() == 1;
        c.possuiEtapasProducao = r.value(0, 6).toDouble() == 1;
        // Both company fields take column 7, the line's codigo_empresa, so in these tests the
        // lot's company is the line's.
        c.codigoEmpresaLinha = r.value(0, 7);
        c.codigoEmpresaLote = r.value(0, 7);
        c.diasFuturoDataEtiqueta = r.value(0, 8);
        // Read from the open item at the moment of the call. TEST_P builds the context before
        // applying the case's fields, so this is the stored quantity. A test that changes fields
        // first passes the changed value. Without an open item this is 0 and the lot is null.
        c.quantidadeAnterior = item ? item->asFloat("QUANTIDADE_PRODUZIR") : 0;
        c.numeroLote = item ? item->value("NUMERO_LOTE") : QVariant();
        return c;
    }

    QString valida(const ContextoItem& c)
    {
        // A refusal comes back with its message in `texto`. No refusal becomes an empty string,
        // which is what an empty `esperado` means in the cases.
        const auto recusa = validaItem(session::Database1(), *item, c);
        return recusa ? recusa->texto : QString();
    }

    std::unique_ptr<db::Query> item;
};

// Taken once when the test binary loads. The cases build their dates from it, so they stay
// relative to the day the suite runs.
const QDate hoje = QDate::currentDate();

// One case: an item of a demo order, what is changed before the post, and
// the message of the first check that refuses it (empty: accepted).
struct Caso {
    // Also the suffix of the generated test name, so each must be unique and valid as a gtest
    // name.
    const char* nome;
    qint64 ordem, idItem;
    QString preparo;                 // SQL run first
    // Applied in list order with setValue, after the context has been built.
    QList<QPair<QString, QVariant>> campos;
    // Runs last and touches only the context. It is empty for cases that need no change.
    std::function<void(ContextoItem&)> ajuste;
    QString esperado;
};

class ValidacaoItemTest : public ItemRulesTest, public ::testing::WithParamInterface<Caso> {};

TEST_P(ValidacaoItemTest, FirstFailingCheckWins)
{
    const Caso& caso = GetParam();
    // The SQL runs before the dataset is opened, so the opened rows already reflect it.
    if (!caso.preparo.isEmpty())
        sql(caso.preparo);
    db::Query& q = abreItem(caso.ordem, caso.idItem);
    // Built before the fields change, so quantidadeAnterior and numeroLote hold the item's stored
    // values.
    ContextoItem c = contexto(caso.ordem);
    for (const auto& [campo, valor] : caso.campos)
        q.setValue(campo, valor);
    if (caso.ajuste)
        caso.ajuste(c);
    EXPECT_EQ(valida(c), caso.esperado);
}

// Marks the context as coming from the item editor. The priority cases show the effect: a zero
// priority is refused with this flag set and accepted from the grid.
const auto editorAberto = [](ContextoItem& c) { c.editorVisivel = true; };
// Order 1002 serves sales order 1 on its header; these cases give its items their own.
const QString kSemOvCabecalho = QStringLiteral("UPDATE norta_pcp.tabela_pcp SET id_ordem_venda = NULL WHERE id_tabela_pcp = 1002");

INSTANTIATE_TEST_SUITE_P(
    Cases, ValidacaoItemTest,
    ::testing::Values(
        Caso{"sausage_item_accepted", 1014, 17, {}, {}, {}, {}},
        Caso{"hamburger_box_item_accepted", 1016, 19, {}, {}, {}, {}},
        Caso{"priority_zero_from_the_grid_accepted", 1014, 17, {}, {{"PRIORIDADE_PRODUCAO", 0}}, {}, {}},
        Caso{"priority_zero_in_the_editor", 1014, 17, {}, {{"PRIORIDADE_PRODUCAO", 0}}, editorAberto,
             "ATENÇÃO!  É necessário informar a prioridade de produção. Por favor verifique."},
        Caso{"priority_taken_by_the_same_product", 1002, 4,
             "UPDATE norta_pcp.item_tabela_pcp SET sequencial_produto = 13, prioridade_producao = 7 WHERE id_item_tabela_pcp = 5",
             {{"PRIORIDADE_PRODUCAO", 7}}, {},
             "ATENÇÃO! Já existe um produto \"2003\" com a prioridade \"7\" cadastrado para está ordem de produção. "
             "Por favor verifique."},
        Caso{"no_minimum_pieces", 1014, 17, {}, {{"QTD_MINIMA_PECAS", 0}}, {},
             "Atenção! Quantidade mínima peças não informada na Aba Parâmetros Adicionais"},
        Caso{"priority_checked_before_pieces", 1014, 17, {}, {{"QTD_MINIMA_PECAS", 0}, {"PRIORIDADE_PRODUCAO", 0}},
             editorAberto, "ATENÇÃO!  É necessário informar a prioridade de produção. Por favor verifique."},
        Caso{"no_maximum_weight", 1014, 17, {}, {{"LIMITE_MAXIMO_PESO", QVariant()}}, {},
             "Atenção! Limite Peso Máximo não informado na Aba Parâmetros Adicionais."},
        Caso{"label_date_before_slaughter", 1014, 17, {},
             {{"DATA_ABATE", QDateTime(hoje.addDays(1), {})}, {"DATA_ETIQUETA", QDateTime(hoje, {})}}, {},
             "Atenção! Data Etiqueta inválida! A Data deve ser igual ou maior que a Data de Abate."},
        Caso{"label_date_at_the_horizon_accepted", 1014, 17, {},
             {{"DATA_PRODUCAO", QDateTime(hoje, {})}, {"DATA_ETIQUETA", QDateTime(hoje.addDays(5), {})}}, {}, {}},
        Caso{"label_date_past_the_horizon", 1014, 17, {},
             {{"DATA_PRODUCAO", QDateTime(hoje, {})}, {"DATA_ETIQUETA", QDateTime(hoje.addDays(6), {})}}, {},
             "Data Etiqueta não pode ser maior que ( 5) dias da Data Produção, conforme parametrizado na Linha de "
             "Produção. Verifique! "},
        Caso{"pallet_label_without_quantity", 1014, 17, {}, {{"IMPRIME_ETIQUETA_PALLET", 1}}, {},
             "Atenção! Foi marcado para gerar Etiqueta Pallet porém não foi informado a quantidade de produção!"},
        Caso{"automatic_storage_without_address", 1014, 17, {}, {{"ENDERECAR_AUTOMATICAMENTE", 1}}, {},
             "Atenção! Foi marcado para Endereçar Automaticamente porém não foi informado o Endereço!"},
        Caso{"no_language", 1014, 17, {}, {{"ID_IDIOMA", QVariant()}}, {},
             "Atenção! Informe o Idioma na aba \"Layout Etiquetas\""},
        Caso{"language_not_registered_for_the_product", 1014, 17, {}, {{"ID_IDIOMA", 4}}, {},
             " Operação não permitida!\rÉ necessário cadastrar o idioma CHINÊS no cadastro de produtos."},
        Caso{"no_distribution_for_the_product", 1014, 17, {}, {{"ID_ORDEM_VENDA", 6}}, {},
             "Não existe Distribuição de Produção cadastrada para a empresa (1)\rAcesse os cadastros de \"Ordem de "
             "Venda\" e \"Distribuição de Produção de Venda\" para poder continuar."},
        Caso{"more_than_distributed", 1002, 5, kSemOvCabecalho, {{"ID_ORDEM_VENDA", 7}, {"QUANTIDADE_PRODUZIR", 1500}}, {},
             "A quantidade distribuida na Ordem de Venda (1000) é menor do que a quantidade a produzir informada(1500)"},
        Caso{"within_distribution_accepted", 1002, 5, kSemOvCabecalho, {{"ID_ORDEM_VENDA", 7}, {"QUANTIDADE_PRODUZIR", 800}}, {}, {}},
        Caso{"planned_past_the_distribution", 1002, 5,
             kSemOvCabecalho + ";UPDATE norta_pcp.item_tabela_pcp SET sequencial_produto = 14, id_ordem_venda = 7, quantidade_produzir = 500"
             " WHERE id_item_tabela_pcp = 8",
             {{"ID_ORDEM_VENDA", 7}, {"QUANTIDADE_PRODUZIR", 800}}, {},
             "A quantidade a produzir ultrapassou a quantidade programada para esta Ordem de Venda!\rProgramado: 1300 "
             "A Programar: 500"},
        Caso{"negative_balance_allowed_without_distribution", 1002, 5,
             kSemOvCabecalho + ";UPDATE norta_ven.parametro_exportacao SET distribui_producao_encomendada = 0 WHERE codigo_empresa = 1;"
             "UPDATE norta_pcp.item_tabela_pcp SET sequencial_produto = 14, id_ordem_venda = 7, quantidade_produzir = 500"
             " WHERE id_item_tabela_pcp = 8",
             {{"ID_ORDEM_VENDA", 7}, {"QUANTIDADE_PRODUZIR", 800}}, {}, {}},
        Caso{"counter_mark_required_by_the_destination", 1002, 5,
             kSemOvCabecalho + ";UPDATE norta_ven.ordem_venda SET id_destino_abate = 2 WHERE id_ordem_venda = 7",
             {{"ID_ORDEM_VENDA", 7}, {"QUANTIDADE_PRODUZIR", 800}}, {},
             "ATENÇÃO!  É necessário informar a Contra Marca. Por favor verifique."},
        Caso{"counter_mark_exceeded", 1011, 13, {}, {{"QUANTIDADE_PRODUZIR", 12000.5}}, {},
             "Atenção! A Soma dos Itens a Produzir 0,00 Kg, não pode ser maior que 12000,00 Kg Informado na contra marca! "},
        Caso{"unlimited_item_needs_a_counter_mark_that_allows_it", 1011, 13,
             "UPDATE norta_ven.ordem_venda_contra_marca SET quantidade = 999999999 WHERE id_ov_contra_marca = 1;"
             "UPDATE norta_ven.item_distribuicao_producao SET quantidade = 999999999 WHERE id_item_distribuicao_producao = 4;"
             "UPDATE norta_ven.ordem_venda SET pre_pagamento = 'F' WHERE id_ordem_venda = 2;"
             "UPDATE norta_pec.destino_abate SET controle_lote_por_op = 0 WHERE id_destino_abate = 3",
             {{"QUANTIDADE_PRODUZIR", 999999999}}, {}, {}},
        Caso{"advance_payment_short", 1011, 13,
             "UPDATE norta_ven.parametro_exportacao SET distribui_producao_encomendada = 0 WHERE codigo_empresa = 1",
             {{"ID_OV_CONTRA_MARCA_ITEM", QVariant()}, {"QUANTIDADE_PRODUZIR", 40000}}, {},
             "Ordem Venda de Destino, esta utilizando o Pré-Pagamento como \"Produção\" e o valor referente ao "
             "Adiantamento pago não corresponde aos 30% conforme condição de pagamento! Valor Adiantamento Calculado "
             "R$25.200,00 Valor Adiantamento Pago R$21.735,00"},
        Caso{"no_advance_payment_order", 1011, 13, "DELETE FROM norta_fin.ordem_pagamento_item; DELETE FROM norta_fin.ordem_pagamento", {}, {},
             "Ordem Venda (2) está utilizando o Pré-Pagamento como \"Produção\" e a mesma não possui uma ordem de "
             "pagamento de adiantamento vinculada!"},
        Caso{"destination_limit_in_kilograms", 1011, 13, {}, {{"TIPO_UNIDADE_MEDIDA", "U"}}, {},
             "Para esse Destino da Ordem de Venda, é necessário informar a quantidade a produzir por KG"},
        Caso{"unknown_product", 1014, 17, {}, {{"CODIGO_PRODUTO", 999999}}, {},
             "Produto não cadastrado. Informe um produto para inclusão da ordem de produção."},
        Caso{"blocked_product", 1014, 17,
             "INSERT INTO norta_mat.historico_bloqueio_material (id_historico_bloqueio_material, codigo_material, tipo)"
             " VALUES (9901, 2009, 'B')",
             {}, {}, "Operação não permitida. Este produto esta bloqueado: \r\nVerifique o cadastro de produtos."},
        Caso{"less_than_produced", 1014, 17, {}, {{"QUANTIDADE_PRODUZIDA", 100.0006}, {"QUANTIDADE_PRODUZIR", 100}}, {},
             " Atenção: Quantidade à produzir menor que Quantidade produzida! "},
        Caso{"produced_equal_after_rounding_accepted", 1014, 17, {},
             {{"QUANTIDADE_PRODUZIDA", 100.0004}, {"QUANTIDADE_PRODUZIR", 100.0001}}, {}, {}},
        Caso{"product_not_in_the_sales_order", 1002, 5,
             kSemOvCabecalho +
                 ";UPDATE norta_ven.item_distribuicao_producao SET sequencial_produto = 14 WHERE id_item_distribuicao_producao = 9",
             {{"ID_ORDEM_VENDA", 4}, {"QUANTIDADE_PRODUZIR", 100}}, {}, "Produto inexistente nesta ordem de venda !"},
        Caso{"production_lot_on_a_reprocess_order", 1014, 17, {}, {},
             [](ContextoItem& c) {
                 // The editor flag and a reprocess operation together make the check refuse the
                 // item's production lot.
                 c.editorVisivel = true;
                 c.operacao = "R";
             },
             "Lote não permitido! Utilize lotes que sejam do tipo \"Reprocesso\"."},
        Caso{"logistics_code_out_of_range", 1014, 17, {}, {{"CODIGO_LOGISTICA", 12}}, editorAberto,
             "O valor do Campo Código Logística só pode assumir os valores de 0 à 9! "},
        Caso{"inactive_standard_layout", 1014, 17, {}, {{"ID_LAYOUT_EXP", 6}}, editorAberto,
             "O Layout (6) encontra-se inativo! Por favor, verifique! "},
        Caso{"secondary_layout_equal_to_the_standard", 1014, 17, {}, {{"ID_LAYOUT_EXP_SECUNDARIO", 1}}, {},
             "Não é permitido informar o Layout Testeira Secundário igual ao Layout Testeira Padrão! Por favor, verifique! "},
        Caso{"process_required_on_lines_with_stages", 1014, 17, {}, {{"ID_PROCESSO", QVariant()}}, {},
             "Operação não permitida! É obrigatório informar o Processo. Por favor verifique."},
        Caso{"process_not_on_the_line", 1014, 17, {}, {{"ID_PROCESSO", 4}}, {},
             "ATENÇÃO! Processo não localizado ou não parametrizado na Linha de Produção. Por favor verifique."},
        Caso{"process_of_another_group_than_the_raw_materials", 1014, 17, {}, {{"ID_PROCESSO", 1}}, {},
             "OPERAÇÃO NÃO PERMITIDA! Já foi(ram) incluído(s) matéria(s)-prima(s) para o Grupo de Processo \"2\", "
             "somente é permitido incluír processos pertencentes a este grupo. Por favor verifique."},
        Caso{"automatic_consumption_without_destination_line", 1014, 17, {}, {{"GERA_CONSUMO_AUTO_OP_DESTINO", 1}}, {},
             "Operação não permitida! É obrigatório informar a Linha Produção Destino. Por favor verifique."},
        Caso{"order_running_on_the_floor", 1014, 17,
             "INSERT INTO norta_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao, data_inicio) VALUES (1014, 'A', localtimestamp)",
             {{"GERA_CONSUMO_AUTO_OP_DESTINO", 1}, {"ID_LINHA_PRODUCAO_DESTINO", 5}, {"ID_PROCESSO_DESTINO", 1}}, {},
             "Operação não Permitida! Esta O.P. esta Ativa no Controle de Produção."},
        Caso{"export_product_needs_a_sales_order_in_the_editor", 1002, 5, kSemOvCabecalho, {}, editorAberto,
             "O Produto 2004 pertence a uma linha de exportação, sendo obrigatório informar a Ordem de Venda para produção!"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(ItemRulesTest, ShippedSalesOrderCancelsTheEdit)
{
    sql(kSemOvCabecalho);
    sql("UPDATE norta_ven.ordem_venda SET situacao_conclusao_expedicao = 1 WHERE id_ordem_venda = 7");
    db::Query& q = abreItem(1002, 5);
    q.setValue("ID_ORDEM_VENDA", 7);
    q.setValue("QUANTIDADE_PRODUZIR", 800);
    // Unlike the parameterized cases, the context is built after the fields change, so its
    // previous quantity is already the new 800.
    const auto recusa = validaItem(session::Database1(), q, contexto(1002));
    ASSERT_TRUE(recusa);
    // Besides the message, this refusal sets cancelaEdicao, which the parameterized cases never
    // look at.
    EXPECT_EQ(recusa->texto, "Operação não Permitida!\r\nOrdem de Venda Expedida.");
    EXPECT_TRUE(recusa->cancelaEdicao);
}

TEST_F(ItemRulesTest, DeboningPercentageSetsTheQuantity)
{
    // Order 1002 takes its sales order from its items here, as in the cases that use
    // kSemOvCabecalho.
    sql(kSemOvCabecalho);
    db::Query& q = abreItem(1002, 5);
    q.setValue("PERCENTUAL_DESOSSA", 10);
    ContextoItem c = contexto(1002);
    // contexto does not fill pesoTotal; the deboning percentage is applied to this weight.
    c.pesoTotal = 7200;
    // The post must be accepted, because the quantity is written as a side effect of the checks.
    ASSERT_EQ(valida(c), QString());
    // 7200 kg × 6.5 % yield × 10 % of it.
    EXPECT_NEAR(q.asFloat("QUANTIDADE_PRODUZIR"), 46.8, 1e-9);
}

TEST_F(ItemRulesTest, AllocationCountsTheRowOnceUnlessMoved)
{
    const OrdemVendaItem ov = ordemVendaDoItem(session::Database1(), 0, 6);
    // The expectations below hold only for a sales-order item that distributes, so the test stops
    // here if it does not.
    ASSERT_TRUE(ov.distribui);
    // Gives item 4 a stored allocation of 1000 on sales order 6. That is the previous quantity
    // passed below.
    sql("UPDATE norta_pcp.item_tabela_pcp SET id_ordem_venda = 6, quantidade_produzir = 1000 WHERE id_item_tabela_pcp = 4");
    // A kept item replaces its earlier quantity; a new or moved one adds in full.
    const Alocacao mantido = calculaAlocacao(session::Database1(), ov, 1, 13, 1500, true, 1000);
    EXPECT_DOUBLE_EQ(mantido.totalAlocado, 1500);
    EXPECT_DOUBLE_EQ(mantido.saldoContrato, 18500);
    // New or moved item: the stored 1000 stays and 1500 is added, so 1000 + 1500 = 2500.
    const Alocacao novo = calculaAlocacao(session::Database1(), ov, 1, 13, 1500, false, 1000);
    EXPECT_DOUBLE_EQ(novo.totalAlocado, 2500);
    // A default OrdemVendaItem allocates nothing, whatever quantity is passed.
    EXPECT_DOUBLE_EQ(calculaAlocacao(session::Database1(), {}, 1, 13, 1500, false, 0).totalAlocado, 0);
}

TEST_F(ItemRulesTest, ChangedProductCountsTheFullQuantityAgain)
{
    // Item 5 gets a stored 1000 on sales order 6 while still on its old product.
    sql("UPDATE norta_pcp.tabela_pcp SET id_ordem_venda = NULL WHERE id_tabela_pcp = 1002;"
        "UPDATE norta_pcp.item_tabela_pcp SET id_ordem_venda = 6, quantidade_produzir = 1000 WHERE id_item_tabela_pcp = 5");
    db::Query& q = abreItem(1002, 5);
    // Changing the product is what makes the row count as new for product 13.
    q.setValue("SEQUENCIAL_PRODUTO", 13);
    AtualizaValoresItem(session::Database1(), q, 0, 1, false, 1000);
    // The row's 1000 count in full for its new product.
    EXPECT_DOUBLE_EQ(q.asFloat("TOTAL_ALOCADO"), um("SELECT pkg_ordem_venda.total_alocado(6, 13, 1)").toDouble() + 1000);
}

TEST_F(ItemRulesTest, PriorityIsTheNextOfTheSameProduct)
{
    // Product 11 on order 1001 already has priority 1 in use, so the next one is 2.
    EXPECT_EQ(geraPrioridadeProducao(session::Database1(), 1001, 0, 11), 2);
    EXPECT_EQ(geraPrioridadeProducao(session::Database1(), 1001, 1, 11), 1);  // the item itself does not count
    // A product with no items on the order starts at 1.
    EXPECT_EQ(geraPrioridadeProducao(session::Database1(), 1001, 0, 19), 1);
}

TEST_F(ItemRulesTest, NewItemCopiesTheMostRecentOne)
{
    // abreItem needs an existing row to position on. Its edit is cancelled so that insert can add
    // a blank row to the order's dataset.
    db::Query& q = abreItem(1001, 3);
    q.cancel();
    q.insert();
    PadroesItem p;
    p.idTabelaPcp = 1001;
    p.codigoEmpresa = 1;
    p.sifEmpresaLinha = 1234;
    // Index 1 of turnos lands in TURNO2, as the expectations show: the array counts from zero and
    // the fields from one.
    p.turnos[1] = 1;
    preencheNovoItem(session::Database1(), q, p);
    EXPECT_EQ(q.asFloat("QUANTIDADE_PRODUZIR"), 999999999);
    EXPECT_EQ(q.asString("SITUACAO"), "A");
    EXPECT_EQ(q.asFloat("SEQUENCIAL_PRODUTO"), 24);  // the item with the largest key
    EXPECT_EQ(q.asInteger("PRIORIDADE_PRODUCAO"), 4);  // item 3 of that product has 3
    // With informarQtdePecas left at its default, both piece limits are 1. Compare
    // FirstItemStartsEmpty, where the flag is true.
    EXPECT_EQ(q.asInteger("QTD_MINIMA_PECAS"), 1);
    EXPECT_EQ(q.asInteger("QTD_MAXIMA_PECAS"), 1);
    // SIF is taken from the line's company value given in the defaults, 1234 here.
    EXPECT_EQ(q.asInteger("SIF"), 1234);
    EXPECT_EQ(q.asInteger("TURNO1"), 0);
    EXPECT_EQ(q.asInteger("TURNO2"), 1);
    EXPECT_EQ(q.asString("FORMATO_DATA_ETIQUETA"), "DD/MM/YYYY");
}

TEST_F(ItemRulesTest, FirstItemStartsEmpty)
{
    // A fresh order with no items, so there is nothing to copy.
    const qint64 ordem = novaOrdem(1);
    // The dataset still belongs to order 1001. Only the PadroesItem points at the new order, and
    // the defaults follow that.
    db::Query& q = abreItem(1001, 3);
    q.cancel();
    q.insert();
    PadroesItem p;
    p.idTabelaPcp = double(ordem);
    p.codigoEmpresa = 1;
    p.informarQtdePecas = true;
    preencheNovoItem(session::Database1(), q, p);
    // With nothing to copy, product and priority stay null.
    EXPECT_TRUE(q.isNull("SEQUENCIAL_PRODUTO"));
    EXPECT_TRUE(q.isNull("PRIORIDADE_PRODUCAO"));
    // With informarQtdePecas set, the piece range is open, from 0 to 999999999.
    EXPECT_EQ(q.asInteger("QTD_MINIMA_PECAS"), 0);
    EXPECT_EQ(q.asFloat("QTD_MAXIMA_PECAS"), 999999999);
}

TEST_F(ItemRulesTest, DeletionSkipsProducedItemsAndStopsOnPrintedLabels)
{
    // One deletion case: the selected items, the expected refusal (empty means none) and how many
    // selected items are skipped.
    struct Linha {
        std::vector<ItemSelecionado> selecionados;
        QString recusa;
        int ignorados;
    };
    // In these rows, {5, 10} on its own is refused as already produced. Next to {4, 0} it is
    // skipped and counted instead. Item 1 together with item 4 stops the whole deletion on printed
    // internal labels.
    const Linha casos[] = {
        {{{5, 10}}, " Exclusão não permitida, item já produzido!", 0},
        {{{5, 10}, {4, 0}}, {}, 1},
        {{{1, 0}, {4, 0}}, " Exclusão não permitida, existem etiquetas internas impressas!", 0},
    };
    for (const Linha& c : casos) {
        // The session's IN clause 99 is emptied before each preparation, so nothing from the
        // previous case is left in it.
        session::LimpaClausulaIn(99);
        const Exclusao e = preparaExclusao(session::Database1(), c.selecionados);
        EXPECT_EQ(e.recusa ? e.recusa->texto : QString(), c.recusa);
        EXPECT_EQ(e.ignorados, c.ignorados);
    }
    session::LimpaClausulaIn(99);
    // This selection is accepted. The result below shows item 4 deleted and item 5 kept.
    const Exclusao e = preparaExclusao(session::Database1(), {{4, 0}, {5, 3}});
    ASSERT_FALSE(e.recusa);
    // Two inputs for product 13 of order 1002, one with origem 'M' and one with 'A', to see which
    // go with the deletion.
    sql("INSERT INTO norta_pcp.item_tabela_pcp_insumo (id_item_tabela_pcp_insumo, id_tabela_pcp, sequencial_produto,"
        " codigo_material, origem) VALUES (9901, 1002, 13, 3001, 'M'), (9902, 1002, 13, 3002, 'A')");
    // No list is passed here; the call acts on what the last preparaExclusao prepared.
    excluiItens(session::Database1());
    EXPECT_EQ(um("SELECT string_agg(id_item_tabela_pcp::text, ',' ORDER BY 1) FROM norta_pcp.item_tabela_pcp"
                 " WHERE id_tabela_pcp = 1002").toString(),
              "5");
    // The 'M' input is deleted along with the items, and the 'A' one is kept.
    EXPECT_EQ(um("SELECT string_agg(origem, ',') FROM norta_pcp.item_tabela_pcp_insumo WHERE id_item_tabela_pcp_insumo > 9900")
                  .toString(),
              "A");
}

TEST_F(ItemRulesTest, DestinationLimitsOfEveryItemOfTheOrder)
{
    // On the demo data, no item of order 1011 is refused.
    EXPECT_FALSE(validaDestinoOrdem(session::Database1(), 1011));
    // Raising one item's quantity to 24000.5 is enough for the whole order to be refused.
    sql("UPDATE norta_pcp.item_tabela_pcp SET quantidade_produzir = 24000.5 WHERE id_item_tabela_pcp = 14");
    const auto recusa = validaDestinoOrdem(session::Database1(), 1011);
    ASSERT_TRUE(recusa);
    EXPECT_EQ(recusa->texto,
              "Atenção! A Quantidade a Produzir não pode ser maior que a quantidade do Destino da Ordem de Venda!");
}

} // namespace
