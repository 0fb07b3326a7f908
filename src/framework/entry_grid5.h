#pragma once

#include "template_form.h"

#include "platform/db/query.h"
#include "platform/ui/criteria_panel.h"

#include <QPointer>

class QAction;
class QToolButton;

namespace pcp::lang {
class TranslationTable;
}
namespace pcp::ui {
class ContextMenu;
class DataGrid;
}

namespace pcp::framework {

class TF_FiltroGlobal2;

// The template of every list screen: toolbar and context menu, the main
// query with its update object, the user's permissions and the button
// states they give, the filter with its criteria kept while the screen is
// open, sorting by column title, and Enter handling. A descendant gives
// the SQL of MainTable and UPD_MainTable, its grid and the actions of
// New, Change and Delete.
class TF_EntryGrid5 : public TemplateForm {
    Q_OBJECT
public:
    explicit TF_EntryGrid5(QWidget* parent = nullptr);
    ~TF_EntryGrid5() override;

    // Enables and disables buttons and menu items from the permissions and
    // the row count.
    void Ativa_Desativa_Botoes();
    // Sort a grid by a clicked column title (plain, or toggling the direction).
    void CliqueTitulo(ui::DataGrid* grid, int column);
    void CliqueTituloCxGrid(ui::DataGrid* grid, int column);

    QToolButton* B_Novo;
    QToolButton* B_Altera;
    QToolButton* B_Exclui;
    QToolButton* B_Localiza;
    QToolButton* B_Pesquisa_Principal;
    QToolButton* B_Filtro;
    QToolButton* B_Print;
    QToolButton* B_Sair;
    ui::ContextMenu* PopupMenu1;
    QAction* Novo1;
    QAction* Altera1;
    QAction* Exclui1;
    QAction* Filtro1;
    QAction* Imprime1;
    QAction* Sair1;

    db::Query* MainTable;
    db::UpdateSql UPD_MainTable;
    QList<ui::Criterion> Q_Criterio_Filtro2;
    lang::TranslationTable* siLang_F_EntryGrid5;
    QPointer<TF_FiltroGlobal2> F_FiltroGlobal2;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

protected:
    // Handlers; a descendant that overrides one calls this one first.
    virtual void FormShow();
    virtual void FormClose();
    virtual void B_NovoClick() {}
    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}
    virtual void B_LocalizaClick();
    virtual void B_FiltroClick();
    virtual void B_PrintClick();
    virtual void B_SairClick();
    virtual void MainTableAfterOpen();
    virtual void MainTableAfterPost();
    virtual void MainTableAfterDelete();

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

} // namespace pcp::framework
