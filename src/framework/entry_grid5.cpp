/*
 * Provides the browse screen over its own query, MainTable, which keeps edits as cached updates.
 * Toolbar buttons and a popup menu that mirrors them start the operations; Ativa_Desativa_Botoes
 * derives their enabled states from the user's permissions and whether the query holds rows, and
 * runs again after every open, post and delete. Each show reads the permissions and opens the
 * query, and the filter criterion accepted in the filter dialog is kept in Q_Criterio_Filtro2
 * between filterings, cleared on show and on close.
 */
#include "entry_grid5.h"

#include "filtro_global2.h"
#include "grid_sort.h"
#include "permissions.h"
#include "translations.h"

#include "platform/lang/translation_table.h"
#include "platform/ui/event_guard.h"
#include "session/session.h"

#include <QAction>
#include <QCloseEvent>
#include <QToolButton>
#include <memory>

namespace pcp::framework {

TF_EntryGrid5::TF_EntryGrid5(QWidget* parent)
    : TemplateForm(parent, EnterInMemo::MovesFocus),
      B_Novo(ToolBar1->addButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"),
                                 QStringLiteral("Cria um novo registro"))),
      B_Altera(ToolBar1->addButton(QStringLiteral("B_Altera"), QStringLiteral("&Altera"),
                                   QStringLiteral("Altera o registro corrente"))),
      B_Exclui(ToolBar1->addButton(QStringLiteral("B_Exclui"), QStringLiteral("&Exclui"),
                                   QStringLiteral("Exclui o registro corrente"))),
      PopupMenu1(new ui::ContextMenu(QStringLiteral("PopupMenu1"), this)),
      MainTable(new db::Query(&session::Database1(), QStringLiteral("MainTable"), this))
{
    setObjectName(QStringLiteral("F_EntryGrid5"));
    ToolBar1->addDivider();
    B_Localiza = ToolBar1->addButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localiza"),
                                     QStringLiteral("Localiza um registro"));
    B_Pesquisa_Principal =
        ToolBar1->addButton(QStringLiteral("B_Pesquisa_Principal"), QStringLiteral("&Pesquisa"));
    // No click handler is connected to this button.
    B_Pesquisa_Principal->hide();
    B_Filtro = ToolBar1->addButton(QStringLiteral("B_Filtro"), QStringLiteral("&Filtro"),
                                   QStringLiteral("Filtra os dados"));
    B_Print = ToolBar1->addButton(QStringLiteral("B_Print"), QStringLiteral("&Imprime"),
                                  QStringLiteral("Imprime relatório de conferência"));
    ToolBar1->addDivider();
    B_Sair = ToolBar1->addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                 QStringLiteral("Fechar a janela"));
    // Enabled by the button-state rule once there are rows.
    for (QToolButton* b : {B_Altera, B_Exclui, B_Print})
        b->setEnabled(false);

    Novo1 = PopupMenu1->addItem(QStringLiteral("Novo1"), QStringLiteral("&Novo"),
                                QKeySequence(Qt::Key_Insert), B_Novo);
    Altera1 = PopupMenu1->addItem(QStringLiteral("Altera1"), QStringLiteral("&Altera"),
                                  QKeySequence(Qt::ALT | Qt::Key_Return), B_Altera);
    Exclui1 = PopupMenu1->addItem(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"),
                                  QKeySequence(Qt::CTRL | Qt::Key_Delete), B_Exclui);
    PopupMenu1->addSeparator();
    Filtro1 = PopupMenu1->addItem(QStringLiteral("Filtro1"), QStringLiteral("&Filtro"),
                                  QKeySequence(Qt::CTRL | Qt::Key_F), B_Filtro);
    Imprime1 = PopupMenu1->addItem(QStringLiteral("Imprime1"), QStringLiteral("&Imprime"),
                                   QKeySequence(Qt::CTRL | Qt::Key_P), B_Print);
    PopupMenu1->addSeparator();
    Sair1 = PopupMenu1->addItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"),
                                QKeySequence(Qt::ALT | Qt::Key_F4), B_Sair);

    // Each button calls its handler through a member pointer, so a button added to the toolbar
    // needs its pair in this table to react to clicks.
    const std::pair<QToolButton*, void (TF_EntryGrid5::*)()> handlers[] = {
        {B_Novo, &TF_EntryGrid5::B_NovoClick},       {B_Altera, &TF_EntryGrid5::B_AlteraClick},
        {B_Exclui, &TF_EntryGrid5::B_ExcluiClick},   {B_Localiza, &TF_EntryGrid5::B_LocalizaClick},
        {B_Filtro, &TF_EntryGrid5::B_FiltroClick},   {B_Print, &TF_EntryGrid5::B_PrintClick},
        {B_Sair, &TF_EntryGrid5::B_SairClick},
    };
    for (const auto& [button, handler] : handlers)
        connect(button, &QToolButton::clicked, this,
                ui::guard([this, handler](bool) { (this->*handler)(); }));

    UPD_MainTable.name = QStringLiteral("UPD_MainTable");
    // With cached updates the query keeps edits until they are applied, through UPD_MainTable as
    // its update object.
    MainTable->setCachedUpdates(true);
    MainTable->setUpdateObject(&UPD_MainTable);
    // Recomputing after open, post and delete keeps Altera, Exclui and Imprime in step with
    // whether any rows remain.
    MainTable->afterOpen.attach(this, [this](db::Query&) { MainTableAfterOpen(); });
    MainTable->afterPost.attach(this, [this](db::Query&) { MainTableAfterPost(); });
    MainTable->afterDelete.attach(this, [this](db::Query&) { MainTableAfterDelete(); });

    siLang_F_EntryGrid5 =
        new lang::TranslationTable(QStringLiteral("siLang_F_EntryGrid5"), this, moduleDispatcher());
    addBrowseTranslations(*siLang_F_EntryGrid5);
    siLang_F_EntryGrid5->apply();
}

TF_EntryGrid5::~TF_EntryGrid5()
{
    // Handlers are detached before the close, so none runs on this form while it is being
    // destroyed.
    MainTable->detachHandlers(this);
    MainTable->close();
}

void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    // Insert depends only on permission, with or without rows.
    B_Novo->setEnabled(!NO_Insert);
    // An unopened query counts as empty, e.g. before the first show.
    const bool hasRows = MainTable->isActive() && !MainTable->isEmpty();
    // Hidden buttons are never touched; a visible one that misses its
    // condition keeps its state while there are rows.
    auto follow = [hasRows](QToolButton* button, bool condition) {
        // A hidden button is never touched by this rule.
        if (button->isHidden())
            return;
        // With no rows the button is disabled; with rows and a false condition it keeps its state,
        // so under NO_Delete B_Exclui stays disabled from construction.
        if (!hasRows)
            button->setEnabled(false);
        else if (condition)
            button->setEnabled(true);
    };
    // Altera follows rows only, even under NO_Update.
    follow(B_Altera, true);
    follow(B_Exclui, !NO_Delete);
    follow(B_Print, true);
    const std::pair<QAction*, QToolButton*> items[] = {
        {Novo1, B_Novo}, {Altera1, B_Altera}, {Exclui1, B_Exclui}, {Imprime1, B_Print}};
    // Each menu item copies its button's own enabled flag, ignoring whether the toolbar itself is
    // disabled.
    for (const auto& [item, button] : items)
        item->setEnabled(button->isEnabledTo(button->parentWidget()));
}

void TF_EntryGrid5::CliqueTitulo(ui::DataGrid* grid, int column)
{
    framework::CliqueTitulo(grid, column);
}

void TF_EntryGrid5::CliqueTituloCxGrid(ui::DataGrid* grid, int column)
{
    framework::CliqueTituloCxGrid(grid, column);
}

// ---- handlers ----------------------------------------------------------------------------

void TF_EntryGrid5::FormShow()
{
    // Each show starts without a saved filter criterion.
    Q_Criterio_Filtro2.clear();
    processPendingEvents();
    const Permissions p = readPermissions(session::Database1());
    NO_Insert = p.NO_Insert;
    NO_Update = p.NO_Update;
    NO_Delete = p.NO_Delete;
    MainTable->open();
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose() { Q_Criterio_Filtro2.clear(); }

void TF_EntryGrid5::B_LocalizaClick() { clearActiveControl(); }

void TF_EntryGrid5::B_FiltroClick()
{
    const std::unique_ptr<TF_FiltroGlobal2> dialog(new TF_FiltroGlobal2(this));
    F_FiltroGlobal2 = dialog.get();
    // The dialog starts from the last accepted criterion, and a new one is kept only when Filtro
    // returns true.
    dialog->setCriteria(Q_Criterio_Filtro2);
    if (dialog->Filtro(*MainTable))
        Q_Criterio_Filtro2 = dialog->criteria();
}

// The printed listing comes with the report template.
void TF_EntryGrid5::B_PrintClick() {}

void TF_EntryGrid5::B_SairClick() { close(); }

void TF_EntryGrid5::MainTableAfterOpen() { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterPost() { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterDelete() { Ativa_Desativa_Botoes(); }

void TF_EntryGrid5::showEvent(QShowEvent* event)
{
    TemplateForm::showEvent(event);
    // Only shows that come from the application, not the window system, reload permissions and
    // reopen the query.
    if (!event->spontaneous())
        ui::guarded([this] { FormShow(); });
}

void TF_EntryGrid5::closeEvent(QCloseEvent* event)
{
    // The close is never refused here; only the criterion is cleared.
    ui::guarded([this] { FormClose(); });
    TemplateForm::closeEvent(event);
}

} // namespace pcp::framework
