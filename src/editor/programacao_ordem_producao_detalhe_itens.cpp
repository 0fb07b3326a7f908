// The order editor's items: adding, changing and deleting them, the
// checks and writes around every item post, and the items grid's cells.

#include "programacao_ordem_producao_detalhe.h"

#include "item_rules.h"
#include "data/order_codes.h"
#include "data/order_columns.h"
#include "tabs/aba_itens_produzir.h"
#include "tabs/aba_materia_prima.h"

#include "framework/cached_save.h"
#include "framework/pesquisa_global5.h"
#include "lines/line_controls.h"
#include "lines/programacao_ordem_producao_detalhe_item.h"
#include "lines/programacao_ordem_producao_detalhe_tara.h"
#include "platform/db/blank.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/event_guard.h"
#include "session/norta_services.h"
#include "session/session.h"

#include <QLabel>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QToolButton>

namespace pcp::editor {

namespace {

// Manages the items to produce. ligaItens wires the item dataset's events, the items tab buttons,
// the grid's double click, its cell button and the F3 key, and gives the item dialog callbacks
// into this editor's state. Adding an item first checks raw material and the slaughter lot, writes
// a new order, then opens the dialog in insert mode; inserts are accepted only while sender_insert
// is "b_addItem". Before each post, validaItem checks the row against contextoItem's snapshot of
// header, line and parameters; after each post the row is saved, the header written if needed, the
// inputs recomputed and a label registration change audited. quantidade_anterior and
// Registro_Rotulo_Anterior carry pre-edit values, and mudandoTurno_ stops shift writes from
// re-entering the field handler.
const QString kTurnosDaOrdem =
    QStringLiteral("Atenção! Somente é possivel alterar os Turnos informados na Ordem Produção.");
const QString kSelecioneItens = QStringLiteral("É necessário selecionar o(s) item(s) a ser(em) excluídos!");
const QString kExcluirSelecionados = QStringLiteral("Deseja excluir o(s) registro(s) selecionado(s)?");
const QString kFalhaTara = QStringLiteral("Falha ao atualizar a tara dos itens selecionados. Erro: ");
const QString kTaraConcluida = QStringLiteral("Processo de alteração da Tara Caixa Concluído!");
const QString kAlgunsProduzidos =
    QStringLiteral(" Algum(ns) item(ns) não foram excluído(s), pois já estão produzidos.!");

// True while the item row holds unposted changes, in edit or insert state.
bool editandoLinha(const db::Query& q)
{
    return q.state() == db::DatasetState::Edit || q.state() == db::DatasetState::Insert;
}

} // namespace

void TF_ProgramacaoOrdemProducaoDetalhe::ligaItens()
{
    db::Query* q = Q_ItemTabelaPCP;
    // Each dataset event is routed to the handler of the same name further down.
    q->afterOpen.attach(this, [this](db::Query&) { Q_ItemTabelaPCPAfterOpen(); });
    q->afterInsert.attach(this, [this](db::Query&) { Q_ItemTabelaPCPNewRecord(); });
    q->beforeEdit.attach(this, [this](db::Query&) { Q_ItemTabelaPCPBeforeEdit(); });
    q->afterEdit.attach(this, [this](db::Query&) { Q_ItemTabelaPCPAfterEdit(); });
    q->beforePost.attach(this, [this](db::Query&) { Q_ItemTabelaPCPBeforePost(); });
    q->afterPost.attach(this, [this](db::Query&) { Q_ItemTabelaPCPAfterPost(); });
    q->onFieldChange.attach(this, [this](db::Query&, const QString& field) { Q_ItemTabelaPCPFieldChange(field); });

    AbaItensProduzir* aba = TabItensProduzir;
    connect(aba->b_addItem, &QToolButton::clicked, this, ui::guard([this] { b_addItemClick(); }));
    connect(aba->b_modificaItem, &QToolButton::clicked, this, ui::guard([this] { b_modificaItemClick(); }));
    connect(aba->b_excluiItem, &QToolButton::clicked, this, ui::guard([this] { b_excluiItemClick(); }));
    connect(aba->btnAlterarTara, &QToolButton::clicked, this, ui::guard([this] { btnAlterarTaraClick(); }));
    ui::DataGrid* grade = aba->cxGrid1DBBandedTableView1;
    // In a read-only grid every double click opens the item. In an editable grid only non-editable
    // cells do, and in both cases only when the change button is enabled.
    connect(grade, &QAbstractItemView::doubleClicked, this, ui::guard([this](const QModelIndex& index) {
                // A double click on an editable cell edits it; elsewhere it changes the item.
                if (TabItensProduzir->cxGrid1DBBandedTableView1->isReadOnly() ||
                    !(index.flags() & Qt::ItemIsEditable))
                    if (TabItensProduzir->b_modificaItem->isEnabled())
                        b_modificaItemClick();
            }));
    // Only the sales order column's cell button opens the sales order search.
    connect(grade, &ui::DataGrid::cellButtonClicked, this, ui::guard([this](int, const QString& field) {
                if (field == u"ID_ORDEM_VENDA")
                    ordemVendaDaGrade();
            }));
    // F3 works while focus is anywhere inside the grid, but opens the search only in an editable
    // grid whose selected column is the sales order.
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), grade, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(f3, &QShortcut::activated, this, ui::guard([this] {
                ui::DataGrid* g = TabItensProduzir->cxGrid1DBBandedTableView1;
                if (!g->isReadOnly() && g->fieldOf(g->selectedColumn()) == u"ID_ORDEM_VENDA")
                    ordemVendaDaGrade();
            }));

    lines::TF_ProgramacaoOrdemProducaoDetalheItem* dialogo = F_ProgramacaoOrdemProducaoDetalheItem;
    dialogo->ordem.cabecalho = [this](const QString& field) { return campo(field); };
    // A line value reads as null when the line query is closed, empty or has no such field.
    dialogo->ordem.linha = [this](const QString& field) {
        return Q_Linha->isActive() && !Q_Linha->isEmpty() && Q_Linha->hasField(field) ? Q_Linha->value(field)
                                                                                        : QVariant();
    };
    // Checks the database rather than the grid: true when at least one item row of this order is
    // stored.
    dialogo->ordem.temItens = [this] {
        return session::Database1()
                   .exec(QStringLiteral("SELECT /*PRG# 7174*/ 1 FROM norta_pcp.item_tabela_pcp"
                                        " WHERE id_tabela_pcp = :id_tabela_pcp LIMIT 1"),
                         {{"id_tabela_pcp", campo(data::tabela_pcp::ID_TABELA_PCP)}})
                   .rowCount() > 0;
    };
    dialogo->ordem.geraPrioridade = [this](const QVariant& idItem, const QVariant& sequencialProduto) {
        return geraPrioridadeProducao(campo(data::tabela_pcp::ID_TABELA_PCP), idItem, sequencialProduto);
    };
    // The dialog reports the quantity and registration from before its edit, the same pair
    // Q_ItemTabelaPCPBeforeEdit keeps, for the post checks and the audit.
    dialogo->ordem.anteriores = [this](double quantidade, const QVariant& registro) {
        quantidade_anterior = quantidade;
        Registro_Rotulo_Anterior = registro;
    };
    dialogo->ordem.habilitadoUE = [this] { return habilitadoUE; };
    dialogo->ordem.sifMateriaPrima = [this] {
        db::Query* mp = TabMateriaPrima->Q_MateriaPrima;
        // The SIF of the current raw material row, or null when there is none.
        return mp->isActive() && !mp->isEmpty() && mp->hasField(QStringLiteral("SIF")) ? mp->value(QStringLiteral("SIF"))
                                                                                       : QVariant();
    };
    // Sets the same two flags as mostraEditorItem, so Q_ItemTabelaPCPNewRecord accepts the insert
    // the dialog starts.
    dialogo->ordem.novoItem = [this] {
        sender_insert = QStringLiteral("b_addItem");
        inserindo = true;
    };
}

// ---- operations other screens call ---------------------------------------------------------

int TF_ProgramacaoOrdemProducaoDetalhe::geraPrioridadeProducao(const QVariant& idTabelaPcp,
                                                               const QVariant& idItemTabelaPcp,
                                                               const QVariant& sequencialProduto)
{
    return editor::geraPrioridadeProducao(session::Database1(), idTabelaPcp, idItemTabelaPcp, sequencialProduto);
}

void TF_ProgramacaoOrdemProducaoDetalhe::AtualizaValoresItem()
{
    db::Query& q = *Q_ItemTabelaPCP;
    // The row is put in edit mode first, because the values are written into it.
    if (!editandoLinha(q))
        q.edit();
    // Passes the header's sales order, the browser row's company, whether this is an insert and
    // the quantity before the edit.
    editor::AtualizaValoresItem(session::Database1(), q, campo(QStringLiteral("ID_ORDEM_VENDA")),
                                linhaNavegador(data::tabela_pcp::CODIGO_EMPRESA), inserindo, quantidade_anterior);
    // The sales order state kept in the three members comes from the header's sales order and the
    // item's own.
    const OrdemVendaItem ov = ordemVendaDoItem(session::Database1(), campo(QStringLiteral("ID_ORDEM_VENDA")),
                                               q.value(QStringLiteral("ID_ORDEM_VENDA")));
    vIdOrdemVenda = ov.idOrdemVenda;
    vEmpresaOrdemVenda = ov.codigoEmpresa;
    distribuiProducaoOrdemVenda = ov.distribui;
}

void TF_ProgramacaoOrdemProducaoDetalhe::validaDestinoOP(const QVariant& pIdOrdemVenda)
{
    std::optional<Recusa> recusa;
    // With no sales order on the item (0 or blank, since blank converts to 0), the order's
    // destination is checked as a whole; otherwise the sales order is checked with the item's unit
    // type and quantity.
    if (pIdOrdemVenda.toDouble() == 0)
        recusa = validaDestinoOrdem(session::Database1(), campo(data::tabela_pcp::ID_TABELA_PCP));
    else
        recusa = editor::validaDestinoOP(session::Database1(), pIdOrdemVenda,
                                         Q_ItemTabelaPCP->asString(data::item_tabela_pcp::TIPO_UNIDADE_MEDIDA),
                                         Q_ItemTabelaPCP->asFloat(QStringLiteral("QUANTIDADE_PRODUZIR")));
    if (recusa)
        recusaItem(*recusa);
}

// ---- buttons ------------------------------------------------------------------------------------

void TF_ProgramacaoOrdemProducaoDetalhe::verificaLoteAbate()
{
    // The check applies only to orders whose slaughter-lot-on-label flag is 1; with no pending
    // lot, the item action continues.
    if (campo(QStringLiteral("LOTE_ABATE_ETIQUETA")).toDouble() != 1)
        return;
    const auto pendente = loteAbatePendente(session::Database1(), campo(data::tabela_pcp::ID_TABELA_PCP));
    if (!pendente)
        return;
    // With no lot at all, only a warning is shown. Otherwise the user may go to the raw material
    // tab, where the pending lot is selected and its editor opened. Either way the item action
    // stops.
    if (pendente->nenhum) {
        ui::dialogs().warning(mensagemLoteAbate(*pendente));
        ui::abortSilently();
    }
    if (ui::dialogs().confirm(mensagemLoteAbate(*pendente))) {
        PageControl1->setCurrentWidget(TabMateriaPrima);
        TabMateriaPrima->Q_MateriaPrima->locate({QStringLiteral("ID_ORDEM_PRODUCAO")}, {pendente->idOrdemProducao});
        TabMateriaPrima->b_modificaMateria->click();
    }
    ui::abortSilently();
}

void TF_ProgramacaoOrdemProducaoDetalhe::mostraEditorItem(bool novoItem)
{
    HabilitaBotoes();
    lines::TF_ProgramacaoOrdemProducaoDetalheItem* d = F_ProgramacaoOrdemProducaoDetalheItem;
    // The lot and product boxes and their search buttons are enabled for new and changed items
    // alike.
    for (QWidget* w : std::initializer_list<QWidget*>{d->DBEdit1, d->b_lote, d->DBEdit4, d->b_produto})
        lines::habilita(w, true);
    if (!novoItem) {
        d->AlteraRegistro(*Q_ItemTabelaPCP);
        return;
    }
    d->B_Novo->setEnabled(true);
    // sender_insert lets Q_ItemTabelaPCPNewRecord accept this insert. The scope guard clears it
    // when NovoRegistro returns or throws, so a later insert from any other path is cancelled.
    sender_insert = QStringLiteral("b_addItem");
    inserindo = true;
    const auto limpa = qScopeGuard([this] { sender_insert.clear(); });
    d->NovoRegistro(*Q_ItemTabelaPCP);
}

void TF_ProgramacaoOrdemProducaoDetalhe::b_addItemClick()
{
    const bool temMateriaPrima =
        TabMateriaPrima->Q_MateriaPrima->isActive() && !TabMateriaPrima->Q_MateriaPrima->isEmpty();
    // Refused when the line needs raw material before items and none is listed; the rule weighs
    // UE, production steps, operation and process type.
    if (const auto recusa = exigeMateriaPrimaPrimeiro(
            habilitadoUE, !Q_Linha->isEmpty() && Q_Linha->value(QStringLiteral("POSSUI_ETAPAS_PRODUCAO")).toDouble() == 1,
            texto(data::tabela_pcp::OPERACAO), temMateriaPrima, texto(data::linha_producao::TIPO_PROCESSO)))
        recusaItem(*recusa);
    verificaLoteAbate();
    if (editando()) {
        // A new order is written before its first item.
        Grava();
        MainTable->edit();
    }
    mostraEditorItem(true);
    TabItensProduzir->releia();
}

void TF_ProgramacaoOrdemProducaoDetalhe::b_modificaItemClick()
{
    // With no item there is nothing to change.
    if (Q_ItemTabelaPCP->isEmpty())
        return;
    verificaLoteAbate();
    mostraEditorItem(false);
    TabItensProduzir->releia();
}

void TF_ProgramacaoOrdemProducaoDetalhe::b_excluiItemClick()
{
    HabilitaBotoes();
    db::Query& q = *Q_ItemTabelaPCP;
    const std::vector<int> linhas = TabItensProduzir->linhasSelecionadas();
    // Without selected rows or items, focus goes back to the grid and the click stops.
    if (linhas.empty() || q.isEmpty()) {
        ui::dialogs().information(kSelecioneItens);
        TabItensProduzir->cxGrid1DBBandedTableView1->setFocus();
        ui::abortSilently();
    }
    db::Database& db = session::Database1();
    // IN clause 99 is cleared before the confirmation, so it is also cleared when the user
    // declines.
    session::LimpaClausulaIn(99, db);
    if (!ui::dialogs().confirm(kExcluirSelecionados))
        return;
    std::vector<ItemSelecionado> selecionados;
    // Each selected row is read by its index through RowRef, taking the item id and the produced
    // quantity, without moving the dataset's cursor.
    for (int linha : linhas) {
        const db::RowRef row(q, linha);
        selecionados.push_back({row.value(QStringLiteral("ID_ITEM_TABELA_PCP")),
                                row.asFloat(QStringLiteral("QUANTIDADE_PRODUZIDA"))});
    }
    // A refusal stops everything; otherwise produced items are skipped and their count is reported
    // after the deletion.
    const Exclusao exclusao = preparaExclusao(db, selecionados);
    if (exclusao.recusa)
        recusaItem(*exclusao.recusa);
    // After the delete, the grid is reread and the inputs are recomputed for the remaining items.
    excluiItens(db);
    TabItensProduzir->releia();
    atualizaInsumos(0);
    if (exclusao.ignorados > 0)
        ui::dialogs().information(kAlgunsProduzidos);
}

void TF_ProgramacaoOrdemProducaoDetalhe::btnAlterarTaraClick()
{
    // The grid is reread on every way out, including a cancelled dialog.
    const auto releia = qScopeGuard([this] { TabItensProduzir->releia(); });
    lines::TF_ProgramacaoOrdemProducaoDetalheTara dialogo(this);
    if (!dialogo.executa())
        return;
    std::vector<QVariant> ids;
    for (int linha : TabItensProduzir->linhasSelecionadas())
        ids.push_back(db::RowRef(*Q_ItemTabelaPCP, linha).value(QStringLiteral("ID_ITEM_TABELA_PCP")));
    // Each failure gets its own warning, and the completion message appears even after failures.
    for (const QString& falha : alteraTaraItens(session::Database1(), ids, dialogo.tara()))
        ui::dialogs().warning(kFalhaTara + falha);
    ui::dialogs().information(kTaraConcluida);
}

// ---- the item dataset's events ---------------------------------------------------------------------

void TF_ProgramacaoOrdemProducaoDetalhe::Q_ItemTabelaPCPAfterOpen()
{
    // A freshly opened list is not mid-insert. Rows are grouped by process only when the line has
    // production steps.
    inserindo = false;
    TabItensProduzir->agrupaPorProcesso(!Q_Linha->isEmpty() &&
                                        Q_Linha->value(QStringLiteral("POSSUI_ETAPAS_PRODUCAO")).toDouble() == 1);
}

void TF_ProgramacaoOrdemProducaoDetalhe::Q_ItemTabelaPCPNewRecord()
{
    db::Query& q = *Q_ItemTabelaPCP;
    // Any insert not started by the add-item path is cancelled and stopped here.
    if (sender_insert != u"b_addItem") {
        q.cancel();
        ui::abortSilently();
    }
    PadroesItem p;
    p.idTabelaPcp = campo(data::tabela_pcp::ID_TABELA_PCP);
    p.codigoEmpresa = campo(data::tabela_pcp::CODIGO_EMPRESA);
    p.dataProgramacao = campo(data::tabela_pcp::DATA_PROGRAMACAO);
    // A line field reads as null when the line query is empty.
    const auto linha = [this](const char* field) {
        return !Q_Linha->isEmpty() ? Q_Linha->value(QLatin1String(field)) : QVariant();
    };
    p.informarQtdePecas = linha("INFORMAR_QTDE_PECAS").toDouble() != 0;
    p.dataProducaoIgualProgramacao = campo(QStringLiteral("DATA_PRODUCAO_IGUAL_PROGRAM")).toDouble() == 1;
    p.habilitadoUE = habilitadoUE;
    db::Query* mp = TabMateriaPrima->Q_MateriaPrima;
    if (mp->isActive() && !mp->isEmpty() && mp->hasField(QStringLiteral("SIF")))
        p.sifMateriaPrima = mp->value(QStringLiteral("SIF"));
    // Looks up the SIF of the line's company by its company code.
    p.sifEmpresaLinha = session::BuscaValor(QStringLiteral("norta_fis.empresa"), QStringLiteral("sif"),
                                           QStringLiteral("codigo_empresa"), linha("CODIGO_EMPRESA"));
    // turnos[0] to turnos[3] take TURNO1 to TURNO4 from the header.
    for (int t = 0; t < 4; ++t)
        p.turnos[t] = campo(QStringLiteral("TURNO%1").arg(t + 1)).toInt();
    // mudandoTurno_ stays true while the defaults are written, so shift fields set here skip
    // turnoItemAlterado; the rollback restores the flag afterwards.
    const QScopedValueRollback<bool> semTurnos(mudandoTurno_, true);
    preencheNovoItem(session::Database1(), q, p);
}

void TF_ProgramacaoOrdemProducaoDetalhe::Q_ItemTabelaPCPBeforeEdit()
{
    // Starting an edit clears the insert flag and keeps the quantity and registration from before
    // the change, for the post checks and the audit.
    inserindo = false;
    quantidade_anterior = Q_ItemTabelaPCP->asFloat(QStringLiteral("QUANTIDADE_PRODUZIR"));
    Registro_Rotulo_Anterior = Q_ItemTabelaPCP->value(QStringLiteral("REGISTRO_ROTULO"));
}

void TF_ProgramacaoOrdemProducaoDetalhe::Q_ItemTabelaPCPAfterEdit()
{
    // The sales order box, its label and its search button follow habilitaOrdemVendaItem.
    const bool habilitar = habilitaOrdemVendaItem();
    lines::TF_ProgramacaoOrdemProducaoDetalheItem* d = F_ProgramacaoOrdemProducaoDetalheItem;
    for (QWidget* w : std::initializer_list<QWidget*>{d->DBEdit17, d->Label5, d->b_contrato})
        w->setEnabled(habilitar);
}

// The item's sales order may change unless the item is concluded, paused,
// or active with production already recorded for its product.
bool TF_ProgramacaoOrdemProducaoDetalhe::habilitaOrdemVendaItem() const
{
    const QString situacao = Q_ItemTabelaPCP->asString(data::item_tabela_pcp::SITUACAO);
    // With no programming date, only items that are not active, paused or concluded may change
    // their sales order.
    if (db::isBlank(campo(data::tabela_pcp::DATA_PROGRAMACAO)))
        return situacao != data::situacao::Ativa && situacao != data::situacao::Pausa &&
               situacao != data::situacao::Concluida;
    if (situacao == data::situacao::Concluida || situacao == data::situacao::Pausa)
        return false;
    // Any other situation allows the change. An active item allows it only while nothing is
    // produced for its product in this order: unit items count 1 per production lot and others add
    // the lot weight, so two 'U' lots give 2 and block the change.
    if (situacao != data::situacao::Ativa)
        return true;
    // Q_qtdProduzida.
    const db::Result r = session::Database1().exec(
        QStringLiteral("SELECT /*PRG# 7174*/ coalesce(sum(CASE i.tipo_unidade_medida WHEN 'U' THEN 1 ELSE le.peso END), 0)"
                       "  FROM norta_pcp.item_tabela_pcp i"
                       "  JOIN norta_pcp.lote_entrada le ON le.id_item_tabela_pcp = i.id_item_tabela_pcp AND le.producao = 1"
                       " WHERE i.id_tabela_pcp = :id_tabela_pcp AND i.sequencial_produto = :sequencial_produto"),
        {{"id_tabela_pcp", campo(data::tabela_pcp::ID_TABELA_PCP)},
         {"sequencial_produto", Q_ItemTabelaPCP->value(QStringLiteral("SEQUENCIAL_PRODUTO"))}});
    return r.value(0, 0).toDouble() == 0;
}

ContextoItem TF_ProgramacaoOrdemProducaoDetalhe::contextoItem() const
{
    ContextoItem c;
    c.idTabelaPcp = campo(data::tabela_pcp::ID_TABELA_PCP);
    c.idLinhaProducao = campo(data::tabela_pcp::ID_LINHA_PRODUCAO);
    c.idOrdemVendaCabecalho = campo(QStringLiteral("ID_ORDEM_VENDA"));
    c.operacao = texto(data::tabela_pcp::OPERACAO);
    c.dataProgramacao = campo(data::tabela_pcp::DATA_PROGRAMACAO).toDateTime();
    c.pesoTotal = campo(QStringLiteral("PESO_TOTAL")).toDouble();
    const auto linha = [this](const char* field) {
        return !Q_Linha->isEmpty() ? Q_Linha->value(QLatin1String(field)) : QVariant();
    };
    c.linhaLoteAbateEtiqueta = linha("LOTE_ABATE_ETIQUETA").toDouble() == 1;
    c.possuiEtapasProducao = linha("POSSUI_ETAPAS_PRODUCAO").toDouble() == 1;
    c.codigoEmpresaLinha = linhaNavegador(data::tabela_pcp::CODIGO_EMPRESA);
    // The browser row's company wins, and the line's company is used when that is blank.
    if (db::isBlank(c.codigoEmpresaLinha))
        c.codigoEmpresaLinha = linha("CODIGO_EMPRESA");
    c.diasFuturoDataEtiqueta = linhaNavegador(QStringLiteral("DIAS_FUTURO_DATA_ETIQUETA"));
    c.estoqueOnLine = session::ParametroSistema(QStringLiteral("estoque_on_line")).toDouble() == 1;
    // Left unset when the parameters query has no row.
    if (!Q_Parametros->isEmpty())
        c.diasLimiteProdRetroativa = Q_Parametros->value(QStringLiteral("DIAS_LIMITE_PROD_RETROATIVA"));
    // The item counts as an insert when the flag is set or the dataset is in insert state.
    c.inserindo = inserindo || Q_ItemTabelaPCP->state() == db::DatasetState::Insert;
    c.quantidadeAnterior = quantidade_anterior;
    const lines::TF_ProgramacaoOrdemProducaoDetalheItem* d = F_ProgramacaoOrdemProducaoDetalheItem;
    c.editorVisivel = d->isVisible();
    c.numeroLote = Q_ItemTabelaPCP->value(QStringLiteral("NUMERO_LOTE"));
    c.codigoEmpresaLote = linha("CODIGO_EMPRESA");
    return c;
}

void TF_ProgramacaoOrdemProducaoDetalhe::recusaItem(const Recusa& recusa)
{
    // The steps run in order: message, focus on the named field in the item dialog, optional
    // cancel, then a stop.
    ui::dialogs().message(recusa.tipo, recusa.texto, ui::Button::Ok, recusa.titulo);
    if (!recusa.foco.isEmpty())
        F_ProgramacaoOrdemProducaoDetalheItem->focaCampo(recusa.foco);
    if (recusa.cancelaEdicao) {
        Q_ItemTabelaPCP->cancel();
        // After a cancel, the header is put back in edit mode when it is not already editing.
        if (!editando())
            MainTable->edit();
    }
    ui::abortSilently();
}

void TF_ProgramacaoOrdemProducaoDetalhe::Q_ItemTabelaPCPBeforePost()
{
    if (const auto recusa = validaItem(session::Database1(), *Q_ItemTabelaPCP, contextoItem()))
        recusaItem(*recusa);
}

void TF_ProgramacaoOrdemProducaoDetalhe::Q_ItemTabelaPCPAfterPost()
{
    db::Query& q = *Q_ItemTabelaPCP;
    // The registration is read before the save, so it can be compared with the value from before
    // the edit.
    const QVariant registro = q.value(QStringLiteral("REGISTRO_ROTULO"));
    const QVariant anterior = Registro_Rotulo_Anterior;
    framework::saveCachedChanges(q, [](bool) {});
    // When the header is not in edit mode, it is put in edit mode and written after the item.
    if (!editando()) {
        MainTable->edit();
        Grava();
    }
    atualizaInsumos(0);
    // An audit is written only when a previous registration existed and differs as text. For
    // example, blank to "123" is not audited, but "12" to "123" is.
    if (!db::isBlank(anterior) && anterior.toString() != registro.toString())
        gravaAuditoriaRegistroRotulo(session::Database1(), campo(data::tabela_pcp::ID_TABELA_PCP),
                                     q.value(QStringLiteral("CODIGO_PRODUTO")),
                                     q.asString(QStringLiteral("NOME_PRODUTO")), anterior, registro);
    // The new registration becomes the baseline for the next edit.
    Registro_Rotulo_Anterior = registro;
    inserindo = false;
}

// ---- the grid's cells ---------------------------------------------------------------------------------

void TF_ProgramacaoOrdemProducaoDetalhe::Q_ItemTabelaPCPFieldChange(const QString& field)
{
    // Field changes caused by this class's own shift writes pass straight through.
    if (mudandoTurno_)
        return;
    const QString nome = field.toUpper();
    // Only TURNO followed by one character counts as a shift; for example, TURNO3 gives shift 3. A
    // sales order change made outside the dialog recomputes the item's values.
    if (nome.startsWith(u"TURNO") && nome.size() == 6)
        turnoItemAlterado(nome.right(1).toInt());
    else if (nome == u"ID_ORDEM_VENDA" && !F_ProgramacaoOrdemProducaoDetalheItem->isVisible())
        AtualizaValoresItem();
}

void TF_ProgramacaoOrdemProducaoDetalhe::turnoItemAlterado(int turno)
{
    // The flag is held for the whole method, so the setValue and post below do not re-enter this
    // handler.
    const QScopedValueRollback<bool> reentrada(mudandoTurno_, true);
    db::Query& q = *Q_ItemTabelaPCP;
    const QString campoTurno = QStringLiteral("TURNO%1").arg(turno);
    // A shift the header does not have is reset to 0 on the item and refused. For example, this
    // happens when TURNO2 is checked on an item while the order's TURNO2 is 0.
    if (campo(campoTurno).toInt() != 1) {
        ui::dialogs().error(kTurnosDaOrdem);
        q.setValue(campoTurno, 0);
        ui::abortSilently();
    }
    // Posting writes the item at once (see the post handler).
    if (q.modified())
        q.post();
    // The row goes back into edit mode after the post, so grid editing can continue.
    q.edit();
}

void TF_ProgramacaoOrdemProducaoDetalhe::ordemVendaDaGrade()
{
    // The search runs only when the header has no sales order, whether blank or 0.
    if (!db::isBlank(campo(QStringLiteral("ID_ORDEM_VENDA"))) && campo(QStringLiteral("ID_ORDEM_VENDA")).toDouble() != 0)
        return;
    db::Query& q = *Q_ItemTabelaPCP;
    if (q.isEmpty())
        return;
    // Lists sales orders not yet fully shipped (a null status counts as 0) that contain this
    // item's product; the product number is put into the SQL as an integer.
    const QString sql =
        QStringLiteral("SELECT /*PRG# 7174*/ o.id_ordem_venda AS \"Código\", o.descricao AS \"Descrição\"\n"
                       "  FROM norta_ven.ordem_venda o\n"
                       " WHERE coalesce(o.situacao_conclusao_expedicao, 0) = 0\n"
                       "   AND EXISTS (SELECT 1 FROM norta_ven.ordem_venda_item i\n"
                       "                WHERE i.id_ordem_venda = o.id_ordem_venda AND i.sequencial_produto = %1)")
            .arg(qint64(q.asFloat(QStringLiteral("SEQUENCIAL_PRODUTO"))));
    const QVariant escolha = framework::F_PesquisaGlobal5()->Open(sql, 1, 2, 1, framework::pgWordSearch);
    if (db::isBlank(escolha))
        return;
    // The pick is written in edit mode, and the field-change handler then runs AtualizaValoresItem
    // while the dialog is hidden.
    q.edit();
    q.setValue(QStringLiteral("ID_ORDEM_VENDA"), escolha);
}

} // namespace pcp::editor
