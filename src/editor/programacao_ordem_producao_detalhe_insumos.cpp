// The order editor's other inputs: the recompute from the technical
// sheets, inputs added by hand, the discard and species switches, deletion
// and the closing selector of lines that close orders in parts.

#include "programacao_ordem_producao_detalhe.h"

#include "data/order_columns.h"
#include "insumo_rules.h"
#include "insumo_sql.h"
#include "materia_rules.h"
#include "tabs/aba_fechamento.h"
#include "tabs/aba_insumos.h"

#include "consumption/consumo_insumos_ordem_producao.h"

#include "framework/cached_save.h"
#include "lines/programacao_ordem_producao_detalhe_insumos.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/event_guard.h"
#include "session/session.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QTabWidget>
#include <QToolButton>

namespace pcp::editor {

namespace {

// Manages the order's list of inputs. criaInsumos builds the cached-update inputs query, its
// update object and the query of partial closings. ligaInsumos wires the dataset events, both
// inputs tabs and the callbacks of the manual-entry dialog to this editor. atualizaInsumos posts
// any pending row, asks for a recompute from the technical sheets (tied to the latest partial
// closing on lines that close in parts) and rereads the list on the same row. Rows added by hand
// get defaults on insert, are validated before post and are saved right after each post, while the
// grid's three switches post as soon as they change. Every refusal goes through recusaInsumo.
const QString kAtualizar = QStringLiteral("Deseja Atualizar os Insumos?");
const QString kSelecioneInsumos = QStringLiteral("É necessário selecionar o(s) insumo(s) a ser(em) excluído(s)!");
const QString kExcluirSelecionados = QStringLiteral("Deseja excluir o(s) registro(s) selecionado(s)?");

// True while the current row holds unposted changes, in either edit or insert state.
bool editandoLinha(const db::Query& q)
{
    return q.state() == db::DatasetState::Edit || q.state() == db::DatasetState::Insert;
}

// Case-insensitive test for the three grid switches that Q_InsumosFieldChange posts at once; for
// example, "descartar" matches.
bool campoGovernado(const QString& field)
{
    const QString nome = field.toUpper();
    return nome == u"DESCARTAR" || nome == u"ESPECIE" || nome == u"REQUISICAO";
}

} // namespace

void TF_ProgramacaoOrdemProducaoDetalhe::criaInsumos()
{
    db::Database& db = session::Database1();
    // The query is parented to this editor. Its update object is owned by upd_Insumos, which must
    // stay alive while the query can post.
    Q_Insumos = new db::Query(&db, QStringLiteral("Q_Insumos"), this);
    Q_Insumos->setSql(insumosSql());
    Q_Insumos->setCachedUpdates(true);
    upd_Insumos = std::make_unique<db::UpdateSql>();
    preencheUpdInsumos(*upd_Insumos);
    Q_Insumos->setUpdateObject(upd_Insumos.get());
    formataInsumos(*Q_Insumos);
    // This second query feeds the partial-closing selector on the inputs tabs.
    Q_TabelaPcpEncerramento = new db::Query(&db, QStringLiteral("Q_TabelaPcpEncerramento"), this);
    Q_TabelaPcpEncerramento->setSql(tabelaPcpEncerramentoSql());
}

void TF_ProgramacaoOrdemProducaoDetalhe::ligaInsumos()
{
    db::Query* q = Q_Insumos;
    q->afterInsert.attach(this, [this](db::Query&) { Q_InsumosNewRecord(); });
    q->beforePost.attach(this, [this](db::Query&) { Q_InsumosBeforePost(); });
    q->afterPost.attach(this, [this](db::Query&) { Q_InsumosAfterPost(); });
    q->onFieldChange.attach(this, [this](db::Query&, const QString& field) { Q_InsumosFieldChange(field); });

    // Both tabs are bound to the same two query objects, so a row moved or edited in one tab is
    // the same row in the other.
    for (AbaInsumos* aba : {tbInsumos, tbOutrosInsumosConjunto}) {
        aba->setDatasets(Q_Insumos, Q_TabelaPcpEncerramento);
        ui::DatasetModel* modelo = aba->grade->datasetModel();
        // Each cell's style is read from its own row through RowRef rather than from the current
        // record, so every row is coloured by its own DESCARTAR, ORIGEM and PERMITE_ALTERACAO
        // values.
        modelo->setCellStyle([](const db::Query& d, int row, const QString&) {
            const db::RowRef r(d, row);
            return corInsumo(r.value(QStringLiteral("DESCARTAR")).toDouble(), r.asString(QStringLiteral("ORIGEM")),
                             r.value(QStringLiteral("PERMITE_ALTERACAO")).toDouble());
        });
        // Editability is decided per cell from the field name, the row's input id and its species.
        modelo->setCellEditable([](const db::Query& d, int row, const QString& field) {
            const db::RowRef r(d, row);
            return celulaInsumoEditavel(field, r.value(QStringLiteral("ID_ITEM_TABELA_PCP_INSUMO")).toDouble(),
                                        r.asString(QStringLiteral("ESPECIE")));
        });
        connect(aba->atualizar, &QToolButton::clicked, this, ui::guard([this] { b_AtualizaInsumosClick(); }));
        connect(aba->adicionar, &QToolButton::clicked, this, ui::guard([this] { b_adicionarInsumoClick(); }));
        // The delete handler captures its tab, so it checks the selection of the grid that was
        // clicked.
        connect(aba->excluir, &QToolButton::clicked, this, ui::guard([this, aba] { b_excluirInsumoClick(aba); }));
        connect(aba, &AbaInsumos::encerramentoEscolhidoPeloUsuario, this,
                ui::guard([this, aba] { encerramentoEscolhido(aba); }));
    }

    lines::TF_ProgramacaoOrdemProducaoDetalheInsumos* dialogo = F_ProgramacaoOrdemProducaoDetalheInsumos;
    // The manual-entry dialog reaches the order only through these callbacks: header fields,
    // technical-sheet checks for a product or material on this order, and a recompute with
    // encerrando 0 after it saves.
    dialogo->ordem.cabecalho = [this](const QString& field) { return campo(field); };
    dialogo->ordem.temProduto = [this](const QVariant& sequencial) {
        return verificaProdutoExisteFicha(sequencial, campo(data::tabela_pcp::ID_TABELA_PCP));
    };
    dialogo->ordem.temMaterial = [this](const QVariant& sequencial, const QVariant& material) {
        return verificaMaterialExisteFicha(sequencial, campo(data::tabela_pcp::ID_TABELA_PCP), material);
    };
    dialogo->ordem.atualizaInsumos = [this] { atualizaInsumos(0); };
    connect(tbFechamento->SpeedButton2, &QToolButton::clicked, this, ui::guard([this] { SpeedButton2Click(); }));
}

// ---- operations other screens call ---------------------------------------------------------

bool TF_ProgramacaoOrdemProducaoDetalhe::verificaProdutoExisteFicha(const QVariant& sequencialProduto,
                                                                    const QVariant& idFicha)
{
    // Thin wrapper over the session database; the dialog calls it through ordem.temProduto.
    return editor::verificaProdutoExisteFicha(session::Database1(), sequencialProduto, idFicha);
}

bool TF_ProgramacaoOrdemProducaoDetalhe::verificaMaterialExisteFicha(const QVariant& sequencialProduto,
                                                                     const QVariant& idFicha,
                                                                     const QVariant& codigoMaterial)
{
    return editor::verificaMaterialExisteFicha(session::Database1(), sequencialProduto, idFicha, codigoMaterial);
}

bool TF_ProgramacaoOrdemProducaoDetalhe::fechaParcial() const
{
    // Partial closing is on only when the browser row's flag is exactly 1; a blank flag reads as
    // 0.
    return linhaNavegador(QStringLiteral("PERMITE_FECHAR_OP_ELABORACAO")).toDouble() == 1;
}

// The order's latest partial closing, read again from the browser's query.
std::optional<QVariant> TF_ProgramacaoOrdemProducaoDetalhe::encerramentoParcialAtual()
{
    // Without a partial-status query there is no closing to report.
    if (!statusParcial_)
        return std::nullopt;
    // The query is reopened on every call, so a closing recorded since the last read is seen.
    statusParcial_->close();
    statusParcial_->setParam(QStringLiteral("ID_TABELA_PCP"), campo(data::tabela_pcp::ID_TABELA_PCP));
    statusParcial_->open();
    // No row means no partial closing has been recorded yet for this order.
    if (statusParcial_->isEmpty())
        return std::nullopt;
    return statusParcial_->value(QStringLiteral("ID_TABELA_PCP_ENCERRAMENTO"));
}

void TF_ProgramacaoOrdemProducaoDetalhe::atualizaInsumos(int encerrando)
{
    // A row still being edited is posted first, which also saves it through the after-post
    // handler, before the recompute replaces the list.
    if (editandoLinha(*Q_Insumos))
        Q_Insumos->post();
    const bool parcial = fechaParcial();
    // On lines without partial closing, or when no closing has been recorded, a null QVariant is
    // passed as the closing.
    const std::optional<QVariant> encerramento = parcial ? encerramentoParcialAtual() : std::nullopt;
    recalculaInsumos(session::Database1(), campo(data::tabela_pcp::ID_TABELA_PCP), encerrando,
                     texto(data::tabela_pcp::OPERACAO), parcial, encerramento.value_or(QVariant()));
    releiaInsumos();
}

// ---- the list ---------------------------------------------------------------------------------

void TF_ProgramacaoOrdemProducaoDetalhe::abreInsumos(const QVariant& idEncerramento)
{
    // The list is filtered by this order and by the given closing; the closing id is passed as
    // received, blank included.
    Q_Insumos->close();
    Q_Insumos->setParam(QStringLiteral("id_tabela_pcp"), campo(data::tabela_pcp::ID_TABELA_PCP));
    Q_Insumos->setParam(QStringLiteral("id_tabela_pcp_encerramento"), idEncerramento);
    Q_Insumos->open();
}

// Reads the list again with its parameters, back on the row that was current.
void TF_ProgramacaoOrdemProducaoDetalhe::releiaInsumos()
{
    if (!Q_Insumos->isActive())
        return;
    // The current row's id is kept before the reopen. A null or zero id is not looked up again, so
    // the cursor stays where reopen leaves it.
    const QVariant atual =
        Q_Insumos->isEmpty() ? QVariant() : Q_Insumos->value(QStringLiteral("ID_ITEM_TABELA_PCP_INSUMO"));
    Q_Insumos->reopen();
    if (atual.isValid() && atual.toDouble() != 0)
        Q_Insumos->locate({QStringLiteral("ID_ITEM_TABELA_PCP_INSUMO")}, {atual});
}

void TF_ProgramacaoOrdemProducaoDetalhe::encerramentoEscolhido(AbaInsumos* aba)
{
    abreInsumos(aba->encerramentoEscolhido());
}

void TF_ProgramacaoOrdemProducaoDetalhe::abaInsumosAtivada(AbaInsumos* aba)
{
    // Only a tab that shows the partial-closing selector reloads the closings, and then both tabs
    // are reset to all closings.
    if (!aba->fechamentoParcialVisivel())
        return;
    Q_TabelaPcpEncerramento->close();
    Q_TabelaPcpEncerramento->setParam(QStringLiteral("id_tabela_pcp"), campo(data::tabela_pcp::ID_TABELA_PCP));
    Q_TabelaPcpEncerramento->open();
    tbInsumos->escolheTodos();
    tbOutrosInsumosConjunto->escolheTodos();
}

// ---- buttons ------------------------------------------------------------------------------------

bool TF_ProgramacaoOrdemProducaoDetalhe::verificaAbaInsumos()
{
    if (DBEdit6->hasFocus())
        DBEdit4->setFocus();
    // True when either inputs tab is visible; otherwise the button handlers do nothing.
    return abaVisivel(tbInsumos) || abaVisivel(tbOutrosInsumosConjunto);
}

void TF_ProgramacaoOrdemProducaoDetalhe::b_AtualizaInsumosClick()
{
    if (!verificaAbaInsumos() || !ui::dialogs().confirm(kAtualizar))
        return;
    // Products without a technical sheet block the recompute and are listed in the tab's message;
    // the message is cleared before a recompute that goes ahead.
    const QStringList semFicha = produtosSemFicha(session::Database1(), campo(data::tabela_pcp::ID_TABELA_PCP));
    if (!semFicha.isEmpty()) {
        tbInsumos->mostraMensagem(mensagemInsumosSemFicha(semFicha));
        return;
    }
    tbInsumos->mostraMensagem({});
    atualizaInsumos(0);
}

void TF_ProgramacaoOrdemProducaoDetalhe::b_adicionarInsumoClick()
{
    if (!verificaAbaInsumos())
        return;
    if (editando()) {
        // The order is written before its first input.
        Grava();
        MainTable->edit();
    }
    lines::TF_ProgramacaoOrdemProducaoDetalheInsumos* d = F_ProgramacaoOrdemProducaoDetalheInsumos;
    // The current row's product seeds the dialog. It goes through double to qint64, so 1234.0
    // gives "1234"; with no row or a null product, the code is empty.
    const QVariant produto =
        Q_Insumos->isActive() && !Q_Insumos->isEmpty() ? Q_Insumos->value(QStringLiteral("CODIGO_PRODUTO")) : QVariant();
    d->codigo_produto = produto.isNull() ? QString() : QString::number(qint64(produto.toDouble()));
    // After the dialog, the inputs are recomputed with encerrando 0.
    d->NovoRegistro(*Q_Insumos);
    atualizaInsumos(0);
}

void TF_ProgramacaoOrdemProducaoDetalhe::b_excluirInsumoClick(AbaInsumos* aba)
{
    db::Query& q = *Q_Insumos;
    // Deleting needs an open list with rows and a selection in the clicked tab's grid.
    if (!q.isActive() || q.isEmpty() || !aba->grade->selectionModel()->hasSelection()) {
        ui::dialogs().information(kSelecioneInsumos);
        ui::abortSilently();
    }
    if (!ui::dialogs().confirm(kExcluirSelecionados))
        return;
    // The refusal rule looks at the current row's id and origin, and a refusal stops the handler
    // before anything is deleted.
    if (const auto recusa = recusaExclusaoInsumo(q.value(QStringLiteral("ID_ITEM_TABELA_PCP_INSUMO")).toDouble(),
                                                 q.asString(QStringLiteral("ORIGEM"))))
        recusaInsumo(*recusa);
    excluiInsumo(session::Database1(), q.value(QStringLiteral("ID_ITEM_TABELA_PCP_INSUMO")));
    // The list is reopened so the deleted row disappears.
    q.reopen();
}

// "Consumo Insumos": the consumption of the order, or of its latest partial
// closing on lines that close in parts, once production has ended.
void TF_ProgramacaoOrdemProducaoDetalhe::SpeedButton2Click()
{
    const QVariant id = campo(data::tabela_pcp::ID_TABELA_PCP);
    const QString numero = QString::number(qint64(id.toDouble()));
    // Column 0 is data_fechamento and column 1 is data_encerramento of the order.
    const db::Result r = session::Database1().exec(
        QStringLiteral("SELECT /*PRG# 7174*/ data_fechamento, data_encerramento FROM norta_pcp.tabela_pcp"
                       " WHERE id_tabela_pcp = :id_tabela_pcp"),
        {{"id_tabela_pcp", id}});
    const bool parcial = fechaParcial();
    // Without partial closing, the order must already be ended; with partial closing, the check
    // further down asks for a recorded closing instead.
    if (!parcial && r.value(0, 1).isNull()) {
        ui::dialogs().error("Atenção! A Ordem de Produção >> " + numero + " << ainda não foi Encerrada!");
        ui::abortSilently();
    }
    // A closed order is refused whether or not the line closes in parts.
    if (!r.value(0, 0).isNull()) {
        ui::dialogs().information("Operação não permitida! A Ordem de Produção >> " + numero + " << está fechada.");
        ui::abortSilently();
    }
    // The start and end of the period both take the end date: the order's own, or the latest
    // partial closing's.
    QDateTime data = r.value(0, 1).toDateTime();
    // The closing id stays 0 unless a partial closing is found below.
    QVariant encerramento = 0;
    if (parcial) {
        const std::optional<QVariant> ultimo = encerramentoParcialAtual();
        if (!ultimo) {
            ui::dialogs().information("Atenção! A Ordem de Produção >> " + numero + " << ainda nao foi encerrada.");
            ui::abortSilently();
        }
        encerramento = *ultimo;
        // statusParcial_ still holds the row that encerramentoParcialAtual just read, so this date
        // belongs to the same closing.
        data = statusParcial_->value(QStringLiteral("DATA_ENCERRAMENTO")).toDateTime();
    }
    {
        // The consumption screen lives only inside this block, so it is destroyed before the
        // finalization date is read back.
        consumption::TF_ConsumoInsumosOrdemProducao consumo(this);
        consumo.ExibeConsumoDentroOP(id.toDouble(), campo(data::tabela_pcp::ID_LINHA_PRODUCAO).toDouble(),
                                     encerramento.toDouble(), data, data);
    }
    // The date is read again after the screen is done, so a value the screen wrote is shown.
    const QVariant finalizacao =
        session::Database1()
            .exec(QStringLiteral("SELECT /*PRG# 7174*/ data_finalizacao_consumo FROM norta_pcp.tabela_pcp"
                                 " WHERE id_tabela_pcp = :id_tabela_pcp"),
                  {{"id_tabela_pcp", id}})
            .value(0, 0);
    // Shown only: the header's statements do not store it.
    escreve(QStringLiteral("DATA_FINALIZACAO_CONSUMO"), finalizacao);
}

// ---- the dataset's events ------------------------------------------------------------------------

void TF_ProgramacaoOrdemProducaoDetalhe::recusaInsumo(const Recusa& recusa)
{
    // When the refusal asks for it, the row's edit is cancelled before the message appears;
    // abortSilently then ends the event that called.
    if (recusa.cancelaEdicao)
        Q_Insumos->cancel();
    ui::dialogs().message(recusa.tipo, recusa.texto, ui::Button::Ok, recusa.titulo);
    ui::abortSilently();
}

void TF_ProgramacaoOrdemProducaoDetalhe::Q_InsumosNewRecord()
{
    // New rows get the order id, cost object and input warehouse from the header, plus the latest
    // partial closing when one exists.
    PadroesInsumo p;
    p.idTabelaPcp = campo(data::tabela_pcp::ID_TABELA_PCP);
    p.codigoObjetoCusto = campo(QStringLiteral("CODIGO_OBJETO_CUSTO"));
    p.codigoAlmoxarifadoInsumo = campo(QStringLiteral("CODIGO_ALMOXARIFADO_INSUMO"));
    p.encerramentoParcial = encerramentoParcialAtual();
    if (const auto recusa = preencheNovoInsumo(session::Database1(), *Q_Insumos, p))
        recusaInsumo(*recusa);
}

void TF_ProgramacaoOrdemProducaoDetalhe::Q_InsumosBeforePost()
{
    db::Query& q = *Q_Insumos;
    // A row in edit state whose input id is 0 is refused, and its edit is cancelled with the
    // kInsumoSomado text.
    if (q.state() == db::DatasetState::Edit && q.value(QStringLiteral("ID_ITEM_TABELA_PCP_INSUMO")).toDouble() == 0) {
        Recusa somado;
        somado.texto = kInsumoSomado;
        somado.cancelaEdicao = true;
        recusaInsumo(somado);
    }
    ContextoInsumo c;
    c.idTabelaPcp = campo(data::tabela_pcp::ID_TABELA_PCP);
    c.idLinhaProducao = campo(data::tabela_pcp::ID_LINHA_PRODUCAO);
    c.descricaoLinha = texto(QStringLiteral("DESCRICAO_LINHA"));
    // Joint production counts only when the header flag is exactly 1.
    c.producaoConjunta = campo(QStringLiteral("PRODUCAO_CONJUNTA")).toDouble() == 1;
    if (const auto recusa = validaInsumo(session::Database1(), q, c))
        recusaInsumo(*recusa);
}

void TF_ProgramacaoOrdemProducaoDetalhe::Q_InsumosAfterPost()
{
    // Every post is written at once, and the completion callback ignores the result.
    framework::saveCachedChanges(*Q_Insumos, [](bool) {});
}

// "Descartar" and "Espécie" follow the technical sheet's permission; the
// three switches of the grid are written as soon as they change.
void TF_ProgramacaoOrdemProducaoDetalhe::Q_InsumosFieldChange(const QString& field)
{
    db::Query& q = *Q_Insumos;
    // The handler acts only on the three switches, only in edit state, and only while the
    // manual-entry dialog is hidden, so edits made in the dialog are left to it.
    if (!campoGovernado(field) || q.state() != db::DatasetState::Edit ||
        F_ProgramacaoOrdemProducaoDetalheInsumos->isVisible())
        return;
    // The change is refused according to the row's PERMITE_ALTERACAO; when allowed, the post saves
    // it through the after-post handler.
    if (const auto recusa = recusaAlteracaoInsumo(field, q.value(QStringLiteral("PERMITE_ALTERACAO")).toDouble()))
        recusaInsumo(*recusa);
    q.post();
}

} // namespace pcp::editor
