/*
 * Edits one raw-material row of a production order, held in the base dialog's MainTable, and keeps
 * its dependent fields consistent with the database. Field exits and search buttons, wired in
 * liga, each run a lookup through banco() and write the results back with escreve, which only
 * touches fields that exist and actually change. FormShow binds the controls, applies the order's
 * header and line rules through cabecalho and the ordem callbacks, then opens the three lists of
 * slaughter lots, terminals and permitted origins. Those lists are changed in the database
 * directly, keyed on ID_ORDEM_PRODUCAO, so each change first saves the row through
 * gravaParaVincular and then reopens the affected query.
 */
#include "programacao_ordem_producao_detalhe_materia.h"

#include "data/order_codes.h"
#include "data/order_columns.h"
#include "line_controls.h"
#include "line_lookups.h"

#include "editor/editor_controls.h"
#include "editor/materia_rules.h"
#include "framework/pesquisa_global5.h"
#include "framework/pesquisa_multipla_selecao5.h"
#include "platform/db/blank.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/event_guard.h"
#include "session/norta_services.h"
#include "session/session.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace pcp::lines {

namespace {

// Equal only when blankness agrees and the text forms match, so the number 5 and the string "5"
// count as the same while a blank never matches a filled value; escreve relies on this to skip
// writes that change nothing.
bool mesmo(const QVariant& a, const QVariant& b) { return db::isBlank(a) == db::isBlank(b) && a.toString() == b.toString(); }
// QVariant::toLongLong gives 0 for null or non-numeric values, so a blank code interpolated with
// %1 into the SQL below becomes 0 and the statement text stays well formed.
qint64 numero(const QVariant& v) { return v.toLongLong(); }
// Maps every kind of blank to an invalid QVariant, so a query parameter always receives the same
// empty value.
QVariant nulo(const QVariant& v) { return db::isBlank(v) ? QVariant() : v; }

// Confirmation text for both delete buttons; each one deletes only the current row of its list.
const QString kExcluirSelecionados = QStringLiteral("Deseja excluir o(s) registro(s) selecionado(s)?");
// Default SIF caption, restored when there is no receiving or the receiving brings no sanitary
// body.
const QString kCaixaSif = QStringLiteral("SIF");
// Default certificate caption, used whenever the receiving gives no certificate type.
const QString kNumeroCertificado = QStringLiteral("Número Certificado");

// Every statement in this dialog runs on the session's Database1 connection.
db::Database& banco() { return session::Database1(); }

// Returns column 0 of row 0, or an invalid QVariant when no row comes back; callers use isValid()
// as an existence test, as for vProssuiProducao, or write the invalid value straight into a field
// to clear it.
QVariant um(const QString& sql, const db::Params& params)
{
    const db::Result r = banco().exec(sql, params);
    return r.rowCount() > 0 ? r.value(0, 0) : QVariant();
}

// Turns the header operation into a parametro_lote code: Producao gives "PR", Reprocesso gives
// "RP", and any other value, blank included, gives "RC". The lot search and the lot exit both use
// it, so they filter the same lots.
QString operacaoLote(const QString& operacao)
{
    return operacao == data::operacao::Producao ? QStringLiteral("PR") : operacao == data::operacao::Reprocesso ? QStringLiteral("RP") : QStringLiteral("RC");
}

// A choice of the search dialog, or null when cancelled.
QVariant pesquisa(const QString& sql)
{
    return framework::F_PesquisaGlobal5()->Open(sql, 1, 2, 1, framework::pgWordSearch);
}

// The dialog is local and gone on return; both callers treat an empty optional and an empty list
// alike and link nothing.
std::optional<QStringList> pesquisaMultipla(const QString& sql)
{
    framework::TF_PesquisaMultiplaSelecao5 dialogo;
    return dialogo.Open(sql, 1, 2, 3, framework::pgWordSearchMultiplaSelecao);
}

// Builds a grid column for a dataset field with a visible title; only the title is set here.
ui::GridColumn coluna(const QString& field, const QString& title)
{
    ui::GridColumn c(field);
    c.title = title;
    return c;
}

} // namespace

// The four queries are parented to the dialog, so Qt deletes them with it; their SQL is set once
// below, and only parameters change before each open.
TF_ProgramacaoOrdemProducaoDetalheMateria::TF_ProgramacaoOrdemProducaoDetalheMateria(QWidget* parent)
    : TF_DetailGrid5(parent),
      Q_DescricaoValorizacaoCusto(new db::Query(&banco(), QStringLiteral("Q_DescricaoValorizacaoCusto"), this)),
      Q_LoteAbate(new db::Query(&banco(), QStringLiteral("Q_LoteAbate"), this)),
      Q_Terminal(new db::Query(&banco(), QStringLiteral("Q_Terminal"), this)),
      Q_Procedencias(new db::Query(&banco(), QStringLiteral("Q_Procedencias"), this))
{
    setObjectName(QStringLiteral("F_ProgramacaoOrdemProducaoDetalheMateria"));
    setWindowTitle(QStringLiteral("Detalhes Matéria-Prima"));
    Q_DescricaoValorizacaoCusto->setSql(QStringLiteral(
        "SELECT /*PRG# 7174*/ metodo_custo_mp AS descritivo_valorizacao_custo FROM norta_pcp.procedencia"
        " WHERE id_procedencia = CAST(:id_procedencia AS bigint)"));
    // Lots linked to the order through ordem_producao_lote; the supplier name comes from the
    // purchase order's entity or, when that is null, the cattle farmer's entity, through coalesce.
    Q_LoteAbate->setSql(QStringLiteral(
        "SELECT /*PRG# 7174*/ e.nome_fantasia, lp.descricao AS descricao_linha, la.numero_lote, la.id_lote_abate,"
        "       la.sequencia, ol.id_ordem_producao_lote"
        "  FROM norta_pcp.ordem_producao_lote ol"
        "  JOIN norta_pec.lote_abate la ON la.id_lote_abate = ol.id_lote_abate"
        "  LEFT JOIN norta_pcp.linha_producao lp ON lp.id_linha_producao = ol.id_linha_producao_abate"
        "  LEFT JOIN norta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado"
        "  LEFT JOIN norta_pec.pecuarista pe ON pe.id_pecuarista = oc.id_pecuarista"
        "  LEFT JOIN norta_ven.entidade e ON e.id_entidade = coalesce(oc.id_entidade, pe.id_entidade)"
        " WHERE ol.id_ordem_producao = :id_ordem_producao"
        " ORDER BY ol.id_ordem_producao_lote"));
    // Terminals linked to the order, each named by its scale parameter's alias.
    Q_Terminal->setSql(QStringLiteral(
        "SELECT /*PRG# 7174*/ b.nome_alias AS nome_terminal, t.id_ordem_producao_terminal"
        "  FROM norta_pcp.ordem_producao_terminal t"
        "  JOIN norta_pcp.parametro_balanca b ON b.id_parametro_balanca = t.id_parametro_balanca"
        " WHERE t.id_ordem_producao = :id_ordem_producao"
        " ORDER BY t.id_ordem_producao_terminal"));
    // Lists every active destination of type 'P', linked or not. The LEFT JOIN gives unlinked ones
    // SELECIONADO 0 and link id 0, so the check column mirrors the link table directly.
    Q_Procedencias->setSql(QStringLiteral(
        "SELECT /*PRG# 7174*/ CASE WHEN op.id_ordem_producao_procedencia IS NULL THEN 0 ELSE 1 END AS selecionado,"
        "       d.sigla, d.descricao, d.id_destino_abate,"
        "       coalesce(op.id_ordem_producao_procedencia, 0) AS id_ordem_producao_procedencia"
        "  FROM norta_pec.destino_abate d"
        "  LEFT JOIN norta_pcp.ordem_producao_procedencia op"
        "         ON op.id_destino_abate = d.id_destino_abate AND op.id_ordem_producao = :id_ordem_producao"
        " WHERE d.tipo_destino = 'P' AND d.ativo = 1"
        " ORDER BY d.prioridade, d.id_destino_abate"));
    // Default height for when a list tab is in use; mostraAbas drops it to 699 when none is.
    resize(760, 830);

    // The panels stack top to bottom, and the tab widget takes all spare height through its
    // stretch of 1.
    auto* layout = new QVBoxLayout(body());
    layout->addWidget(criaPrincipal());
    layout->addWidget(criaPainel2());
    criaAbas();
    layout->addWidget(PageControl1, 1);
    // Runs after the three builders because it connects signals of the widgets they create.
    liga();
    FirstTabField = DBEdit1;
}

TF_ProgramacaoOrdemProducaoDetalheMateria::~TF_ProgramacaoOrdemProducaoDetalheMateria() = default;

// ---- construction -------------------------------------------------------------------------

QWidget* TF_ProgramacaoOrdemProducaoDetalheMateria::criaPrincipal()
{
    auto* painel = new QWidget(body());
    painel->setObjectName(QStringLiteral("Panel1"));
    auto* g = new QGridLayout(painel);
    g->setContentsMargins(4, 4, 4, 4);
    int linha = 0;
    // Lays out one lookup row: label in column 0, edit in 1, search button in 2, and a description
    // text spanning columns 3 to 5. The created widgets come back through the reference
    // parameters, and F3 on the edit triggers the button.
    const auto pesquisaEm = [&](QWidget* dono, QGridLayout* grade, int row, const QString& rotulo, ui::DBEdit*& edit,
                                const QString& nomeEdit, QToolButton*& botao, const QString& nomeBotao,
                                editor::DBText*& texto, const QString& nomeTexto) {
        edit = new ui::DBEdit(nomeEdit, dono);
        botao = botaoPesquisa(nomeBotao, dono);
        texto = new editor::DBText(nomeTexto, dono);
        grade->addWidget(new QLabel(rotulo, dono), row, 0);
        grade->addWidget(edit, row, 1);
        grade->addWidget(botao, row, 2);
        grade->addWidget(texto, row, 3, 1, 3);
        pesquisaComF3(edit, botao);
    };

    // A panel of its own so FormShow can hide the whole product row at once.
    pnlProduto = new QWidget(painel);
    pnlProduto->setObjectName(QStringLiteral("pnlProduto"));
    auto* produto = new QGridLayout(pnlProduto);
    produto->setContentsMargins(0, 0, 0, 0);
    pesquisaEm(pnlProduto, produto, 0, QStringLiteral("Produto"), edtProduto, QStringLiteral("edtProduto"), btnProduto,
               QStringLiteral("btnProduto"), txtProduto, QStringLiteral("txtProduto"));
    // Column 6 sits just after the description's span; FormShow shows it only when the line uses
    // the consumption unit of measure.
    txtUnidadeMedida = new editor::DBText(QStringLiteral("txtUnidadeMedida"), pnlProduto);
    produto->addWidget(txtUnidadeMedida, 0, 6);
    g->addWidget(pnlProduto, linha++, 0, 1, 6);

    DBEdit1 = new ui::DBEdit(QStringLiteral("DBEdit1"), painel);
    g->addWidget(new QLabel(QStringLiteral("Quantidade"), painel), linha, 0);
    g->addWidget(DBEdit1, linha++, 1);
    pesquisaEm(painel, g, linha++, QStringLiteral("Lote"), edtLote, QStringLiteral("edtLote"), b_lote,
               QStringLiteral("b_lote"), txtLote, QStringLiteral("txtLote"));
    pesquisaEm(painel, g, linha++, QStringLiteral("Procedência"), DBEdit2, QStringLiteral("DBEdit2"), b_procedencia,
               QStringLiteral("b_procedencia"), txtProcedencia, QStringLiteral("txtProcedencia"));
    txtValorizacao = new QLabel(painel);
    txtValorizacao->setObjectName(QStringLiteral("txtValorizacao"));
    g->addWidget(new QLabel(QStringLiteral("Valorização do Custo"), painel), linha, 0);
    g->addWidget(txtValorizacao, linha++, 1, 1, 5);
    AdrockDBDateTimeEdit4 = new ui::DBDateEdit(QStringLiteral("AdrockDBDateTimeEdit4"), painel);
    g->addWidget(new QLabel(QStringLiteral("Data Abate"), painel), linha, 0);
    g->addWidget(AdrockDBDateTimeEdit4, linha++, 1);

    // Shown only when slaughter lots are not kept in the lot tab; see mostraAbas.
    pnlLoteAbate = new QWidget(painel);
    pnlLoteAbate->setObjectName(QStringLiteral("pnlLoteAbate"));
    auto* lote = new QGridLayout(pnlLoteAbate);
    lote->setContentsMargins(0, 0, 0, 0);
    pesquisaEm(pnlLoteAbate, lote, 0, QStringLiteral("Linha Produção Abate"), DBEditLinhaProducaoAbate,
               QStringLiteral("DBEditLinhaProducaoAbate"), b_linhaProducaoAbate, QStringLiteral("b_linhaProducaoAbate"),
               txtLinhaProducaoAbate, QStringLiteral("txtLinhaProducaoAbate"));
    pesquisaEm(pnlLoteAbate, lote, 1, QStringLiteral("Lote Abate"), DBEditLoteAbate, QStringLiteral("DBEditLoteAbate"),
               b_loteAbate, QStringLiteral("b_loteAbate"), txtLoteAbate, QStringLiteral("txtLoteAbate"));
    g->addWidget(pnlLoteAbate, linha++, 0, 1, 6);

    // FormShow sets its visibility and enabled state from the order's receiving parameters.
    pnlRecepcaoProduto = new QGroupBox(QStringLiteral("Ordem Recebimento"), painel);
    pnlRecepcaoProduto->setObjectName(QStringLiteral("pnlRecepcaoProduto"));
    auto* recepcao = new QGridLayout(pnlRecepcaoProduto);
    pesquisaEm(pnlRecepcaoProduto, recepcao, 0, QStringLiteral("Recepção"), DBEdit6, QStringLiteral("DBEdit6"),
               b_pesquisarecepcao, QStringLiteral("b_pesquisarecepcao"), txtFornecedor, QStringLiteral("txtFornecedor"));
    // Starts hidden; FormShow and regraRecepcao show it only when a farmer value is present.
    DBTextPecuarista = new editor::DBText(QStringLiteral("DBTextPecuarista"), pnlRecepcaoProduto);
    DBTextPecuarista->hide();
    recepcao->addWidget(DBTextPecuarista, 1, 1, 1, 5);
    g->addWidget(pnlRecepcaoProduto, linha++, 0, 1, 6);

    // FormShow shows it only for lines with production steps.
    pnlProcesso = new QWidget(painel);
    pnlProcesso->setObjectName(QStringLiteral("pnlProcesso"));
    auto* processo = new QGridLayout(pnlProcesso);
    processo->setContentsMargins(0, 0, 0, 0);
    pesquisaEm(pnlProcesso, processo, 0, QStringLiteral("Processo"), edtProcesso, QStringLiteral("edtProcesso"),
               btnProcesso, QStringLiteral("btnProcesso"), txtProcesso, QStringLiteral("txtProcesso"));
    g->addWidget(pnlProcesso, linha++, 0, 1, 6);
    // Column 4 absorbs spare width, so the description texts grow while the edits keep their size.
    g->setColumnStretch(4, 1);
    return painel;
}

QWidget* TF_ProgramacaoOrdemProducaoDetalheMateria::criaPainel2()
{
    auto* painel = new QWidget(body());
    painel->setObjectName(QStringLiteral("Panel2"));
    auto* g = new QGridLayout(painel);
    g->setContentsMargins(4, 4, 4, 4);
    DBEdit3 = new ui::DBEdit(QStringLiteral("DBEdit3"), painel);
    // Upper-case validator and an eight-character limit on the plate field.
    DBEdit3->setValidator(new editor::UpperCaseValidator(DBEdit3));
    DBEdit3->setMaxLength(8);
    g->addWidget(new QLabel(QStringLiteral("Placa"), painel), 0, 0);
    g->addWidget(DBEdit3, 0, 1);
    // The initial caption holds only until regraRecepcao replaces it with the receiving's
    // certificate type or the default certificate caption.
    lblTipoCertificado = new QLabel(QStringLiteral("CSN"), painel);
    lblTipoCertificado->setObjectName(QStringLiteral("lblTipoCertificado"));
    edtNumeroCertificado = new ui::DBEdit(QStringLiteral("edtNumeroCertificado"), painel);
    g->addWidget(lblTipoCertificado, 0, 2);
    g->addWidget(edtNumeroCertificado, 0, 3);
    lblSif = new QLabel(kCaixaSif, painel);
    lblSif->setObjectName(QStringLiteral("lblSif"));
    edtSif = new ui::DBEdit(QStringLiteral("edtSif"), painel);
    g->addWidget(lblSif, 0, 4);
    g->addWidget(edtSif, 0, 5);
    edtRastreamento = new ui::DBEdit(QStringLiteral("edtRastreamento"), painel);
    btnRastreamento = botaoPesquisa(QStringLiteral("btnRastreamento"), painel);
    pesquisaComF3(edtRastreamento, btnRastreamento);
    g->addWidget(new QLabel(QStringLiteral("ID Rastreamento"), painel), 1, 0);
    g->addWidget(edtRastreamento, 1, 1);
    g->addWidget(btnRastreamento, 1, 2);
    grbProdutoRastreado = new QGroupBox(QStringLiteral("Produto Rastreado"), painel);
    grbProdutoRastreado->setObjectName(QStringLiteral("grbProdutoRastreado"));
    auto* rastreado = new QHBoxLayout(grbProdutoRastreado);
    // Each text is named "txt_" plus its field. ligaCampos strips that four-character prefix to
    // bind it, so renaming a text or changing the prefix breaks the binding.
    for (const char* campo : {"CODIGO_PRODUTO_RASTREADO", "DESCRICAO_PRODUTO_RASTREADO", "LOTE_RASTREADO",
                              "DATA_PRODUCAO_RASTREADO", "DATA_VALIDADE_RASTREADO", "SIF_RASTREADO"})
        rastreado->addWidget(new editor::DBText(QStringLiteral("txt_") + QLatin1String(campo), grbProdutoRastreado));
    g->addWidget(grbProdutoRastreado, 2, 0, 1, 6);
    DBMemo1 = new ui::DBMemo(QStringLiteral("DBMemo1"), painel);
    DBMemo1->setMaximumHeight(60);
    g->addWidget(new QLabel(QStringLiteral("Observação"), painel), 3, 0);
    g->addWidget(DBMemo1, 3, 1, 1, 5);
    return painel;
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::criaAbas()
{
    PageControl1 = new QTabWidget(body());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Creates a named page, adds it as a tab and returns it, so the tabs appear in the order this
    // method builds them.
    const auto pagina = [this](const QString& name, const QString& caption) {
        auto* p = new QWidget(PageControl1);
        p->setObjectName(name);
        PageControl1->addTab(p, caption);
        return p;
    };
    // Flat captioned tool buttons, used for every list action.
    const auto botao = [](QWidget* dono, const QString& name, const QString& caption) {
        auto* b = new QToolButton(dono);
        b->setObjectName(name);
        b->setText(caption);
        b->setAutoRaise(true);
        return b;
    };

    tsExcecao = pagina(QStringLiteral("tsExcecao"), QStringLiteral("Exceção"));
    gpbExcecao = new QGroupBox(tsExcecao);
    gpbExcecao->setObjectName(QStringLiteral("gpbExcecao"));
    auto* excecao = new QVBoxLayout(gpbExcecao);
    chkSobra = new ui::DBCheckBox(QStringLiteral("chkSobra"), gpbExcecao);
    chkSobra->setText(QStringLiteral("Sobra"));
    chkIgnoraPesagemConferencia = new ui::DBCheckBox(QStringLiteral("chkIgnoraPesagemConferencia"), gpbExcecao);
    chkIgnoraPesagemConferencia->setText(QStringLiteral("Ignorar Pesagem de Conferência"));
    chkIgnoraLeituraEtiqueta = new ui::DBCheckBox(QStringLiteral("chkIgnoraLeituraEtiqueta"), gpbExcecao);
    chkIgnoraLeituraEtiqueta->setText(QStringLiteral("Ignorar Leitura Etiqueta"));
    for (QWidget* w : {static_cast<QWidget*>(chkSobra), static_cast<QWidget*>(chkIgnoraPesagemConferencia),
                       static_cast<QWidget*>(chkIgnoraLeituraEtiqueta)})
        excecao->addWidget(w);
    (new QVBoxLayout(tsExcecao))->addWidget(gpbExcecao);

    tsLoteAbate = pagina(QStringLiteral("tsLoteAbate"), QStringLiteral("Lote Abate"));
    auto* lotes = new QVBoxLayout(tsLoteAbate);
    auto* filtro = new QHBoxLayout;
    edtLinhaAbateFiltro = new QLineEdit(tsLoteAbate);
    edtLinhaAbateFiltro->setObjectName(QStringLiteral("edtLinhaAbateFiltro"));
    // Accepts only 0 to 999999999, so the text converts cleanly with toLongLong; an empty field
    // also reads as 0, which every reader treats as no line chosen.
    edtLinhaAbateFiltro->setValidator(new QIntValidator(0, 999999999, edtLinhaAbateFiltro));
    btnLinhaAbateFiltro = botaoPesquisa(QStringLiteral("btnLinhaAbateFiltro"), tsLoteAbate);
    pesquisaComF3(edtLinhaAbateFiltro, btnLinhaAbateFiltro);
    txtLinhaAbateFiltro = new QLabel(tsLoteAbate);
    txtLinhaAbateFiltro->setObjectName(QStringLiteral("txtLinhaAbateFiltro"));
    btnAdicionaLoteAbate = botao(tsLoteAbate, QStringLiteral("btnAdicionaLoteAbate"), QStringLiteral("Adicionar"));
    btnExcluiLoteAbate = botao(tsLoteAbate, QStringLiteral("btnExcluiLoteAbate"), QStringLiteral("Excluir"));
    filtro->addWidget(new QLabel(QStringLiteral("Linha Abate"), tsLoteAbate));
    for (QWidget* w : {static_cast<QWidget*>(edtLinhaAbateFiltro), static_cast<QWidget*>(btnLinhaAbateFiltro),
                       static_cast<QWidget*>(txtLinhaAbateFiltro)})
        filtro->addWidget(w);
    filtro->addStretch();
    filtro->addWidget(btnAdicionaLoteAbate);
    filtro->addWidget(btnExcluiLoteAbate);
    lotes->addLayout(filtro);
    // Read-only: lots are added or removed only by the buttons, which change the database and then
    // reopen Q_LoteAbate.
    grdLoteAbate = new ui::DataGrid(QStringLiteral("grdLoteAbate"), tsLoteAbate);
    grdLoteAbate->setDataset(Q_LoteAbate, {coluna("DESCRICAO_LINHA", "Linha de Produção Abate"),
                                           coluna("NUMERO_LOTE", "Lote"), coluna("SEQUENCIA", "Sequência"),
                                           coluna("NOME_FANTASIA", "Pecuárista")});
    grdLoteAbate->setReadOnly(true);
    lotes->addWidget(grdLoteAbate, 1);

    tsTerminal = pagina(QStringLiteral("tsTerminal"), QStringLiteral("Maquina Terminal"));
    auto* terminais = new QVBoxLayout(tsTerminal);
    auto* botoesTerminal = new QHBoxLayout;
    btnAdicionaTerminal = botao(tsTerminal, QStringLiteral("btnAdicionaTerminal"), QStringLiteral("Adicionar"));
    btnExcluiTerminal = botao(tsTerminal, QStringLiteral("btnExcluiTerminal"), QStringLiteral("Excluir"));
    botoesTerminal->addStretch();
    botoesTerminal->addWidget(btnAdicionaTerminal);
    botoesTerminal->addWidget(btnExcluiTerminal);
    terminais->addLayout(botoesTerminal);
    grdTerminal = new ui::DataGrid(QStringLiteral("grdTerminal"), tsTerminal);
    grdTerminal->setDataset(Q_Terminal, {coluna("NOME_TERMINAL", "Terminal")});
    grdTerminal->setReadOnly(true);
    terminais->addWidget(grdTerminal, 1);

    tsProcedencias = pagina(QStringLiteral("tsProcedencias"), QStringLiteral("Procedências Permitidas"));
    auto* procedencias = new QVBoxLayout(tsProcedencias);
    auto* selecao = new QHBoxLayout;
    btnSelecionarTodos = botao(tsProcedencias, QStringLiteral("btnSelecionarTodos"), QStringLiteral("Selecionar Todos"));
    btnDesmarcarTodos = botao(tsProcedencias, QStringLiteral("btnDesmarcarTodos"), QStringLiteral("Desmarcar Todos"));
    btnInverterSelecao = botao(tsProcedencias, QStringLiteral("btnInverterSelecao"), QStringLiteral("Inverter Seleção"));
    for (QWidget* w : {btnSelecionarTodos, btnDesmarcarTodos, btnInverterSelecao})
        selecao->addWidget(w);
    selecao->addStretch();
    procedencias->addLayout(selecao);
    grdProcedencias = new ui::DataGrid(QStringLiteral("grdProcedencias"), tsProcedencias);
    // The grid itself is read-only, so this check column is toggled through the grid's clicked
    // signal wired in liga, which writes the link row at once.
    ui::GridColumn marcada(QStringLiteral("SELECIONADO"));
    marcada.checkBox = true;
    grdProcedencias->setDataset(Q_Procedencias, {marcada, coluna("SIGLA", "Sigla"), coluna("DESCRICAO", "Descricao")});
    grdProcedencias->setReadOnly(true);
    procedencias->addWidget(grdProcedencias, 1);
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::liga()
{
    // Each exit handler recomputes the descriptions and enabled states that depend on its field.
    edtProduto->onExit = [this] { edtProdutoExit(); };
    edtLote->onExit = [this] { edtLoteExit(); };
    DBEdit2->onExit = [this] { regraProcedencia(); };
    DBEdit6->onExit = [this] { regraRecepcao(); };
    edtRastreamento->onExit = [this] { edtRastreamentoExit(); };
    DBEditLinhaProducaoAbate->onExit = [this] { DBEditLinhaProducaoAbateExit(); };
    DBEditLoteAbate->onExit = [this] { DBEditLoteAbateExit(); };
    edtProcesso->onExit = [this] { edtProcessoExit(); };
    // The filter is a plain QLineEdit, so it uses editingFinished instead of onExit; every slot
    // here is wrapped in ui::guard.
    connect(edtLinhaAbateFiltro, &QLineEdit::editingFinished, this, ui::guard([this] { edtLinhaAbateFiltroExit(); }));
    // Pairs each search or list button with its handler, so one loop below connects them all.
    const std::pair<QToolButton*, void (TF_ProgramacaoOrdemProducaoDetalheMateria::*)()> botoes[] = {
        {btnProduto, &TF_ProgramacaoOrdemProducaoDetalheMateria::btnProdutoClick},
        {b_lote, &TF_ProgramacaoOrdemProducaoDetalheMateria::b_loteClick},
        {b_procedencia, &TF_ProgramacaoOrdemProducaoDetalheMateria::b_procedenciaClick},
        {b_pesquisarecepcao, &TF_ProgramacaoOrdemProducaoDetalheMateria::b_pesquisarecepcaoClick},
        {btnRastreamento, &TF_ProgramacaoOrdemProducaoDetalheMateria::btnRastreamentoClick},
        {b_linhaProducaoAbate, &TF_ProgramacaoOrdemProducaoDetalheMateria::b_linhaProducaoAbateClick},
        {b_loteAbate, &TF_ProgramacaoOrdemProducaoDetalheMateria::b_loteAbateClick},
        {btnProcesso, &TF_ProgramacaoOrdemProducaoDetalheMateria::btnProcessoClick},
        {btnLinhaAbateFiltro, &TF_ProgramacaoOrdemProducaoDetalheMateria::btnLinhaAbateFiltroClick},
        {btnAdicionaLoteAbate, &TF_ProgramacaoOrdemProducaoDetalheMateria::btnAdicionaLoteAbateClick},
        {btnExcluiLoteAbate, &TF_ProgramacaoOrdemProducaoDetalheMateria::btnExcluiLoteAbateClick},
        {btnAdicionaTerminal, &TF_ProgramacaoOrdemProducaoDetalheMateria::btnAdicionaTerminalClick},
        {btnExcluiTerminal, &TF_ProgramacaoOrdemProducaoDetalheMateria::btnExcluiTerminalClick}};
    for (const auto& [botao, acao] : botoes)
        connect(botao, &QToolButton::clicked, this, ui::guard([this, acao = acao] { (this->*acao)(); }));
    // QCheckBox::clicked fires on user clicks, not on setChecked, so the leftover rule runs only
    // when the user toggles the box.
    connect(chkSobra, &QCheckBox::clicked, this, ui::guard([this] { regraSobra(); }));
    connect(grdProcedencias, &QAbstractItemView::clicked, this, ui::guard([this](const QModelIndex& index) {
                // Only clicks on the SELECIONADO column act. The new state is the opposite of the
                // stored one, so a row at 1 is unlinked and any other value is linked.
                if (grdProcedencias->fieldOf(index.column()) == u"SELECIONADO")
                    procedenciaMarcada(index.row(), db::RowRef(*Q_Procedencias, index.row())
                                                            .asFloat(QStringLiteral("SELECIONADO")) != 1);
            }));
    // The three selection buttons differ only in the target function they pass: all true, all
    // false, or the negation of each row's state.
    connect(btnSelecionarTodos, &QToolButton::clicked, this,
            ui::guard([this] { marcaProcedencias([](bool) { return true; }); }));
    connect(btnDesmarcarTodos, &QToolButton::clicked, this,
            ui::guard([this] { marcaProcedencias([](bool) { return false; }); }));
    connect(btnInverterSelecao, &QToolButton::clicked, this,
            ui::guard([this] { marcaProcedencias([](bool marcada) { return !marcada; }); }));
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::ligaCampos()
{
    // Runs from FormShow, ahead of the base FormShow; each edit is paired with the MainTable field
    // it edits.
    const QList<std::pair<ui::DBEdit*, const char*>> campos = {
        {edtProduto, "CODIGO_PRODUTO"}, {DBEdit1, "QUANTIDADE"}, {edtLote, "NUMERO_LOTE_PRODUCAO"},
        {DBEdit2, "ID_PROCEDENCIA"}, {AdrockDBDateTimeEdit4, "DATA_ABATE"}, {DBEditLoteAbate, "NUMERO_LOTE"},
        {DBEditLinhaProducaoAbate, "ID_LINHA_PRODUCAO_ABATE"}, {DBEdit6, "ID_RECEPCAO_PRODUTO"}, {DBEdit3, "PLACA"},
        {edtNumeroCertificado, "NUMERO_CERTIFICADO"}, {edtSif, "SIF"}, {edtRastreamento, "ID_RECEPCAO_ITEM_RASTREADO"},
        {edtProcesso, "ID_PROCESSO"}};
    for (const auto& [edit, field] : campos)
        edit->bind(MainTable, QLatin1String(field));
    // Description texts, which the exit handlers fill through escreve rather than the user typing
    // them.
    const QList<std::pair<editor::DBText*, const char*>> textos = {
        {txtProduto, "DESCRICAO_PRODUTO"}, {txtUnidadeMedida, "CODIGO_UNIDADE_MEDIDA"}, {txtLote, "DESCRICAO_LOTE"},
        {txtProcedencia, "DESCRICAO_PROCEDENCIA"}, {txtLoteAbate, "DESCRICAO_LOTE_ABATE"},
        {txtLinhaProducaoAbate, "DESCRICAO_LINHA_PRODUCAO_ABATE"}, {txtFornecedor, "NOME_FORNECEDOR"},
        {DBTextPecuarista, "PECUARISTA"}, {txtProcesso, "DESCRICAO_PROCESSO"}};
    for (const auto& [texto, field] : textos)
        texto->bind(MainTable, QLatin1String(field));
    // Binds the six traced-item texts by their object names minus "txt_".
    for (auto* texto : grbProdutoRastreado->findChildren<editor::DBText*>())
        texto->bind(MainTable, texto->objectName().mid(4));
    DBMemo1->bind(MainTable, QStringLiteral("OBSERVACAO"));
    chkSobra->bind(MainTable, QStringLiteral("SOBRA"));
    chkIgnoraPesagemConferencia->bind(MainTable, QStringLiteral("IGNORA_PESAGEM_CONFERENCIA"));
    chkIgnoraLeituraEtiqueta->bind(MainTable, QStringLiteral("IGNORA_LEITURA_ETIQUETA"));
}

// ---- helpers --------------------------------------------------------------------------------

QVariant TF_ProgramacaoOrdemProducaoDetalheMateria::campo(const QString& field) const
{
    // Returns a null QVariant when there is no table, or it is closed, lacks the field, or has no
    // rows, so the rules can read optional fields without checks of their own.
    if (!MainTable || !MainTable->isActive() || !MainTable->hasField(field) || MainTable->isEmpty())
        return {};
    return MainTable->value(field);
}

bool TF_ProgramacaoOrdemProducaoDetalheMateria::parametro(const QString& field) const
{
    // True only when the callback is set and its value converts to exactly 1; a blank or
    // non-numeric value counts as false.
    return ordem.parametro && ordem.parametro(field).toDouble() == 1;
}

bool TF_ProgramacaoOrdemProducaoDetalheMateria::editando() const
{
    // Insert counts as editing, so escreve never calls edit() on a row that is being inserted.
    return MainTable && (MainTable->state() == db::DatasetState::Edit || inserindo());
}

bool TF_ProgramacaoOrdemProducaoDetalheMateria::inserindo() const
{
    return MainTable && MainTable->state() == db::DatasetState::Insert;
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::escreve(const QString& field, const QVariant& value)
{
    // Skips fields the table lacks and values that mesmo finds equal to the current one, so
    // re-running a rule on an unchanged row does not put it into edit state.
    if (!MainTable || !MainTable->hasField(field) || mesmo(campo(field), value))
        return;
    // Puts the row into edit state first when it is in neither Edit nor Insert.
    if (!editando())
        MainTable->edit();
    MainTable->setValue(field, value);
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::habilita(QWidget* control, bool on) { lines::habilita(control, on); }

void TF_ProgramacaoOrdemProducaoDetalheMateria::focaCampo(const QString& name)
{
    // Ignores a name that is missing, disabled or hidden, so a check pointing at a control hidden
    // for this order does nothing.
    if (auto* w = findChild<QWidget*>(name); w && w->isEnabled() && w->isVisible())
        w->setFocus();
}

QString TF_ProgramacaoOrdemProducaoDetalheMateria::valorizacao() const
{
    // Empty when the valuation query is closed or found no row, and regraProcedencia's caption
    // comparisons then match none of their branches.
    if (!Q_DescricaoValorizacaoCusto->isActive() || Q_DescricaoValorizacaoCusto->isEmpty())
        return {};
    // The caption returned here is what regraProcedencia compares against its fixed texts.
    return editor::descricaoValorizacao(
        Q_DescricaoValorizacaoCusto->value(QStringLiteral("DESCRITIVO_VALORIZACAO_CUSTO")).toString());
}

// ---- show -----------------------------------------------------------------------------------

void TF_ProgramacaoOrdemProducaoDetalheMateria::FormShow()
{
    // Controls are attached to MainTable before the base FormShow runs.
    ligaCampos();
    TF_DetailGrid5::FormShow();
    // Runs here and again after edtSif's state is set; each run rewrites the origin description
    // and the valuation caption.
    regraProcedencia();
    // The receiving group appears when the order parameter relates receivings to orders or the
    // header requires a receiving order; when hidden it is also disabled.
    const bool recepcao = parametro(QStringLiteral("RELACIONA_RECEPCAO_COM_OP")) ||
                          cabecalho(QStringLiteral("OBRIGA_ORDEM_RECEBIMENTO_OP")).toDouble() == 1;
    pnlRecepcaoProduto->setVisible(recepcao);
    pnlRecepcaoProduto->setEnabled(recepcao);
    const QString situacao = cabecalho(data::tabela_pcp::SITUACAO).toString();
    const bool workflow = session::ParametroSistema(QStringLiteral("UTILIZA_WF_PRODUCAO")).toDouble() == 1;
    B_Grava->setEnabled(true);
    // New is disabled only for a reprocessing order under production workflow whose situation is
    // Ativa, Concluida or Pausa. For example, a reprocessing order in Pausa with
    // UTILIZA_WF_PRODUCAO at 1 loses the button, while any production order keeps it.
    B_Novo->setEnabled(!(cabecalho(data::tabela_pcp::OPERACAO).toString() == data::operacao::Reprocesso && workflow &&
                         (situacao == data::situacao::Ativa || situacao == data::situacao::Concluida || situacao == data::situacao::Pausa)));
    // True when any item of this order already has a non-cancelled production entry lot; while it
    // is true the SIF stays locked here and in regraRecepcao.
    vProssuiProducao =
        um(QStringLiteral("SELECT /*PRG# 7174*/ 1 FROM norta_pcp.lote_entrada l"
                          "  JOIN norta_pcp.item_tabela_pcp i ON i.id_item_tabela_pcp = l.id_item_tabela_pcp"
                          " WHERE i.id_tabela_pcp = :ordem AND l.producao = 1 AND l.cancelado = 0 LIMIT 1"),
           {{"ordem", campo(data::tabela_pcp::ID_TABELA_PCP)}})
            .isValid();
    habilita(edtSif, !vProssuiProducao);
    regraProcedencia();
    // Locks the body, except the quantity and the lot-adding controls, when the order already has
    // a deboning weighing.
    travaPesagens(editor::existePesagemDesossa(banco(), campo(QStringLiteral("ID_ORDEM_PRODUCAO"))));
    // The product row shows unless the stock-control version is 1 and the order's parameter does
    // not require a product. For example, version 1 with the parameter at 0 hides the row, and
    // focus goes to the quantity.
    const bool produto = session::ParametroSistema(QStringLiteral("VERSAO_CONTROLE_ESTOQUE")).toInt() != 1 ||
                         parametro(QStringLiteral("EXIGE_PRODUTO_MATERIA_PRIMA_OP"));
    pnlProduto->setVisible(produto);
    (produto && edtProduto->isEnabled() ? static_cast<QWidget*>(edtProduto) : DBEdit1)->setFocus();
    // Tendal orders force SOBRA and IGNORA_PESAGEM_CONFERENCIA to 0 and lock both boxes; other
    // origins re-run the leftover rule instead.
    const bool tendal = cabecalho(data::tabela_pcp::ORIGEM).toString() == data::origem::Tendal;
    if (tendal) {
        escreve(QStringLiteral("SOBRA"), 0);
        escreve(QStringLiteral("IGNORA_PESAGEM_CONFERENCIA"), 0);
    }
    chkSobra->setEnabled(!tendal);
    chkIgnoraPesagemConferencia->setEnabled(!tendal);
    if (!tendal)
        regraSobra();
    // Production orders force IGNORA_LEITURA_ETIQUETA to 0 and lock its box.
    const bool producao = cabecalho(data::tabela_pcp::OPERACAO).toString() == data::operacao::Producao;
    if (producao)
        escreve(QStringLiteral("IGNORA_LEITURA_ETIQUETA"), 0);
    chkIgnoraLeituraEtiqueta->setEnabled(!producao);
    // The farmer line shows only in Edit state with a farmer value, so a row being inserted never
    // shows it here.
    DBTextPecuarista->setVisible(MainTable->state() == db::DatasetState::Edit && !db::isBlank(campo(QStringLiteral("PECUARISTA"))));
    // Sets up the tabs first, then loads the three lists for the row's current ID_ORDEM_PRODUCAO.
    mostraAbas();
    abreListas();
    // Reads a line flag through ordem.linha; an unset callback makes every flag false.
    const auto linha = [this](const char* field) {
        return ordem.linha && ordem.linha(QLatin1String(field)).toDouble() == 1;
    };
    pnlProcesso->setVisible(linha("POSSUI_ETAPAS_PRODUCAO"));
    // When the process panel is shown and enabled, focus moves there, replacing the earlier focus
    // choice.
    if (pnlProcesso->isVisible() && edtProcesso->isEnabled())
        edtProcesso->setFocus();
    txtUnidadeMedida->setVisible(linha("UTILIZA_UN_MEDIDA_INSUMO_CONS"));
    // The leftover case runs after the tendal and production writes, so it wins: SOBRA and
    // IGNORA_PESAGEM_CONFERENCIA end at 1 and IGNORA_LEITURA_ETIQUETA at 0, with the exception
    // group locked, even on a tendal order.
    if (vSobra) {
        for (QWidget* w : {pnlProcesso, static_cast<QWidget*>(pnlRecepcaoProduto), pnlLoteAbate})
            w->hide();
        chkSobra->show();
        escreve(QStringLiteral("SOBRA"), 1);
        escreve(QStringLiteral("IGNORA_PESAGEM_CONFERENCIA"), 1);
        escreve(QStringLiteral("IGNORA_LEITURA_ETIQUETA"), 0);
        gpbExcecao->setEnabled(false);
    } else {
        escreve(QStringLiteral("SOBRA"), 0);
        chkSobra->hide();
        gpbExcecao->setEnabled(true);
    }
    // Opens on the exception tab, overriding the tab mostraAbas selected.
    PageControl1->setCurrentWidget(tsExcecao);
    // The permitted-origins tab shows only when ordem.linha is set and the header's line has
    // ativar_validacao_procedencia equal to 1.
    PageControl1->setTabVisible(PageControl1->indexOf(tsProcedencias),
                                ordem.linha && um(QStringLiteral("SELECT /*PRG# 7174*/ ativar_validacao_procedencia"
                                                                 "  FROM norta_pcp.linha_producao"
                                                                 " WHERE id_linha_producao = :linha"),
                                                  {{"linha", cabecalho(data::tabela_pcp::ID_LINHA_PRODUCAO)}})
                                                       .toDouble() == 1);
    // Runs last, so the receiving captions and the traced-item fields reflect the final state of
    // the row.
    regraRecepcao();
}

// Step 7: once the deboning weighed the line, only its quantity changes.
void TF_ProgramacaoOrdemProducaoDetalheMateria::travaPesagens(bool travar)
{
    // With travar true, everything in the body is disabled, and then each DBEdit through habilita.
    // Only after that are the quantity and the lot-adding controls turned back on, so this order
    // must hold or they would stay locked.
    session::HabilitaControles(body(), !travar);
    const QList<QWidget*> edits = body()->findChildren<QWidget*>();
    for (QWidget* w : edits)
        if (auto* edit = qobject_cast<ui::DBEdit*>(w))
            habilita(edit, !travar);
    // Both the enabled state and the read-only flag are reset for the quantity edit here and for
    // the filter edit at the end.
    habilita(DBEdit1, true);
    DBEdit1->setReadOnly(false);
    for (QWidget* w : {static_cast<QWidget*>(btnAdicionaLoteAbate), static_cast<QWidget*>(edtLinhaAbateFiltro),
                       static_cast<QWidget*>(btnLinhaAbateFiltro)})
        w->setEnabled(true);
    edtLinhaAbateFiltro->setReadOnly(false);
}

// Step 12: slaughter lots per order or one per line; terminals when the
// company controls production by terminal.
void TF_ProgramacaoOrdemProducaoDetalheMateria::mostraAbas()
{
    // A nonzero LOTE_ABATE_ETIQUETA shows the lot tab and hides the single-lot panel; zero does
    // the reverse.
    const bool lotes = cabecalho(QStringLiteral("LOTE_ABATE_ETIQUETA")).toDouble() != 0;
    PageControl1->setTabVisible(PageControl1->indexOf(tsLoteAbate), lotes);
    pnlLoteAbate->setVisible(!lotes);
    // The terminal tab is removed at most once. terminalRemovido_ stops later calls from looking
    // it up again, and nothing adds it back while the dialog lives.
    if (!terminalRemovido_ && !parametro(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL"))) {
        PageControl1->removeTab(PageControl1->indexOf(tsTerminal));
        tsTerminal->hide();
        terminalRemovido_ = true;
    }
    // Selects the lot tab, or otherwise the terminal tab if it is still present; FormShow switches
    // to the exception tab afterwards anyway.
    if (lotes)
        PageControl1->setCurrentWidget(tsLoteAbate);
    else if (!terminalRemovido_)
        PageControl1->setCurrentWidget(tsTerminal);
    // The dialog is 830 pixels tall when a list tab is in use and 699 otherwise. For example, no
    // per-order lots and a removed terminal tab give 699.
    resize(width(), lotes || !terminalRemovido_ ? 830 : 699);
    if (lotes) {
        // "0" in the filter means no line chosen, so adding lots asks for one first.
        edtLinhaAbateFiltro->setText(QStringLiteral("0"));
        txtLinhaAbateFiltro->clear();
    }
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::abreListas()
{
    // Each list is closed, given the row's ID_ORDEM_PRODUCAO and reopened, so each row shows its
    // own order's links.
    for (db::Query* q : {Q_LoteAbate, Q_Terminal, Q_Procedencias}) {
        q->close();
        q->setParam(QStringLiteral("id_ordem_producao"), campo(QStringLiteral("ID_ORDEM_PRODUCAO")));
        q->open();
    }
}

// ---- origin and receiving ---------------------------------------------------------------------

void TF_ProgramacaoOrdemProducaoDetalheMateria::limpaDataAbate()
{
    // Clears DATA_ABATE only on a row being inserted that has no slaughter lot id; an edited row
    // keeps its date.
    if (inserindo() && db::isBlank(campo(QStringLiteral("ID_LOTE_ABATE"))))
        escreve(QStringLiteral("DATA_ABATE"), QVariant());
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::regraProcedencia()
{
    const QVariant procedencia = campo(QStringLiteral("ID_PROCEDENCIA"));
    // The description is rewritten on every call; a blank origin is passed as an invalid value, no
    // row matches, and the description becomes null.
    escreve(QStringLiteral("DESCRICAO_PROCEDENCIA"),
            um(QStringLiteral("SELECT /*PRG# 7174*/ descricao FROM norta_pcp.procedencia"
                              " WHERE id_procedencia = CAST(:id AS bigint)"),
               {{"id", nulo(procedencia)}}));
    // A blank origin also resets the id, clears the date on new rows, and closes the valuation
    // query and its caption before returning.
    if (db::isBlank(procedencia)) {
        escreve(QStringLiteral("ID_PROCEDENCIA"), QVariant());
        limpaDataAbate();
        Q_DescricaoValorizacaoCusto->close();
        txtValorizacao->clear();
        return;
    }
    // Reopens the valuation query for the chosen origin; valorizacao reads its first row.
    Q_DescricaoValorizacaoCusto->close();
    Q_DescricaoValorizacaoCusto->setParam(QStringLiteral("id_procedencia"), procedencia);
    Q_DescricaoValorizacaoCusto->open();
    const QString texto = valorizacao();
    txtValorizacao->setText(texto);
    // The slaughter date is enabled for any chosen origin, but it is focused only while the dialog
    // is visible.
    habilita(AdrockDBDateTimeEdit4, true);
    if (isVisible())
        AdrockDBDateTimeEdit4->setFocus();
    // Purchase-invoice or weighted-average valuation opens the receiving field. Slaughter-day or
    // manual valuation clears the supplier when no receiving is set, clears the date on new rows,
    // and closes the receiving field unless the header requires a receiving order. Any other
    // caption, including the empty one, leaves the receiving field as it is.
    if (texto == u"NOTA FISCAL DE COMPRA" || texto == u"CUSTO MÉDIO PONDERADO") {
        habilita(DBEdit6, true);
        b_pesquisarecepcao->setEnabled(true);
    } else if (texto == u"ABATE DO DIA SELECIONADO" || texto == u"ABATE DO DIA ANTERIOR" ||
               texto == u"VALORIZAÇÃO MANUAL") {
        if (campo(QStringLiteral("ID_RECEPCAO_PRODUTO")).toDouble() == 0)
            escreve(QStringLiteral("NOME_FORNECEDOR"), QVariant());
        limpaDataAbate();
        if (DBEdit6->isEnabled() && cabecalho(QStringLiteral("OBRIGA_ORDEM_RECEBIMENTO_OP")).toDouble() == 0) {
            habilita(DBEdit6, false);
            b_pesquisarecepcao->setEnabled(false);
        }
    }
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::regraCampoRecepcao(bool certificadoDaRecepcao)
{
    // Receiving is editable when both order parameters are on or the header requires a receiving
    // order; the certificate is editable only in that case and when it did not come from the
    // receiving. For example, both parameters on with a certificate taken from the receiving
    // leaves DBEdit6 open and the certificate locked.
    const bool permite = (parametro(QStringLiteral("RELACIONA_RECEPCAO_COM_OP")) &&
                          parametro(QStringLiteral("CERTIFICADO_RECEPCAO_ETIQUETA"))) ||
                         cabecalho(QStringLiteral("OBRIGA_ORDEM_RECEBIMENTO_OP")).toDouble() == 1;
    habilita(DBEdit6, permite);
    b_pesquisarecepcao->setEnabled(permite);
    habilita(edtNumeroCertificado, !certificadoDaRecepcao && permite);
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::regraRecepcao()
{
    const QVariant recepcao = campo(QStringLiteral("ID_RECEPCAO_PRODUTO"));
    const auto semRastreio = [this] {
        habilita(edtRastreamento, false);
        btnRastreamento->setEnabled(false);
    };
    // No receiving (blank or 0) clears supplier, farmer and certificate, restores both default
    // captions, reopens SIF unless production exists, and switches tracing off.
    if (db::isBlank(recepcao) || recepcao.toDouble() == 0) {
        for (const char* c : {"NOME_FORNECEDOR", "PECUARISTA_GRID", "NUMERO_CERTIFICADO"})
            escreve(QLatin1String(c), QVariant());
        DBTextPecuarista->hide();
        if (!vProssuiProducao)
            habilita(edtSif, true);
        lblTipoCertificado->setText(kNumeroCertificado);
        lblSif->setText(kCaixaSif);
        regraCampoRecepcao(false);
        semRastreio();
        grbProdutoRastreado->hide();
        return;
    }
    // Columns in order: supplier name, farmer code with name, farmer name, supplier SIF, sanitary
    // body (defaulting to 'SIF' when a SIF exists without one), certificate type, certificate
    // number, tracing type, whether traced items exist, and farmer code. The receiving must belong
    // to the header's company.
    const db::Result r = banco().exec(
        QStringLiteral(
            "SELECT /*PRG# 7174*/ e.nome, ep.codigo_entidade || ' - ' || ep.nome, ep.nome, f.sif,"
            "       CASE WHEN f.sif IS NOT NULL AND f.orgao_sanitario IS NULL THEN 'SIF' ELSE f.orgao_sanitario END,"
            "       r.tipo_certificado, r.certificado_sanitario, r.tipo_rastreabilidade,"
            "       EXISTS (SELECT 1 FROM norta_pcp.recepcao_item_rastreado x WHERE x.id_recepcao_produto = r.id_recepcao_produto),"
            "       ep.codigo_entidade"
            "  FROM norta_ven.recepcao_produto r"
            "  LEFT JOIN norta_ven.entidade e ON e.id_entidade = r.id_entidade"
            "  LEFT JOIN norta_mat.fornecedor f ON f.id_entidade = r.id_entidade"
            "  LEFT JOIN norta_pec.pecuarista pe ON pe.id_pecuarista = r.id_pecuarista"
            "  LEFT JOIN norta_ven.entidade ep ON ep.id_entidade = pe.id_entidade"
            " WHERE r.codigo_empresa = :empresa AND r.id_recepcao_produto = CAST(:recepcao AS bigint)"),
        {{"empresa", cabecalho(data::tabela_pcp::CODIGO_EMPRESA)}, {"recepcao", recepcao}});
    // An unknown receiving, or one from another company, warns and clears supplier and farmer but
    // leaves ID_RECEPCAO_PRODUTO as typed.
    if (r.rowCount() == 0) {
        ui::dialogs().message(ui::MessageKind::Warning,
                              QStringLiteral("Recepção não cadastrada ou não pertence a Empresa da Ordem de Produção!"),
                              ui::Button::Ok, QStringLiteral("Atenção"));
        escreve(QStringLiteral("NOME_FORNECEDOR"), QVariant());
        escreve(QStringLiteral("PECUARISTA_GRID"), QVariant());
        DBTextPecuarista->hide();
        return;
    }
    escreve(QStringLiteral("NOME_FORNECEDOR"), r.value(0, 0));
    escreve(QStringLiteral("PECUARISTA"), r.value(0, 1));
    escreve(QStringLiteral("PECUARISTA_GRID"), r.value(0, 2));
    // The supplier's SIF only fills a blank SIF, so a value already typed is kept.
    if (db::isBlank(campo(QStringLiteral("SIF"))))
        escreve(QStringLiteral("SIF"), r.value(0, 3));
    // The receiving counts as traced only when its tracing type is 'P' and at least one traced
    // item exists for it.
    const bool rastreada = r.value(0, 7).toString() == u"P" && r.value(0, 8).toBool();
    const QString orgao = r.value(0, 4).toString();
    // For example, a traced receiving with no sanitary body leaves the SIF caption empty, while an
    // untraced one falls back to the default caption.
    lblSif->setText(orgao.isEmpty() && !rastreada ? kCaixaSif : orgao);
    // A certificate type on an untraced receiving sets the caption and copies the number, locking
    // the certificate edit; otherwise the default caption stays and the certificate is left to the
    // user.
    if (!db::isBlank(r.value(0, 5)) && !rastreada) {
        lblTipoCertificado->setText(r.value(0, 5).toString());
        escreve(QStringLiteral("NUMERO_CERTIFICADO"), r.value(0, 6));
        regraCampoRecepcao(true);
    } else {
        lblTipoCertificado->setText(kNumeroCertificado);
        regraCampoRecepcao(false);
    }
    DBTextPecuarista->setVisible(!db::isBlank(r.value(0, 9)));
    grbProdutoRastreado->setVisible(rastreada);
    // Tracing flips the editable fields, overriding regraCampoRecepcao for the certificate: a
    // traced receiving locks SIF and certificate and opens the traced-item id, while an untraced
    // one clears that id.
    habilita(edtSif, !rastreada && !vProssuiProducao);
    habilita(edtNumeroCertificado, !rastreada);
    habilita(edtRastreamento, rastreada);
    btnRastreamento->setEnabled(rastreada);
    if (!rastreada)
        escreve(QStringLiteral("ID_RECEPCAO_ITEM_RASTREADO"), QVariant());
    // Revalidates the traced item against this receiving and product, refilling or clearing its
    // six fields.
    edtRastreamentoExit();
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::b_pesquisarecepcaoClick()
{
    // Stops silently when the receiving field is disabled, since F3 on the edit also reaches this
    // handler.
    if (!DBEdit6->isEnabled())
        ui::abortSilently();
    // Lists every receiving of the header's company, newest first; a blank company code becomes 0
    // through numero.
    const QString sql =
        QStringLiteral(
            "SELECT /*PRG# 7174*/ r.id_recepcao_produto AS \"Recepção Produto\", e.nome_fantasia AS \"Fornecedor\","
            " e.razao_social AS \"Razão Social\", r.data_recepcao AS \"Data Recepção\", ne.numero_nota AS \"Nota Entrada\","
            " ep.codigo_entidade AS \"Código Pecuarista\", ep.nome AS \"Pecuarista\","
            " CASE WHEN f.sif IS NOT NULL THEN coalesce(f.orgao_sanitario, 'SIF') || ' - ' || f.sif END AS \"Orgão Sanitário\","
            " CASE WHEN r.tipo_certificado IS NOT NULL THEN r.tipo_certificado || ' - ' || r.certificado_sanitario END"
            "   AS \"Certificado\"\n"
            "  FROM norta_ven.recepcao_produto r\n"
            "  LEFT JOIN norta_ven.entidade e ON e.id_entidade = r.id_entidade\n"
            "  LEFT JOIN norta_mat.fornecedor f ON f.id_entidade = r.id_entidade\n"
            "  LEFT JOIN norta_mat.nota_entrada ne ON ne.sequencial_nota_entrada = r.sequencial_nota_entrada\n"
            "  LEFT JOIN norta_pec.pecuarista pe ON pe.id_pecuarista = r.id_pecuarista\n"
            "  LEFT JOIN norta_ven.entidade ep ON ep.id_entidade = pe.id_entidade\n"
            " WHERE r.codigo_empresa = %1\n"
            " ORDER BY r.id_recepcao_produto DESC")
            .arg(numero(cabecalho(data::tabela_pcp::CODIGO_EMPRESA)));
    // A cancelled search changes nothing; a choice is written and checked at once.
    const QVariant escolha = pesquisa(sql);
    if (db::isBlank(escolha))
        return;
    escreve(QStringLiteral("ID_RECEPCAO_PRODUTO"), escolha);
    regraRecepcao();
}

// ---- traced item ------------------------------------------------------------------------------

void TF_ProgramacaoOrdemProducaoDetalheMateria::edtRastreamentoExit()
{
    const QVariant id = campo(QStringLiteral("ID_RECEPCAO_ITEM_RASTREADO"));
    const char* const rastreados[] = {"CODIGO_PRODUTO_RASTREADO", "DESCRICAO_PRODUTO_RASTREADO", "LOTE_RASTREADO",
                                      "DATA_PRODUCAO_RASTREADO", "DATA_VALIDADE_RASTREADO", "SIF_RASTREADO"};
    const auto limpa = [&] {
        for (const char* c : rastreados)
            escreve(QLatin1String(c), QVariant());
    };
    // No traced id (blank or 0) clears the six traced fields and nothing else.
    if (db::isBlank(id) || id.toDouble() == 0) {
        limpa();
        return;
    }
    // A traced id without a product stops with a warning and leaves the fields as they are.
    if (db::isBlank(campo(QStringLiteral("CODIGO_PRODUTO")))) {
        ui::dialogs().warning(QStringLiteral("Atenção! Informe o produto."));
        ui::abortSilently();
    }
    // The item must match the id, the row's receiving and its product code together; the seventh
    // column is the item's document or, when that is null, the receiving's certificate.
    const db::Result r = banco().exec(
        QStringLiteral("SELECT /*PRG# 7174*/ p.codigo_produto, p.descricao, i.lote, i.data_producao, i.data_validade,"
                       "       i.sif, coalesce(i.documento, rp.certificado_sanitario)"
                       "  FROM norta_pcp.recepcao_item_rastreado i"
                       "  JOIN norta_ven.recepcao_produto rp ON rp.id_recepcao_produto = i.id_recepcao_produto"
                       "  JOIN norta_ven.produto p ON p.sequencial_produto = i.sequencial_produto"
                       " WHERE i.id_recepcao_item_rastreado = CAST(:id AS bigint)"
                       "   AND i.id_recepcao_produto = CAST(:recepcao AS bigint)"
                       "   AND p.codigo_produto = CAST(:produto AS bigint)"),
        {{"id", id}, {"recepcao", nulo(campo(QStringLiteral("ID_RECEPCAO_PRODUTO")))},
         {"produto", campo(QStringLiteral("CODIGO_PRODUTO"))}});
    // No match clears the traced fields and the certificate and reports an error, but keeps the id
    // as typed.
    if (r.rowCount() == 0) {
        limpa();
        escreve(QStringLiteral("NUMERO_CERTIFICADO"), QVariant());
        ui::dialogs().error(QStringLiteral(
            "ID Rastreamento não encontrado no Sistema para essa Recepção e Produto informado! Verifique."));
        return;
    }
    // The first six result columns map in order onto the rastreados array, so the SELECT and the
    // array must keep the same order.
    for (int i = 0; i < 6; ++i)
        escreve(QLatin1String(rastreados[i]), r.value(0, i));
    // Unlike regraRecepcao, the traced item's SIF overwrites any SIF already on the row.
    escreve(QStringLiteral("SIF"), r.value(0, 5));
    escreve(QStringLiteral("NUMERO_CERTIFICADO"), r.value(0, 6));
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::btnRastreamentoClick()
{
    if (db::isBlank(campo(QStringLiteral("CODIGO_PRODUTO")))) {
        ui::dialogs().warning(QStringLiteral("Atenção! Informe o produto!"));
        ui::abortSilently();
    }
    // Lists traced items of the row's receiving and product that are not ignored and still have a
    // balance, meaning received weight minus weight consumed by orders, returns excluded. For
    // example, 100 received and 40 consumed shows 60, while 100 and 100 is left out.
    const QString sql =
        QStringLiteral(
            "SELECT /*PRG# 7174*/ i.id_recepcao_item_rastreado AS \"ID Rastreamento\", p.codigo_produto AS \"Produto\","
            " substr(p.descricao, 1, 40) AS \"Descrição\", i.sif AS \"SIF\","
            " coalesce(i.tipo, rp.tipo_certificado) AS \"Tipo Doc\","
            " coalesce(i.documento, rp.certificado_sanitario) AS \"Documento\","
            " i.data_producao AS \"Data Produção\", i.data_validade AS \"Data Validade\", i.lote AS \"Lote\","
            " to_char(s.recebido - s.consumido, 'FM999999999999.00') AS \"Saldo\"\n"
            "  FROM norta_pcp.recepcao_item_rastreado i\n"
            "  JOIN norta_ven.recepcao_produto rp ON rp.id_recepcao_produto = i.id_recepcao_produto\n"
            "  JOIN norta_ven.produto p ON p.sequencial_produto = i.sequencial_produto\n"
            "  CROSS JOIN LATERAL (SELECT\n"
            "      coalesce(sum(CASE WHEN l.id_item_recepcao_produto IS NOT NULL THEN l.peso END), 0) AS recebido,\n"
            "      coalesce(sum(CASE WHEN l.id_item_recepcao_produto IS NULL AND l.id_tabela_pcp IS NOT NULL\n"
            "                         AND l.id_item_lote_devolucao IS NULL THEN l.peso END), 0) AS consumido\n"
            "      FROM norta_pcp.lote_entrada l WHERE l.id_rastreio_origem = i.id_recepcao_item_rastreado) s\n"
            " WHERE coalesce(i.ignorar_recepcao, 0) = 0 AND i.id_recepcao_produto = %1\n"
            "   AND p.codigo_produto = %2 AND s.recebido > s.consumido")
            .arg(numero(campo(QStringLiteral("ID_RECEPCAO_PRODUTO"))))
            .arg(numero(campo(QStringLiteral("CODIGO_PRODUTO"))));
    const QVariant escolha = pesquisa(sql);
    if (db::isBlank(escolha))
        return;
    escreve(QStringLiteral("ID_RECEPCAO_ITEM_RASTREADO"), escolha);
    edtRastreamentoExit();
}

// ---- product, lot, origin ------------------------------------------------------------------------

namespace {

// The products a raw-material line may take, as a condition on p.
QString condicaoProduto(const QString& tipoProcesso, qint64 codigoFamilia, bool utilizaRendimento)
{
    // Tendal lines accept any product that has a material.
    if (tipoProcesso == data::tipo_processo::Tendal)
        return QStringLiteral("p.codigo_material IS NOT NULL");
    // A family code of 0 or less drops the family filter.
    const QString familia = codigoFamilia > 0 ? QStringLiteral(" AND f.codigo_familia = %1").arg(codigoFamilia)
                                              : QString();
    // Finished products are those whose material has type 'P' and whose product line has origin P,
    // M, E or I.
    QString acabados = QStringLiteral(
        "EXISTS (SELECT 1 FROM norta_mat.material m JOIN norta_ven.linha l ON l.sequencial_linha = p.sequencial_linha"
        "         WHERE m.codigo_material = p.codigo_material AND m.tipo_material = 'P'"
        "           AND l.origem IN ('P', 'M', 'E', 'I'))");
    // With yield in use, a finished product must also belong to a group with a family; given a
    // family code, that family must match, or the product must be marked as belonging to several
    // families.
    if (utilizaRendimento)
        acabados += QStringLiteral(
                        " AND EXISTS (SELECT 1 FROM norta_pcp.grupo g JOIN norta_pcp.familia f ON f.id_familia = g.id_familia"
                        "              WHERE g.id_grupo = p.id_grupo%1)")
                        .arg(codigoFamilia > 0 ? QStringLiteral(" AND (coalesce(p.pertence_varias_familias, 0) = 1 OR "
                                                                "f.codigo_familia = %1)")
                                                     .arg(codigoFamilia)
                                               : QString());
    // A product qualifies as a registered raw material of the family or as a finished product. For
    // example, family 0 without yield gives "(EXISTS (... WHERE fm.codigo_material =
    // p.codigo_material) OR (EXISTS (... tipo_material = 'P' ...)))".
    return QStringLiteral("(EXISTS (SELECT 1 FROM norta_pcp.familia_materia_prima fm"
                          "          JOIN norta_pcp.familia f ON f.id_familia = fm.id_familia"
                          "         WHERE fm.codigo_material = p.codigo_material%1) OR (%2))")
        .arg(familia, acabados);
}

} // namespace

void TF_ProgramacaoOrdemProducaoDetalheMateria::btnProdutoClick()
{
    // Uses the same condition as edtProdutoExit, so every product listed passes the exit check.
    const QString sql = QStringLiteral("SELECT /*PRG# 7174*/ p.codigo_produto AS \"Código\", p.descricao AS \"Descrição\"\n"
                                       "  FROM norta_ven.produto p\n"
                                       " WHERE %1\n"
                                       " ORDER BY p.codigo_produto")
                            .arg(condicaoProduto(cabecalho(data::linha_producao::TIPO_PROCESSO).toString(),
                                                 numero(cabecalho(QStringLiteral("CODIGO_FAMILIA"))),
                                                 session::ParametroSistema(QStringLiteral("UTILIZA_RENDIMENTO")).toDouble() == 1));
    const QVariant escolha = pesquisa(sql);
    if (db::isBlank(escolha))
        return;
    escreve(QStringLiteral("CODIGO_PRODUTO"), escolha);
    edtProdutoExit();
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::edtProdutoExit()
{
    const QVariant codigo = campo(QStringLiteral("CODIGO_PRODUTO"));
    // A blank code clears only the description; the unit of measure fields stay.
    if (db::isBlank(codigo)) {
        escreve(QStringLiteral("DESCRICAO_PRODUTO"), QVariant());
        return;
    }
    const QString tipo = cabecalho(data::linha_producao::TIPO_PROCESSO).toString();
    const db::Result r = banco().exec(
        QStringLiteral("SELECT /*PRG# 7174*/ p.descricao, p.sequencial_produto, p.codigo_unidade_medida, um.descricao"
                       "  FROM norta_ven.produto p"
                       "  LEFT JOIN norta_mat.unidade_medida um ON um.codigo_unidade_medida = p.codigo_unidade_medida"
                       " WHERE p.codigo_produto = CAST(:codigo AS bigint) AND ") +
            condicaoProduto(tipo, numero(cabecalho(QStringLiteral("CODIGO_FAMILIA"))),
                            session::ParametroSistema(QStringLiteral("UTILIZA_RENDIMENTO")).toDouble() == 1),
        {{"codigo", codigo}});
    // A code outside the line's rule clears code, description and unit, shows a message chosen by
    // process type, refocuses the edit and aborts.
    if (r.rowCount() == 0) {
        for (const char* c : {"CODIGO_PRODUTO", "DESCRICAO_PRODUTO", "CODIGO_UNIDADE_MEDIDA", "DESCRICAO_UNIDADE_MEDIDA"})
            escreve(QLatin1String(c), QVariant());
        ui::dialogs().error(tipo == data::tipo_processo::Tendal ? QStringLiteral("Produto inválido ou não cadastrado! Verifique.")
                                         : QStringLiteral("Produto não cadastrado para a familia de rendimento! "
                                                          "Verifique os Parâmetros do Rendimento(Matéria-Prima)."));
        edtProduto->setFocus();
        ui::abortSilently();
    }
    escreve(QStringLiteral("DESCRICAO_PRODUTO"), r.value(0, 0));
    // The unit of measure is copied on insert, or when the product's sequence differs from the
    // row's stored SEQUENCIAL_PRODUTO; re-entering the saved product keeps whatever unit the row
    // already has.
    if (inserindo() || !mesmo(r.value(0, 1), MainTable->oldValue(QStringLiteral("SEQUENCIAL_PRODUTO")))) {
        escreve(QStringLiteral("CODIGO_UNIDADE_MEDIDA"), r.value(0, 2));
        escreve(QStringLiteral("DESCRICAO_UNIDADE_MEDIDA"), r.value(0, 3));
    }
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::b_loteClick()
{
    // Lots of the header's company for its operation code; a leftover row sees only lots flagged
    // sobra_producao.
    QString sql = QStringLiteral("SELECT /*PRG# 7174*/ numero_lote AS \"Número do Lote\", descricao AS \"Descrição\","
                                 " origem AS \"Origem\", operacao AS \"Operação\"\n"
                                 "  FROM norta_pcp.parametro_lote\n"
                                 " WHERE codigo_empresa = %1 AND operacao = '%2'")
                      .arg(numero(cabecalho(data::tabela_pcp::CODIGO_EMPRESA)))
                      .arg(operacaoLote(cabecalho(data::tabela_pcp::OPERACAO).toString()));
    if (vSobra)
        sql += QStringLiteral(" AND sobra_producao = 1");
    const QVariant escolha = pesquisa(sql);
    if (db::isBlank(escolha))
        return;
    escreve(QStringLiteral("NUMERO_LOTE_PRODUCAO"), escolha);
    edtLoteExit();
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::edtLoteExit()
{
    const QVariant numeroLote = campo(QStringLiteral("NUMERO_LOTE_PRODUCAO"));
    // Blank or 0 clears the description and the lot id.
    if (db::isBlank(numeroLote) || numeroLote.toDouble() == 0) {
        escreve(QStringLiteral("DESCRICAO_LOTE"), QVariant());
        escreve(QStringLiteral("ID_PARAMETRO_LOTE"), QVariant());
        return;
    }
    // The order editor's Q_Lote.
    const db::Result r = banco().exec(
        QStringLiteral("SELECT /*PRG# 7174*/ descricao, id_parametro_lote FROM norta_pcp.parametro_lote"
                       " WHERE codigo_empresa = :empresa AND numero_lote = CAST(:numero AS integer)"
                       "   AND operacao = :operacao AND sobra = :sobra"),
        {{"empresa", cabecalho(data::tabela_pcp::CODIGO_EMPRESA)},
         {"numero", numeroLote},
         {"operacao", operacaoLote(cabecalho(data::tabela_pcp::OPERACAO).toString())},
         {"sobra", vSobra ? 1 : 0}});
    // An unknown lot warns, clears the number as well, refocuses the edit and aborts.
    if (r.rowCount() == 0) {
        ui::dialogs().warning(QStringLiteral("Lote não Cadastrado!"));
        for (const char* c : {"DESCRICAO_LOTE", "ID_PARAMETRO_LOTE", "NUMERO_LOTE_PRODUCAO"})
            escreve(QLatin1String(c), QVariant());
        edtLote->setFocus();
        ui::abortSilently();
    }
    escreve(QStringLiteral("DESCRICAO_LOTE"), r.value(0, 0));
    escreve(QStringLiteral("ID_PARAMETRO_LOTE"), r.value(0, 1));
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::b_procedenciaClick()
{
    // Lists every origin; the choice is written, and regraProcedencia then refreshes description,
    // valuation and receiving state.
    const QVariant escolha = pesquisa(QStringLiteral(
        "SELECT /*PRG# 7174*/ id_procedencia AS \"Código\", descricao AS \"Descrição\" FROM norta_pcp.procedencia"
        " ORDER BY id_procedencia"));
    if (db::isBlank(escolha))
        return;
    escreve(QStringLiteral("ID_PROCEDENCIA"), escolha);
    regraProcedencia();
}

// ---- single slaughter lot ------------------------------------------------------------------------

void TF_ProgramacaoOrdemProducaoDetalheMateria::b_linhaProducaoAbateClick()
{
    // Offers only lines with tipo_processo 'M', the same restriction the exit applies.
    const QVariant escolha = pesquisa(QStringLiteral(
        "SELECT /*PRG# 7174*/ id_linha_producao AS \"Código\", descricao AS \"Descrição\" FROM norta_pcp.linha_producao"
        " WHERE tipo_processo = 'M' ORDER BY id_linha_producao"));
    if (db::isBlank(escolha))
        return;
    escreve(QStringLiteral("ID_LINHA_PRODUCAO_ABATE"), escolha);
    DBEditLinhaProducaoAbateExit();
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::DBEditLinhaProducaoAbateExit()
{
    const QVariant linha = campo(QStringLiteral("ID_LINHA_PRODUCAO_ABATE"));
    if (db::isBlank(linha)) {
        escreve(QStringLiteral("DESCRICAO_LINHA_PRODUCAO_ABATE"), QVariant());
        return;
    }
    const QVariant descricao = um(QStringLiteral("SELECT /*PRG# 7174*/ descricao FROM norta_pcp.linha_producao"
                                                 " WHERE id_linha_producao = CAST(:id AS bigint) AND tipo_processo = 'M'"),
                                  {{"id", linha}});
    // An id that is not found leaves the previous description in place, since nothing is written
    // for an invalid result.
    if (descricao.isValid())
        escreve(QStringLiteral("DESCRICAO_LINHA_PRODUCAO_ABATE"), descricao);
}

namespace {

// Shared by the lot search and the lot exit, which both demand the date before the line.
const QString kInformeDataAbate = QStringLiteral("Atenção, informe a data do Abate!");
const QString kInformeLinhaAbate = QStringLiteral("Atenção, informe a Linha Produção Abate!");

} // namespace

void TF_ProgramacaoOrdemProducaoDetalheMateria::b_loteAbateClick()
{
    const QVariant data = campo(QStringLiteral("DATA_ABATE"));
    const QVariant linha = campo(QStringLiteral("ID_LINHA_PRODUCAO_ABATE"));
    // The date is checked before the line; either one missing stops with a warning.
    if (db::isBlank(data)) {
        ui::dialogs().warning(kInformeDataAbate);
        ui::abortSilently();
    }
    if (db::isBlank(linha)) {
        ui::dialogs().warning(kInformeLinhaAbate);
        ui::abortSilently();
    }
    // The date goes into the DATE literal as an ISO yyyy-MM-dd string, and the line goes in
    // through numero.
    const QString sql =
        QStringLiteral("SELECT /*PRG# 7174*/ l.numero_lote AS \"Nr Lote\","
                       " lpad(e.codigo_entidade::text, 10, '0') || '-' || e.nome AS \"Fornecedor\","
                       " CASE WHEN d.id_destino_abate IS NOT NULL THEN d.sigla || '-' || d.descricao END AS \"Procedência\"\n"
                       "  FROM norta_pec.lote_abate l\n"
                       "  JOIN norta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = l.id_ordem_compra_gado\n"
                       "  LEFT JOIN norta_pec.pecuarista pe ON pe.id_pecuarista = oc.id_pecuarista\n"
                       "  LEFT JOIN norta_ven.entidade e ON e.id_entidade = coalesce(oc.id_entidade, pe.id_entidade)\n"
                       "  LEFT JOIN norta_pec.destino_abate d ON d.id_destino_abate = l.id_destino_abate\n"
                       " WHERE CAST(l.data AS date) = DATE '%1' AND oc.id_linha_producao = %2\n"
                       " ORDER BY l.data DESC, l.numero_lote DESC")
            .arg(data.toDateTime().date().toString(Qt::ISODate))
            .arg(numero(linha));
    const QVariant escolha = pesquisa(sql);
    if (db::isBlank(escolha))
        return;
    escreve(QStringLiteral("NUMERO_LOTE"), escolha);
    DBEditLoteAbateExit();
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::DBEditLoteAbateExit()
{
    const QVariant numeroLote = campo(QStringLiteral("NUMERO_LOTE"));
    if (db::isBlank(numeroLote)) {
        escreve(QStringLiteral("DESCRICAO_LOTE_ABATE"), QVariant());
        return;
    }
    if (db::isBlank(campo(QStringLiteral("DATA_ABATE")))) {
        ui::dialogs().warning(kInformeDataAbate);
        ui::abortSilently();
    }
    if (db::isBlank(campo(QStringLiteral("ID_LINHA_PRODUCAO_ABATE")))) {
        ui::dialogs().warning(kInformeLinhaAbate);
        ui::abortSilently();
    }
    // The description comes from the latest lot with that number, date and line; an unknown lot
    // yields an invalid value, which clears it.
    escreve(QStringLiteral("DESCRICAO_LOTE_ABATE"),
            um(QStringLiteral("SELECT /*PRG# 7174*/ ' Fornecedor: ' || e.codigo_entidade || '-' || e.nome"
                              "       || CASE WHEN d.id_destino_abate IS NOT NULL THEN 'Procedência: ' || d.sigla ELSE '' END"
                              "  FROM norta_pec.lote_abate l"
                              "  JOIN norta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = l.id_ordem_compra_gado"
                              "  LEFT JOIN norta_pec.pecuarista pe ON pe.id_pecuarista = oc.id_pecuarista"
                              "  LEFT JOIN norta_ven.entidade e ON e.id_entidade = coalesce(oc.id_entidade, pe.id_entidade)"
                              "  LEFT JOIN norta_pec.destino_abate d ON d.id_destino_abate = l.id_destino_abate"
                              " WHERE l.numero_lote = CAST(:numero AS integer)"
                              "   AND CAST(l.data AS date) = CAST(:data AS date)"
                              "   AND oc.id_linha_producao = CAST(:linha AS bigint)"
                              " ORDER BY l.data DESC LIMIT 1"),
               {{"numero", numeroLote},
                {"data", campo(QStringLiteral("DATA_ABATE"))},
                {"linha", campo(QStringLiteral("ID_LINHA_PRODUCAO_ABATE"))}}));
}

// ---- process -------------------------------------------------------------------------------------

void TF_ProgramacaoOrdemProducaoDetalheMateria::btnProcessoClick()
{
    // The search SQL comes from processosDaLinhaSql for the header's line.
    const QVariant escolha = pesquisa(processosDaLinhaSql(cabecalho(data::tabela_pcp::ID_LINHA_PRODUCAO)));
    if (db::isBlank(escolha))
        return;
    escreve(QStringLiteral("ID_PROCESSO"), escolha);
    edtProcessoExit();
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::edtProcessoExit()
{
    // Writes whatever confereProcessoDaLinha returns for the header's line and the row's process.
    escreve(QStringLiteral("DESCRICAO_PROCESSO"),
            confereProcessoDaLinha(cabecalho(data::tabela_pcp::ID_LINHA_PRODUCAO), campo(QStringLiteral("ID_PROCESSO"))));
}

// ---- exceptions ----------------------------------------------------------------------------------

void TF_ProgramacaoOrdemProducaoDetalheMateria::regraSobra()
{
    // Acts only while editing and never on tendal orders. Checking leftover sets
    // IGNORA_PESAGEM_CONFERENCIA to 1 and locks it; unchecking unlocks the box but leaves the
    // value at 1.
    if (!editando() || cabecalho(data::tabela_pcp::ORIGEM).toString() == data::origem::Tendal)
        return;
    const bool sobra = chkSobra->isChecked();
    if (sobra)
        escreve(QStringLiteral("IGNORA_PESAGEM_CONFERENCIA"), 1);
    chkIgnoraPesagemConferencia->setEnabled(!sobra);
}

// ---- slaughter lots, terminals, destinations -----------------------------------------------------

void TF_ProgramacaoOrdemProducaoDetalheMateria::gravaParaVincular()
{
    // The links are written against ID_ORDEM_PRODUCAO, so a row in edit first runs its pending
    // exits, is saved, and goes back into edit; a row not being edited is left alone.
    if (editando()) {
        ExecutaOnExit();
        Grava();
        MainTable->edit();
    }
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::btnLinhaAbateFiltroClick()
{
    const QVariant escolha = pesquisa(QStringLiteral(
        "SELECT /*PRG# 7174*/ id_linha_producao AS \"Código\", descricao AS \"Descrição\" FROM norta_pcp.linha_producao"
        " WHERE tipo_processo = 'M' ORDER BY id_linha_producao"));
    if (db::isBlank(escolha))
        return;
    // The chosen id is written as digits so the validator accepts it, and the exit then fills the
    // caption.
    edtLinhaAbateFiltro->setText(QString::number(numero(escolha)));
    edtLinhaAbateFiltroExit();
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::edtLinhaAbateFiltroExit()
{
    const qint64 linha = edtLinhaAbateFiltro->text().toLongLong();
    // 0 or empty text clears the caption, and an unknown id also yields empty text through um.
    txtLinhaAbateFiltro->setText(
        linha == 0 ? QString()
                   : um(QStringLiteral("SELECT /*PRG# 7174*/ descricao FROM norta_pcp.linha_producao"
                                       " WHERE id_linha_producao = :id"),
                        {{"id", linha}})
                         .toString());
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::btnAdicionaLoteAbateClick()
{
    const qint64 linha = edtLinhaAbateFiltro->text().toLongLong();
    // The line is checked first, then the date; each missing one warns, focuses its field and
    // aborts.
    if (linha == 0) {
        ui::dialogs().warning(QStringLiteral("É Necessário Informar a Linha de Abate para Selecionar os Lotes"));
        edtLinhaAbateFiltro->setFocus();
        ui::abortSilently();
    }
    const QVariant data = campo(QStringLiteral("DATA_ABATE"));
    if (db::isBlank(data)) {
        ui::dialogs().warning(QStringLiteral("É Necessário Informar a Data de Abate para Selecionar os Lotes"));
        focaCampo(QStringLiteral("AdrockDBDateTimeEdit4"));
        ui::abortSilently();
    }
    // Saves before the dialog opens, so the links use a stored order id.
    gravaParaVincular();
    const auto lotes = pesquisaMultipla(
        QStringLiteral("SELECT /*PRG# 7174*/ l.id_lote_abate AS \"Código\", l.numero_lote AS \"Número Lote\","
                       " l.sequencia AS \"Sequência\"\n"
                       "  FROM norta_pec.lote_abate l\n"
                       "  JOIN norta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = l.id_ordem_compra_gado\n"
                       " WHERE CAST(l.data AS date) = DATE '%1' AND oc.id_linha_producao = %2\n"
                       " ORDER BY l.data DESC, l.numero_lote DESC")
            .arg(data.toDateTime().date().toString(Qt::ISODate))
            .arg(linha));
    // A cancelled or empty selection links nothing.
    if (!lotes || lotes->isEmpty())
        return;
    // The chosen lot codes go to editor::vinculaLotesAbate together with the order and the line,
    // and the list then reloads.
    editor::vinculaLotesAbate(banco(), campo(QStringLiteral("ID_ORDEM_PRODUCAO")), linha, *lotes);
    Q_LoteAbate->reopen();
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::btnExcluiLoteAbateClick()
{
    // Deletes only the current row of the list, and only after confirmation; an empty list does
    // nothing.
    if (Q_LoteAbate->isEmpty() || !ui::dialogs().confirm(kExcluirSelecionados))
        return;
    // Refused when labels were already produced with that slaughter lot in this order.
    if (editor::loteAbateComEtiquetas(banco(), campo(data::tabela_pcp::ID_TABELA_PCP),
                                      Q_LoteAbate->value(QStringLiteral("ID_LOTE_ABATE")))) {
        ui::dialogs().warning(QStringLiteral(
            "Operação não permitida! Exitem etiquetas produzidas com este Lote Abate nesta Ordem de Produção!"));
        return;
    }
    banco().exec(QStringLiteral("DELETE /*PRG# 7174*/ FROM norta_pcp.ordem_producao_lote"
                                " WHERE id_ordem_producao_lote = :id"),
                 {{"id", Q_LoteAbate->value(QStringLiteral("ID_ORDEM_PRODUCAO_LOTE"))}});
    Q_LoteAbate->reopen();
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::btnAdicionaTerminalClick()
{
    gravaParaVincular();
    // Offers only scales flagged for the deboning terminal.
    const auto terminais = pesquisaMultipla(
        QStringLiteral("SELECT /*PRG# 7174*/ id_parametro_balanca AS \"Código\", nome_alias AS \"Terminal\"\n"
                       "  FROM norta_pcp.parametro_balanca\n"
                       " WHERE utiliza_terminal_desossa = 1"));
    if (!terminais || terminais->isEmpty())
        return;
    editor::vinculaTerminais(banco(), campo(QStringLiteral("ID_ORDEM_PRODUCAO")), *terminais);
    Q_Terminal->reopen();
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::btnExcluiTerminalClick()
{
    // Deletes the current terminal link after confirmation; an empty list does nothing.
    if (Q_Terminal->isEmpty() || !ui::dialogs().confirm(kExcluirSelecionados))
        return;
    banco().exec(QStringLiteral("DELETE /*PRG# 7174*/ FROM norta_pcp.ordem_producao_terminal"
                                " WHERE id_ordem_producao_terminal = :id"),
                 {{"id", Q_Terminal->value(QStringLiteral("ID_ORDEM_PRODUCAO_TERMINAL"))}});
    Q_Terminal->reopen();
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::procedenciaMarcada(int row, bool marcar)
{
    // Saves first, so the row's ID_ORDEM_PRODUCAO is stored before the link is inserted.
    gravaParaVincular();
    // The row's values are read here, before the reopen below reloads the list.
    const db::RowRef destino(*Q_Procedencias, row);
    // Marking inserts a link with the next sequence value; unmarking deletes by link id, which the
    // list reports as 0 for unlinked rows.
    if (marcar)
        // Q_InsereProcedencias.
        banco().exec(QStringLiteral("INSERT /*PRG# 7174*/ INTO norta_pcp.ordem_producao_procedencia"
                                    " (id_ordem_producao_procedencia, id_ordem_producao, id_destino_abate)"
                                    " VALUES (nextval('norta_pcp.sq_ordem_producao_procedencia'), :id, :destino)"),
                     {{"id", campo(QStringLiteral("ID_ORDEM_PRODUCAO"))},
                      {"destino", destino.value(QStringLiteral("ID_DESTINO_ABATE"))}});
    else
        // Q_DeletaProcedencias.
        banco().exec(QStringLiteral("DELETE /*PRG# 7174*/ FROM norta_pcp.ordem_producao_procedencia"
                                    " WHERE id_ordem_producao_procedencia = :id"),
                     {{"id", destino.value(QStringLiteral("ID_ORDEM_PRODUCAO_PROCEDENCIA"))}});
    Q_Procedencias->reopen();
    // Puts the cursor back on the same row after reloading.
    Q_Procedencias->moveTo(row);
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::marcaProcedencias(const std::function<bool(bool)>& alvo)
{
    // Codes are collected first because procedenciaMarcada reopens the query on every change, so
    // each row is found again by SIGLA rather than by index.
    Q_Procedencias->reopen();
    QStringList siglas;
    for (int row = 0; row < Q_Procedencias->recordCount(); ++row)
        siglas << db::RowRef(*Q_Procedencias, row).asString(QStringLiteral("SIGLA"));
    for (const QString& sigla : siglas) {
        if (!Q_Procedencias->locate({QStringLiteral("SIGLA")}, {sigla}))
            continue;
        const bool marcada = Q_Procedencias->value(QStringLiteral("SELECIONADO")).toDouble() == 1;
        // Only rows whose state differs from the target are written. For example, inverting rows
        // at 1, 0, 0 unlinks the first and links the other two.
        if (alvo(marcada) != marcada)
            procedenciaMarcada(Q_Procedencias->recNo(), alvo(marcada));
    }
    // A final reload shows the stored state.
    Q_Procedencias->reopen();
}

// ---- new ---------------------------------------------------------------------------------------------

void TF_ProgramacaoOrdemProducaoDetalheMateria::B_NovoClick()
{
    TF_DetailGrid5::B_NovoClick();
    // Once the base class has started the new row, focus goes to the quantity when it is enabled
    // and visible.
    if (DBEdit1->isEnabled() && DBEdit1->isVisible())
        DBEdit1->setFocus();
}

} // namespace pcp::lines
