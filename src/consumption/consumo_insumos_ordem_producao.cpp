/*
 * Lists production orders of one line that fall inside an end-date period and match the pending
 * and finalised filters, and opens the consumption detail of the chosen row. Showing the form
 * reloads the lines into cmbLinha and resets the period to today. ExecutaConsulta reopens
 * Q_OrdemProducao with parameters read from the widgets; the button, F9, choosing a line,
 * finishing the end date and the checkboxes all call it. Details, a double-click or
 * ExibeConsumoDentroOP run the detail dialog modally; after it closes, the list is queried again
 * and moved back to the same order and closing.
 */
#include "consumo_insumos_ordem_producao.h"

#include "consumo_insumos_ordem_producao_detalhe.h"
#include "consumo_rules.h"
#include "consumo_sql.h"

#include "platform/db/query.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/flat_toolbar.h"
#include "session/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QShortcut>
#include <QToolButton>

namespace pcp::consumption {

namespace {

// Builds the period editors, showing dd/MM/yyyy with a calendar popup and giving each its object
// name.
QDateEdit* campoData(const QString& name, QWidget* parent)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

// Date parameters are sent as ISO yyyy-MM-dd text, not as date values.
QString dataIso(const QDate& d) { return d.toString(Qt::ISODate); }

} // namespace

// Both queries run on the session's Database1 and are children of the form, so they are deleted
// with it.
TF_ConsumoInsumosOrdemProducao::TF_ConsumoInsumosOrdemProducao(QWidget* parent)
    : TF_Single_Form5(parent),
      Q_OrdemProducao(new db::Query(&session::Database1(), QStringLiteral("Q_OrdemProducao"), this)),
      Q_Linha(new db::Query(&session::Database1(), QStringLiteral("Q_Linha"), this))
{
    setObjectName(QStringLiteral("F_ConsumoInsumosOrdemProducao"));
    setWindowTitle(QStringLiteral("Consumo Insumos da Ordem de Produção"));
    Q_OrdemProducao->setSql(ordensSql());
    Q_Linha->setSql(linhasSql());
    B_Detalhes = ToolBar1->addButton(QStringLiteral("B_Detalhes"), QStringLiteral("&Detalhes"),
                                     QStringLiteral("Detalhes"));

    // Row 0 holds the line, row 1 the period, row 2 the states and Executar, and row 3 the grid,
    // which is the only row that stretches.
    auto* g = new QGridLayout(body());
    g->addWidget(new QLabel(QStringLiteral("Linha"), body()), 0, 0);
    cmbLinha = new QComboBox(body());
    cmbLinha->setObjectName(QStringLiteral("cmbLinha"));
    g->addWidget(cmbLinha, 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Período Encerramento"), body()), 1, 0);
    edtPeriodoIni = campoData(QStringLiteral("edtPeriodoIni"), body());
    edtPeriodoFin = campoData(QStringLiteral("edtPeriodoFin"), body());
    g->addWidget(edtPeriodoIni, 1, 1);
    g->addWidget(edtPeriodoFin, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Situação"), body()), 2, 0);
    cbxPendente = new QCheckBox(QStringLiteral("Pendente"), body());
    cbxPendente->setObjectName(QStringLiteral("cbxPendente"));
    cbxFinalizado = new QCheckBox(QStringLiteral("Finalizado"), body());
    cbxFinalizado->setObjectName(QStringLiteral("cbxFinalizado"));
    // Both states start checked, so the first query lists pending and finalised orders.
    cbxPendente->setChecked(true);
    cbxFinalizado->setChecked(true);
    g->addWidget(cbxPendente, 2, 1);
    g->addWidget(cbxFinalizado, 2, 2);
    B_Executar = new QToolButton(body());
    B_Executar->setObjectName(QStringLiteral("B_Executar"));
    B_Executar->setText(QStringLiteral("Executar"));
    B_Executar->setToolTip(QStringLiteral("Executar [F9]"));
    g->addWidget(B_Executar, 2, 3);
    grdOrdemProducao = new ui::DataGrid(QStringLiteral("grdOrdemProducao"), body());
    // Builds a grid column for a field with a UTF-8 title.
    const auto coluna = [](const char* field, const char* title) {
        ui::GridColumn c{QLatin1String(field)};
        c.title = QString::fromUtf8(title);
        return c;
    };
    grdOrdemProducao->setDataset(
        Q_OrdemProducao,
        {coluna("ID_TABELA_PCP", "Ordem Produção"), coluna("DESCRICAO", "Descrição"),
         coluna("DATA_PROGRAMACAO", "Data Programação"), coluna("PROCESSO", "Processo"),
         coluna("LINHA_PRODUCAO", "Linha Produção"), coluna("DATA_ENCERRAMENTO", "Data Encerramento"),
         coluna("DESCRICAO_ELABORACAO", "Encerramento"), coluna("DATA_FINALIZACAO_CONSUMO", "Data Finalização")});
    grdOrdemProducao->setReadOnly(true);
    g->addWidget(grdOrdemProducao, 3, 0, 1, 4);
    g->setRowStretch(3, 1);
    resize(900, 520);

    // Every trigger goes through ui::guard. ExecutaConsulta's result is dropped because a refused
    // filter has already shown its message.
    const auto refresca = [this] { ExecutaConsulta(); };
    connect(B_Executar, &QToolButton::clicked, this, ui::guard(refresca));
    connect(new QShortcut(QKeySequence(Qt::Key_F9), this), &QShortcut::activated, this, ui::guard(refresca));
    connect(cmbLinha, &QComboBox::activated, this, ui::guard(refresca));
    // Only the end date refreshes on editing; a new start date takes effect at the next trigger.
    connect(edtPeriodoFin, &QDateEdit::editingFinished, this, ui::guard(refresca));
    connect(cbxPendente, &QCheckBox::clicked, this, ui::guard(refresca));
    connect(cbxFinalizado, &QCheckBox::clicked, this, ui::guard(refresca));
    connect(B_Detalhes, &QToolButton::clicked, this, ui::guard([this] { B_DetalhesClick(); }));
    connect(grdOrdemProducao, &QAbstractItemView::doubleClicked, this, ui::guard([this] { B_DetalhesClick(); }));
}

// Each show reloads the lines and resets the filters. In Qt, a programmatic setCurrentIndex does
// not emit activated and setDate does not emit editingFinished, so no query runs here.
void TF_ConsumoInsumosOrdemProducao::showEvent(QShowEvent* event)
{
    TF_Single_Form5::showEvent(event);
    ui::guarded([this] {
        abreLinhas();
        cmbLinha->setCurrentIndex(0);
        edtPeriodoIni->setDate(QDate::currentDate());
        edtPeriodoFin->setDate(QDate::currentDate());
    });
}

// Close and open forces the line query to run again. The combo is rebuilt with each line's ID as a
// double in its item data, which is what findData in ExibeConsumoDentroOP matches.
void TF_ConsumoInsumosOrdemProducao::abreLinhas()
{
    Q_Linha->close();
    Q_Linha->open();
    cmbLinha->clear();
    for (int row = 0; row < Q_Linha->recordCount(); ++row) {
        const db::RowRef r(*Q_Linha, row);
        cmbLinha->addItem(r.asString(QStringLiteral("DESCRICAO")),
                          r.value(QStringLiteral("ID_LINHA_PRODUCAO")).toDouble());
    }
}

// When validaFiltro returns a warning, the query is not touched and the grid keeps its previous
// rows.
bool TF_ConsumoInsumosOrdemProducao::ExecutaConsulta()
{
    const QDate inicio = edtPeriodoIni->date();
    const QDate fim = edtPeriodoFin->date();
    if (const auto aviso = validaFiltro(inicio, fim, cbxPendente->isChecked(), cbxFinalizado->isChecked())) {
        ui::dialogs().message(aviso->tipo, aviso->texto, ui::Button::Ok);
        if (aviso->focaInicio)
            edtPeriodoIni->setFocus();
        return false;
    }
    // Closed before the parameters change, so open() runs the statement with the new values.
    Q_OrdemProducao->close();
    Q_OrdemProducao->setParam(QStringLiteral("linha_producao"), cmbLinha->currentData().toDouble());
    Q_OrdemProducao->setParam(QStringLiteral("data_inicial"), dataIso(inicio));
    Q_OrdemProducao->setParam(QStringLiteral("data_final"), dataIso(fim));
    // The two checkboxes are merged into the single situacao parameter.
    Q_OrdemProducao->setParam(QStringLiteral("situacao"),
                              situacao(cbxPendente->isChecked(), cbxFinalizado->isChecked()));
    Q_OrdemProducao->open();
    return true;
}

// Does nothing without an active, non-empty list. Otherwise it passes the current row's order and
// closing.
void TF_ConsumoInsumosOrdemProducao::B_DetalhesClick()
{
    if (!Q_OrdemProducao->isActive() || Q_OrdemProducao->isEmpty())
        return;
    mostraDetalhe(Q_OrdemProducao->value(QStringLiteral("ID_TABELA_PCP")),
                  Q_OrdemProducao->value(QStringLiteral("ID_TABELA_PCP_ENCERRAMENTO")));
}

// The inner block destroys the dialog before the list is refreshed. The IDs are set before
// showModal because the detail reads them when it is shown.
void TF_ConsumoInsumosOrdemProducao::mostraDetalhe(const QVariant& idTabelaPcp, const QVariant& idEncerramento)
{
    {
        TF_ConsumoInsumosOrdemProducaoDetalhe detalhe(this);
        detalhe.vIdTabelaPCP = idTabelaPcp.toDouble();
        detalhe.vIdTabelaPCPEncerramento = idEncerramento.toDouble();
        detalhe.showModal();
    }
    // The refreshed list stays on the row the user had: the order and its closing.
    const bool temLinha = Q_OrdemProducao->isActive() && !Q_OrdemProducao->isEmpty();
    // Read after the dialog closes but before the query is reopened, while the grid still shows
    // the row the user had.
    const QVariant ordem = temLinha ? Q_OrdemProducao->value(QStringLiteral("ID_TABELA_PCP")) : QVariant();
    const QVariant encerramento =
        temLinha ? Q_OrdemProducao->value(QStringLiteral("ID_TABELA_PCP_ENCERRAMENTO")) : QVariant();
    // Stops when the filter is refused or there was no row to return to.
    if (!ExecutaConsulta() || !ordem.isValid())
        return;
    // First tries the order and closing together. If the closing is null or that pair is gone, it
    // locates by order alone, landing on the first row of that order.
    if (encerramento.isNull() ||
        !Q_OrdemProducao->locate({QStringLiteral("ID_TABELA_PCP"), QStringLiteral("ID_TABELA_PCP_ENCERRAMENTO")},
                                 {ordem, encerramento}))
        Q_OrdemProducao->locate({QStringLiteral("ID_TABELA_PCP")}, {ordem});
}

// The period comes from the dates of the given date-times, and both states are checked so the
// order is listed whatever its state.
void TF_ConsumoInsumosOrdemProducao::ExibeConsumoDentroOP(double vIdTabelaPCP, double vIdLinhaProducao,
                                                          double vIdTabelaPCPEncerramento,
                                                          const QDateTime& vDataInicio, const QDateTime& vDataFinal)
{
    edtPeriodoIni->setDate(vDataInicio.date());
    edtPeriodoFin->setDate(vDataFinal.date());
    cbxPendente->setChecked(true);
    cbxFinalizado->setChecked(true);
    abreLinhas();
    // Matches the line's ID against the combo's double item data. A line not in the list falls
    // back to the first entry.
    const int linha = cmbLinha->findData(vIdLinhaProducao);
    cmbLinha->setCurrentIndex(linha >= 0 ? linha : 0);
    // The result is not checked; a refused filter leaves the list inactive or unchanged, and the
    // isActive check below covers that.
    ExecutaConsulta();
    bool naLista = false;
    if (Q_OrdemProducao->isActive() && !Q_OrdemProducao->isEmpty()) {
        // A nonzero closing locates by closing, and zero locates by order. In both cases the row
        // found must belong to vIdTabelaPCP to count.
        naLista = vIdTabelaPCPEncerramento != 0
                      ? Q_OrdemProducao->locate({QStringLiteral("ID_TABELA_PCP_ENCERRAMENTO")}, {vIdTabelaPCPEncerramento})
                      : Q_OrdemProducao->locate({QStringLiteral("ID_TABELA_PCP")}, {vIdTabelaPCP});
        naLista = naLista && Q_OrdemProducao->value(QStringLiteral("ID_TABELA_PCP")).toDouble() == vIdTabelaPCP;
    }
    // The detail acts on the order handed over, never on another row the
    // list happens to hold: the list row only chooses its closing.
    mostraDetalhe(vIdTabelaPCP, naLista ? Q_OrdemProducao->value(QStringLiteral("ID_TABELA_PCP_ENCERRAMENTO"))
                                        : QVariant(vIdTabelaPCPEncerramento));
}

} // namespace pcp::consumption
