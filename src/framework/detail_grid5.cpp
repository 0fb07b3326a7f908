/*
 * Provides the modal screen that inserts or changes one row of an opener's query, or deletes that
 * row without showing the screen. NovoRegistro and AlteraRegistro read the permissions, point
 * MainTable at the query, start insert or edit, show the screen and cancel whatever is still being
 * edited once it closes. On the first non-spontaneous show, FormShow focuses the first field, and
 * a user without update permission then gets the read-only switch, which records each control's
 * state in SavedObjects until giveBack restores them. Saving runs ExecutaOnExit before Grava,
 * which posts and commits through saveCachedChanges with OnCommit; closing asks about unsaved
 * cached changes.
 */
#include "detail_grid5.h"

#include "grid_sort.h"
#include "permissions.h"
#include "translations.h"

#include "platform/db/query.h"
#include "platform/lang/translation_table.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/event_guard.h"
#include "session/session.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QScopeGuard>
#include <QToolButton>

namespace pcp::framework {

namespace {

bool isEditing(const db::Query& query)
{
    return query.state() == db::DatasetState::Edit || query.state() == db::DatasetState::Insert;
}

} // namespace

// OnCommit starts as a no-op, so saves and deletes can call it before a descendant sets its own.
TF_DetailGrid5::TF_DetailGrid5(QWidget* parent)
    : TemplateForm(parent, EnterInMemo::NewLine),
      B_Novo(ToolBar1->addButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"),
                                 QStringLiteral("Gravar e inserir um registro"))),
      B_Grava(ToolBar1->addButton(QStringLiteral("B_Grava"), QStringLiteral("&Grava"),
                                  QStringLiteral("Gravar e fechar a tela"))),
      B_Sair(nullptr),
      PopupMenu1(new ui::ContextMenu(QStringLiteral("PopupMenu1"), this)),
      PopupMenu2(new ui::ContextMenu(QStringLiteral("PopupMenu2"), this, false)),
      OnCommit([](bool) {})
{
    setObjectName(QStringLiteral("F_DetailGrid5"));
    // B_Sair comes after the divider, so it is created here rather than in the initializer list.
    ToolBar1->addDivider();
    B_Sair = ToolBar1->addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                 QStringLiteral("Fechar a janela"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setKeyPreview(true);

    Novo1 = PopupMenu1->addItem(QStringLiteral("Novo1"), QStringLiteral("&Novo"),
                                QKeySequence(Qt::Key_Insert), B_Novo);
    Grava1 = PopupMenu1->addItem(QStringLiteral("Grava1"), QStringLiteral("&Grava"),
                                 QKeySequence(Qt::CTRL | Qt::Key_S), B_Grava);
    PopupMenu1->addSeparator();
    Sair1 = PopupMenu1->addItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"),
                                QKeySequence(Qt::Key_Escape), B_Sair);
    Adiciona1 = PopupMenu2->addItem(QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"),
                                    QKeySequence(Qt::Key_Insert));
    Modifica1 = PopupMenu2->addItem(QStringLiteral("Modifica1"), QStringLiteral("&Modifica"),
                                    QKeySequence(Qt::Key_Return));
    Exclui1 = PopupMenu2->addItem(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"),
                                  QKeySequence(Qt::CTRL | Qt::Key_Delete));

    // Each click goes through a virtual handler, so descendants change the buttons' behaviour by
    // overriding B_NovoClick, B_GravaClick or B_SairClick.
    connect(B_Novo, &QToolButton::clicked, this, ui::guard([this](bool) { B_NovoClick(); }));
    connect(B_Grava, &QToolButton::clicked, this, ui::guard([this](bool) { B_GravaClick(); }));
    connect(B_Sair, &QToolButton::clicked, this, ui::guard([this](bool) { B_SairClick(); }));

    siLang_F_DetailGrid5 =
        new lang::TranslationTable(QStringLiteral("siLang_F_DetailGrid5"), this, moduleDispatcher());
    addDetailTranslations(*siLang_F_DetailGrid5);
    siLang_F_DetailGrid5->apply();
}

// ---- opening ----------------------------------------------------------------------

void TF_DetailGrid5::readPermissions()
{
    // Read again on every opening, so a change of permissions shows at the next opening.
    const Permissions p = framework::readPermissions(session::Database1());
    NO_Insert = p.NO_Insert;
    NO_Update = p.NO_Update;
    NO_Delete = p.NO_Delete;
}

void TF_DetailGrid5::open(db::Query& query, const std::function<void()>& start)
{
    // MainTable must be set before start runs, since Novo and Altera act on it.
    MainTable = &query;
    start();
    showModal();
    // A row left in Edit or Insert, e.g. after Sair answered with No or under NO_Update, is
    // cancelled so the opener's query is not left mid-edit.
    if (isEditing(query))
        query.cancel();
}

void TF_DetailGrid5::NovoRegistro(db::Query& query)
{
    readPermissions();
    // A new row never opens read-only: any earlier switch is undone and SaveObjectsNow cleared.
    giveBack();
    open(query, [this] { Novo(); });
}

void TF_DetailGrid5::AlteraRegistro(db::Query& query)
{
    readPermissions();
    // Without update permission the row is shown read-only; the switch happens in showEvent once
    // the screen is visible.
    SaveObjectsNow = NO_Update;
    open(query, [this] { Altera(); });
}

void TF_DetailGrid5::ExcluiRegistro(db::Query& query, bool Pergunta, ui::Button Retorno)
{
    // With Pergunta the user's answer replaces Retorno; only Yes goes on to delete.
    if (Pergunta)
        Retorno = ui::dialogs().confirm(siLang_F_DetailGrid5->string(
                      QStringLiteral("IDS_0"), QStringLiteral("Deseja excluir registro?")))
            ? ui::Button::Yes
            : ui::Button::No;
    if (Retorno != ui::Button::Yes)
        return;
    MainTable = &query;
    // On failure the error is raised again with the deleted row back in the query.
    deleteCurrentRow(query, OnCommit);
}

// ---- read-only switch ----------------------------------------------------------------

void TF_DetailGrid5::switchToReadOnly()
{
    // A second switch before a give-back keeps the states first taken.
    giveBack();
    // Only auto-raised tool buttons, such as AbaOrdem's line buttons, are switched; B_Sair and
    // Sair1 stay enabled so the screen can still be closed.
    for (QObject* object : findChildren<QObject*>()) {
        if (auto* button = qobject_cast<QToolButton*>(object);
            button && button->autoRaise() && button != B_Sair) {
            // isEnabledTo the parent records the button's own flag rather than one inherited from
            // a disabled ancestor, so giveBack restores exactly that.
            SavedObjects.push_back({button, button->isEnabledTo(button->parentWidget())});
            button->setEnabled(false);
        } else if (auto* action = qobject_cast<QAction*>(object); action && action != Sair1) {
            SavedObjects.push_back({action, action->isEnabled()});
            action->setEnabled(false);
        } else if (auto* grid = qobject_cast<ui::DataGrid*>(object)) {
            SavedObjects.push_back({grid, grid->isReadOnly()});
            grid->setReadOnly(true);
        }
    }
    // Cleared so a later show does not switch again.
    SaveObjectsNow = false;
}

void TF_DetailGrid5::giveBack()
{
    // A control deleted meanwhile leaves a null QPointer, qobject_cast of null yields null, and
    // the entry is skipped.
    for (const SavedObject& saved : SavedObjects) {
        if (auto* button = qobject_cast<QToolButton*>(saved.object))
            button->setEnabled(saved.state);
        else if (auto* action = qobject_cast<QAction*>(saved.object))
            action->setEnabled(saved.state);
        else if (auto* grid = qobject_cast<ui::DataGrid*>(saved.object))
            grid->setReadOnly(saved.state);
    }
    SavedObjects.clear();
    SaveObjectsNow = false;
}

// ---- operations -----------------------------------------------------------------------

void TF_DetailGrid5::Novo() { MainTable->insert(); }
void TF_DetailGrid5::Altera() { MainTable->edit(); }
void TF_DetailGrid5::Grava() { saveCachedChanges(*MainTable, OnCommit); }
void TF_DetailGrid5::Cancela() { MainTable->cancelUpdates(); }

void TF_DetailGrid5::ExecutaOnExit()
{
    // QPointers, so the guard notices if the exit handler deletes the control.
    QPointer<QWidget> focused = focusWidget();
    if (!focused)
        return;
    QPointer<ui::DBEdit> edit = qobject_cast<ui::DBEdit*>(focused);
    std::function<void()> exitHandler;
    // The handler is taken off the control so that clearActiveControl does not run it too.
    if (edit)
        std::swap(exitHandler, edit->onExit);
    // The guard restores the handler and refocuses the control even when the handler raises.
    const auto restore = qScopeGuard([&] {
        if (edit)
            edit->onExit = std::move(exitHandler);
        if (focused && focused->isEnabled() && focused->isVisible())
            focused->setFocus();
    });
    // Without its exit handler the control only writes its entry; the
    // handler then runs once, here.
    clearActiveControl();
    if (exitHandler)
        exitHandler();
}

void TF_DetailGrid5::CliqueTitulo(ui::DataGrid* grid, int column)
{
    framework::CliqueTitulo(grid, column);
}

// ---- handlers ----------------------------------------------------------------------------

void TF_DetailGrid5::FormShow()
{
    if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->isVisible())
        FirstTabField->setFocus();
}

void TF_DetailGrid5::B_NovoClick()
{
    // The typed entry is written into the row before Grava posts it; if Grava raises, Novo is
    // never reached and the row stays in edit mode.
    ExecutaOnExit();
    Grava();
    Novo();
    // Run again so the new row starts with the focus on the first field.
    FormShow();
}

void TF_DetailGrid5::B_GravaClick()
{
    ExecutaOnExit();
    Grava();
    close();
}

void TF_DetailGrid5::B_SairClick() { close(); }

bool TF_DetailGrid5::FormClose()
{
    // Nothing is asked without a query, without update permission or with the query closed; open
    // then cancels any leftover edit.
    if (!MainTable || NO_Update || !MainTable->isActive())
        return true;
    // Writes the entry being typed first, so it counts as a change.
    if (isEditing(*MainTable))
        ExecutaOnExit();
    const bool changed = MainTable->updatesPending() || MainTable->rowChanged();
    // Only a query with cached updates gets the question, and only when it has pending updates or
    // a changed row.
    if (!MainTable->cachedUpdates() || !changed)
        return true;
    switch (ui::dialogs().ask(siLang_F_DetailGrid5->string(
        QStringLiteral("IDS_1"), QStringLiteral("Dados alterados. Deseja gravar o registro?")))) {
    // Cancel keeps the screen open with the row as typed.
    case ui::Button::Cancel: return false;
    case ui::Button::Yes: Grava(); return true;
    // Any answer other than Yes or Cancel discards every cached change.
    default: Cancela(); return true;
    }
}

void TF_DetailGrid5::showEvent(QShowEvent* event)
{
    TemplateForm::showEvent(event);
    // A show coming from the window system, such as restoring a minimized window, reruns neither
    // FormShow nor the read-only switch.
    if (event->spontaneous())
        return;
    ui::guarded([this] { FormShow(); });
    if (SaveObjectsNow)
        switchToReadOnly();
}

void TF_DetailGrid5::closeEvent(QCloseEvent* event)
{
    bool mayClose = false;
    ui::guarded([&] { mayClose = FormClose(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    TemplateForm::closeEvent(event);
}

} // namespace pcp::framework
