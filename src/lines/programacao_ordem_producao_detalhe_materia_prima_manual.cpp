/*
 * Edits one manual raw-material weighing of a production order: lot, product, read-only sequence
 * number and weight, all bound to the detail grid's MainTable. Leaving the product or lot field,
 * or picking one from a search, checks the value against the database and fills its description.
 * For a new weighing, a valid product also moves the order editor through
 * ordem.posicionaMateriaPrima and takes the next weighing number. Order-level values such as the
 * PCP table id, company and family come only through ordem.cabecalho, so without that callback
 * every one of them reads as null. Writes go through escreve, and an application-wide event filter
 * turns Enter on a complete weight into B_NovoClick.
 */
#include "programacao_ordem_producao_detalhe_materia_prima_manual.h"

#include "data/order_columns.h"
#include "line_controls.h"

#include "editor/editor_controls.h"
#include "editor/materia_rules.h"
#include "framework/pesquisa_global5.h"
#include "platform/db/blank.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/event_guard.h"
#include "session/norta_services.h"
#include "session/session.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

namespace pcp::lines {

namespace {

// Two values match when both are blank, or when neither is blank and their text is the same. So a
// blank and a 0 differ, while the number 5 equals the string "5". escreve relies on this to skip
// writes that change nothing.
bool mesmo(const QVariant& a, const QVariant& b) { return db::isBlank(a) == db::isBlank(b) && a.toString() == b.toString(); }
// A code of "0" counts as none.
bool semCodigo(const QVariant& v) { return db::isBlank(v) || v.toString().trimmed() == u"0"; }

} // namespace

TF_ProgramacaoOrdemProducaoDetalheMateriaPrimaManual::TF_ProgramacaoOrdemProducaoDetalheMateriaPrimaManual(QWidget* parent)
    : TF_DetailGrid5(parent)
{
    setObjectName(QStringLiteral("F_ProgramacaoOrdemProducaoDetalheMateriaPrimaManual"));
    setWindowTitle(QStringLiteral("Matéria-Prima"));
    auto* g = new QGridLayout(body());
    // Puts the label in column 0 and the given widgets in columns 1 to 3; a row without a search
    // button or description leaves those cells empty.
    const auto linha = [&](int row, const QString& rotulo, QWidget* a, QWidget* b = nullptr, QWidget* c = nullptr) {
        g->addWidget(new QLabel(rotulo, body()), row, 0);
        g->addWidget(a, row, 1);
        if (b)
            g->addWidget(b, row, 2);
        if (c)
            g->addWidget(c, row, 3);
    };
    txtOrdemProducao = new editor::DBText(QStringLiteral("txtOrdemProducao"), body());
    txtOrdemProducao->setDisplayFormat(QStringLiteral("0"));
    linha(0, QStringLiteral("OP"), txtOrdemProducao);
    edtLote = new ui::DBEdit(QStringLiteral("edtLote"), body());
    btnLote = botaoPesquisa(QStringLiteral("btnLote"), body());
    txtLote = new editor::DBText(QStringLiteral("txtLote"), body());
    linha(1, QStringLiteral("Lote"), edtLote, btnLote, txtLote);
    edtProduto = new ui::DBEdit(QStringLiteral("edtProduto"), body());
    btnProduto = botaoPesquisa(QStringLiteral("btnProduto"), body());
    txtProduto = new editor::DBText(QStringLiteral("txtProduto"), body());
    linha(2, QStringLiteral("Produto"), edtProduto, btnProduto, txtProduto);
    edtNumero = new ui::DBEdit(QStringLiteral("edtNumero"), body());
    // The sequence number is never typed; it is only written by edtProdutoExit.
    edtNumero->setReadOnly(true);
    linha(3, QStringLiteral("Número(Sequencia)"), edtNumero);
    edtPeso = new ui::DBEdit(QStringLiteral("edtPeso"), body());
    linha(4, QStringLiteral("Peso"), edtPeso);
    // Column 3 holds the descriptions, so it takes the spare width. Row 5 is empty and absorbs the
    // spare height, which keeps the rows at the top.
    g->setColumnStretch(3, 1);
    g->setRowStretch(5, 1);
    pesquisaComF3(edtProduto, btnProduto);
    pesquisaComF3(edtLote, btnLote);
    // The exit handlers run the same check the search buttons end with, so a typed code and a
    // picked one are validated alike.
    edtProduto->onExit = [this] { edtProdutoExit(); };
    edtLote->onExit = [this] { edtLoteExit(); };
    connect(btnProduto, &QToolButton::clicked, this, ui::guard([this] { btnProdutoClick(); }));
    connect(btnLote, &QToolButton::clicked, this, ui::guard([this] { btnLoteClick(); }));
    // Before the template's Enter handling, which would only move the focus.
    qApp->installEventFilter(this);
    resize(520, 220);
}

// Returns a null QVariant when there is no table, when it is closed or empty, or when it lacks the
// field, so callers treat all of these as blank.
QVariant TF_ProgramacaoOrdemProducaoDetalheMateriaPrimaManual::campo(const QString& field) const
{
    if (!MainTable || !MainTable->isActive() || MainTable->isEmpty() || !MainTable->hasField(field))
        return {};
    return MainTable->value(field);
}

bool TF_ProgramacaoOrdemProducaoDetalheMateriaPrimaManual::novaPesagem() const
{
    // Only a row being inserted counts as a new weighing; Browse and Edit both mean an existing
    // one.
    return MainTable && MainTable->state() == db::DatasetState::Insert;
}

// With an equal value nothing happens, so revisiting a field does not put the row into edit mode.
// A row in Browse is switched to edit before the write; a row already inserting or editing is
// written as it is.
void TF_ProgramacaoOrdemProducaoDetalheMateriaPrimaManual::escreve(const QString& field, const QVariant& value)
{
    if (!MainTable || mesmo(campo(field), value))
        return;
    if (MainTable->state() == db::DatasetState::Browse)
        MainTable->edit();
    MainTable->setValue(field, value);
}

void TF_ProgramacaoOrdemProducaoDetalheMateriaPrimaManual::FormShow()
{
    // The edits are bound to MainTable each time the form is shown.
    const QList<std::pair<ui::DBEdit*, const char*>> campos = {
        {edtProduto, "CODIGO_PRODUTO"}, {edtNumero, "NUMERO"}, {edtPeso, "PESO"}, {edtLote, "NUMERO_LOTE"}};
    for (const auto& [edit, field] : campos)
        edit->bind(MainTable, QLatin1String(field));
    txtProduto->bind(MainTable, QStringLiteral("DESCRICAO_PRODUTO"));
    txtLote->bind(MainTable, QStringLiteral("DESCRICAO_LOTE"));
    txtOrdemProducao->bind(MainTable, QStringLiteral("ID_TABELA_PCP"));
    // A row that already has a product starts on the weight, because lot and product are then
    // filled; a row without one starts on the lot. This is set before the base FormShow runs.
    FirstTabField = db::isBlank(campo(QStringLiteral("CODIGO_PRODUTO"))) ? static_cast<QWidget*>(edtLote) : edtPeso;
    TF_DetailGrid5::FormShow();
    // Read on each show; only the value 1 turns on the family checks in the lot and product
    // lookups.
    utiliza_rendimento = session::ParametroSistema(QStringLiteral("utiliza_rendimento")).toInt();
    // Called last, once the bindings and the row state are in place, because it depends on
    // novaPesagem.
    desabilitaEdicao();
}

void TF_ProgramacaoOrdemProducaoDetalheMateriaPrimaManual::desabilitaEdicao()
{
    const bool nova = novaPesagem();
    // Lot and product are editable only on a new weighing. On an existing one they become
    // read-only and take the window colour; the palette is changed only in that case.
    for (ui::DBEdit* edit : {edtLote, edtProduto}) {
        edit->setReadOnly(!nova);
        habilita(edit, true);
        if (!nova) {
            QPalette p = edit->palette();
            p.setColor(QPalette::Base, palette().color(QPalette::Window));
            edit->setPalette(p);
        }
    }
    // The search buttons follow the same rule, so an existing weighing cannot get a new lot or
    // product through them either.
    btnLote->setEnabled(nova);
    btnProduto->setEnabled(nova);
    // edtNumero is read-only from the constructor; here it only gets the grey look for an existing
    // weighing.
    habilita(edtNumero, true);
    if (!nova) {
        QPalette p = edtNumero->palette();
        p.setColor(QPalette::Base, palette().color(QPalette::Window));
        edtNumero->setPalette(p);
    }
}

// ---- product -------------------------------------------------------------------------------------

void TF_ProgramacaoOrdemProducaoDetalheMateriaPrimaManual::btnProdutoClick()
{
    // Lists each product that appears in an order production of this header's PCP table, once
    // each. The id is sent as an integer, so a missing header id becomes 0.
    const QString sql = QStringLiteral("SELECT DISTINCT /*PRG# 7174*/ p.codigo_produto AS \"Código\","
                                       " p.descricao AS \"Descrição\"\n"
                                       "  FROM norta_pcp.ordem_producao o\n"
                                       "  JOIN norta_ven.produto p ON p.sequencial_produto = o.sequencial_produto\n"
                                       " WHERE o.id_tabela_pcp = %1")
                            .arg(cabecalho(data::tabela_pcp::ID_TABELA_PCP).toLongLong());
    const QVariant escolha = framework::F_PesquisaGlobal5()->Open(sql, 1, 2, 1, framework::pgWordSearch);
    // A cancelled search, or a chosen code of 0, changes nothing.
    if (semCodigo(escolha))
        return;
    escreve(QStringLiteral("CODIGO_PRODUTO"), escolha);
    // Then runs the same check as leaving the field, so a picked product gets its description and,
    // on a new weighing, its number.
    edtProdutoExit();
}

void TF_ProgramacaoOrdemProducaoDetalheMateriaPrimaManual::edtProdutoExit()
{
    // Reads the code from the row, so this sees both a typed code and one written by
    // btnProdutoClick.
    const QVariant codigo = campo(QStringLiteral("CODIGO_PRODUTO"));
    if (semCodigo(codigo))
        return;
    // Looks the product up as a raw material of this order. The family is passed only when
    // utiliza_rendimento is 1; otherwise a null value goes in its place.
    const auto linha = editor::materiaPrimaDoProduto(session::Database1(), cabecalho(data::tabela_pcp::ID_TABELA_PCP),
                                                     codigo, utiliza_rendimento == 1 ? cabecalho(QStringLiteral("ID_FAMILIA"))
                                                                                     : QVariant());
    // An unknown product clears the description and number left by any earlier product, shows the
    // error, returns the focus to the product field when the window is visible, and then calls
    // ui::abortSilently.
    if (!linha) {
        escreve(QStringLiteral("DESCRICAO_PRODUTO"), QVariant());
        escreve(QStringLiteral("NUMERO"), QVariant());
        ui::dialogs().error(
            QStringLiteral("Este Produto não está cadastrado como Matéria-Prima para esta Ordem de Produção! Verifique!"));
        if (isVisible())
            edtProduto->setFocus();
        ui::abortSilently();
    }
    escreve(QStringLiteral("DESCRICAO_PRODUTO"), linha->descricaoProduto);
    // Only a new weighing gets a number. For example, if editor::proximoNumeroPesagem returns 8
    // for the matched line, both NUMERO and numero_carcaca become 8. An existing weighing keeps
    // its stored number.
    if (novaPesagem()) {
        // The callback is optional; without it the order editor's list is not moved.
        if (ordem.posicionaMateriaPrima)
            ordem.posicionaMateriaPrima(linha->idOrdemProducao);
        numero_carcaca = editor::proximoNumeroPesagem(session::Database1(), linha->idOrdemProducao);
        escreve(QStringLiteral("NUMERO"), numero_carcaca);
    }
    vProdutoAnterior = codigo;
    if (isVisible())
        edtPeso->setFocus();
}

// ---- lot ----------------------------------------------------------------------------------------------

void TF_ProgramacaoOrdemProducaoDetalheMateriaPrimaManual::btnLoteClick()
{
    // Lists the lots of the header's company that the current database user may use. A
    // parametro_lote_usuario row must match current_user through LIKE, so a pattern in that row
    // can cover several users.
    QString sql = QStringLiteral("SELECT /*PRG# 7174*/ pl.numero_lote AS \"Número Lote\", pl.descricao AS \"Descrição\","
                                 " pl.codigo_empresa AS \"Empresa\", pl.origem AS \"Origem\", pl.operacao AS \"Operação\"\n"
                                 "  FROM norta_pcp.parametro_lote pl\n"
                                 " WHERE pl.codigo_empresa = %1\n"
                                 "   AND EXISTS (SELECT 1 FROM norta_pcp.parametro_lote_usuario u\n"
                                 "                WHERE u.id_parametro_lote = pl.id_parametro_lote\n"
                                 "                  AND current_user LIKE u.usuario)")
                      .arg(cabecalho(data::tabela_pcp::CODIGO_EMPRESA).toLongLong());
    // When utiliza_rendimento is 1, the list is narrowed further to lots linked to the header's
    // family.
    if (utiliza_rendimento == 1)
        sql += QStringLiteral("\n   AND EXISTS (SELECT 1 FROM norta_pcp.familia_lote fl"
                              " WHERE fl.id_parametro_lote = pl.id_parametro_lote AND fl.id_familia = %1)")
                   .arg(cabecalho(QStringLiteral("ID_FAMILIA")).toLongLong());
    const QVariant escolha = framework::F_PesquisaGlobal5()->Open(sql, 1, 2, 1, framework::pgWordSearch);
    // Unlike the product search, only a blank choice is ignored here; a lot number of 0 is
    // written.
    if (db::isBlank(escolha))
        return;
    escreve(QStringLiteral("NUMERO_LOTE"), escolha);
    edtLoteExit();
}

void TF_ProgramacaoOrdemProducaoDetalheMateriaPrimaManual::edtLoteExit()
{
    const QVariant numero = campo(QStringLiteral("NUMERO_LOTE"));
    // Emptying the lot also clears its description, so no stale text stays on screen.
    if (db::isBlank(numero)) {
        escreve(QStringLiteral("DESCRICAO_LOTE"), QVariant());
        return;
    }
    // One query returns the lot's description and whether the lot is linked to the header's
    // family. The lot is found by company and number, so an unknown number yields no row.
    const db::Result r = session::Database1().exec(
        QStringLiteral("SELECT /*PRG# 7174*/ pl.descricao,"
                       "       EXISTS (SELECT 1 FROM norta_pcp.familia_lote fl"
                       "                WHERE fl.id_parametro_lote = pl.id_parametro_lote"
                       "                  AND fl.id_familia = CAST(:familia AS bigint))"
                       "  FROM norta_pcp.parametro_lote pl"
                       " WHERE pl.codigo_empresa = :empresa AND pl.numero_lote = CAST(:numero AS integer)"),
        {{"familia", cabecalho(QStringLiteral("ID_FAMILIA"))},
         {"empresa", cabecalho(data::tabela_pcp::CODIGO_EMPRESA)},
         {"numero", numero}});
    // The family link is enforced only when utiliza_rendimento is 1, and then an unknown lot fails
    // too because it has no row. Otherwise any number is kept: lot 15 with no parametro_lote row
    // for the company ends with a blank DESCRICAO_LOTE and no message.
    if (utiliza_rendimento == 1 && !(r.rowCount() > 0 && r.value(0, 1).toBool())) {
        ui::dialogs().error("Este Lote não pertence à Família " + cabecalho(QStringLiteral("DESCRICAO_FAMILIA")).toString() +
                            "!");
        ui::abortSilently();
    }
    vLoteAnterior = numero;
    escreve(QStringLiteral("DESCRICAO_LOTE"), r.rowCount() > 0 ? r.value(0, 0) : QVariant());
}

// ---- Enter on the weight ------------------------------------------------------------------------------

bool TF_ProgramacaoOrdemProducaoDetalheMateriaPrimaManual::pesoCompleto()
{
    // The weight as the field takes it; one it refuses is refused again,
    // with its message, when the focus moves on.
    try {
        edtPeso->updateRecord();
    } catch (const std::exception&) {
        return false;
    }
    // Complete means a lot is set, the product is neither blank nor 0, and the weight is above
    // zero. A blank weight reads as 0, so it never counts as complete.
    return !db::isBlank(campo(QStringLiteral("NUMERO_LOTE"))) && !semCodigo(campo(QStringLiteral("CODIGO_PRODUTO"))) &&
           campo(QStringLiteral("PESO")).toDouble() > 0;
}

bool TF_ProgramacaoOrdemProducaoDetalheMateriaPrimaManual::eventFilter(QObject* watched, QEvent* event)
{
    // The filter is installed on the whole application, so every event passes through here; only
    // key presses on edtPeso are acted on.
    if (watched == edtPeso && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter on a complete weighing runs B_NovoClick and is consumed, so the base class's Enter
        // handling does not also move the focus. An incomplete weighing falls through to that
        // handling.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && pesoCompleto()) {
            ui::guarded([this] { B_NovoClick(); });
            return true;
        }
    }
    return TF_DetailGrid5::eventFilter(watched, event);
}

} // namespace pcp::lines
