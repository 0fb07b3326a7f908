// The order editor's raw materials, leftovers and manual weighings: adding,
// changing and deleting them through their dialogs, the checks and
// defaults around every post, and the regeneration from the technical
// sheets.

#include "programacao_ordem_producao_detalhe.h"

#include "data/order_columns.h"
#include "materia_rules.h"
#include "tabs/aba_itens_produzir.h"
#include "tabs/aba_materia_prima.h"
#include "tabs/aba_sobra.h"

#include "lines/programacao_ordem_producao_detalhe_materia.h"
#include "lines/programacao_ordem_producao_detalhe_materia_prima_manual.h"
#include "platform/db/blank.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/event_guard.h"
#include "session/norta_services.h"
#include "session/session.h"

#include <QGroupBox>
#include <QToolButton>

namespace pcp::editor {

namespace {

// Warning text used by exigeProducaoAberta when the order's DATA_FECHAMENTO is filled. It blocks
// both adding and deleting a manual weighing.
const QString kProducaoEncerrada = QStringLiteral(
    "Operação não permitida! Esta Ordem de Produção já está com a Produção Encerrada. Por favor verifique.");

// Runs sql with the value bound to :id and is true when at least one row comes back. The link
// checks only test for presence, so they select 1 with LIMIT 1.
bool existe(const QString& sql, const QVariant& id)
{
    return session::Database1().exec(sql, {{"id", id}}).rowCount() > 0;
}

} // namespace

// Connects the raw-material query (Q_MateriaPrima) and the manual-weighing query to their
// handlers, then the buttons, then the grids. The leftover tab's buttons call the same add, change
// and delete handlers as the raw-material tab, passing true. The dialog's vSobra flag is then the
// only thing that tells a leftover from a raw material, because both kinds live in Q_MateriaPrima.
void TF_ProgramacaoOrdemProducaoDetalhe::ligaMateriaPrima()
{
    db::Query* q = Q_MateriaPrima;
    q->afterOpen.attach(this, [this](db::Query&) { Q_MateriaPrimaAfterOpen(); });
    q->beforeInsert.attach(this, [this](db::Query&) { Q_MateriaPrimaBeforeInsert(); });
    q->afterInsert.attach(this, [this](db::Query&) { Q_MateriaPrimaNewRecord(); });
    q->beforePost.attach(this, [this](db::Query&) { Q_MateriaPrimaBeforePost(); });
    q->beforeDelete.attach(this, [this](db::Query&) { Q_MateriaPrimaBeforeDelete(); });
    db::Query* manual = TabMateriaPrima->Q_MateriaPrimaManual;
    manual->afterInsert.attach(this, [this](db::Query&) { Q_MateriaPrimaManualNewRecord(); });
    manual->beforePost.attach(this, [this](db::Query&) { Q_MateriaPrimaManualBeforePost(); });

    // Every click action passes through ui::guard. Several handlers reach recusaMateria and
    // ui::abortSilently partway through their steps.
    const auto liga = [this](QToolButton* b, std::function<void()> acao) {
        connect(b, &QToolButton::clicked, this, ui::guard([acao = std::move(acao)] { acao(); }));
    };
    AbaMateriaPrima* aba = TabMateriaPrima;
    liga(aba->b_addMateria, [this] { b_addMateriaClick(false); });
    liga(aba->b_modificaMateria, [this] { b_modificaMateriaClick(false); });
    liga(aba->b_excluiMateria, [this] { b_excluiMateriaClick(false); });
    liga(TabSobra->btnAdicionaSobra, [this] { b_addMateriaClick(true); });
    liga(TabSobra->btnAlteraSobra, [this] { b_modificaMateriaClick(true); });
    liga(TabSobra->btnExcluiSobra, [this] { b_excluiMateriaClick(true); });
    liga(aba->B_AtualizaMateriaPrima, [this] { B_AtualizaMateriaPrimaClick(); });
    liga(aba->btnAdicionaMateriaPrimaManual, [this] { btnAdicionaMateriaPrimaManualClick(); });
    liga(aba->btnExcluiMateriaPrimaManual, [this] { btnExcluiMateriaPrimaManualClick(); });
    // A double-click on either grid presses that grid's change button only while the button is
    // enabled, so it follows the same enabling that HabilitaBotoes applies. The init-capture botao
    // = botao is needed because C++17 lambdas cannot capture a structured binding directly.
    for (auto [grade, botao] : {std::pair{aba->cxGrid3DBTableView1, aba->b_modificaMateria},
                                std::pair{TabSobra->grdSobras, TabSobra->btnAlteraSobra}})
        connect(grade, &QAbstractItemView::doubleClicked, this, [botao = botao] {
            if (botao->isEnabled())
                botao->click();
        });

    // Gives the raw-material dialog read access to the order. Header fields come through campo and
    // line fields through linhaOrdem. Parameters yield a null QVariant when Q_Parametros is
    // closed, empty or lacks the field, so the dialog never reads a missing column.
    lines::TF_ProgramacaoOrdemProducaoDetalheMateria* d = F_ProgramacaoOrdemProducaoDetalheMateria;
    d->ordem.cabecalho = [this](const QString& field) { return campo(field); };
    d->ordem.linha = [this](const QString& field) { return linhaOrdem(field); };
    d->ordem.parametro = [this](const QString& field) {
        return Q_Parametros->isActive() && !Q_Parametros->isEmpty() && Q_Parametros->hasField(field)
                   ? Q_Parametros->value(field)
                   : QVariant();
    };
    lines::TF_ProgramacaoOrdemProducaoDetalheMateriaPrimaManual* m = F_ProgramacaoOrdemProducaoDetalheMateriaPrimaManual;
    m->ordem.cabecalho = [this](const QString& field) { return campo(field); };
    // Lets the manual-weighing dialog move the raw-material grid onto the row whose
    // ID_ORDEM_PRODUCAO it refers to.
    m->ordem.posicionaMateriaPrima = [this](const QVariant& id) {
        Q_MateriaPrima->locate({QStringLiteral("ID_ORDEM_PRODUCAO")}, {id});
    };
}

// ---- helpers --------------------------------------------------------------------------------------------

QVariant TF_ProgramacaoOrdemProducaoDetalhe::linhaOrdem(const QString& field) const
{
    return Q_Linha->isActive() && !Q_Linha->isEmpty() && Q_Linha->hasField(field) ? Q_Linha->value(field) : QVariant();
}

// True only when the value is numerically 1. For example, 1 or "1" gives true, while 2, 0 or a
// missing parameter gives false.
bool TF_ProgramacaoOrdemProducaoDetalhe::parametroEmpresa(const QString& field) const
{
    return Q_Parametros->isActive() && !Q_Parametros->isEmpty() && Q_Parametros->hasField(field) &&
           Q_Parametros->value(field).toDouble() == 1;
}

// At show: the columns and panels the line asks for.
void TF_ProgramacaoOrdemProducaoDetalhe::mostraMateriaPrima()
{
    // The first flag is always true when the stock-control version is not 1. Under version 1 it
    // follows the company parameter: version 2 gives true, version 1 with the parameter at 0 gives
    // false. The same set is applied to the leftover grid, so both grids show matching columns.
    const ColunasMateriaPrima colunas{
        v_versao_controle_estoque != 1 || parametroEmpresa(QStringLiteral("EXIGE_PRODUTO_MATERIA_PRIMA_OP")),
        linhaOrdem(QStringLiteral("UTILIZA_UN_MEDIDA_INSUMO_CONS")).toDouble() == 1,
        linhaOrdem(QStringLiteral("POSSUI_ETAPAS_PRODUCAO")).toDouble() == 1};
    TabMateriaPrima->mostraColunas(colunas);
    mostraColunasMateriaPrima(TabSobra->grdSobras, colunas);
    // B_AtualizaMateriaPrimaClick checks this panel's visibility. Hiding the panel here therefore
    // also disables regeneration for lines that do not generate raw material from the product.
    TabMateriaPrima->pnlAtualizaMateriaPrima->setVisible(
        linhaOrdem(QStringLiteral("GERA_MATERIA_PRIMA_PRODUTO")).toDouble() == 1);
    // Opens or closes the manual-weighing query to match the group box's current visibility.
    Q_MateriaPrimaAfterOpen();
}

// Does nothing unless the header is being edited. Otherwise Grava stores the header's pending
// changes before a child operation, and MainTable is put back into edit so the user keeps editing
// the header.
void TF_ProgramacaoOrdemProducaoDetalhe::salvaCabecalhoPendente()
{
    if (!editando())
        return;
    Grava();
    MainTable->edit();
}

// Builds a fresh snapshot on every call, so each check sees the current header, line, parameters
// and dataset state. diasLimiteDataAbate is looked up on the order's production line. hoje comes
// from the server clock, not the workstation. inserindo and modoSobra reflect the row being posted
// and the flag set by the clicked button. producaoItemAtual is true only when the current item row
// has QUANTIDADE_PRODUZIDA above 0.
ContextoMateria TF_ProgramacaoOrdemProducaoDetalhe::contextoMateria() const
{
    ContextoMateria c;
    c.idTabelaPcp = campo(data::tabela_pcp::ID_TABELA_PCP);
    c.idLinhaProducao = campo(data::tabela_pcp::ID_LINHA_PRODUCAO);
    c.codigoEmpresa = campo(data::tabela_pcp::CODIGO_EMPRESA);
    c.idFamilia = campo(QStringLiteral("ID_FAMILIA"));
    c.descricaoFamilia = campo(QStringLiteral("DESCRICAO_FAMILIA"));
    c.operacao = texto(data::tabela_pcp::OPERACAO);
    c.origem = texto(data::tabela_pcp::ORIGEM);
    c.obrigaOrdemRecebimento = campo(QStringLiteral("OBRIGA_ORDEM_RECEBIMENTO_OP")).toDouble() == 1;
    c.possuiEtapasProducao = linhaOrdem(QStringLiteral("POSSUI_ETAPAS_PRODUCAO")).toDouble() == 1;
    c.utilizaUnMedidaInsumoCons = linhaOrdem(QStringLiteral("UTILIZA_UN_MEDIDA_INSUMO_CONS")).toDouble() == 1;
    c.exigeProdutoMateriaPrima = parametroEmpresa(QStringLiteral("EXIGE_PRODUTO_MATERIA_PRIMA_OP"));
    c.imprimeLoteAbateTesteira = parametroEmpresa(QStringLiteral("IMPRIME_LOTE_ABATE_TESTEIRA"));
    c.localizaMateriaPrimaDesossa = parametroEmpresa(QStringLiteral("LOCALIZA_MATERIA_PRIMA_DESOSSA"));
    c.versaoControleEstoque = v_versao_controle_estoque;
    c.utilizaRendimento = session::ParametroSistema(QStringLiteral("UTILIZA_RENDIMENTO")).toDouble() == 1;
    c.diasLimiteDataAbate = session::BuscaValor(QStringLiteral("norta_pcp.linha_producao"),
                                               QStringLiteral("dias_limite_data_abate"),
                                               QStringLiteral("id_linha_producao"), c.idLinhaProducao);
    c.hoje = session::DataHoraServidor().date();
    c.inserindo = Q_MateriaPrima->state() == db::DatasetState::Insert;
    c.modoSobra = F_ProgramacaoOrdemProducaoDetalheMateria->vSobra;
    c.producaoItemAtual = Q_ItemTabelaPCP->isActive() && !Q_ItemTabelaPCP->isEmpty() &&
                          Q_ItemTabelaPCP->asFloat(QStringLiteral("QUANTIDADE_PRODUZIDA")) > 0;
    c.valorizacao = F_ProgramacaoOrdemProducaoDetalheMateria->valorizacao();
    return c;
}

// Shows the refusal with its own kind, text and title, and puts focus on the named field when one
// is given. It then calls ui::abortSilently. Callers place it where their remaining steps must not
// run, such as the deletion in b_excluiMateriaClick.
void TF_ProgramacaoOrdemProducaoDetalhe::recusaMateria(const Recusa& recusa)
{
    ui::dialogs().message(recusa.tipo, recusa.texto, ui::Button::Ok, recusa.titulo);
    if (!recusa.foco.isEmpty())
        F_ProgramacaoOrdemProducaoDetalheMateria->focaCampo(recusa.foco);
    ui::abortSilently();
}

// ---- buttons ---------------------------------------------------------------------------------------------

void TF_ProgramacaoOrdemProducaoDetalhe::b_addMateriaClick(bool sobra)
{
    // vSobra is set before NovoRegistro because the new-record defaults and contextoMateria read
    // it while the dialog is open.
    salvaCabecalhoPendente();
    HabilitaBotoes();
    lines::TF_ProgramacaoOrdemProducaoDetalheMateria* d = F_ProgramacaoOrdemProducaoDetalheMateria;
    d->vSobra = sobra;
    d->NovoRegistro(*Q_MateriaPrima);
    TabMateriaPrima->releia();
}

void TF_ProgramacaoOrdemProducaoDetalhe::b_modificaMateriaClick(bool sobra)
{
    // A closed or empty query has no current row to change, so the click is ignored.
    if (!Q_MateriaPrima->isActive() || Q_MateriaPrima->isEmpty())
        return;
    HabilitaBotoes();
    lines::TF_ProgramacaoOrdemProducaoDetalheMateria* d = F_ProgramacaoOrdemProducaoDetalheMateria;
    d->vSobra = sobra;
    d->AlteraRegistro(*Q_MateriaPrima);
    TabMateriaPrima->releia();
}

void TF_ProgramacaoOrdemProducaoDetalhe::b_excluiMateriaClick(bool sobra)
{
    if (!Q_MateriaPrima->isActive() || Q_MateriaPrima->isEmpty())
        return;
    // When habilitadoUE is set and the order still has items, this only warns. The lot and
    // terminal checks below are the ones that refuse.
    if (habilitadoUE && existe(QStringLiteral("SELECT /*PRG# 7174*/ 1 FROM norta_pcp.item_tabela_pcp"
                                              " WHERE id_tabela_pcp = :id LIMIT 1"),
                               campo(data::tabela_pcp::ID_TABELA_PCP)))
        ui::dialogs().message(ui::MessageKind::Warning, QStringLiteral("Necessário excluir os Itens"), ui::Button::Ok,
                              QStringLiteral("Excluir!"));
    HabilitaBotoes();
    const QVariant id = Q_MateriaPrima->value(QStringLiteral("ID_ORDEM_PRODUCAO"));
    // Each pair is a presence query on one table that references the raw material, plus the
    // refusal shown when a row exists. The first match stops the deletion.
    const std::pair<const char*, const char*> vinculos[] = {
        {"SELECT /*PRG# 7174*/ 1 FROM norta_pcp.ordem_producao_lote WHERE id_ordem_producao = :id LIMIT 1",
         "É Necessário excluir os Lotes Vinculados a Matéria-Prima"},
        {"SELECT /*PRG# 7174*/ 1 FROM norta_pcp.ordem_producao_terminal WHERE id_ordem_producao = :id LIMIT 1",
         "É Necessário excluir os Terminais Vinculados a Matéria-Prima"}};
    for (const auto& [sql, texto] : vinculos)
        if (existe(QString::fromUtf8(sql), id))
            recusaMateria({ui::MessageKind::Warning, QString::fromUtf8(texto), QStringLiteral(" "), {}, false});
    // Sets the flag again before deleting, for the same reason as in the add and change handlers.
    F_ProgramacaoOrdemProducaoDetalheMateria->vSobra = sobra;
    F_ProgramacaoOrdemProducaoDetalheMateria->ExcluiRegistro(*Q_MateriaPrima, true);
    TabMateriaPrima->releia();
}

void TF_ProgramacaoOrdemProducaoDetalhe::B_AtualizaMateriaPrimaClick()
{
    // The panel is visible only for lines that generate raw material from the product, so this
    // also guards against the hidden button.
    if (!TabMateriaPrima->pnlAtualizaMateriaPrima->isVisible())
        return;
    if (!ui::dialogs().confirm(QStringLiteral("Deseja Atualizar as Matérias-Primas?")))
        return;
    db::Database& db = session::Database1();
    const QVariant ordem = campo(data::tabela_pcp::ID_TABELA_PCP);
    // Regeneration is refused while the order is active in production control. It is also refused
    // when any product lacks a technical sheet, listing those products.
    if (ordemEmProducao(db, ordem))
        recusaMateria({ui::MessageKind::Error,
                       QStringLiteral("Operação não Permitida! Esta O.P. esta Ativa no Controle de Produção."),
                       {}, {}, false});
    const QStringList semFicha = produtosSemFicha(db, ordem);
    if (!semFicha.isEmpty())
        recusaMateria({ui::MessageKind::Warning, mensagemSemFicha(semFicha), {}, {}, false});
    // Cancels any unposted insert or edit so the regeneration does not run against a half-edited
    // row.
    if (Q_MateriaPrima->state() != db::DatasetState::Browse)
        Q_MateriaPrima->cancel();
    atualizaMateriaPrima(db, ordem);
    TabMateriaPrima->releia();
    // Copies QTDE_TOTAL of the current row after the reread into the header's QUANTIDADE, or 0
    // when no raw material remains. It does this only while the header is in edit.
    if (editando())
        escreve(QStringLiteral("QUANTIDADE"),
                Q_MateriaPrima->isEmpty() ? QVariant(0) : Q_MateriaPrima->value(QStringLiteral("QTDE_TOTAL")));
}

void TF_ProgramacaoOrdemProducaoDetalhe::exigeProducaoAberta()
{
    // Saves pending header changes first, so the closing date checked is the stored one.
    // HabilitaBotoes runs only when the order is still open.
    salvaCabecalhoPendente();
    if (!db::isBlank(campo(QStringLiteral("DATA_FECHAMENTO"))))
        recusaMateria({ui::MessageKind::Warning, kProducaoEncerrada, {}, {}, false});
    HabilitaBotoes();
}

void TF_ProgramacaoOrdemProducaoDetalhe::btnAdicionaMateriaPrimaManualClick()
{
    exigeProducaoAberta();
    F_ProgramacaoOrdemProducaoDetalheMateriaPrimaManual->NovoRegistro(*TabMateriaPrima->Q_MateriaPrimaManual);
    TabMateriaPrima->releia();
    // Both grids are reread, because a manual weighing is tied to a raw-material row through
    // ID_ORDEM_PRODUCAO.
    TabMateriaPrima->releiaManual();
}

void TF_ProgramacaoOrdemProducaoDetalhe::btnExcluiMateriaPrimaManualClick()
{
    db::Query* manual = TabMateriaPrima->Q_MateriaPrimaManual;
    // Nothing is deleted when there is no current weighing.
    if (!manual->isActive() || manual->isEmpty())
        return;
    exigeProducaoAberta();
    F_ProgramacaoOrdemProducaoDetalheMateriaPrimaManual->ExcluiRegistro(*manual, true);
    TabMateriaPrima->releiaManual();
}

// ---- the raw-material dataset's events ----------------------------------------------------------------

void TF_ProgramacaoOrdemProducaoDetalhe::Q_MateriaPrimaAfterOpen()
{
    // The manual query is kept open only while its group box is shown, filtered by the order's
    // ID_TABELA_PCP. Otherwise it is closed.
    if (TabMateriaPrima->gbMateriaPrimaManual->isHidden())
        TabMateriaPrima->Q_MateriaPrimaManual->close();
    else
        TabMateriaPrima->abreManual(campo(data::tabela_pcp::ID_TABELA_PCP));
}

// Before a new raw material is inserted, origemUnica may refuse based on the order and its
// operation. A refusal stops the insert.
void TF_ProgramacaoOrdemProducaoDetalhe::Q_MateriaPrimaBeforeInsert()
{
    if (const auto recusa = origemUnica(session::Database1(), campo(data::tabela_pcp::ID_TABELA_PCP),
                                        texto(data::tabela_pcp::OPERACAO)))
        recusaMateria(*recusa);
}

// Collects the order's values into PadroesMateriaPrima and lets preencheNovaMateriaPrima fill the
// new row. The sanitary certificate comes from the order's product reception.
void TF_ProgramacaoOrdemProducaoDetalhe::Q_MateriaPrimaNewRecord()
{
    PadroesMateriaPrima p;
    p.idTabelaPcp = campo(data::tabela_pcp::ID_TABELA_PCP);
    p.codigoEmpresa = campo(data::tabela_pcp::CODIGO_EMPRESA);
    p.dataProgramacao = campo(data::tabela_pcp::DATA_PROGRAMACAO);
    p.idRecepcaoProduto = campo(QStringLiteral("ID_RECEPCAO_PRODUTO"));
    p.certificadoSanitario = session::BuscaValor(QStringLiteral("norta_ven.recepcao_produto"),
                                                QStringLiteral("certificado_sanitario"),
                                                QStringLiteral("id_recepcao_produto"), p.idRecepcaoProduto);
    p.origem = texto(data::tabela_pcp::ORIGEM);
    p.operacao = texto(data::tabela_pcp::OPERACAO);
    p.sobra = F_ProgramacaoOrdemProducaoDetalheMateria->vSobra;
    // sifItem stays a null QVariant when the item grid has no current row.
    if (Q_ItemTabelaPCP->isActive() && !Q_ItemTabelaPCP->isEmpty())
        p.sifItem = Q_ItemTabelaPCP->value(QStringLiteral("SIF"));
    // The company SIF uses the navigator row's company code through linhaNavegador, not the header
    // field read by campo.
    p.sifEmpresaLinha = session::BuscaValor(QStringLiteral("norta_fis.empresa"), QStringLiteral("sif"),
                                           QStringLiteral("codigo_empresa"), linhaNavegador(data::tabela_pcp::CODIGO_EMPRESA));
    // TURNO1 to TURNO4 go into turnos[0] to turnos[3]. A blank shift converts to 0.
    for (int t = 0; t < 4; ++t)
        p.turnos[t] = campo(QStringLiteral("TURNO%1").arg(t + 1)).toInt();
    preencheNovaMateriaPrima(session::Database1(), *Q_MateriaPrima, p);
}

void TF_ProgramacaoOrdemProducaoDetalhe::Q_MateriaPrimaBeforePost()
{
    // The whole posting check lives in validaMateriaPrima. The first refusal it returns stops the
    // post.
    if (const auto recusa = validaMateriaPrima(session::Database1(), *Q_MateriaPrima, contextoMateria()))
        recusaMateria(*recusa);
}

void TF_ProgramacaoOrdemProducaoDetalhe::Q_MateriaPrimaBeforeDelete()
{
    // Deletion rules are checked against the row's ID_ORDEM_PRODUCAO. A refusal stops the delete.
    if (const auto recusa = validaExclusaoMateria(session::Database1(), Q_MateriaPrima->value(QStringLiteral("ID_ORDEM_PRODUCAO")),
                                                  contextoMateria()))
        recusaMateria(*recusa);
}

// ---- manual weighings -------------------------------------------------------------------------------------

void TF_ProgramacaoOrdemProducaoDetalhe::Q_MateriaPrimaManualNewRecord()
{
    db::Query& q = *TabMateriaPrima->Q_MateriaPrimaManual;
    db::Database& db = session::Database1();
    // Each new weighing gets the next value of the sequence, the database user and the server
    // time. It is also marked as manual entry with "M".
    q.setValue(QStringLiteral("ID_PESAGEM_DESOSSA"), session::ProximoSequencial(QStringLiteral("norta_pec.sq_pesagem_desossa"), db));
    q.setValue(QStringLiteral("USUARIO"), session::UsuarioBanco(db));
    q.setValue(QStringLiteral("DATA_MOVIMENTO"), session::DataHoraServidor(db));
    q.setValue(QStringLiteral("FORMA_ENTRADA"), QStringLiteral("M"));
    q.setValue(QStringLiteral("ID_TABELA_PCP"), campo(data::tabela_pcp::ID_TABELA_PCP));
    lines::TF_ProgramacaoOrdemProducaoDetalheMateriaPrimaManual* m = F_ProgramacaoOrdemProducaoDetalheMateriaPrimaManual;
    // After editing is disabled, the previous lot and product are carried over when set. Their
    // exit handlers run as if the user had left those fields, so dependent fields are filled.
    m->desabilitaEdicao();
    if (!db::isBlank(m->vLoteAnterior)) {
        q.setValue(QStringLiteral("NUMERO_LOTE"), m->vLoteAnterior);
        m->edtLoteExit();
    }
    if (!db::isBlank(m->vProdutoAnterior)) {
        q.setValue(QStringLiteral("CODIGO_PRODUTO"), m->vProdutoAnterior);
        m->edtProdutoExit();
    }
}

void TF_ProgramacaoOrdemProducaoDetalhe::Q_MateriaPrimaManualBeforePost()
{
    db::Query& q = *TabMateriaPrima->Q_MateriaPrimaManual;
    PesagemManual pesagem;
    // validaPesagemManual fills pesagem with the ids to link. On refusal, the message is shown and
    // the post is aborted without moving focus, unlike recusaMateria.
    if (const auto recusa = validaPesagemManual(session::Database1(), campo(data::tabela_pcp::ID_TABELA_PCP),
                                                campo(data::tabela_pcp::CODIGO_EMPRESA),
                                                q.value(QStringLiteral("CODIGO_PRODUTO")),
                                                q.value(QStringLiteral("NUMERO_LOTE")),
                                                q.state() == db::DatasetState::Insert, pesagem)) {
        ui::dialogs().message(recusa->tipo, recusa->texto, ui::Button::Ok, recusa->titulo);
        ui::abortSilently();
    }
    // Only new weighings receive the link ids found by the check. An edited weighing keeps the
    // link it already has.
    if (q.state() != db::DatasetState::Insert)
        return;
    q.setValue(QStringLiteral("ID_ORDEM_PRODUCAO"), pesagem.idOrdemProducao);
    q.setValue(QStringLiteral("SEQUENCIAL_PRODUTO"), pesagem.sequencialProduto);
    q.setValue(QStringLiteral("ID_PARAMETRO_LOTE"), pesagem.idParametroLote);
}

} // namespace pcp::editor
