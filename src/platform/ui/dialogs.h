#pragma once

#include <QFlags>
#include <QString>
#include <QStringList>
#include <deque>
#include <stdexcept>
#include <vector>

namespace pcp::ui {

enum class MessageKind { Information, Warning, Error, Confirmation };

enum class Button {
    None = 0,
    Ok = 0x1,
    Cancel = 0x2,
    Yes = 0x4,
    No = 0x8,
};
Q_DECLARE_FLAGS(Buttons, Button)
Q_DECLARE_OPERATORS_FOR_FLAGS(Buttons)

// Every message box of the module goes through this seam, so that a test or
// a scenario script can see what was shown and answer it.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Shows `text` and returns the button the user chose. An empty title
    // takes the caption of the kind in the active language.
    virtual Button message(MessageKind kind, const QString& text, Buttons buttons,
                           const QString& title = {}) = 0;

    void information(const QString& text) { message(MessageKind::Information, text, Button::Ok); }
    void warning(const QString& text) { message(MessageKind::Warning, text, Button::Ok); }
    void error(const QString& text) { message(MessageKind::Error, text, Button::Ok); }
    bool confirm(const QString& text)
    {
        return message(MessageKind::Confirmation, text, Button::Yes | Button::No) == Button::Yes;
    }
};

// The dialogs in use; the Qt implementation unless one was installed.
Dialogs& dialogs();
void setDialogs(Dialogs* dialogs);

// Real windows.
class QtDialogs : public Dialogs {
public:
    Button message(MessageKind kind, const QString& text, Buttons buttons,
                   const QString& title = {}) override;
};

// Records every box and answers from a queue. A box with only OK takes no
// answer; a question nobody scripted is a failure: it throws
// UnscriptedDialog and stays in the record.
class UnscriptedDialog : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        MessageKind kind;
        QString title;
        QString text;
        Buttons buttons;
    };

    void answer(Button button) { answers_.push_back(button); }
    Button message(MessageKind kind, const QString& text, Buttons buttons,
                   const QString& title = {}) override;

    const std::vector<Shown>& shown() const { return shown_; }
    QStringList texts() const;
    std::size_t pendingAnswers() const { return answers_.size(); }
    void clear();

private:
    std::deque<Button> answers_;
    std::vector<Shown> shown_;
};

// Installs a scripted implementation for the scope of a test.
class ScopedDialogs {
public:
    explicit ScopedDialogs(Dialogs* dialogs);
    ~ScopedDialogs();
    ScopedDialogs(const ScopedDialogs&) = delete;
    ScopedDialogs& operator=(const ScopedDialogs&) = delete;

private:
    Dialogs* previous_;
};

} // namespace pcp::ui
