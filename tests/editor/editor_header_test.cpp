// Header rules of the order editor that need the screen: look-ups, the
// slaughter-lot flag, the operation rules and "Novo".

#include "editor_fixture.h"

#include "editor/editor_controls.h"
#include "editor/tabs/aba_itens_produzir.h"
#include "platform/ui/data_controls.h"

#include <QLabel>
#include <QRadioButton>

using namespace pcp;
using pcp::test::EditorTest;

namespace {

constexpr qint64 kDesossaBovina = 1;
// The question B_Sair raises when the order has unsaved changes; tests that leave with No remove
// it from the captured texts so that only the messages under test are compared.
const QString kUnsaved = QStringLiteral("Dados alterados. Deseja gravar o registro?");

// One receipt look-up case: the number typed, the warning texts expected joined by " | " (empty
// when none), and the supplier caption expected afterwards; name becomes the instance's suffix.
struct RecepcaoCase {
    const char* name;
    const char* recepcao;
    QString mensagem;
    QString fornecedor;
};

class GoodsReceiptLookUp : public EditorTest, public ::testing::WithParamInterface<RecepcaoCase> {};

// Typing a receipt number and moving focus to the description field runs the field's exit check;
// caption and number are read before B_Sair, and the No queued for the unsaved question discards
// the order's changes.
TEST_P(GoodsReceiptLookUp, ReceiptOfTheOrdersCompanyBringsItsSupplier)
{
    const RecepcaoCase& c = GetParam();
    const qint64 linha = novaLinha(kDesossaBovina);
    const qint64 ordem = novaOrdem(linha);
    abre(linha);
    bool painel = false;
    QString fornecedor, numero;
    altera(ordem, [&] {
        auto* e = editor();
        // Read before typing, so it reflects the company's setting and not the look-up's result.
        painel = test::control<QWidget>(e, "pnlRecepcaoProdutos")->isVisible();
        typeInto(test::control<pcp::ui::DBEdit>(e, "DBEditRecepcaoProdiuto"), c.recepcao);
        test::control<pcp::ui::DBEdit>(e, "DBEdit4")->setFocus();
        fornecedor = test::control<pcp::editor::DBText>(e, "DBTextRecepcaoProdutos")->text();
        numero = test::control<pcp::ui::DBEdit>(e, "DBEditRecepcaoProdiuto")->text();
        dialogs.answer(ui::Button::No);
        e->B_Sair->click();
    });
    EXPECT_TRUE(painel);  // company 1 prints the receipt's certificate on labels
    QStringList mensagens = textos();
    // Removing the unsaved question leaves only the look-up's own messages, so the own_company
    // case can expect an empty join.
    mensagens.removeAll(kUnsaved);
    EXPECT_EQ(mensagens.join(" | "), c.mensagem);
    // The warning is raised on leaving the field, before the unsaved question at B_Sair, so
    // front() is the warning whenever one is expected.
    if (!c.mensagem.isEmpty()) {
        EXPECT_EQ(dialogs.shown().front().title, QStringLiteral("Atenção"));
        EXPECT_EQ(dialogs.shown().front().kind, ui::MessageKind::Warning);
    }
    EXPECT_EQ(fornecedor, c.fornecedor);
    EXPECT_EQ(numero, c.recepcao);  // the number stays
}

// In own_company the receipt resolves to a supplier with no message; in other_company the number
// is refused with a warning and the supplier caption stays empty, while the typed number is kept
// in both.
INSTANTIATE_TEST_SUITE_P(
    Cases, GoodsReceiptLookUp,
    ::testing::Values(RecepcaoCase{"own_company", "2", {}, "FRIGORÍFICO PARCEIRO DO CERRADO LTDA"},
                      RecepcaoCase{"other_company", "11",
                                   "Ordem de Recebimento não cadastrada ou não pertence a Empresa da Ordem de "
                                   "Produção!",
                                   ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The search button consumes the answer queued beforehand, fills the receipt number and its
// supplier caption, and B_Grava stores the number, read back through the observer connection.
TEST_F(EditorTest, GoodsReceiptSearchWritesTheChosenNumber)
{
    const qint64 linha = novaLinha(kDesossaBovina);
    const qint64 ordem = novaOrdem(linha);
    abre(linha);
    // Queued before altera because the search opens inside the modal editor; TearDown fails the
    // test if the answer is never consumed.
    framework::searchAnswers().pick("3");
    QString fornecedor;
    altera(ordem, [&] {
        auto* e = editor();
        test::control<QToolButton>(e, "b_pesquisarecepcao")->click();
        fornecedor = test::control<pcp::editor::DBText>(e, "DBTextRecepcaoProdutos")->text();
        e->B_Grava->click();
    });
    EXPECT_EQ(fornecedor, QStringLiteral("JOÃO CARLOS PEREIRA"));
    EXPECT_EQ(value(QStringLiteral("select id_recepcao_produto from norta_pcp.tabela_pcp where id_tabela_pcp = %1")
                        .arg(ordem)),
              "3");
}

// The first F3 finds no family and opens the search, consuming the queued "20"; the second sees
// items and the family just chosen and is refused with an error, so the caption is unchanged.
TEST_F(EditorTest, F3InTheFamilyFieldSearchesButNotOnceTheOrderHasItems)
{
    const qint64 linha = novaLinha(kDesossaBovina);
    const qint64 comItens = novaOrdem(linha);
    // Cleared so that the editor opens with no family, the only state in which F3 may search
    // despite the order's item.
    run(QStringLiteral("update norta_pcp.tabela_pcp set id_familia = null where id_tabela_pcp = %1").arg(comItens));
    // The item id is one past the highest in the table, and its product is the lowest product
    // sequence in the catalogue.
    run(QStringLiteral("insert into norta_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, codigo_empresa,"
                       " sequencial_produto) select max(id_item_tabela_pcp) + 1, %1, 1,"
                       " (select min(sequencial_produto) from norta_ven.produto) from norta_pcp.item_tabela_pcp")
            .arg(comItens));
    abre(linha);
    framework::searchAnswers().pick("20");
    QString primeira, segunda;
    altera(comItens, [&] {
        auto* e = editor();
        test::control<pcp::ui::DBEdit>(e, "DBEdit1")->setFocus();
        QTest::keyClick(test::control<pcp::ui::DBEdit>(e, "DBEdit1"), Qt::Key_F3);  // no family yet: the search opens
        primeira = test::control<pcp::editor::DBText>(e, "DBText1")->text();
        QTest::keyClick(test::control<pcp::ui::DBEdit>(e, "DBEdit1"), Qt::Key_F3);  // items and a family: refused
        segunda = test::control<pcp::editor::DBText>(e, "DBText1")->text();
        dialogs.answer(ui::Button::No);
        e->B_Sair->click();
    });
    EXPECT_EQ(primeira, QStringLiteral("DESOSSA DIANTEIRO BOVINO"));
    EXPECT_EQ(segunda, primeira);
    // Asserted first so that front() is never called on an empty list.
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown().front().text,
              QStringLiteral("Operação não valida ! Exclua os dados dos Itens a produzir para localizar uma Famíla"));
    EXPECT_EQ(dialogs.shown().front().title, QStringLiteral(".:: Advertência ::."));
    EXPECT_EQ(dialogs.shown().front().kind, ui::MessageKind::Error);
}

// One flag case: the settings applied to the line copy, whether to use an existing order, and the
// panel's visibility with the checkbox's checked and enabled states expected.
struct LoteCase {
    const char* name;
    const char* ajustes;
    bool existente;  // an existing order with a production entry
    bool painel, marcado, habilitado;
};

class SlaughterLotFlag : public EditorTest, public ::testing::WithParamInterface<LoteCase> {};

// The same steps read the panel and checkbox either on a new order or, for existente, on an order
// stored with the flag set and given a production entry.
TEST_P(SlaughterLotFlag, FlagFollowsTheLine)
{
    const LoteCase& c = GetParam();
    const qint64 linha = novaLinha(kDesossaBovina, c.ajustes);
    abre(linha);
    bool painel = false, marcado = false, habilitado = false;
    const auto passos = [&] {
        auto* e = editor();
        painel = test::control<QWidget>(e, "pnlLoteAbateEtiqueta")->isVisible();
        marcado = test::control<pcp::ui::DBCheckBox>(e, "DBCheckBoxObrigatorioLoteAbate")->isChecked();
        habilitado = test::control<pcp::ui::DBCheckBox>(e, "DBCheckBoxObrigatorioLoteAbate")->isEnabled();
        dialogs.answer(ui::Button::No);
        e->B_Sair->click();
    };
    if (c.existente) {
        // The order and its entry row are written after abre, so mainTable().reopen() reloads the
        // browser's list; without it altera could not locate the order.
        const qint64 ordem = novaOrdem(linha, "lote_abate_etiqueta", "1");
        // coalesce gives the first entry id 1 when lote_entrada is empty.
        run(QStringLiteral("insert into norta_pcp.lote_entrada (id_lote_entrada, id_tabela_pcp)"
                           " select coalesce(max(id_lote_entrada), 0) + 1, %1 from norta_pcp.lote_entrada")
                .arg(ordem));
        mainTable().reopen();
        altera(ordem, passos);
    } else {
        novo(passos);
    }
    EXPECT_EQ(painel, c.painel);
    EXPECT_EQ(marcado, c.marcado);
    EXPECT_EQ(habilitado, c.habilitado);
}

// not_used hides the panel; mandatory shows it checked but locked; per_order_default_on leaves a
// new order checked and editable; per_order_with_production keeps it checked but locked once the
// order has an entry.
INSTANTIATE_TEST_SUITE_P(
    Lines, SlaughterLotFlag,
    ::testing::Values(
        LoteCase{"not_used", "lote_abate_etiqueta = 0", false, false, false, false},
        LoteCase{"mandatory", "lote_abate_etiqueta = 1, lote_abate_etiqueta_op = 0", false, true, true, false},
        LoteCase{"per_order_default_on",
                 "lote_abate_etiqueta = 1, lote_abate_etiqueta_op = 1, lote_abate_etiqueta_op_default = 1", false,
                 true, true, true},
        LoteCase{"per_order_with_production",
                 "lote_abate_etiqueta = 1, lote_abate_etiqueta_op = 1, lote_abate_etiqueta_op_default = 0", true,
                 true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Choosing operation R on a new order must set SITUACAO to W in the dataset before any save and
// show the justification memo.
TEST_F(EditorTest, NewReprocessOrderAwaitsApprovalWithTheWorkflowOn)
{
    abre(novaLinha(kDesossaBovina));
    QString situacao;
    bool justificativa = false;
    novo([&] {
        auto* e = editor();
        // Each operation's radio button is named after the group plus "_" and the operation code,
        // as TabsPerLine also builds it.
        test::control<pcp::editor::DBRadioGroup>(e, "cxDBRadioGroup1")->findChild<QRadioButton*>("cxDBRadioGroup1_R")->click();
        situacao = mainTable().asString("SITUACAO");
        justificativa = test::control<pcp::ui::DBMemo>(e, "DBMemo1")->isVisible();
        dialogs.answer(ui::Button::No);
        e->B_Sair->click();
    });
    EXPECT_EQ(situacao, "W");
    EXPECT_TRUE(justificativa);
}

// B_Novo inside the editor saves the typed order and restarts in Insert with an empty description
// and the operation choice enabled again; the second order is then discarded, so only the first
// reaches the table, in capitals.
TEST_F(EditorTest, NovoSavesAndStartsAFreshOrder)
{
    const qint64 linha = novaLinha(kDesossaBovina);
    abre(linha);
    bool operacao = false;
    QString descricao = "?";
    db::DatasetState estado{};
    // Consumed by b_familia, which gives the first order the family that saving requires.
    framework::searchAnswers().pick("10");
    novo([&] {
        auto* e = editor();
        typeInto(test::control<pcp::ui::DBEdit>(e, "DBEdit4"), "primeira");
        test::control<QToolButton>(e, "b_familia")->click();
        e->B_Novo->click();
        estado = mainTable().state();
        descricao = test::control<pcp::ui::DBEdit>(e, "DBEdit4")->text();
        operacao = test::control<pcp::editor::DBRadioGroup>(e, "cxDBRadioGroup1")->isEnabled();
        dialogs.answer(ui::Button::No);  // the fresh order carries its defaults
        e->B_Sair->click();
    });
    EXPECT_EQ(estado, db::DatasetState::Insert);
    EXPECT_EQ(descricao, "");
    EXPECT_TRUE(operacao);
    // The closed editor is still found as the browser's child, so its situacao_atual is read after
    // the steps.
    EXPECT_EQ(editor()->situacao_atual, "A");
    // string_agg over the line's orders yields exactly "PRIMEIRA" only when one order was stored
    // and the fresh one discarded.
    EXPECT_EQ(value(QStringLiteral("select string_agg(descricao, ',') from norta_pcp.tabela_pcp"
                                   " where id_linha_producao = %1").arg(linha)),
              "PRIMEIRA");
}

// The line is deactivated through the observer after the browser listed it, so the order can still
// be located; opening it must warn, show no line, and leave the stored line id as it was because
// the change is discarded.
TEST_F(EditorTest, OrderOfALineDeactivatedMeanwhileIsRefusedOnOpening)
{
    const qint64 linha = novaLinha(kDesossaBovina);
    const qint64 ordem = novaOrdem(linha);
    abre(linha);
    run(QStringLiteral("update norta_pcp.linha_producao set ativa = 0 where id_linha_producao = %1").arg(linha));
    QString linhaNaTela = "?";
    altera(ordem, [&] {
        auto* e = editor();
        linhaNaTela = test::control<pcp::ui::DBEdit>(e, "DBEdit6")->text();
        dialogs.answer(ui::Button::No);
        e->B_Sair->click();
    });
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown().front().text, "Linha desativada!");
    EXPECT_EQ(dialogs.shown().front().title, QStringLiteral("Atenção"));
    EXPECT_EQ(linhaNaTela, "");
    EXPECT_EQ(value(QStringLiteral("select id_linha_producao from norta_pcp.tabela_pcp where id_tabela_pcp = %1")
                        .arg(ordem)),
              QString::number(linha));
}

} // namespace
