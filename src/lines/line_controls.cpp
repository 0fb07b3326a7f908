/*
 * Builds the control pieces the line dialogs share: a "..." look-up button, an F3 key bound to
 * that button, and an enable switch that also recolours line edits.
 */
#include "line_controls.h"

#include <QLineEdit>
#include <QShortcut>
#include <QToolButton>

namespace pcp::lines {

QToolButton* botaoPesquisa(const QString& name, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(QStringLiteral("..."));
    return b;
}

void pesquisaComF3(QWidget* field, QToolButton* button)
{
    // Qt::WidgetShortcut makes F3 fire only while this field has focus, so each look-up field
    // drives its own button.
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), field, nullptr, nullptr, Qt::WidgetShortcut);
    QObject::connect(f3, &QShortcut::activated, button, [button] {
        if (button->isEnabled())
            button->click();
    });
}

void habilita(QWidget* control, bool on)
{
    control->setEnabled(on);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        QPalette p = edit->palette();
        // A disabled edit takes the Window colour of its own top-level window, not a fixed grey.
        p.setColor(QPalette::Base, on ? QColor(Qt::white) : control->window()->palette().color(QPalette::Window));
        edit->setPalette(p);
    }
}

} // namespace pcp::lines
