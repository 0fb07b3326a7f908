#pragma once

#include <QFlags>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <stdexcept>
#include <variant>
#include <vector>

class QPrinter;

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

// Language of the standard captions (box titles, button texts): 1 Portuguese,
// 2 Spanish, 3 English; anything else is Portuguese. Whoever owns the
// active language keeps this in step.
void setDialogLanguage(int language);
int dialogLanguage();
QString kindCaption(MessageKind kind);
QString buttonCaption(Button button);  // with its "&" accelerator

struct FileRequest {
    QString title;
    QString filter;            // Qt form: "Excel XLSX (*.xlsx);;Excel XLS (*.xls)"
    QString defaultExtension;  // added to a name chosen without extension
    QString directory;
};

struct Credentials {
    QString user;
    QString password;
};

// Every message box, file dialog, login and printer prompt of the module
// goes through this seam, so that a test or a scenario script can see what
// was shown and answer it.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Shows `text` and returns the button chosen. An empty title takes the
    // caption of the kind in the dialog language.
    virtual Button message(MessageKind kind, const QString& text, Buttons buttons,
                           const QString& title = {}) = 0;
    // The path chosen, or empty when cancelled.
    QString saveFileName(const FileRequest& request);
    QString openFileName(const FileRequest& request);
    // Nothing when cancelled.
    virtual std::optional<Credentials> login(const QString& title, const QString& prompt,
                                             const QString& user = {}) = 0;
    // Lets the user choose and set up `printer`; false when cancelled.
    virtual bool choosePrinter(QPrinter& printer) = 0;
    // False when nobody sits in front of the screen (scripted runs): windows
    // of their own, such as the error presenter, then report through
    // message() instead of waiting for a click.
    virtual bool showsWindows() const { return true; }

    void information(const QString& text) { message(MessageKind::Information, text, Button::Ok); }
    void warning(const QString& text) { message(MessageKind::Warning, text, Button::Ok); }
    void error(const QString& text) { message(MessageKind::Error, text, Button::Ok); }
    // Yes/No.
    bool confirm(const QString& text)
    {
        return message(MessageKind::Confirmation, text, Button::Yes | Button::No) == Button::Yes;
    }
    // Yes/No/Cancel.
    Button ask(const QString& text)
    {
        return message(MessageKind::Confirmation, text, Button::Yes | Button::No | Button::Cancel);
    }

protected:
    enum class FileMode { Save, Open };
    // The name as the user chose it; empty when cancelled.
    virtual QString chooseFile(FileMode mode, const FileRequest& request) = 0;
};

// The dialogs in use; the Qt implementation unless one was installed.
Dialogs& dialogs();
void setDialogs(Dialogs* dialogs);

// Real windows.
class QtDialogs : public Dialogs {
public:
    Button message(MessageKind kind, const QString& text, Buttons buttons,
                   const QString& title = {}) override;
    std::optional<Credentials> login(const QString& title, const QString& prompt,
                                     const QString& user = {}) override;
    bool choosePrinter(QPrinter& printer) override;

protected:
    QString chooseFile(FileMode mode, const FileRequest& request) override;
};

// Raised by the scripted dialogs for a question nobody answered.
class UnscriptedDialog : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Records every box and prompt and answers from one queue, in order. A box
// with only OK takes no answer. A question nobody scripted, or answered with
// the wrong kind of answer, is a failure: it is logged, listed in
// failures() and raised as UnscriptedDialog.
class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        MessageKind kind;
        QString title;
        QString text;
        Buttons buttons;
    };
    enum class PromptKind { SaveFile, OpenFile, Login, Printer };
    struct Prompt {
        PromptKind kind;
        QString title;
        QString text;  // the file filter or the login prompt
    };

    void answer(Button button) { answers_.emplace_back(button); }
    // An empty path cancels the file dialog.
    void answerFile(const QString& path) { answers_.emplace_back(FileAnswer{path}); }
    // Nothing cancels the login.
    void answerLogin(std::optional<Credentials> credentials)
    {
        answers_.emplace_back(LoginAnswer{std::move(credentials)});
    }
    // Accepts the printer prompt, printing to a PDF file when one is given,
    // or cancels it.
    void answerPrinter(bool accept, const QString& pdfFile = {})
    {
        answers_.emplace_back(PrinterAnswer{accept, pdfFile});
    }

    Button message(MessageKind kind, const QString& text, Buttons buttons,
                   const QString& title = {}) override;
    std::optional<Credentials> login(const QString& title, const QString& prompt,
                                     const QString& user = {}) override;
    bool choosePrinter(QPrinter& printer) override;
    bool showsWindows() const override { return false; }

    const std::vector<Shown>& shown() const { return shown_; }
    QStringList texts() const;
    const std::vector<Prompt>& prompts() const { return prompts_; }
    const QStringList& failures() const { return failures_; }
    std::size_t pendingAnswers() const { return answers_.size(); }
    void clear();

protected:
    QString chooseFile(FileMode mode, const FileRequest& request) override;

private:
    struct FileAnswer {
        QString path;
    };
    struct LoginAnswer {
        std::optional<Credentials> credentials;
    };
    struct PrinterAnswer {
        bool accept;
        QString pdfFile;
    };
    using Answer = std::variant<Button, FileAnswer, LoginAnswer, PrinterAnswer>;

    template <typename T>
    T take(const QString& question);

    std::deque<Answer> answers_;
    std::vector<Shown> shown_;
    std::vector<Prompt> prompts_;
    QStringList failures_;
};

// Installs a dialogs implementation for a scope (a test, a scenario).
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
