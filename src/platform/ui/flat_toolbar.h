#pragma once

#include <QKeySequence>
#include <QToolButton>
#include <QWidget>

class QAbstractButton;
class QAction;
class QHBoxLayout;
class QMenu;

namespace pcp::ui {

// A row of flat buttons with captions ("&" marks the accelerator) and
// hints, left to right, with dividers.
class FlatToolBar : public QWidget {
    Q_OBJECT
public:
    explicit FlatToolBar(const QString& name, QWidget* parent = nullptr);

    QToolButton* addButton(const QString& name, const QString& caption, const QString& hint = {});
    void addDivider();

private:
    QHBoxLayout* layout_;
};

// A context menu of `owner` whose items click buttons. The items' shortcuts
// work anywhere in the owner's window, with the menu closed.
class ContextMenu : public QObject {
    Q_OBJECT
public:
    // Shown on a right click on `owner` (unless `popupOnOwner` is false, for
    // a menu that a descendant attaches to its own controls).
    ContextMenu(const QString& name, QWidget* owner, bool popupOnOwner = true);

    QMenu* menu() const { return menu_; }
    // An item that clicks `button` (nothing when null: the descendant binds it).
    QAction* addItem(const QString& name, const QString& caption, const QKeySequence& shortcut,
                     QAbstractButton* button = nullptr);
    void addSeparator();
    // Shows the menu on a right click on `control` and makes its shortcuts
    // work while the focus is inside it.
    void attachTo(QWidget* control);

private:
    QWidget* owner_;
    QMenu* menu_;
    bool onOwner_;
};

} // namespace pcp::ui
