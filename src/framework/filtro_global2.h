#pragma once

#include "platform/db/query.h"
#include "platform/ui/criteria_panel.h"
#include "platform/ui/form.h"

class QToolButton;

namespace pcp::framework {

// The filter dialog of the browse screens: the user composes conditions on
// the main query's columns, and OK rewrites the query's filter part after
// a trial run of the new text.
class TF_FiltroGlobal2 : public ui::Form {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal2(QWidget* owner);

    static const QString kInvalidDate;
    static const QString kInvalidCriteria;

    void setCriteria(const QList<ui::Criterion>& criteria) { DBCtrlGrid1->setCriteria(criteria); }
    QList<ui::Criterion> criteria() const { return DBCtrlGrid1->criteria(); }

    // Shows the dialog over the main query `M`; on OK applies the filter,
    // opens M again and returns true. A date that cannot be read is
    // reported and ends the operation silently (M untouched).
    bool Filtro(db::Query& M);

    ui::CriteriaPanel* DBCtrlGrid1;
    QToolButton* B_OK;
    QToolButton* B_Cancela;
    db::Query* QryTeste;
    QString CampoDefault;
    bool OK = false;

private:
    void Q_CriterioAfterInsert(int row);
    void DBComboBox2Change(int row);
    void valueEntered(int row, QLineEdit* value, int eventType);
    void B_OK1Click();
    void B_Cancela1Click();
    bool tryFilter(const QStringList& lines, const db::Params& parameters, bool hasCriteria);

    bool accepted_ = false;
};

} // namespace pcp::framework
