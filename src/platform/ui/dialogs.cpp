#include "dialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace pcp::ui {

namespace {

Dialogs* installed = nullptr;

QString defaultTitle(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information: return QStringLiteral("Informação");
    case MessageKind::Warning: return QStringLiteral("Aviso");
    case MessageKind::Error: return QStringLiteral("Erro");
    case MessageKind::Confirmation: return QStringLiteral("Confirmação");
    }
    return {};
}

QMessageBox::Icon iconFor(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information: return QMessageBox::Information;
    case MessageKind::Warning: return QMessageBox::Warning;
    case MessageKind::Error: return QMessageBox::Critical;
    case MessageKind::Confirmation: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

} // namespace

Dialogs& dialogs()
{
    static QtDialogs qtDialogs;
    return installed ? *installed : qtDialogs;
}

void setDialogs(Dialogs* dialogs) { installed = dialogs; }

Button QtDialogs::message(MessageKind kind, const QString& text, Buttons buttons,
                          const QString& title)
{
    QMessageBox box(iconFor(kind), title.isEmpty() ? defaultTitle(kind) : title, text,
                    QMessageBox::NoButton, QApplication::activeWindow());
    const std::pair<Button, QMessageBox::StandardButton> map[] = {
        {Button::Yes, QMessageBox::Yes},
        {Button::No, QMessageBox::No},
        {Button::Ok, QMessageBox::Ok},
        {Button::Cancel, QMessageBox::Cancel},
    };
    for (const auto& [ours, theirs] : map)
        if (buttons.testFlag(ours))
            box.addButton(theirs);
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const auto& [ours, theirs] : map)
        if (clicked == theirs)
            return ours;
    return buttons.testFlag(Button::Cancel) ? Button::Cancel : Button::No;
}

Button ScriptedDialogs::message(MessageKind kind, const QString& text, Buttons buttons,
                                const QString& title)
{
    shown_.push_back({kind, title.isEmpty() ? defaultTitle(kind) : title, text, buttons});
    if (buttons == Buttons(Button::Ok))
        return Button::Ok;  // a plain notice has nothing to decide: it takes no answer
    if (answers_.empty())
        throw UnscriptedDialog("unscripted message box: " + text.toStdString());
    const Button answer = answers_.front();
    answers_.pop_front();
    return answer;
}

QStringList ScriptedDialogs::texts() const
{
    QStringList result;
    for (const Shown& s : shown_)
        result << s.text;
    return result;
}

void ScriptedDialogs::clear()
{
    answers_.clear();
    shown_.clear();
}

ScopedDialogs::ScopedDialogs(Dialogs* dialogs) : previous_(installed) { installed = dialogs; }
ScopedDialogs::~ScopedDialogs() { installed = previous_; }

} // namespace pcp::ui
