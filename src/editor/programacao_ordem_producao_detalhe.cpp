/*
 * Drives the production-order detail window around the header dataset MainTable: the constructor
 * creates four configuration queries, the header, the tabs and the line dialogs, and FormShow then
 * runs a fixed sequence that reopens the line, parameter and detail datasets and applies the rules
 * that show, hide, reorder and enable tabs and controls. Rules read the header through campo/texto
 * and the browser's current row through linhaNavegador, both returning an empty value instead of
 * failing when the dataset is closed or lacks the field, and write back only through escreve.
 * Several rules run again from the operation and date exit handlers, so each recomputes from
 * current values. The mostrando_ flag, raised during FormShow, keeps PageControl1Change from
 * reopening datasets while tabs move and lets HabilitaBotoes change the closing caption.
 */
#include "programacao_ordem_producao_detalhe.h"

#include "editor_controls.h"
#include "editor_queries.h"
#include "editor_rules.h"
#include "data/order_codes.h"
#include "data/order_columns.h"
#include "tabs/aba_beneficiamento_externo.h"
#include "tabs/aba_escala_abate.h"
#include "tabs/aba_fechamento.h"
#include "tabs/aba_insumos.h"
#include "tabs/aba_itens_produzir.h"
#include "tabs/aba_materia_prima.h"
#include "tabs/aba_mix_corte.h"
#include "tabs/aba_sobra.h"

#include "lines/programacao_ordem_producao_detalhe_insumos.h"
#include "lines/programacao_ordem_producao_detalhe_item.h"
#include "lines/programacao_ordem_producao_detalhe_materia.h"
#include "lines/programacao_ordem_producao_detalhe_materia_prima_manual.h"
#include "platform/db/blank.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/event_guard.h"
#include "session/norta_services.h"
#include "session/session.h"

#include <QLabel>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace pcp::editor {

namespace {

// Values of different types count as equal when their text matches, e.g. the integer 1 and the
// string "1", provided both or neither are blank.
bool mesmoValor(const QVariant& a, const QVariant& b)
{
    return db::isBlank(a) == db::isBlank(b) && a.toString() == b.toString();
}

} // namespace

// The four configuration queries share Database1 and are children of the window; only their SQL is
// set here, and they are opened by FormShow and abreConfiguracoes.
TF_ProgramacaoOrdemProducaoDetalhe::TF_ProgramacaoOrdemProducaoDetalhe(QWidget* parent)
    : TF_DetailGrid5(parent),
      Q_Linha(new db::Query(&session::Database1(), QStringLiteral("Q_Linha"), this)),
      Q_Parametros(new db::Query(&session::Database1(), QStringLiteral("Q_Parametros"), this)),
      Q_ParametroMateriais(new db::Query(&session::Database1(), QStringLiteral("Q_ParametroMateriais"), this)),
      Q_Status(new db::Query(&session::Database1(), QStringLiteral("Q_Status"), this))
{
    setObjectName(QStringLiteral("F_ProgramacaoOrdemProducaoDetalhe"));
    setWindowTitle(QStringLiteral("Detalhes Programação de Produção"));
    resize(900, 640);
    Q_Linha->setSql(linhaSql());
    Q_Parametros->setSql(parametrosSql());
    Q_ParametroMateriais->setSql(parametroMateriaisSql());
    Q_Status->setSql(statusSql());

    // ligaEventos runs only after criaCabecalho and criaAbas have built the header and tab
    // widgets.
    criaBotoes();
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(criaCabecalho());
    layout->addWidget(criaAbas(), 1);
    ligaEventos();
    FirstTabField = DBEdit4;

    // The line dialogs live as long as the editor and keep what they
    // remember between openings.
    F_ProgramacaoOrdemProducaoDetalheMateria = new lines::TF_ProgramacaoOrdemProducaoDetalheMateria(this);
    F_ProgramacaoOrdemProducaoDetalheItem = new lines::TF_ProgramacaoOrdemProducaoDetalheItem(this);
    F_ProgramacaoOrdemProducaoDetalheMateriaPrimaManual =
        new lines::TF_ProgramacaoOrdemProducaoDetalheMateriaPrimaManual(this);
    F_ProgramacaoOrdemProducaoDetalheInsumos = new lines::TF_ProgramacaoOrdemProducaoDetalheInsumos(this);
    // The inputs tab and the item, raw-material and inputs wiring are set up only after the four
    // line dialogs exist.
    criaInsumos();
    ligaItens();
    ligaMateriaPrima();
    ligaInsumos();
    // The first manual weighing starts with no remembered lot or product; FormShow clears both
    // again on every showing.
    F_ProgramacaoOrdemProducaoDetalheMateriaPrimaManual->vLoteAnterior.clear();
    F_ProgramacaoOrdemProducaoDetalheMateriaPrimaManual->vProdutoAnterior.clear();
}

TF_ProgramacaoOrdemProducaoDetalhe::~TF_ProgramacaoOrdemProducaoDetalhe()
{
    // Q_Insumos is left without an update object before the window's child objects are destroyed.
    Q_Insumos->setUpdateObject(nullptr);
}

// ---- helpers ------------------------------------------------------------------------

QVariant TF_ProgramacaoOrdemProducaoDetalhe::campo(const QString& field) const
{
    // Returns an empty value for a missing, closed or fieldless header, so rules can read fields
    // carried only by some line types; callers then see a blank value.
    if (!MainTable || !MainTable->isActive() || !MainTable->hasField(field))
        return {};
    return MainTable->value(field);
}

QString TF_ProgramacaoOrdemProducaoDetalhe::texto(const QString& field) const { return campo(field).toString(); }

QVariant TF_ProgramacaoOrdemProducaoDetalhe::linhaNavegador(const QString& field) const
{
    // Also empty when the browser dataset has no rows.
    if (!linhaNavegador_ || !linhaNavegador_->isActive() || linhaNavegador_->isEmpty() ||
        !linhaNavegador_->hasField(field))
        return {};
    return linhaNavegador_->value(field);
}

bool TF_ProgramacaoOrdemProducaoDetalhe::editando() const
{
    // True in both Edit and Insert; escreve writes nothing outside these states.
    return MainTable && (MainTable->state() == db::DatasetState::Edit ||
                         MainTable->state() == db::DatasetState::Insert);
}

bool TF_ProgramacaoOrdemProducaoDetalhe::novo() const
{
    return MainTable && MainTable->state() == db::DatasetState::Insert;
}

// Writes only a value that differs, so that a rule repeating the stored
// value leaves the row unchanged.
void TF_ProgramacaoOrdemProducaoDetalhe::escreve(const QString& field, const QVariant& value)
{
    // Also skips fields the dataset lacks, so a rule run while the row is only browsed writes
    // nothing.
    if (!editando() || !MainTable->hasField(field) || mesmoValor(MainTable->value(field), value))
        return;
    MainTable->setValue(field, value);
}

QWidget* TF_ProgramacaoOrdemProducaoDetalhe::pagina(Aba aba) const
{
    switch (aba) {
    case Aba::MixCorte: return TabMixCorte;
    case Aba::EscalaAbate: return TabEscalaAbate;
    case Aba::MateriaPrima: return TabMateriaPrima;
    case Aba::Sobra: return TabSobra;
    case Aba::Itens: return TabItensProduzir;
    case Aba::BeneficiamentoExterno: return tb_BeneficiamentoEx;
    case Aba::Insumos: return tbInsumos;
    case Aba::InsumosConjunto: return tbOutrosInsumosConjunto;
    case Aba::Fechamento: return tbFechamento;
    }
    // Reached only for a value outside the enum; callers then get no page.
    return nullptr;
}

void TF_ProgramacaoOrdemProducaoDetalhe::mostraAba(QWidget* page, bool visivel)
{
    PageControl1->setTabVisible(PageControl1->indexOf(page), visivel);
}

bool TF_ProgramacaoOrdemProducaoDetalhe::abaVisivel(QWidget* page) const
{
    return PageControl1->isTabVisible(PageControl1->indexOf(page));
}

// ---- operations called by the browser -------------------------------------------------

void TF_ProgramacaoOrdemProducaoDetalhe::HabilitaOperacao(bool habilitar)
{
    cxDBRadioGroup1->setEnabled(habilitar);
}

void TF_ProgramacaoOrdemProducaoDetalhe::AtualizaTurnoItens(const QString& turno, int valor,
                                                            const QVariant& id_tabela_pcp)
{
    // The shift is written to the items in the database first, then both item and raw-material
    // tabs are reread so they show it.
    atualizaTurnoItens(session::Database1(), turno, valor, id_tabela_pcp);
    TabItensProduzir->releia();
    TabMateriaPrima->releia();
}

// ---- show sequence -----------------------------------------------------------------------

void TF_ProgramacaoOrdemProducaoDetalhe::FormShow()
{
    // mostrando_ stays true for the whole showing and is restored on any return by the rollback.
    const QScopedValueRollback<bool> mostrando(mostrando_, true);
    // The header widgets are rebound only when MainTable changed since the last binding.
    if (ligadoA_ != MainTable)
        ligaCabecalho();
    TF_DetailGrid5::FormShow();
    // Runs after the base showing and before the tab rules below, which read Q_Linha and the
    // stock-control version it loads.
    abreConfiguracoes();
    BuscaLinha();
    const QVariant empresa = session::EmpresaAtual();
    // Both parameter queries are reopened on every showing with the session's current company.
    for (db::Query* q : {Q_Parametros, Q_ParametroMateriais}) {
        q->close();
        q->setParam(QStringLiteral("codigo_empresa"), empresa);
        q->open();
    }
    abreDetalhes();

    HabilitaTabMateriaPrima();
    HabilitaTabEscala();
    if (setarCaptionBotaoFechar)
        setarCaptionBotaoFechar(B_Fechar);
    HabilitaBotoes();
    habilitaCabecalhoPorModo();
    VerificaSituacao();
    // Both flags start false on every showing.
    distribuiProducaoOrdemVenda = false;
    alterou_Item = false;
    VerificaReprocesso();

    layoutPorTipoLinha();
    DBEdit6->setEnabled(false);
    b_linha->setEnabled(false);
    HabilitaTabInsumos();

    // flagLoteAbate reads whether the raw-material tab is visible, so it must follow
    // HabilitaTabMateriaPrima, HabilitaTabEscala and layoutPorTipoLinha, which decide it.
    flagLoteAbate();
    // The closing tab is loaded only when visible.
    if (abaVisivel(tbFechamento))
        tbFechamento->carrega();
    mostraMateriaPrima();

    F_ProgramacaoOrdemProducaoDetalheMateriaPrimaManual->vLoteAnterior.clear();
    F_ProgramacaoOrdemProducaoDetalheMateriaPrimaManual->vProdutoAnterior.clear();
    // Copies the closing button's caption, so it must follow HabilitaBotoes, which sets it.
    botaoEncerrarTendal();
    OrdemAbas();
    ExibeTurnoProducao();
    mostraBanner();
    // Called directly so the operation's tab captions, justification field and situation apply on
    // opening, not only when leaving the radio group.
    cxDBRadioGroup1Exit();
    textoLiberacao();
    session::OrdenaBotoesToolbar(*ToolBar1);
    paineisFinais();
}

void TF_ProgramacaoOrdemProducaoDetalhe::abreConfiguracoes()
{
    Q_Linha->close();
    Q_Linha->setParam(QStringLiteral("id_linha_producao"), campo(data::tabela_pcp::ID_LINHA_PRODUCAO));
    Q_Linha->open();
    ExibeOperacao();
    mostraAba(TabMateriaPrima, true);
    // A parameter that is not a number gives 0.
    v_versao_controle_estoque = session::ParametroSistema(QStringLiteral("VERSAO_CONTROLE_ESTOQUE")).toInt();
    vFormaEntradaPadrao = texto(QStringLiteral("FORMA_ENTRADA_PADRAO"));
    habilitadoUE = editor::habilitadoUE(session::Database1(), linhaNavegador(data::tabela_pcp::CODIGO_EMPRESA));
    // The previous situation is recorded only for a new order.
    if (novo())
        situacao_anterior = texto(data::tabela_pcp::SITUACAO);
    vid_linha_producao = 0;
}

void TF_ProgramacaoOrdemProducaoDetalhe::ExibeOperacao()
{
    // Each operation is offered when its flag on the browser's line equals 1; the radio items keep
    // the options' order, so the index from opcaoSelecionada points into both.
    const std::vector<OpcaoOperacao> opcoes =
        opcoesOperacao({linhaNavegador(QStringLiteral("OPERACAO_PRODUCAO")).toDouble() == 1,
                        linhaNavegador(QStringLiteral("OPERACAO_REPROCESSO")).toDouble() == 1,
                        linhaNavegador(QStringLiteral("OPERACAO_RECLASSIFICACAO")).toDouble() == 1});
    std::vector<DBRadioGroup::Item> itens;
    for (const OpcaoOperacao& o : opcoes)
        itens.push_back({o.valor, o.legenda});
    cxDBRadioGroup1->setItems(itens);
    const int selecionada = opcaoSelecionada(opcoes, texto(data::tabela_pcp::OPERACAO), novo());
    // A new order receives the selected option's value; a negative index writes nothing.
    if (novo() && selecionada >= 0)
        escreve(data::tabela_pcp::OPERACAO, opcoes[size_t(selecionada)].valor);
    cxDBRadioGroup1->setItemIndex(selecionada);
}

void TF_ProgramacaoOrdemProducaoDetalhe::abreDetalhes()
{
    const QVariant id = campo(data::tabela_pcp::ID_TABELA_PCP);
    // Opens the raw materials (sobra 0); PageControl1Change switches to leftovers.
    TabMateriaPrima->abre(id, 0);
    // The items are filtered by the header's company only when the parameter is 1; otherwise 0 is
    // passed.
    const bool filtraEmpresa =
        !Q_Parametros->isEmpty() && Q_Parametros->value(QStringLiteral("FILTRAR_ORDEM_VENDA_LINHA")).toDouble() == 1;
    TabItensProduzir->abre(id, campo(QStringLiteral("TIPO")),
                           filtraEmpresa ? campo(data::tabela_pcp::CODIGO_EMPRESA) : QVariant(0));
    tbInsumos->mostraMensagem({});
    abreInsumos(0);
}

// Rule 1: the closing button of an order being changed.
void TF_ProgramacaoOrdemProducaoDetalhe::HabilitaBotoes()
{
    const QString situacao = texto(data::tabela_pcp::SITUACAO);
    // Enabled only while the row is in edit or insert, and only when the situation allows it.
    b_EncerrarFechamento->setEnabled(editando() && encerrarHabilitado(situacao, novo()));
    // The caption changes only during FormShow; calls from B_NovoClick leave it as it is.
    if (mostrando_)
        if (const auto legenda = legendaEncerrar(situacao))
            b_EncerrarFechamento->setText(*legenda);
}

// Rule 2: what a change may not touch.
void TF_ProgramacaoOrdemProducaoDetalhe::habilitaCabecalhoPorModo()
{
    const bool inserindo = novo();
    const bool semFamilia = db::isBlank(campo(QStringLiteral("CODIGO_FAMILIA")));
    // The family can be chosen while inserting or while the header has none; operation and
    // programming date only while inserting.
    DBEdit1->setEnabled(inserindo || semFamilia);
    b_familia->setEnabled(inserindo || semFamilia);
    cxDBRadioGroup1->setEnabled(inserindo);
    AdrockDBDateTimeEdit1->setEnabled(inserindo);
}

// Rule 3: closed, cancelled and released orders are read-only.
void TF_ProgramacaoOrdemProducaoDetalhe::VerificaSituacao()
{
    // The workflow flag is passed as false here, unlike VerificaReprocesso, which passes the
    // system parameter.
    const Habilitacao h = habilitacao({texto(data::tabela_pcp::SITUACAO),
                                       campo(data::tabela_pcp::LIBERADO).toDouble() == 1,
                                       texto(data::tabela_pcp::OPERACAO), false});
    Panel1->setEnabled(h.edicao);
    B_Novo->setEnabled(h.edicao);
    B_Grava->setEnabled(h.edicao);
    Novo1->setEnabled(h.edicao);
    Grava1->setEnabled(h.edicao);
    for (AbaOrdem* aba : std::initializer_list<AbaOrdem*>{TabItensProduzir, TabMateriaPrima, TabSobra, tbInsumos,
                                                          tbOutrosInsumosConjunto, tb_BeneficiamentoEx,
                                                          TabMixCorte, tbFechamento})
        aba->habilitaEdicao(h.edicao);
    // Only ever disables, so an enabled state comes from HabilitaBotoes alone.
    if (!h.encerrar)
        b_EncerrarFechamento->setEnabled(false);
    tbFechamento->habilitaFechamentoManual(h.fechamentoManual);
    // OrdemAbas runs again after editing is enabled, so its disabling of the cut-mix buttons is
    // applied last.
    if (h.edicao)
        OrdemAbas();
}

void TF_ProgramacaoOrdemProducaoDetalhe::travaLinha(bool travar)
{
    DBEdit6->setReadOnly(travar);
    b_linha->setEnabled(!travar);
}

// Rule 4: reprocess orders approved through the workflow keep their lines.
void TF_ProgramacaoOrdemProducaoDetalhe::VerificaReprocesso()
{
    const bool workflow = session::ParametroSistema(QStringLiteral("UTILIZA_WF_PRODUCAO")).toDouble() == 1;
    const QString situacao = texto(data::tabela_pcp::SITUACAO);
    const Habilitacao h =
        habilitacao({situacao, campo(data::tabela_pcp::LIBERADO).toDouble() == 1, texto(data::tabela_pcp::OPERACAO),
                     workflow});
    lblJustificativa->setVisible(h.justificativaVisivel);
    DBMemo1->setVisible(h.justificativaVisivel);
    // The justification's visibility is set for every operation; the button rules below only for
    // reprocess.
    if (texto(data::tabela_pcp::OPERACAO) != data::operacao::Reprocesso)
        return;
    DBMemo1->setEnabled(h.justificativaHabilitada);
    TabItensProduzir->b_addItem->setEnabled(h.addItem);
    TabItensProduzir->btnAlterarTara->setEnabled(h.alterarTara);
    TabItensProduzir->b_excluiItem->setEnabled(h.excluiItem);
    TabMateriaPrima->b_addMateria->setEnabled(h.addMateria);
    TabMateriaPrima->b_excluiMateria->setEnabled(h.excluiMateria);
    // A completed reprocess order also loses the modify button of its raw materials.
    if (situacao == data::situacao::Concluida)
        TabMateriaPrima->b_modificaMateria->setEnabled(false);
}

void TF_ProgramacaoOrdemProducaoDetalhe::layoutPorTipoLinha()
{
    const QString tipo = texto(data::linha_producao::TIPO_PROCESSO);
    mostraAba(tb_BeneficiamentoEx, false);
    const bool tendal = tipo == data::tipo_processo::Tendal;
    mostraAba(tbFechamento, true);
    lblPrioridade->setVisible(!tendal);
    DBEdit5->setVisible(!tendal);
    // A carcass-hanging-room order of the first stock control has no lines to show.
    const bool semAbas = tendal && v_versao_controle_estoque == 1;
    if (semAbas != PageControl1->isHidden()) {
        PageControl1->setVisible(!semAbas);
        adjustSize();
    }
    // External processing swaps the raw-material tab for its own tab, makes it current and locks
    // the operation.
    if (tipo == data::tipo_processo::BeneficiamentoExterno) {
        cxDBRadioGroup1->setEnabled(false);
        mostraAba(TabMateriaPrima, false);
        mostraAba(tb_BeneficiamentoEx, true);
        PageControl1->setCurrentWidget(tb_BeneficiamentoEx);
    }
}

void TF_ProgramacaoOrdemProducaoDetalhe::HabilitaTabInsumos()
{
    const InsumosLinha linha = insumosLinha(session::Database1(), campo(data::tabela_pcp::ID_LINHA_PRODUCAO));
    const VisibilidadeInsumos v = visibilidadeInsumos(linha.controlarInsumo, linha.producaoConjunta);
    mostraAba(tbInsumos, v.insumos);
    mostraAba(tbOutrosInsumosConjunto, v.conjunto);
}

void TF_ProgramacaoOrdemProducaoDetalhe::flagLoteAbate()
{
    // The panel is shown first and then set to what flagLoteAbate decides.
    pnlLoteAbateEtiqueta->setVisible(true);
    const auto linha = [this](const char* field) {
        return !Q_Linha->isEmpty() && Q_Linha->value(QLatin1String(field)).toDouble() == 1;
    };
    const FlagLoteAbate f = editor::flagLoteAbate(
        {linha("LOTE_ABATE_ETIQUETA"), linha("LOTE_ABATE_ETIQUETA_OP"), linha("LOTE_ABATE_ETIQUETA_OP_DEFAULT")},
        abaVisivel(TabMateriaPrima), db::isBlank(campo(QStringLiteral("DESCRICAO"))));
    // An order that can no longer change keeps what it was produced with.
    if (f.marcado && Panel1->isEnabled())
        escreve(QStringLiteral("LOTE_ABATE_ETIQUETA"), *f.marcado ? 1 : 0);
    pnlLoteAbateEtiqueta->setVisible(f.painelVisivel);
    // Once production was entered, the labels already printed decide.
    const bool habilitado =
        f.habilitado && !possuiEntradaProducao(session::Database1(), campo(data::tabela_pcp::ID_TABELA_PCP));
    DBCheckBoxObrigatorioLoteAbate->setEnabled(habilitado);
}

void TF_ProgramacaoOrdemProducaoDetalhe::botaoEncerrarTendal()
{
    // Mirrors the caption HabilitaBotoes gave, so a hidden tab control still offers closing.
    b_encerrarOpTendal->setText(b_EncerrarFechamento->text());
    b_encerrarOpTendal->setVisible(PageControl1->isHidden());
}

void TF_ProgramacaoOrdemProducaoDetalhe::ExibeTurnoProducao()
{
    const bool usaTurno = linhaNavegador(QStringLiteral("UTILIZA_TURNO_PRODUCAO")).toDouble() == 1;
    pnlTurnoProducao->setVisible(usaTurno);
    // Shifts are queried only when the line uses them; checkbox n shows when n is listed, e.g. {1,
    // 3} shows chkTurno1 and chkTurno3.
    const QList<int> turnos = usaTurno ? turnosExistentes(session::Database1()) : QList<int>();
    ui::DBCheckBox* const caixas[] = {chkTurno1, chkTurno2, chkTurno3, chkTurno4};
    for (int n = 1; n <= 4; ++n)
        caixas[n - 1]->setVisible(turnos.contains(n));
    TabItensProduzir->mostraTurnos(turnos, usaTurno);
}

void TF_ProgramacaoOrdemProducaoDetalhe::mostraBanner()
{
    const auto cores = coresBanner(texto(QStringLiteral("SITUACAO_TABELA_PCP")));
    // Without colours for this situation both labels keep their current palettes.
    if (!cores)
        return;
    QPalette fundo = lblCor->palette();
    fundo.setColor(QPalette::Window, cores->fundo);
    lblCor->setPalette(fundo);
    QPalette letra = DBText7->palette();
    letra.setColor(QPalette::WindowText, cores->texto);
    DBText7->setPalette(letra);
}

void TF_ProgramacaoOrdemProducaoDetalhe::textoLiberacao()
{
    // Any nonzero value counts as released.
    const TextoLiberacao t = editor::textoLiberacao(campo(data::tabela_pcp::LIBERADO).toDouble() != 0);
    B_LiberarProgramacao->setText(t.legenda);
    B_LiberarProgramacao->setToolTip(t.dica);
}

void TF_ProgramacaoOrdemProducaoDetalhe::paineisFinais()
{
    const auto parametro = [this](const char* field) {
        return !Q_Parametros->isEmpty() && Q_Parametros->value(QLatin1String(field)).toDouble() == 1;
    };
    pnlRecepcaoProdutos->setVisible(parametro("CERTIFICADO_RECEPCAO_ETIQUETA"));
    const bool parcial = linhaNavegador(QStringLiteral("PERMITE_FECHAR_OP_ELABORACAO")).toDouble() == 1;
    tbInsumos->mostraFechamentoParcial(parcial);
    tbOutrosInsumosConjunto->mostraFechamentoParcial(parcial);
    const bool brc = !Q_ParametroMateriais->isEmpty() &&
                     Q_ParametroMateriais->value(QStringLiteral("UTILIZA_NORMATIVA_BRC")).toDouble() == 1;
    // The traced columns show only on a visible tab and with the BRC parameter set to 1.
    tbInsumos->mostraRastreado(abaVisivel(tbInsumos) && brc);
    tbOutrosInsumosConjunto->mostraRastreado(abaVisivel(tbOutrosInsumosConjunto) && brc);
    // The status query is reopened for this order on every showing.
    Q_Status->close();
    Q_Status->setParam(QStringLiteral("id_tabela_pcp"), campo(data::tabela_pcp::ID_TABELA_PCP));
    Q_Status->open();
}

// ---- rules run again from several events -----------------------------------------------

void TF_ProgramacaoOrdemProducaoDetalhe::cxDBRadioGroup1Exit()
{
    const QString operacao = texto(data::tabela_pcp::OPERACAO);
    const LegendasAbas legendas = legendasAbas(operacao);
    PageControl1->setTabText(PageControl1->indexOf(TabMateriaPrima), legendas.materiaPrima);
    PageControl1->setTabText(PageControl1->indexOf(TabItensProduzir), legendas.itens);
    HabilitaTabMateriaPrima();
    HabilitaTabEscala();
    HabilitaTabInsumos();
    const bool reprocesso = operacao == data::operacao::Reprocesso;
    lblJustificativa->setVisible(reprocesso);
    DBMemo1->setVisible(reprocesso);
    if (reprocesso)
        DBMemo1->setEnabled(true);
    // The two dates count as open only when both are blank; a situation is written only when
    // situacaoPorOperacao returns one.
    const auto situacao = situacaoPorOperacao(
        {operacao, texto(data::tabela_pcp::SITUACAO),
         db::isBlank(campo(QStringLiteral("DATA_ENCERRAMENTO"))) && db::isBlank(campo(QStringLiteral("DATA_FECHAMENTO"))),
         session::ParametroSistema(QStringLiteral("UTILIZA_WF_PRODUCAO")).toDouble() == 1, novo()});
    if (situacao)
        escreve(data::tabela_pcp::SITUACAO, *situacao);
    OrdemAbas();
}

void TF_ProgramacaoOrdemProducaoDetalhe::HabilitaTabMateriaPrima()
{
    mostraAba(TabMateriaPrima, abaMateriaPrimaVisivel(v_versao_controle_estoque, texto(data::linha_producao::TIPO_PROCESSO),
                                                      campo(QStringLiteral("PESAGEM")).toDouble() == 1));
    TabMateriaPrima->gbMateriaPrimaManual->setVisible(
        materiaPrimaManualVisivel(v_versao_controle_estoque, texto(QStringLiteral("FORMA_ENTRADA_PADRAO"))));
}

void TF_ProgramacaoOrdemProducaoDetalhe::HabilitaTabEscala()
{
    const bool visivel = abaEscalaVisivel(texto(data::linha_producao::TIPO_PROCESSO), texto(data::tabela_pcp::OPERACAO));
    mostraAba(TabEscalaAbate, visivel);
    // A visible schedule hides the raw-material tab, so every caller runs HabilitaTabMateriaPrima
    // before this.
    if (visivel)
        mostraAba(TabMateriaPrima, false);
    const QVariant data = campo(data::tabela_pcp::DATA_PROGRAMACAO);
    // The schedule opens only with a programming date; otherwise it is closed.
    if (visivel && !db::isBlank(data))
        TabEscalaAbate->abre(data.toDateTime(), campo(QStringLiteral("CODIGO_EMPRESA_LINHA")),
                             campo(QStringLiteral("ID_FAMILIA")));
    else
        TabEscalaAbate->fecha();
}

void TF_ProgramacaoOrdemProducaoDetalhe::aplicaOrdem(const OrdemDasAbas& ordem)
{
    QTabBar* barra = PageControl1->tabBar();
    // Each page is moved to its position in turn; earlier positions are already fixed, and a move
    // only shifts tabs at or after the target, so they stay put.
    for (int posicao = 0; posicao < int(ordem.ordem.size()); ++posicao) {
        const int atual = PageControl1->indexOf(pagina(ordem.ordem[size_t(posicao)]));
        if (atual != posicao)
            barra->moveTab(atual, posicao);
    }
    // If both flags are set, visible wins, being applied last.
    if (ordem.sobraOculta)
        mostraAba(TabSobra, false);
    if (ordem.sobraVisivel)
        mostraAba(TabSobra, true);
    // The active page changes only when it is visible.
    if (ordem.ativa && abaVisivel(pagina(*ordem.ativa)))
        PageControl1->setCurrentWidget(pagina(*ordem.ativa));
}

void TF_ProgramacaoOrdemProducaoDetalhe::OrdemAbas()
{
    if (const auto ordem = ordemAbas(texto(data::tabela_pcp::ORIGEM), texto(data::tabela_pcp::OPERACAO)))
        aplicaOrdem(*ordem);
    // When only the joint-inputs tab shows, it takes the place of the inputs tab.
    if (!abaVisivel(tbInsumos) && abaVisivel(tbOutrosInsumosConjunto))
        PageControl1->tabBar()->moveTab(PageControl1->indexOf(tbOutrosInsumosConjunto),
                                        PageControl1->indexOf(tbInsumos));
    const bool mix = !Q_Linha->isEmpty() && Q_Linha->value(QStringLiteral("UTILIZA_MIX_CORTE")).toDouble() == 1;
    mostraAba(TabMixCorte, mix);
    if (!mix)
        return;
    // The cut-mix order is applied over the general one.
    aplicaOrdem(ordemAbasMixCorte());
    // Cut-mix orders take their items and raw materials from the mix.
    for (QWidget* b : std::initializer_list<QWidget*>{TabItensProduzir->b_addItem, TabItensProduzir->b_excluiItem,
                                                      TabMateriaPrima->b_addMateria, TabMateriaPrima->b_excluiMateria})
        b->setEnabled(false);
}

void TF_ProgramacaoOrdemProducaoDetalhe::AdrockDBDateTimeEdit1Exit()
{
    // Stock-control version 1 recomputes both tabs; other versions only the schedule, and not for
    // the carcass-hanging room.
    if (v_versao_controle_estoque == 1) {
        HabilitaTabMateriaPrima();
        HabilitaTabEscala();
    } else if (texto(data::linha_producao::TIPO_PROCESSO) != data::tipo_processo::Tendal) {
        HabilitaTabEscala();
    }
}

// ---- tabs -------------------------------------------------------------------------------

void TF_ProgramacaoOrdemProducaoDetalhe::PageControl1Change()
{
    // Ignored while FormShow moves tabs and when no header is bound.
    if (mostrando_ || !MainTable)
        return;
    QWidget* atual = PageControl1->currentWidget();
    if (atual == tbFechamento)
        tbFechamento->carrega();
    if (atual == tbInsumos || atual == tbOutrosInsumosConjunto)
        abaInsumosAtivada(static_cast<AbaInsumos*>(atual));
    // Raw materials and leftovers share one dataset.
    TabMateriaPrima->abre(campo(data::tabela_pcp::ID_TABELA_PCP), atual == TabSobra ? 1 : 0);
}

// ---- save and close -----------------------------------------------------------------------

void TF_ProgramacaoOrdemProducaoDetalhe::B_NovoClick()
{
    TF_DetailGrid5::B_NovoClick();
    // Reapplies the closing button for the new row; its caption is left as it is, since mostrando_
    // is false here.
    HabilitaBotoes();
}

bool TF_ProgramacaoOrdemProducaoDetalhe::FormClose()
{
    if (DBEdit4->isVisible() && DBEdit4->isEnabled())
        DBEdit4->setFocus();
    const bool fecha = TF_DetailGrid5::FormClose();
    // Panel1 is enabled again only when closing went through, since VerificaSituacao may have
    // disabled it for a read-only order.
    if (fecha)
        Panel1->setEnabled(true);
    return fecha;
}

} // namespace pcp::editor
