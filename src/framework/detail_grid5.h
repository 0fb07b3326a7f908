#pragma once

#include "cached_save.h"
#include "template_form.h"

#include "platform/ui/dialogs.h"

#include <QPointer>
#include <vector>

class QAction;
class QToolButton;

namespace pcp::db {
class Query;
}
namespace pcp::lang {
class TranslationTable;
}
namespace pcp::ui {
class ContextMenu;
class DataGrid;
}

namespace pcp::framework {

// The template of every screen that edits one row of its opener's query:
// New / Change / Delete on that query, the save in one transaction through
// its cached updates, the question about unsaved changes on closing, and
// the read-only presentation for users who may not change records.
class TF_DetailGrid5 : public TemplateForm {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget* parent = nullptr);

    // Each opening takes the opener's query and returns once the screen
    // has closed; whatever is still unsaved is then cancelled.
    void NovoRegistro(db::Query& query);
    void AlteraRegistro(db::Query& query);
    // Deletes the current row without showing the screen. With `Pergunta`
    // the user is asked; otherwise `Retorno` is the answer.
    void ExcluiRegistro(db::Query& query, bool Pergunta, ui::Button Retorno = ui::Button::No);

    virtual void Novo();
    virtual void Altera();
    // Raises on failure, with the row back in edit mode.
    virtual void Grava();
    virtual void Cancela();
    // Lets the focused control write what is being typed, running its exit
    // handler exactly once, and gives it the focus back.
    void ExecutaOnExit();
    // Sorts a plain grid of the screen by a column.
    void CliqueTitulo(ui::DataGrid* grid, int column);

    QToolButton* B_Novo;
    QToolButton* B_Grava;
    QToolButton* B_Sair;
    ui::ContextMenu* PopupMenu1;
    QAction* Novo1;
    QAction* Grava1;
    QAction* Sair1;
    // For a descendant's line grids (attach with PopupMenu2->attachTo).
    ui::ContextMenu* PopupMenu2;
    QAction* Adiciona1;
    QAction* Modifica1;
    QAction* Exclui1;
    lang::TranslationTable* siLang_F_DetailGrid5;

    db::Query* MainTable = nullptr;
    QWidget* FirstTabField = nullptr;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    CommitHook OnCommit;

protected:
    // The screen's show handler; a descendant that overrides it calls this
    // first. It runs again for every new row started with "Novo".
    virtual void FormShow();
    virtual void B_NovoClick();
    virtual void B_GravaClick();
    virtual void B_SairClick();
    // Whether the screen may close (asks about unsaved changes).
    virtual bool FormClose();

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct SavedObject {
        QPointer<QObject> object;
        bool state;
    };

    void readPermissions();
    void switchToReadOnly();
    void giveBack();
    void open(db::Query& query, const std::function<void()>& start);

    bool SaveObjectsNow = false;
    std::vector<SavedObject> SavedObjects;
};

} // namespace pcp::framework
