/*
 * Shows the criteria panel over a query's columns and turns the chosen criteria into a new filter
 * for that query. Filtro fills the panel's choices from the query's fields, copies its parameters
 * and waits for the modal answer. It then builds the lines with filterPart and tries them on
 * QryTeste before it touches the query itself. The panel callbacks keep each row in step with its
 * operator: new rows get defaults, and values the operator cannot use are cleared or made
 * read-only.
 */
#include "filtro_global2.h"

#include "filter_sql.h"
#include "query_text.h"

#include "platform/db/db_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/event_guard.h"
#include "session/session.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace pcp::framework {

const QString TF_FiltroGlobal2::kInvalidDate =
    QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA");
const QString TF_FiltroGlobal2::kInvalidCriteria = QStringLiteral("Erro no Critério de Seleção!");

namespace {

const QString kNull = QStringLiteral("NULO");
const QString kBetween = QStringLiteral("ENTRE");

QToolButton* flatButton(const QString& name, const QString& caption, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setAutoRaise(true);
    return button;
}

} // namespace

TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget* owner)
    : ui::Form(owner),
      DBCtrlGrid1(new ui::CriteriaPanel(
          QStringLiteral("DBCtrlGrid1"),
          {QStringLiteral("DBComboBox1"), QStringLiteral("DBComboBox2"), QStringLiteral("DBEdit1"),
           QStringLiteral("DBEdit2"), QStringLiteral("DBComboBox3"), QStringLiteral("DBNavigator1")},
          this)),
      B_OK(flatButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), this)),
      B_Cancela(flatButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), this)),
      QryTeste(new db::Query(&session::Database1(), QStringLiteral("QryTeste"), this))
{
    setObjectName(QStringLiteral("F_FiltroGlobal2"));
    setWindowTitle(QStringLiteral("Filtro"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Critério de Seleção")), 0, 0, 1, 4);
    layout->addWidget(new QLabel(QStringLiteral("Campo")), 1, 0);
    layout->addWidget(new QLabel(QStringLiteral("Operador")), 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Valor")), 1, 2);
    layout->addWidget(DBCtrlGrid1, 2, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(B_OK);
    buttons->addWidget(B_Cancela);
    layout->addLayout(buttons, 3, 0, 1, 4);
    // 8 × 34 + 90 gives a height of 362 pixels.
    resize(640, 8 * 34 + 90);  // eight criteria in view

    DBCtrlGrid1->onRowInserted = [this](int row) { Q_CriterioAfterInsert(row); };
    DBCtrlGrid1->onOperatorChanged = [this](int row) { DBComboBox2Change(row); };
    DBCtrlGrid1->onValueEntered = [this](int row, QLineEdit* value, int type) {
        valueEntered(row, value, type);
    };
    connect(B_OK, &QToolButton::clicked, this, ui::guard([this](bool) { B_OK1Click(); }));
    connect(B_Cancela, &QToolButton::clicked, this, ui::guard([this](bool) { B_Cancela1Click(); }));
}

void TF_FiltroGlobal2::Q_CriterioAfterInsert(int row)
{
    const ui::CriterionRow& r = DBCtrlGrid1->row(row);
    r.connector->setCurrentText(QStringLiteral("E"));
    r.op->setCurrentText(QStringLiteral("IGUAL"));
    // A new row keeps a field already chosen; only an empty one takes the query's first column.
    if (r.field->currentIndex() < 0)
        r.field->setCurrentText(CampoDefault);
}

void TF_FiltroGlobal2::DBComboBox2Change(int row)
{
    const ui::CriterionRow& r = DBCtrlGrid1->row(row);
    // Switching to NULO drops the first value, and switching to anything but ENTRE drops the
    // second, so no stale value reaches the filter.
    if (r.op->currentText() == kNull)
        r.value1->clear();
    if (r.op->currentText() != kBetween)
        r.value2->clear();
}

void TF_FiltroGlobal2::valueEntered(int row, QLineEdit* value, int eventType)
{
    const ui::CriterionRow& r = DBCtrlGrid1->row(row);
    // The first value is locked only on a mouse press, the second on every event the panel
    // reports; both follow the current operator.
    if (value == r.value1 && eventType == QEvent::MouseButtonPress) {
        const bool none = r.op->currentText() == kNull;
        value->setReadOnly(none);
        value->setCursor(none ? Qt::ForbiddenCursor : Qt::IBeamCursor);
    } else if (value == r.value2) {
        value->setReadOnly(r.op->currentText() != kBetween);
    }
}

void TF_FiltroGlobal2::B_OK1Click()
{
    accepted_ = true;
    close();
}

void TF_FiltroGlobal2::B_Cancela1Click()
{
    accepted_ = false;
    close();
}

bool TF_FiltroGlobal2::Filtro(db::Query& M)
{
    QStringList columns;
    for (int i = 0; i < M.fieldCount(); ++i)
        columns << M.field(i).name;
    // This is the first column, or empty when the query has no fields.
    CampoDefault = columns.value(0);
    DBCtrlGrid1->setChoices(columns, filterOperators(), filterConnectors());
    db::Params parameters;
    // Parameter values are read before the dialog opens and are set again on M after its text is
    // replaced.
    for (const QString& name : M.paramNames())
        parameters.set(name, M.param(name));

    DBCtrlGrid1->setCurrentRow(0);
    OK = false;
    accepted_ = false;
    showModal();
    // Cancel, or closing the window, returns false with M unchanged.
    if (!accepted_)
        return false;

    // The query text is split so that the new filter goes between its base part and its ordering,
    // which is kept.
    const FilterSplit split = splitForFilter(M.sql());
    const QList<ui::Criterion> chosen = criteria();
    QStringList lines = split.base;
    try {
        lines += filterPart(chosen, [&M](const QString& column) -> std::optional<db::FieldKind> {
            const int index = M.fieldIndex(column);
            return index < 0 ? std::nullopt : std::optional(M.field(index).kind);
        });
    } catch (const InvalidFilterDate&) {
        ui::dialogs().error(kInvalidDate);
        ui::abortSilently();
    } catch (const InvalidFilterCriterion&) {
        ui::dialogs().error(kInvalidCriteria);
        return false;
    }
    // Only a statement that passes the trial reaches M.
    if (!tryFilter(lines, parameters, !chosen.isEmpty())) {
        ui::dialogs().error(kInvalidCriteria);
        return false;
    }
    M.setSqlLines(lines + split.ordering);
    for (const QString& name : parameters.names())
        M.setParam(name, parameters.value(name));
    M.open();
    // OK becomes true only after M has opened with the new text; if the open raises, OK stays
    // false.
    OK = true;
    return true;
}

bool TF_FiltroGlobal2::tryFilter(const QStringList& lines, const db::Params& parameters,
                                 bool hasCriteria)
{
    // The extra condition makes the trial return no rows. With criteria it joins the WHERE the
    // filter part opened; without them it opens one.
    QryTeste->setSqlLines(lines + QStringList{hasCriteria ? QStringLiteral("AND 1 = 0")
                                                          : QStringLiteral("WHERE 1 = 0")});
    for (const QString& name : parameters.names())
        QryTeste->setParam(name, parameters.value(name));
    try {
        QryTeste->open();
        QryTeste->close();
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

} // namespace pcp::framework
