// The order editor's rules that need no window.

#include "editor/editor_rules.h"

#include <gtest/gtest.h>

using namespace pcp::editor;

namespace {

// Checks the editor's rule functions without a window or database: which operation choices a line
// offers and which is selected, the status an operation gives, what an order's state enables, the
// closing button, tab order, captions and visibility, banner colours, the slaughter-lot flag,
// weights and the family search SQL. Each test calls a function with literal inputs and compares
// the returned value or struct field by field. valores reduces a list of OpcaoOperacao to their
// valor codes so a whole list is compared in one expectation.
QStringList valores(const std::vector<OpcaoOperacao>& opcoes)
{
    QStringList v;
    for (const auto& o : opcoes)
        v << o.valor;
    return v;
}

// The three flags map in that fixed order to P, R and C; clearing the first drops P but keeps the
// rest in order; a value-initialised input offers nothing; each choice carries its own caption,
// here Reclassificação for C.
TEST(OperacaoTest, ChoicesFollowTheLineInTheirFixedOrder)
{
    EXPECT_EQ(valores(opcoesOperacao({true, true, true})), QStringList({"P", "R", "C"}));
    EXPECT_EQ(valores(opcoesOperacao({false, true, true})), QStringList({"R", "C"}));
    EXPECT_TRUE(opcoesOperacao({}).empty());
    EXPECT_EQ(opcoesOperacao({false, false, true}).front().legenda, "Reclassificação");
}

// A new order takes index 0 whatever is stored; an existing one takes its stored operation's
// index, or 0 when that operation is not offered; with no choices the result is -1.
TEST(OperacaoTest, SelectedChoice)
{
    const auto opcoes = opcoesOperacao({true, true, false});
    EXPECT_EQ(opcaoSelecionada(opcoes, "R", true), 0);   // new orders take the first
    EXPECT_EQ(opcaoSelecionada(opcoes, "R", false), 1);  // stored operation
    EXPECT_EQ(opcaoSelecionada(opcoes, "C", false), 0);  // not offered: the first
    EXPECT_EQ(opcaoSelecionada({}, "P", false), -1);     // no choice: OPERACAO stays as stored
}

// esperado holds the status the operation gives, or nullopt when the status is left as stored.
struct SituacaoCase {
    const char* name;
    SituacaoPorOperacao entrada;
    std::optional<QString> esperado;
};

class SituacaoPorOperacaoTest : public ::testing::TestWithParam<SituacaoCase> {};

TEST_P(SituacaoPorOperacaoTest, StatusGivenByTheOperation)
{
    EXPECT_EQ(situacaoPorOperacao(GetParam().entrada), GetParam().esperado);
}

// P or C with status P become A, as does a new R without the workflow; a new R with the workflow
// becomes W; W, C and X under P, X under R, and an existing R with the workflow are left
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, SituacaoPorOperacaoTest,
    ::testing::Values(
        SituacaoCase{"paused_production_becomes_active", {"P", "P", true, false, false}, "A"},
        SituacaoCase{"awaiting_approval_production_stays", {"P", "W", true, false, false}, std::nullopt},
        SituacaoCase{"ended_production_keeps_status", {"P", "C", false, false, false}, std::nullopt},
        SituacaoCase{"new_reprocess_with_workflow_awaits", {"R", "A", true, true, true}, "W"},
        SituacaoCase{"new_reprocess_without_workflow_active", {"R", "W", true, false, true}, "A"},
        SituacaoCase{"existing_reprocess_with_workflow_kept", {"R", "W", true, true, false}, std::nullopt},
        SituacaoCase{"reclassification_becomes_active", {"C", "P", true, false, false}, "A"},
        SituacaoCase{"cancelled_stays_cancelled", {"P", "X", true, false, false}, std::nullopt},
        SituacaoCase{"cancelled_reprocess_stays_cancelled", {"R", "X", true, false, false}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Expected enabling for one order state; addItem also stands for excluiItem, which the test
// compares with it.
struct HabilitacaoCase {
    const char* name;
    EstadoOrdem estado;
    bool edicao, encerrar, fechamentoManual, addItem, addMateria, modificaMateria, justificativa;
};

class HabilitacaoTest : public ::testing::TestWithParam<HabilitacaoCase> {};

TEST_P(HabilitacaoTest, OrderStateAndReprocessRules)
{
    const HabilitacaoCase& c = GetParam();
    const Habilitacao h = habilitacao(c.estado);
    EXPECT_EQ(h.edicao, c.edicao);
    EXPECT_EQ(h.encerrar, c.encerrar);
    EXPECT_EQ(h.fechamentoManual, c.fechamentoManual);
    EXPECT_EQ(h.addItem, c.addItem);
    // Removing items follows the same rule as adding them in every case of the table.
    EXPECT_EQ(h.excluiItem, c.addItem);
    EXPECT_EQ(h.addMateria, c.addMateria);
    EXPECT_EQ(h.modificaMateria, c.modificaMateria);
    EXPECT_EQ(h.justificativaVisivel, c.justificativa);
}

// As the case names show, the state's second field marks a released order, the third is the
// operation and the fourth the workflow; a release locks the header except for a reprocess without
// workflow, whose items stay addable.
INSTANTIATE_TEST_SUITE_P(
    Cases, HabilitacaoTest,
    ::testing::Values(
        HabilitacaoCase{"active", {"A", false, "P", false}, true, true, true, true, true, true, false},
        HabilitacaoCase{"concluded", {"C", false, "P", false}, false, true, false, false, false, false, false},
        HabilitacaoCase{"cancelled", {"X", false, "P", false}, false, false, false, false, false, false, false},
        HabilitacaoCase{"released", {"A", true, "P", false}, false, true, true, false, false, false, false},
        HabilitacaoCase{"released_reprocess_without_workflow", {"A", true, "R", false}, false, true, true, true,
                        true, false, true},
        HabilitacaoCase{"approved_reprocess_with_workflow", {"A", false, "R", true}, true, true, true, false, false,
                        true, true},
        HabilitacaoCase{"awaiting_reprocess_with_workflow", {"W", false, "R", true}, true, true, true, true, true,
                        true, true},
        HabilitacaoCase{"concluded_reprocess", {"C", false, "R", false}, false, true, false, true, false, false,
                        true}),
    [](const auto& info) { return std::string(info.param.name); });

// The closing button is enabled for A and C unless the second argument is set, never for P here; P
// captions it Encerrar, C Reativar, and X gives no caption.
TEST(EncerrarTest, ClosingButtonAndCaption)
{
    EXPECT_TRUE(encerrarHabilitado("A", false));
    EXPECT_TRUE(encerrarHabilitado("C", false));
    EXPECT_FALSE(encerrarHabilitado("A", true));
    EXPECT_FALSE(encerrarHabilitado("P", false));
    EXPECT_EQ(legendaEncerrar("P"), "&Encerrar Produção");
    EXPECT_EQ(legendaEncerrar("C"), "&Reativar Produção");
    EXPECT_EQ(legendaEncerrar("X"), std::nullopt);
}

TEST(AbasTest, OrderByOriginAndOperation)
{
    using enum Aba;
    EXPECT_EQ(ordemAbas("M", "P")->ordem, (std::vector<Aba>{EscalaAbate, Sobra, Itens, Insumos, Fechamento}));
    EXPECT_EQ(ordemAbas("M", "R")->ativa, MateriaPrima);
    EXPECT_TRUE(ordemAbas("T", "P")->sobraOculta);
    EXPECT_EQ(ordemAbas("I", "P")->ordem.front(), Itens);
    EXPECT_EQ(ordemAbas("B", "P")->ordem[2], BeneficiamentoExterno);
    EXPECT_FALSE(ordemAbas("E", "P").has_value());
    EXPECT_EQ(ordemAbasMixCorte().ativa, MixCorte);
}

// Reclassification C renames Items to Destino and Raw material to Origem; the raw-material tab and
// its manual list depend on the first number, and scaling shows for M with P but not with R.
TEST(AbasTest, CaptionsAndVisibility)
{
    EXPECT_EQ(legendasAbas("C").itens, "Destino");
    EXPECT_EQ(legendasAbas("C").materiaPrima, "Origem");
    EXPECT_EQ(legendasAbas("R").itens, "I&tens a Produzir");
    EXPECT_TRUE(abaMateriaPrimaVisivel(2, "T", false));
    EXPECT_FALSE(abaMateriaPrimaVisivel(1, "T", false));
    EXPECT_TRUE(abaMateriaPrimaVisivel(1, "D", true));
    EXPECT_TRUE(materiaPrimaManualVisivel(2, "M"));
    EXPECT_FALSE(materiaPrimaManualVisivel(1, "M"));
    EXPECT_TRUE(abaEscalaVisivel("M", "P"));
    EXPECT_FALSE(abaEscalaVisivel("M", "R"));
    EXPECT_TRUE(visibilidadeInsumos(true, true).conjunto);
    EXPECT_FALSE(visibilidadeInsumos(true, true).insumos);
    EXPECT_FALSE(visibilidadeInsumos(false, true).conjunto);
}

// Colours are keyed by the banner's status text; Fechada and Encerrada share a background, and an
// unknown text such as Iniciada has none.
TEST(BannerTest, ColoursByStatusText)
{
    EXPECT_EQ(coresBanner("Ativa")->fundo, QColor(Qt::yellow));
    EXPECT_EQ(coresBanner("Ativa")->texto, QColor(Qt::black));
    EXPECT_EQ(coresBanner("Programada")->fundo, QColor(Qt::gray));
    EXPECT_EQ(coresBanner("Fechada")->fundo, coresBanner("Encerrada")->fundo);
    EXPECT_FALSE(coresBanner("Iniciada").has_value());
}

// All settings off hide the panel unchecked; the second argument false hides it even with settings
// on; the first setting alone checks and locks it; all on with the third argument true checks and
// unlocks it, while false leaves the check unset.
TEST(LoteAbateTest, FlagByLineSettings)
{
    const FlagLoteAbate oculto = flagLoteAbate({false, false, false}, true, true);
    EXPECT_FALSE(oculto.painelVisivel);
    EXPECT_EQ(oculto.marcado, false);
    const FlagLoteAbate semAba = flagLoteAbate({true, true, true}, false, true);
    EXPECT_FALSE(semAba.painelVisivel);
    const FlagLoteAbate obrigatorio = flagLoteAbate({true, false, false}, true, false);
    EXPECT_EQ(obrigatorio.marcado, true);
    EXPECT_FALSE(obrigatorio.habilitado);
    const FlagLoteAbate padrao = flagLoteAbate({true, true, true}, true, true);
    EXPECT_EQ(padrao.marcado, true);
    EXPECT_TRUE(padrao.habilitado);
    EXPECT_EQ(flagLoteAbate({true, true, true}, true, false).marcado, std::nullopt);
}

// Total is 80 × 120 = 9600 and net is 72.5 percent of it, 9600 × 0.725 = 6960.
TEST(PesoTest, TotalAndNetWeight)
{
    const Pesos p = totalPeso(80, 120, 72.5);
    EXPECT_DOUBLE_EQ(p.total, 9600);
    EXPECT_DOUBLE_EQ(p.liquido, 6960);
}

// D and M each filter the families by their own process type; E and a text carrying quotes both
// end at the active filter, so the quoted text is not appended to the SQL.
TEST(PesquisaFamiliaTest, DeboningAndOffalListTheirOwnFamilies)
{
    EXPECT_TRUE(pesquisaFamiliaSql("D").endsWith(" AND TIPO_PROCESSO  = 'D'"));
    EXPECT_TRUE(pesquisaFamiliaSql("M").endsWith(" AND TIPO_PROCESSO  = 'M'"));
    EXPECT_TRUE(pesquisaFamiliaSql("E").endsWith("where ativo = 1"));
    EXPECT_TRUE(pesquisaFamiliaSql("x' or '1'='1").endsWith("where ativo = 1"));
}

} // namespace
