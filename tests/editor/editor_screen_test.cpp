// The order editor on the demo plant, opened from the schedule browser.

#include "editor_fixture.h"

#include "editor/editor_controls.h"
#include "editor/tabs/aba_fechamento.h"
#include "editor/tabs/aba_itens_produzir.h"
#include "editor/tabs/aba_materia_prima.h"
#include "editor/tabs/aba_sobra.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"

#include <QLabel>
#include <QRadioButton>
#include <QScopeGuard>

using namespace pcp;
using pcp::test::EditorTest;

namespace {

// Exercises the order editor end to end from the schedule browser on the demo plant: creating and
// changing orders, the unsaved-changes question, the family check, the tabs each line shows, how
// an order's state, the user's permissions and the stock-control setting enable or hide controls,
// shift boxes, the banner and release button, and the leftovers tab. The k constants are demo line
// ids that novaLinha copies or abre opens; most tests work on a copy with its own order, while a
// few open fixed demo orders. Messages come from the scripted dialogs and stored values from the
// observer.
constexpr qint64 kDesossaBovina = 1;
constexpr qint64 kMiudos = 2;
constexpr qint64 kTendal = 3;
constexpr qint64 kBeneficiamento = 6;
constexpr qint64 kEmbutidos = 4;
constexpr qint64 kIndustrializados = 5;
// Answered No in tests that leave with changes pending, and removed from captured texts where only
// other messages are compared.
const QString kUnsaved = QStringLiteral("Dados alterados. Deseja gravar o registro?");
const QString kInformarFamilia = QStringLiteral("ATENÇÃO: É necessário informar a família !");

TEST_F(EditorTest, CreatesAnOrderOnADeboningLine)
{
    abre(kDesossaBovina);
    // Read before the editor opens, so it is one past the line's highest priority without the new
    // order.
    const int prioridade = value("select max(prioridade) + 1 from norta_pcp.tabela_pcp where id_linha_producao = 1").toInt();
    const QDate data = QDate::currentDate().addDays(9);
    QString descricao, familia, banner;
    framework::searchAnswers().pick("10");
    novo([&] {
        auto* e = editor();
        typeInto(test::control<pcp::ui::DBEdit>(e, "DBEdit4"), "desossa de teste");
        descricao = test::control<pcp::ui::DBEdit>(e, "DBEdit4")->text();
        test::control<QToolButton>(e, "b_familia")->click();
        familia = test::control<pcp::editor::DBText>(e, "DBText1")->text();
        // Typed as dd/MM/yyyy, the editor's format, and compared in ISO form once stored.
        typeInto(test::control<pcp::ui::DBDateEdit>(e, "AdrockDBDateTimeEdit1"), data.toString("dd/MM/yyyy"));
        banner = test::control<pcp::editor::DBText>(e, "DBText7")->text();
        e->B_Grava->click();
    });

    EXPECT_TRUE(dialogs.shown().empty()) << textos().join(" | ").toStdString();
    EXPECT_EQ(descricao, "DESOSSA DE TESTE");
    EXPECT_EQ(familia, "DESOSSA TRASEIRO BOVINO");
    EXPECT_FALSE(editor()->isVisible());
    const QString id = value("select id_tabela_pcp from norta_pcp.tabela_pcp where descricao = 'DESOSSA DE TESTE'");
    ASSERT_FALSE(id.isEmpty());
    // Expected fields in order: priority, family 1, status A, operation P, origin P and the date
    // typed.
    EXPECT_EQ(value("select concat_ws(' ', prioridade, id_familia, situacao, operacao, origem, data_programacao::date)"
                    " from norta_pcp.tabela_pcp where id_tabela_pcp = " + id),
              QStringLiteral("%1 1 A P P %2").arg(prioridade).arg(data.toString(Qt::ISODate)));
    // Back in the browser: the new order with its priority and its lane.
    test::control<QDateEdit>(browser.get(), "cxDatePeriodo")->setDate(data);
    // The order lies nine days ahead, so the period is moved to its date before B_Localiza reloads
    // the list and locate can find it.
    browser->B_Localiza->click();
    ASSERT_TRUE(mainTable().locate({"ID_TABELA_PCP"}, {id.toDouble()}));
    EXPECT_EQ(mainTable().asInteger("PRIORIDADE"), prioridade);
    EXPECT_EQ(mainTable().asInteger("CAMPO_RESOURCE"), 0);
}

// On an existing order the operation, date and family are locked while the description stays
// editable and is stored in capitals.
TEST_F(EditorTest, ChangesAnOrderWhoseOperationDateAndFamilyAreFixed)
{
    const qint64 linha = novaLinha(kDesossaBovina);
    const qint64 ordem = novaOrdem(linha);
    abre(linha);
    bool operacao = true, data = true, familia = true;
    altera(ordem, [&] {
        auto* e = editor();
        operacao = test::control<pcp::editor::DBRadioGroup>(e, "cxDBRadioGroup1")->isEnabled();
        data = test::control<pcp::ui::DBDateEdit>(e, "AdrockDBDateTimeEdit1")->isEnabled();
        familia = test::control<pcp::ui::DBEdit>(e, "DBEdit1")->isEnabled();
        typeInto(test::control<pcp::ui::DBEdit>(e, "DBEdit4"), "alterada");
        e->B_Grava->click();
    });
    EXPECT_FALSE(operacao);
    EXPECT_FALSE(data);
    EXPECT_FALSE(familia);
    EXPECT_EQ(value(QStringLiteral("select descricao from norta_pcp.tabela_pcp where id_tabela_pcp = %1").arg(ordem)),
              "ALTERADA");
}

struct CancelCase {
    const char* name;
    ui::Button answer;
    bool saved;
};

class CancelQuestion : public EditorTest, public ::testing::WithParamInterface<CancelCase> {};

// B_Sair with a typed change asks the unsaved question: Yes saves and closes, No discards and
// closes, Cancel keeps the editor open with the text, which the steps then close with No so the
// run still ends.
TEST_P(CancelQuestion, EscAsksAboutUnsavedChanges)
{
    const qint64 linha = novaLinha(kDesossaBovina);
    const qint64 ordem = novaOrdem(linha);
    abre(linha);
    bool stayedOpen = false;
    QString typed;
    // Queued before altera because the question appears inside the modal steps.
    dialogs.answer(GetParam().answer);
    altera(ordem, [&] {
        auto* e = editor();
        typeInto(test::control<pcp::ui::DBEdit>(e, "DBEdit4"), "mudou");
        e->B_Sair->click();
        stayedOpen = e->isVisible();
        typed = test::control<pcp::ui::DBEdit>(e, "DBEdit4")->text();
        if (stayedOpen) {
            dialogs.answer(ui::Button::No);
            e->B_Sair->click();
        }
    });
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown().front().text, kUnsaved);
    EXPECT_EQ(stayedOpen, GetParam().answer == ui::Button::Cancel);
    if (stayedOpen) {
        EXPECT_EQ(typed, "MUDOU");
    }
    // Without a save the description stays novaOrdem's "ORDEM <id>".
    EXPECT_EQ(value(QStringLiteral("select descricao from norta_pcp.tabela_pcp where id_tabela_pcp = %1").arg(ordem)),
              GetParam().saved ? QStringLiteral("MUDOU") : QStringLiteral("ORDEM %1").arg(ordem));
}

INSTANTIATE_TEST_SUITE_P(Answers, CancelQuestion,
                         ::testing::Values(CancelCase{"yes_saves", ui::Button::Yes, true},
                                           CancelCase{"no_discards", ui::Button::No, false},
                                           CancelCase{"cancel_stays_open", ui::Button::Cancel, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Saving a new order without a family is refused with an error; the editor stays open in Insert,
// nothing is stored for the line, and the session connection is not left inside a transaction.
TEST_F(EditorTest, SaveWithoutAFamilyIsRefusedAndTheEditorStaysOpen)
{
    const qint64 linha = novaLinha(kDesossaBovina);
    abre(linha);
    bool stayedOpen = false;
    db::DatasetState state{};
    novo([&] {
        auto* e = editor();
        typeInto(test::control<pcp::ui::DBEdit>(e, "DBEdit4"), "sem familia");
        e->B_Grava->click();
        stayedOpen = e->isVisible();
        state = mainTable().state();
        dialogs.answer(ui::Button::No);
        e->B_Sair->click();
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(state, db::DatasetState::Insert);
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown().front().text, kInformarFamilia);
    EXPECT_EQ(dialogs.shown().front().kind, ui::MessageKind::Error);
    EXPECT_EQ(value(QStringLiteral("select count(*) from norta_pcp.tabela_pcp where id_linha_producao = %1").arg(linha)),
              "0");
    EXPECT_FALSE(session::Database1().inTransaction());
}

// One typed family code on a copy of modelo; a refused code also clears the field, as the test
// checks.
struct FamiliaCase {
    const char* name;
    qint64 modelo;
    const char* codigo;
    QString mensagem;  // empty: accepted
    const char* descricao;
};

class FamilyLookUp : public EditorTest, public ::testing::WithParamInterface<FamiliaCase> {};

// Moving focus to the description runs the family field's exit check; an accepted code shows its
// description, a refused one is cleared with no caption.
TEST_P(FamilyLookUp, TypedFamilyIsCheckedAgainstTheLine)
{
    const FamiliaCase& c = GetParam();
    abre(novaLinha(c.modelo));
    QString descricao, codigo;
    novo([&] {
        auto* e = editor();
        typeInto(test::control<pcp::ui::DBEdit>(e, "DBEdit1"), c.codigo);
        test::control<pcp::ui::DBEdit>(e, "DBEdit4")->setFocus();
        descricao = test::control<pcp::editor::DBText>(e, "DBText1")->text();
        codigo = test::control<pcp::ui::DBEdit>(e, "DBEdit1")->text();
        dialogs.answer(ui::Button::No);
        e->B_Sair->click();
    });
    QStringList mensagens = textos();
    mensagens.removeAll(kUnsaved);
    EXPECT_EQ(mensagens.join(" | "), c.mensagem);
    EXPECT_EQ(descricao, c.descricao);
    EXPECT_EQ(codigo.isEmpty(), !c.mensagem.isEmpty());
}

// The same code is accepted on both the deboning and the sausage line copies; another code is
// refused as not of the line's process type, and a third as inactive.
INSTANTIATE_TEST_SUITE_P(
    Cases, FamilyLookUp,
    ::testing::Values(
        FamiliaCase{"deboning_family_on_deboning_line", kDesossaBovina, "10", {}, "DESOSSA TRASEIRO BOVINO"},
        FamiliaCase{"sausage_family_on_deboning_line", kDesossaBovina, "40",
                    "Atenção! Família de rendimento não cadastrada no Sistema, ou não pertence ao tipo de processo da "
                    "linha de produção!",
                    ""},
        FamiliaCase{"inactive_family", kDesossaBovina, "70", "Atenção! Família Rendimento Inativa no sistema!", ""},
        FamiliaCase{"deboning_family_on_sausage_line", kEmbutidos, "10", {}, "DESOSSA TRASEIRO BOVINO"}),
    [](const auto& info) { return std::string(info.param.name); });

// abas holds the visible captions in order, mnemonic ampersands included; ativa is the caption of
// the current tab.
struct AbasCase {
    const char* name;
    qint64 linha;
    qint64 ordem;  // 0: a new order on a copy of the line with `ajustes`
    const char* ajustes;
    const char* operacao;  // chosen in the editor, when set
    QStringList abas;
    QString ativa;
};

class TabsPerLine : public EditorTest, public ::testing::WithParamInterface<AbasCase> {};

TEST_P(TabsPerLine, VisibleTabsCaptionsAndOrder)
{
    const AbasCase& c = GetParam();
    // A fixed demo order opens its own demo line; otherwise a copy of the line with ajustes gets a
    // new order.
    abre(c.ordem ? c.linha : novaLinha(c.linha, c.ajustes));
    QStringList abas;
    QString ativa;
    const auto passos = [&] {
        auto* e = editor();
        // An empty operacao leaves the operation as the editor set it.
        if (*c.operacao) {
            auto* radio = test::control<pcp::editor::DBRadioGroup>(e, "cxDBRadioGroup1")->findChild<QRadioButton*>(QStringLiteral("cxDBRadioGroup1_") + c.operacao);
            ASSERT_NE(radio, nullptr);
            radio->click();
        }
        abas = abasVisiveis();
        // The caption of the current tab, compared with the case's expected active tab.
        ativa = test::control<QTabWidget>(e, "PageControl1")->tabText(test::control<QTabWidget>(e, "PageControl1")->currentIndex());
        dialogs.answer(ui::Button::No);
        e->B_Sair->click();
    };
    if (c.ordem)
        altera(c.ordem, passos);
    else
        novo(passos);
    EXPECT_EQ(abas, c.abas);
    EXPECT_EQ(ativa, c.ativa);
}

// Order and captions follow the line: offal starts at scaling, industrialised at items, a new
// reclassification shows Origem and Destino, the hanging room shows three tabs, external
// processing renames inputs, and a mix-corte copy puts "Mix Corte " first and active; Fe&chamento
// ends each list.
INSTANTIATE_TEST_SUITE_P(
    Lines, TabsPerLine,
    ::testing::Values(
        AbasCase{"deboning",
                 kDesossaBovina,
                 1002,
                 "",
                 "",
                 {"&Matéria-Prima", "Sobras", "I&tens a Produzir", "&Outros Insumos", "Fe&chamento"},
                 "&Matéria-Prima"},
        AbasCase{"offal",
                 kMiudos,
                 1011,
                 "",
                 "",
                 {"Esc&ala Abate", "Sobras", "I&tens a Produzir", "&Outros Insumos", "Fe&chamento"},
                 "Esc&ala Abate"},
        AbasCase{"industrialised",
                 kIndustrializados,
                 1016,
                 "",
                 "",
                 {"I&tens a Produzir", "Sobras", "&Matéria-Prima", "&Outros Insumos", "Fe&chamento"},
                 "I&tens a Produzir"},
        AbasCase{"new_reclassification",
                 kDesossaBovina,
                 0,
                 "",
                 "C",
                 {"Origem", "Sobras", "Destino", "&Outros Insumos", "Fe&chamento"},
                 "Origem"},
        AbasCase{"carcass_hanging_room", kTendal, 1013, "", "",
                 {"&Matéria-Prima", "I&tens a Produzir", "Fe&chamento"}, "&Matéria-Prima"},
        AbasCase{"external_processing_with_joint_production_inputs", kBeneficiamento, 1021, "", "",
                 {"I&tens a Produzir", "Sobras", "Beneficiamento Externo", "Outros Insumos (Prod. Conjunta)",
                  "Fe&chamento"},
                 "I&tens a Produzir"},
        AbasCase{"cut_mix", kDesossaBovina, 0, "utiliza_mix_corte = 1", "",
                 {"Mix Corte ", "&Matéria-Prima", "I&tens a Produzir", "&Outros Insumos", "Fe&chamento"},
                 "Mix Corte "}),
    [](const auto& info) { return std::string(info.param.name); });

// legendaFechar defaults to "&Fechar"; only the closed_for_costing case overrides it.
struct EstadoCase {
    const char* name;
    qint64 ordem;
    bool cabecalho, grava, addItem, encerrar, fechamentoManual;
    QString legendaEncerrar;
    QString legendaFechar = QStringLiteral("&Fechar");
};

class OrderStates : public EditorTest, public ::testing::WithParamInterface<EstadoCase> {};

TEST_P(OrderStates, ClosedCancelledAndReleasedOrdersOpenDisabled)
{
    const EstadoCase& c = GetParam();
    abre(kDesossaBovina);
    test::control<QDateEdit>(browser.get(), "cxDatePeriodo")->setDate(QDate::currentDate());
    bool cabecalho = true, grava = true, addItem = true, encerrar = true, manual = false;
    QString legenda, fechar;
    altera(c.ordem, [&] {
        auto* e = editor();
        cabecalho = test::control<QWidget>(e, "Panel1")->isEnabled();
        // Counted enabled only when both saving and starting a new order are allowed.
        grava = e->B_Grava->isEnabled() && e->B_Novo->isEnabled();
        addItem = test::control<pcp::editor::AbaItensProduzir>(e, "TabItensProduzir")->b_addItem->isEnabled();
        encerrar = test::control<QToolButton>(e, "b_EncerrarFechamento")->isEnabled();
        legenda = test::control<QToolButton>(e, "b_EncerrarFechamento")->text();
        fechar = test::control<QToolButton>(e, "B_Fechar")->text();
        // The manual closing grid counts as enabled when it is not read-only.
        manual = !test::control<pcp::editor::AbaFechamento>(e, "tbFechamento")->cxTableViewFechamentoManual->isReadOnly();
        e->B_Sair->click();
    });
    EXPECT_EQ(cabecalho, c.cabecalho);
    EXPECT_EQ(grava, c.grava);
    EXPECT_EQ(addItem, c.addItem);
    EXPECT_EQ(encerrar, c.encerrar);
    EXPECT_EQ(manual, c.fechamentoManual);
    EXPECT_EQ(legenda, c.legendaEncerrar);
    EXPECT_EQ(fechar, c.legendaFechar);
    EXPECT_TRUE(dialogs.shown().empty()) << textos().join(" | ").toStdString();
}

// Only the active order keeps header, save and items enabled; concluded and costing-closed orders
// offer Reativar, the cancelled one disables closing, and costing-closed captions the close button
// &Reabrir.
INSTANTIATE_TEST_SUITE_P(
    Demo, OrderStates,
    ::testing::Values(EstadoCase{"active", 1002, true, true, true, true, true, "&Encerrar Produção"},
                      EstadoCase{"concluded", 1006, false, false, false, true, false, "&Reativar Produção"},
                      EstadoCase{"released", 1001, false, false, false, true, true, "&Encerrar Produção"},
                      EstadoCase{"cancelled", 1008, false, false, false, false, false, "&Encerrar Produção"},
                      EstadoCase{"closed_for_costing", 1007, false, false, false, true, false, "&Reativar Produção",
                                 "&Reabrir"}),
    [](const auto& info) { return std::string(info.param.name); });

// Update permission is withdrawn after the browser opened; the editor then disables save, Novo and
// adding items, B_Sair asks nothing despite the typing, and the stored description is unchanged.
TEST_F(EditorTest, UserWithoutChangePermissionOpensReadOnly)
{
    const qint64 linha = novaLinha(kDesossaBovina);
    const qint64 ordem = novaOrdem(linha);
    abre(linha);
    permissoes(0, 1, 0);
    bool grava = true, novoBotao = true, addItem = true;
    altera(ordem, [&] {
        auto* e = editor();
        grava = e->B_Grava->isEnabled();
        novoBotao = e->B_Novo->isEnabled();
        addItem = test::control<pcp::editor::AbaItensProduzir>(e, "TabItensProduzir")->b_addItem->isEnabled();
        typeInto(test::control<pcp::ui::DBEdit>(e, "DBEdit4"), "nao pode");
        e->B_Sair->click();
    });
    EXPECT_FALSE(grava);
    EXPECT_FALSE(novoBotao);
    EXPECT_FALSE(addItem);
    EXPECT_TRUE(dialogs.shown().empty()) << textos().join(" | ").toStdString();
    EXPECT_EQ(value(QStringLiteral("select descricao from norta_pcp.tabela_pcp where id_tabela_pcp = %1").arg(ordem)),
              QStringLiteral("ORDEM %1").arg(ordem));
}

// With shifts enabled on the line copy, clicking the second shift box must set TURNO2 on the item
// dataset and write it to both the item and the raw-material rows at once, visible through the
// observer while the editor is still open.
TEST_F(EditorTest, ShiftBoxesUpdateItemsAndRawMaterialsAtOnce)
{
    const qint64 linha = novaLinha(kEmbutidos, "utiliza_turno_producao = 1");
    const qint64 ordem = novaOrdem(linha);
    const QString produto = value("select min(sequencial_produto) from norta_ven.produto");
    // Each id is one past its table's highest, giving the order one item and one raw-material row.
    run(QStringLiteral("insert into norta_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, codigo_empresa,"
                       " sequencial_produto) select max(id_item_tabela_pcp) + 1, %1, 1, %2 from norta_pcp.item_tabela_pcp;"
                       "insert into norta_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa)"
                       " select max(id_ordem_producao) + 1, %1, 1 from norta_pcp.ordem_producao")
            .arg(ordem)
            .arg(produto));
    abre(linha);
    bool visivel = false;
    QString itemNaTela, itensGravados, materiasGravadas;
    altera(ordem, [&] {
        auto* e = editor();
        visivel = test::control<QWidget>(e, "pnlTurnoProducao")->isVisible() && test::control<pcp::ui::DBCheckBox>(e, "chkTurno2")->isVisible();
        test::control<pcp::ui::DBCheckBox>(e, "chkTurno2")->click();
        itemNaTela = test::control<pcp::db::Query>(e, "Q_ItemTabelaPCP")->asString("TURNO2");
        itensGravados = value(QStringLiteral("select string_agg(turno2::text, ',') from norta_pcp.item_tabela_pcp"
                                             " where id_tabela_pcp = %1").arg(ordem));
        materiasGravadas = value(QStringLiteral("select string_agg(turno2::text, ',') from norta_pcp.ordem_producao"
                                                " where id_tabela_pcp = %1").arg(ordem));
        dialogs.answer(ui::Button::No);
        e->B_Sair->click();
    });
    EXPECT_TRUE(visivel);
    EXPECT_EQ(itemNaTela, "1");
    EXPECT_EQ(itensGravados, "1");
    EXPECT_EQ(materiasGravadas, "1");
    // Discarding the header keeps the lines' shifts, and the header's own flag unsaved.
    EXPECT_EQ(value(QStringLiteral("select concat(t.turno2, i.turno2) from norta_pcp.tabela_pcp t"
                                   " join norta_pcp.item_tabela_pcp i using (id_tabela_pcp) where t.id_tabela_pcp = %1")
                        .arg(ordem)),
              "01");
}

// The order is stored paused; opening it already shows status A in the dataset, and B_Grava stores
// A.
TEST_F(EditorTest, PausedProductionOrderBecomesActiveWhenSaved)
{
    const qint64 linha = novaLinha(kDesossaBovina);
    const qint64 ordem = novaOrdem(linha, "situacao", "'P'");
    abre(linha);
    QString situacao;
    altera(ordem, [&] {
        situacao = mainTable().asString("SITUACAO");
        editor()->B_Grava->click();
    });
    EXPECT_EQ(situacao, "A");
    EXPECT_EQ(value(QStringLiteral("select situacao from norta_pcp.tabela_pcp where id_tabela_pcp = %1").arg(ordem)),
              "A");
}

struct BannerCase {
    const char* name;
    const char* liberado;
    QString banner, liberar, dica;
};

class BannerAndRelease : public EditorTest, public ::testing::WithParamInterface<BannerCase> {};

// The stored liberado value changes only the release button's caption and tooltip; the banner
// stays Programada in white on gray either way.
TEST_P(BannerAndRelease, BannerColoursAndReleaseButtonFollowTheOrder)
{
    const BannerCase& c = GetParam();
    const qint64 linha = novaLinha(kDesossaBovina);
    const qint64 ordem = novaOrdem(linha, "liberado", c.liberado);
    abre(linha);
    QString banner, liberar, dica;
    QColor fundo, letra;
    altera(ordem, [&] {
        auto* e = editor();
        banner = test::control<pcp::editor::DBText>(e, "DBText7")->text();
        fundo = test::control<QLabel>(e, "lblCor")->palette().color(QPalette::Window);
        letra = test::control<pcp::editor::DBText>(e, "DBText7")->palette().color(QPalette::WindowText);
        liberar = test::control<QToolButton>(e, "B_LiberarProgramacao")->text();
        dica = test::control<QToolButton>(e, "B_LiberarProgramacao")->toolTip();
        e->B_Sair->click();
    });
    EXPECT_EQ(banner, c.banner);  // an order without hours history
    EXPECT_EQ(fundo, QColor(Qt::gray));
    EXPECT_EQ(letra, QColor(Qt::white));
    EXPECT_EQ(liberar, c.liberar);
    EXPECT_EQ(dica, c.dica);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BannerAndRelease,
    ::testing::Values(BannerCase{"typing", "0", "Programada", "&Liberar OP", "Liberar a OP para a Produção"},
                      BannerCase{"released", "1", "Programada", QStringLiteral("&Desfazer Liberação"),
                                 QStringLiteral("Voltar OP para Digitação")}),
    [](const auto& info) { return std::string(info.param.name); });

// The stock-control version and the raw-material product flag are global settings, so the scope
// guard writes back 2 and 1 when the test's scope ends; those values are fixed, not the ones read
// before.
TEST_F(EditorTest, FirstStockControlHidesTheCarcassHangingRoomTabsAndTheRawMaterialProduct)
{
    run("update norta.config_norta set versao_controle_estoque = 1;"
        "update norta_pcp.parametros set exige_produto_materia_prima_op = 0 where codigo_empresa = 1");
    const auto restaura = qScopeGuard([this] {
        run("update norta.config_norta set versao_controle_estoque = 2;"
            "update norta_pcp.parametros set exige_produto_materia_prima_op = 1 where codigo_empresa = 1");
    });
    // Opens the demo hanging-room line itself, whose fixed order 1013 the steps change.
    abre(kTendal);
    bool abas = true, prioridade = true, encerrarTendal = false, produto = true;
    altera(1013, [&] {
        auto* e = editor();
        produto = test::control<pcp::editor::AbaMateriaPrima>(e, "TabMateriaPrima")->colunasProdutoVisiveis();
        abas = test::control<QTabWidget>(e, "PageControl1")->isVisible();
        prioridade = test::control<pcp::ui::DBEdit>(e, "DBEdit5")->isVisible();
        encerrarTendal = test::control<QToolButton>(e, "b_encerrarOpTendal")->isVisible();
        e->B_Sair->click();
    });
    EXPECT_FALSE(abas);
    EXPECT_FALSE(prioridade);
    EXPECT_TRUE(encerrarTendal);
    // With the company's product requirement cleared, the raw-material product columns stay
    // hidden.
    EXPECT_FALSE(produto);  // the first stock control names raw materials only when the company asks
}

// One raw-material dataset serves both tabs: the order's three rows hold one leftover, so the
// raw-material view shows two, the leftovers tab filters it to one, and leaving that tab shows two
// again.
TEST_F(EditorTest, LeftoversTabListsTheLeftoverRowsOfTheRawMaterialDataset)
{
    const qint64 linha = novaLinha(kDesossaBovina);
    const qint64 ordem = novaOrdem(linha);
    // Grouping by g yields one row per series value, each using the table's highest id, so ids run
    // from max + 1 to max + 3 and only the first is a leftover.
    run(QStringLiteral("insert into norta_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, sobra)"
                       " select max(id_ordem_producao) + g, %1, 1, case when g = 1 then 1 else 0 end"
                       " from norta_pcp.ordem_producao, generate_series(1, 3) g group by g")
            .arg(ordem));
    abre(linha);
    int materias = -1, sobras = -1, deVolta = -1;
    altera(ordem, [&] {
        auto* e = editor();
        materias = test::control<pcp::db::Query>(e, "Q_MateriaPrima")->recordCount();
        test::control<QTabWidget>(e, "PageControl1")->setCurrentWidget(test::control<pcp::editor::AbaSobra>(e, "TabSobra"));
        sobras = test::control<pcp::db::Query>(e, "Q_MateriaPrima")->recordCount();
        test::control<QTabWidget>(e, "PageControl1")->setCurrentWidget(test::control<pcp::editor::AbaItensProduzir>(e, "TabItensProduzir"));
        deVolta = test::control<pcp::db::Query>(e, "Q_MateriaPrima")->recordCount();
        e->B_Sair->click();
    });
    EXPECT_EQ(materias, 2);
    EXPECT_EQ(sobras, 1);
    EXPECT_EQ(deVolta, 2);
}

} // namespace
