#pragma once

// The order editor's rules that are not about widgets: which operations a
// line offers, how the operation moves the order's status, which tabs show
// and in what order, which controls may be used, the banner colours and the
// slaughter-lot flag. The form applies what these return.

#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace pcp::editor {

// ---- operation -------------------------------------------------------------------

struct OpcaoOperacao {
    QString valor;    // P, R or C
    QString legenda;  // as the radio group shows it
};

// The operation switches of the line selected in the browser.
struct OperacoesLinha {
    bool producao = false;
    bool reprocesso = false;
    bool reclassificacao = false;
};

// The choices of the operation group, in their fixed order.
std::vector<OpcaoOperacao> opcoesOperacao(const OperacoesLinha& linha);

// The choice to select: for a new order the first one (the order takes its
// value); otherwise the one equal to the stored operation, or the first.
// -1 when there is none.
int opcaoSelecionada(const std::vector<OpcaoOperacao>& opcoes, const QString& operacao, bool novo);

// The status the operation gives the order, or nothing to leave it. A
// cancelled order stays cancelled.
struct SituacaoPorOperacao {
    QString operacao;
    QString situacao;
    bool semEncerramento = true;  // DATA_ENCERRAMENTO and DATA_FECHAMENTO both empty
    bool workflow = false;        // UTILIZA_WF_PRODUCAO = 1
    bool novo = false;
};
std::optional<QString> situacaoPorOperacao(const SituacaoPorOperacao& s);

// ---- enabling --------------------------------------------------------------------

struct EstadoOrdem {
    QString situacao;
    bool liberado = false;
    QString operacao;
    bool workflow = false;
};

struct Habilitacao {
    bool edicao = false;              // header panel, save buttons, line buttons, shifts, grids
    bool encerrar = true;             // false: b_EncerrarFechamento off as well
    bool fechamentoManual = false;    // the manual-closing grid
    bool justificativaVisivel = false;
    bool justificativaHabilitada = false;
    bool addItem = false, excluiItem = false, alterarTara = false;
    bool addMateria = false, excluiMateria = false, modificaMateria = false;
};

// The order-state rule followed by the reprocess rule, which may override it.
Habilitacao habilitacao(const EstadoOrdem& estado);

// The closing button of an order being edited (never for a new one).
bool encerrarHabilitado(const QString& situacao, bool novo);
// Its caption at show; nothing leaves the caption as it was.
std::optional<QString> legendaEncerrar(const QString& situacao);

// ---- tabs ------------------------------------------------------------------------

enum class Aba {
    MixCorte,
    EscalaAbate,
    MateriaPrima,
    Sobra,
    Itens,
    BeneficiamentoExterno,
    Insumos,
    InsumosConjunto,
    Fechamento,
};

struct OrdemDasAbas {
    std::vector<Aba> ordem;      // first to last; tabs not named keep their place after these
    std::optional<Aba> ativa;    // nothing leaves the active tab alone
    bool sobraOculta = false;
    bool sobraVisivel = false;
};

// The tab order of the header's origin and operation; nothing for an
// origin without a rule.
std::optional<OrdemDasAbas> ordemAbas(const QString& origem, const QString& operacao);
// The cut-mix line's order, which replaces the one above.
OrdemDasAbas ordemAbasMixCorte();

// Captions of the items and raw-material tabs: reclassification orders
// move goods from an origin to a destination.
struct LegendasAbas {
    QString itens;
    QString materiaPrima;
};
LegendasAbas legendasAbas(const QString& operacao);

struct VisibilidadeInsumos {
    bool insumos = false;
    bool conjunto = false;
};
VisibilidadeInsumos visibilidadeInsumos(bool controlarInsumo, bool producaoConjunta);

// The raw-material tab (stock-control version 2 always shows it on
// carcass-hanging-room lines, otherwise the line must weigh).
bool abaMateriaPrimaVisivel(int versaoControleEstoque, const QString& tipoProcesso, bool pesagem);
bool materiaPrimaManualVisivel(int versaoControleEstoque, const QString& formaEntradaPadrao);
// The slaughter schedule replaces raw materials on offal production orders.
bool abaEscalaVisivel(const QString& tipoProcesso, const QString& operacao);

// ---- banner, release, weights, lot flag ------------------------------------------------

struct CoresBanner {
    QColor fundo;
    QColor texto;
};
// Nothing keeps the colours the banner already had.
std::optional<CoresBanner> coresBanner(const QString& situacaoTabelaPcp);

struct TextoLiberacao {
    QString legenda;
    QString dica;
};
TextoLiberacao textoLiberacao(bool liberado);

struct Pesos {
    double total = 0;
    double liquido = 0;
};
Pesos totalPeso(double quantidade, double pesoMedio, double rendimentoTotal);

struct LinhaLoteAbate {
    bool loteAbateEtiqueta = false;    // LOTE_ABATE_ETIQUETA of the line
    bool porOrdem = false;             // LOTE_ABATE_ETIQUETA_OP
    bool padraoPorOrdem = false;       // LOTE_ABATE_ETIQUETA_OP_DEFAULT
};
struct FlagLoteAbate {
    bool painelVisivel = true;
    std::optional<bool> marcado;  // nothing keeps the stored value
    bool habilitado = true;
};
FlagLoteAbate flagLoteAbate(const LinhaLoteAbate& linha, bool abaMateriaPrimaVisivel, bool ordemNova);

// ---- search statements ---------------------------------------------------------------

// Active families; deboning and offal lines list only their own process type.
QString pesquisaFamiliaSql(const QString& tipoProcesso);

} // namespace pcp::editor
