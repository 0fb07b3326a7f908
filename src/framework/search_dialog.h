#pragma once

#include "search_sql.h"

#include "platform/ui/form.h"

#include <optional>

class QAction;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace pcp::db {
class Query;
}
namespace pcp::ui {
class ContextMenu;
class DataGrid;
class FlatToolBar;
}

namespace pcp::framework {

// What the single and the multiple-selection search dialogs share: the
// caller's statement wrapped for a search condition and an ordering, the
// search panel, sorting by a title, the keys and menus, and the scripted
// picks of unattended runs.
class SearchDialog : public ui::Form {
    Q_OBJECT
public:
    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QToolButton* B_Localiza;
    QWidget* Panel1;
    QLineEdit* Word_Search;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    ui::DataGrid* DBGrid1;
    ui::ContextMenu* PopupMenu1;
    QAction* Pesquisar1;
    QAction* OK1;
    QAction* Cancela1;
    ui::ContextMenu* PopupMenu2;
    QAction* Localizar1;

    void B_OKClick();
    void B_CancelaClick();
    // Narrows the list to the rows whose chosen column matches the word.
    void B_LocalizaClick();
    void DBGrid1TitleClick(int column);

    // The dialog's query; null before the first opening.
    db::Query* query() const { return query_; }
    bool wordSearchOn() const { return wordSearch_; }

protected:
    SearchDialog(const QString& objectName, const QString& queryName, QWidget* parent);

    ui::FlatToolBar* toolBar() const { return toolBar_; }

    // Opens the caller's statement and sets the search panel up.
    void prepare(const QString& sql, int defaultField, int defaultOperator, bool wordSearch,
                 const QString& orderField);
    // Lets the user choose; true when confirmed. Unattended runs take the
    // next scripted pick instead of showing the window.
    bool choose(int resultField);
    // The row whose column `resultField` (from 1) reads `value`.
    int rowOfValue(int resultField, const QString& value) const;

    // After every opening of the query.
    virtual void reopened() {}
    // A search found exactly one row, about to be confirmed.
    virtual void singleMatch() {}
    // Makes the scripted values the user's choice.
    virtual void applyPick(int resultField, const QStringList& values) = 0;

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SearchCase caseOption() const;
    void openQuery();
    void Localizar1Click();

    QString queryName_;
    ui::FlatToolBar* toolBar_;
    db::Query* query_ = nullptr;
    bool wordSearch_ = false;
    bool accepted_ = false;
};

} // namespace pcp::framework
