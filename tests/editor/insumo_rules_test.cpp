// The checks of an input added by hand, its defaults, the permission of
// sheet inputs, deletion and the recompute from the technical sheets, on the
// demo plant without a window. Each test runs inside a transaction of the
// module's session that is rolled back at the end.

#include "rules_fixture.h"

#include "editor/insumo_rules.h"
#include "editor/insumo_sql.h"
#include "editor/materia_rules.h"

using namespace pcp;
using namespace pcp::editor;
using pcp::test::RulesTest;

namespace {

// Fixture that keeps one cached dataset of an order's inputs: tests open it through abre or novo,
// and TearDown drops it before the base fixture's own teardown runs.
class InsumoRulesTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        // Runs only after the base SetUp, so the base fixture's state, including upd, is already
        // in place when it is filled.
        preencheUpdInsumos(upd);
    }
    void TearDown() override
    {
        // The query is released first, while the base fixture's session still exists.
        insumos.reset();
        RulesTest::TearDown();
    }

    // Each call replaces the dataset of any earlier call, so a reference returned before points at
    // a query that no longer exists; use a result only until the next abre or novo.
    db::Query& abre(qint64 ordem, qint64 encerramento = 0)
    {
        insumos = datasetEmCache(insumosSql());
        insumos->setParam("id_tabela_pcp", double(ordem));
        // With encerramento 0 the rows of every closing come summed per product and material
        // (boxes of order 1019: 130 + 118 = 248), while 4 gives only that closing's rows (118).
        insumos->setParam("id_tabela_pcp_encerramento", double(encerramento));
        insumos->open();
        return *insumos;
    }

    // A new input of the order, with the editor's defaults.
    db::Query& novo(qint64 ordem)
    {
        // New inputs are appended to the order's open dataset; the checks that follow read and
        // write this row.
        db::Query& q = abre(ordem);
        q.insert();
        PadroesInsumo p;
        p.idTabelaPcp = double(ordem);
        // Default cost object 104 and warehouse 1; cases that need other values overwrite them
        // afterwards through setValue.
        p.codigoObjetoCusto = 104;
        p.codigoAlmoxarifadoInsumo = 1;
        // An empty result means the defaults were filled without a refusal.
        EXPECT_FALSE(preencheNovoInsumo(session::Database1(), q, p));
        return q;
    }

    // The line description must stay EMBUTIDOS, since it appears in the expected warehouse message
    // as "4 - EMBUTIDOS".
    static ContextoInsumo contexto(qint64 ordem, qint64 linha, bool conjunta = false)
    {
        ContextoInsumo c;
        c.idTabelaPcp = double(ordem);
        c.idLinhaProducao = double(linha);
        c.descricaoLinha = QStringLiteral("EMBUTIDOS");
        c.producaoConjunta = conjunta;
        return c;
    }

    std::unique_ptr<db::Query> insumos;
};

// One case: a new input of the sausage order 1014 (line 4, product 2009 with
// its sheet's inputs, production already entered), and the first refusal.
struct Caso {
    const char* nome;
    // SQL run before the row is created; an empty string runs nothing.
    QString preparo;
    // Pairs are applied in order, so a later pair for the same field wins: com(kFita,
    // "CODIGO_MATERIAL", 0) sets 3006, then 0.
    QList<QPair<QString, QVariant>> campos;
    bool conjunta;
    // An empty text means no refusal is expected, and then tipo and cancela are not checked.
    QString esperado;
    ui::MessageKind tipo;
    bool cancela;
};

class ValidacaoInsumoTest : public InsumoRulesTest, public ::testing::WithParamInterface<Caso> {};

TEST_P(ValidacaoInsumoTest, FirstFailingCheckWins)
{
    const Caso& caso = GetParam();
    if (!caso.preparo.isEmpty())
        sql(caso.preparo);
    db::Query& q = novo(1014);
    for (const auto& [campo, valor] : caso.campos)
        q.setValue(campo, valor);
    // Only the first refusal is returned, so each case is built to pass every earlier check.
    const auto recusa = validaInsumo(session::Database1(), q, contexto(1014, 4, caso.conjunta));
    EXPECT_EQ(recusa ? recusa->texto : QString(), caso.esperado);
    if (recusa) {
        EXPECT_EQ(recusa->tipo, caso.tipo);
        EXPECT_EQ(recusa->cancelaEdicao, caso.cancela);
    }
}

using K = ui::MessageKind;
// Material 3004 is already an input of product 2009 (sequence 19) in order 1014, so kSal hits the
// duplicate check, while kFita with 3006 passes every check.
const QList<QPair<QString, QVariant>> kSal = {
    {"CODIGO_PRODUTO", 2009}, {"SEQUENCIAL_PRODUTO", 19}, {"PRODUTO", "LINGUIÇA TOSCANA 5 KG"}, {"CODIGO_MATERIAL", 3004}};
const QList<QPair<QString, QVariant>> kFita = {
    {"CODIGO_PRODUTO", 2009}, {"SEQUENCIAL_PRODUTO", 19}, {"PRODUTO", "LINGUIÇA TOSCANA 5 KG"}, {"CODIGO_MATERIAL", 3006}};
// base is taken by value, so kSal and kFita stay unchanged when cases extend them.
QList<QPair<QString, QVariant>> com(QList<QPair<QString, QVariant>> base, const QString& campo, const QVariant& valor)
{
    base.append({campo, valor});
    return base;
}

// Case names become part of the test names through the last argument, so they hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValidacaoInsumoTest,
    ::testing::Values(
        Caso{"tape_for_the_sausage_accepted", {}, kFita, false, {}, K::Information, false},
        Caso{"no_product", {}, {{"CODIGO_MATERIAL", 3006}}, false, "ATENÇÃO! É necessário informar um produto.",
             K::Information, false},
        Caso{"joint_production_needs_no_product", {}, {{"CODIGO_MATERIAL", 3006}}, true, {}, K::Information, false},
        Caso{"no_material", {}, com(kFita, "CODIGO_MATERIAL", 0), false, "ATENÇÃO! É necessário informar um material.",
             K::Information, false},
        Caso{"product_not_produced_by_the_order", {},
             {{"CODIGO_PRODUTO", 2001}, {"SEQUENCIAL_PRODUTO", 11}, {"CODIGO_MATERIAL", 3006}}, false,
             "ATENÇÃO! Este produto não está relacionado na lista de \"Produtos a Produzir\".", K::Information, false},
        Caso{"material_already_an_input_of_the_product", {}, kSal, false,
             "ATENÇÃO! Material já relacionado como insumo para o produto 2009-LINGUIÇA TOSCANA 5 KG", K::Information,
             false},
        Caso{"same_material_without_product_in_joint_production_accepted", {}, {{"CODIGO_MATERIAL", 3004}}, true, {},
             K::Information, false},
        Caso{"no_ledger_account", 
             "UPDATE norta_pcp.linha_producao SET codigo_conta_contabil_consumo = NULL, codigo_objeto_custo = 109"
             " WHERE id_linha_producao = 4",
             kFita, false, "Conta Contábil não Cadastrada! Verifique o Cadastro de Linha de Produção.", K::Warning, true},
        Caso{"account_of_the_cost_object_when_the_line_has_none",
             "UPDATE norta_pcp.linha_producao SET codigo_conta_contabil_consumo = NULL WHERE id_linha_producao = 4",
             kFita, false, {}, K::Warning, false},
        Caso{"material_of_a_product_already_weighed", {}, com(kFita, "CODIGO_MATERIAL", 2009), false,
             "\"Operação não permitida! Já existe pesagem registrada para este produto nesta Ordem de Produção!",
             K::Warning, true},
        Caso{"discarded_material_of_a_product_already_weighed_accepted", {},
             com(com(kFita, "CODIGO_MATERIAL", 2009), "DESCARTAR", 1), false, {}, K::Warning, false},
        Caso{"cancelled_production_does_not_count",
             "UPDATE norta_pcp.lote_entrada SET cancelado = 1 WHERE id_tabela_pcp = 1014",
             com(kFita, "CODIGO_MATERIAL", 2009), false, {}, K::Warning, false},
        Caso{"no_warehouse", {}, com(kFita, "CODIGO_ALMOXARIFADO", 0), false,
             "Almoxarifado de Insumos não preenchido na Linha Produção: 4 - EMBUTIDOS. Por favor Verifique!",
             K::Warning, true}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(InsumoRulesTest, AcceptedInputTakesTheLineAccountAndNoZeroCostObject)
{
    db::Query& q = novo(1014);
    for (const auto& [campo, valor] : com(kFita, "CODIGO_OBJETO_CUSTO", 0))
        q.setValue(campo, valor);
    ASSERT_FALSE(validaInsumo(session::Database1(), q, contexto(1014, 4)));
    EXPECT_EQ(q.value("CODIGO_CONTA_CONTABIL").toDouble(), 3102);
    EXPECT_TRUE(q.isNull("CODIGO_OBJETO_CUSTO"));
    q.post();
    q.applyUpdates();
    EXPECT_EQ(um("SELECT count(*) FROM norta_pcp.item_tabela_pcp_insumo WHERE id_tabela_pcp = 1014"
                 " AND codigo_material = 3006 AND origem = 'M' AND requisicao = 0 AND especie = 'I'"
                 " AND permite_alteracao = 1 AND codigo_almoxarifado = 1 AND id_tabela_pcp_encerramento IS NULL")
                  .toInt(),
              1);
}

// The same new row is filled three times: partial closing 4 binds it to closing 4 and gives it an
// id above zero, 0 is refused, and no value at all leaves the closing null.
TEST_F(InsumoRulesTest, NewInputIsBoundToTheLatestClosing)
{
    db::Query& q = abre(1019);
    q.insert();
    PadroesInsumo p;
    p.idTabelaPcp = 1019;
    p.encerramentoParcial = QVariant(4);
    EXPECT_FALSE(preencheNovoInsumo(session::Database1(), q, p));
    EXPECT_EQ(q.value("ID_TABELA_PCP_ENCERRAMENTO").toDouble(), 4);
    EXPECT_GT(q.value("ID_ITEM_TABELA_PCP_INSUMO").toDouble(), 0);
    p.encerramentoParcial = QVariant(0);
    const auto recusa = preencheNovoInsumo(session::Database1(), q, p);
    ASSERT_TRUE(recusa);
    EXPECT_EQ(recusa->texto, "Operação não permitida! Informe o Encerramento!");
    p.encerramentoParcial.reset();
    EXPECT_FALSE(preencheNovoInsumo(session::Database1(), q, p));
    EXPECT_TRUE(q.isNull("ID_TABELA_PCP_ENCERRAMENTO"));
}

// DESCARTAR and ESPECIE are refused when the sheet permission is 0 and accepted when it is 1,
// while REQUISICAO is accepted even with 0.
TEST_F(InsumoRulesTest, SheetPermissionAndCellsOfTheGrid)
{
    const QString semPermissao =
        "Operação não permitida! Este item não possui permissão para sofrer alteração na produção no seu cadastro da "
        "ficha técnica.";
    struct {
        const char* campo;
        double permite;
        bool recusa;
    } casos[] = {{"DESCARTAR", 0, true}, {"ESPECIE", 0, true}, {"DESCARTAR", 1, false}, {"REQUISICAO", 0, false}};
    for (const auto& c : casos) {
        const auto r = recusaAlteracaoInsumo(c.campo, c.permite);
        EXPECT_EQ(bool(r), c.recusa) << c.campo << c.permite;
        if (r) {
            EXPECT_EQ(r->texto, semPermissao);
        }
    }
    // REQUISICAO is editable only on species I, and an id of 0 (a summed row) makes DESCARTAR and
    // ESPECIE read-only.
    struct {
        const char* campo;
        double id;
        const char* especie;
        bool editavel;
    } celulas[] = {{"REQUISICAO", 5, "E", false}, {"REQUISICAO", 5, "I", true}, {"DESCARTAR", 5, "E", true},
                   {"DESCARTAR", 0, "I", false}, {"ESPECIE", 0, "I", false}};
    for (const auto& c : celulas)
        EXPECT_EQ(celulaInsumoEditavel(c.campo, c.id, c.especie), c.editavel) << c.campo << c.id << c.especie;
    // Colours: gray for a first argument of 1 with origin M, blue for M with 0 and 0, dark green
    // for origin A with 1 as the last argument, and black for A with 0.
    EXPECT_EQ(corInsumo(1, "M", 1).foreground, QColor(Qt::gray));
    EXPECT_EQ(corInsumo(0, "M", 0).foreground, QColor(Qt::blue));
    EXPECT_EQ(corInsumo(0, "A", 1).foreground, QColor(Qt::darkGreen));
    EXPECT_EQ(corInsumo(0, "A", 0).foreground, QColor(Qt::black));
}

// Rows of origin A are refused with the sheet message, and rows with id 0 with kInsumoSomado; row
// 4, of origin M, is deleted, which leaves order 1001 with three inputs.
TEST_F(InsumoRulesTest, OnlyOwnRowsAddedByHandAreDeleted)
{
    EXPECT_EQ(recusaExclusaoInsumo(11, "A")->texto, "Não é permitido excluir um insumo inserido pela Ficha Técnica!");
    EXPECT_EQ(recusaExclusaoInsumo(0, "M")->texto, kInsumoSomado);
    EXPECT_FALSE(recusaExclusaoInsumo(4, "M"));
    excluiInsumo(session::Database1(), 4);
    EXPECT_EQ(um("SELECT count(*) FROM norta_pcp.item_tabela_pcp_insumo WHERE id_tabela_pcp = 1001").toInt(), 3);
}

// Product codes are returned as strings; the message joins them with ", " between two "\r".
TEST_F(InsumoRulesTest, ProductsWithoutSheetAreNamed)
{
    EXPECT_TRUE(produtosSemFicha(session::Database1(), 1014).isEmpty());
    sql("UPDATE norta_ven.produto SET id_ficha_tecnica = NULL WHERE sequencial_produto = 19");
    EXPECT_EQ(produtosSemFicha(session::Database1(), 1014), QStringList{"2009"});
    EXPECT_EQ(mensagemInsumosSemFicha({"2009", "2010"}),
              "Não foi Possível gerar os Insumos pois o(s) Produto(s) \r2009, 2010\r não possuem Ficha Técnica.");
}

TEST_F(InsumoRulesTest, RecomputeBuildsTheSheetInputsOfTheOrderOrOfTheLatestClosing)
{
    sql("DELETE FROM norta_pcp.item_tabela_pcp_insumo WHERE id_tabela_pcp IN (1014, 1019)");
    EXPECT_EQ(recalculaInsumos(session::Database1(), 1014, 0, "C", false, {}), Recalculo::Nenhum);
    EXPECT_EQ(recalculaInsumos(session::Database1(), 1014, 0, "P", false, {}), Recalculo::Ordem);
    // Sheet 3 per kg of sausage: salt and seasoning through its component,
    // casing, and boxes as packaging.
    const db::Result r = session::Database1().exec(
        "SELECT codigo_material, consumo_previsto, especie, origem FROM norta_pcp.item_tabela_pcp_insumo"
        " WHERE id_tabela_pcp = 1014 ORDER BY codigo_material");
    ASSERT_EQ(r.rowCount(), 4);
    EXPECT_EQ(r.value(0, 0).toInt(), 3001);
    EXPECT_EQ(r.value(0, 2).toString(), "E");
    EXPECT_EQ(r.value(3, 0).toInt(), 3005);
    EXPECT_EQ(r.value(3, 1).toDouble(), 24);
    EXPECT_EQ(r.value(3, 2).toString(), "I");
    // For order 1019 with the last flag set, no closing builds nothing, and closing 3 builds rows
    // bound to closing 3.
    EXPECT_EQ(recalculaInsumos(session::Database1(), 1019, 1, "P", true, {}), Recalculo::Nenhum);
    EXPECT_EQ(recalculaInsumos(session::Database1(), 1019, 1, "P", true, 3), Recalculo::Parcial);
    EXPECT_GT(um("SELECT count(*) FROM norta_pcp.item_tabela_pcp_insumo WHERE id_tabela_pcp = 1019"
                 " AND id_tabela_pcp_encerramento = 3").toInt(),
              0);
}

// Summed rows carry id 0 and closing 0, which marks them as the rows that recusaExclusaoInsumo
// refuses with kInsumoSomado.
TEST_F(InsumoRulesTest, ClosingRowsAreSummedPerProductAndMaterial)
{
    // Boxes of the ground-meat order: 130 used at the partial closing, 118 at the final one.
    db::Query& todos = abre(1019, 0);
    ASSERT_TRUE(todos.locate({"CODIGO_MATERIAL"}, {3001}));
    EXPECT_EQ(todos.value("ID_ITEM_TABELA_PCP_INSUMO").toDouble(), 0);
    EXPECT_EQ(todos.value("CONSUMO_REAL").toDouble(), 248);
    EXPECT_EQ(todos.value("ID_TABELA_PCP_ENCERRAMENTO").toDouble(), 0);
    EXPECT_EQ(todos.value("DESCRICAO_PRODUTO").toString(), "2012 - CARNE MOÍDA CONGELADA 1 KG");
    db::Query& final = abre(1019, 4);
    ASSERT_TRUE(final.locate({"CODIGO_MATERIAL"}, {3001}));
    EXPECT_EQ(final.value("CONSUMO_REAL").toDouble(), 118);
}

} // namespace
