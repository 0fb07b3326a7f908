/*
 * Routes every dialog through one Dialogs object. dialogs() returns the installed one if set, else
 * a static Qt-backed instance, and ScopedDialogs installs one for a scope and restores the
 * previous one on exit. Captions come from a language table chosen by setDialogLanguage.
 * ScriptedDialogs records each message and prompt and answers from a queue of prepared answers. It
 * fails with UnscriptedDialog when the next answer is missing, of the wrong type, or not one of
 * the offered buttons.
 */
#include "dialogs.h"

#include <QFileInfo>
#include <QPrinter>
#include <QtGlobal>
#include <array>

namespace pcp::ui {

namespace {

Dialogs* installed = nullptr;
// The language is 1-based and picks row language - 1 of kCaptions.
int language = 1;

struct Captions {
    std::array<const char*, 4> kinds;  // in MessageKind order
    const char* ok;
    const char* cancel;
    const char* yes;
    const char* no;
};

// Portuguese, Spanish, English, as the plant's translation tables have them
// (spelling included). The Spanish table has no warning or confirmation
// caption: those keep the untranslated English text.
const std::array<Captions, 3> kCaptions = {{
    {{"Informação", "Advertência", "Erro", "Confirmação"}, "OK", "Cancela", "&Sim", "&Não"},
    {{"Informacíon", "Warning", "Error", "Confirm"}, "OK", "Cancela", "&Si", "&No"},
    {{"Information", "Warning", "Error", "Confirm"}, "OK", "Cancel", "&Yes", "&No"},
}};

const Captions& captions() { return kCaptions[size_t(language - 1)]; }

QString withDefaultExtension(const QString& path, const QString& extension)
{
    // For example, "report" with extension "pdf" becomes "report.pdf", while "report.txt" and an
    // empty path are returned as they are.
    if (path.isEmpty() || extension.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + u'.' + extension;
}

} // namespace

// Any value outside 1 to 3 falls back to 1, so captions() always indexes inside the table.
void setDialogLanguage(int lang) { language = lang >= 1 && lang <= 3 ? lang : 1; }
int dialogLanguage() { return language; }

QString kindCaption(MessageKind kind) { return QString::fromUtf8(captions().kinds[size_t(kind)]); }

QString buttonCaption(Button button)
{
    const Captions& c = captions();
    switch (button) {
    case Button::Ok: return QString::fromUtf8(c.ok);
    case Button::Cancel: return QString::fromUtf8(c.cancel);
    case Button::Yes: return QString::fromUtf8(c.yes);
    case Button::No: return QString::fromUtf8(c.no);
    case Button::None: break;
    }
    return {};
}

QString Dialogs::saveFileName(const FileRequest& request)
{
    return withDefaultExtension(chooseFile(FileMode::Save, request), request.defaultExtension);
}

QString Dialogs::openFileName(const FileRequest& request)
{
    return withDefaultExtension(chooseFile(FileMode::Open, request), request.defaultExtension);
}

Dialogs& dialogs()
{
    // The Qt-backed dialogs are built on first use and live until the program exits.
    static QtDialogs qtDialogs;
    return installed ? *installed : qtDialogs;
}

void setDialogs(Dialogs* dialogs) { installed = dialogs; }

// ---- scripted ---------------------------------------------------------------

template <typename T>
T ScriptedDialogs::take(const QString& question)
{
    // The next answer is consumed only when it has the requested type. A missing or wrong-typed
    // answer is recorded in failures_, logged and thrown, and the queue is left as it was.
    const T* answer = answers_.empty() ? nullptr : std::get_if<T>(&answers_.front());
    if (!answer) {
        failures_ << question;
        qCritical("Unscripted dialog: %s", qUtf8Printable(question));
        throw UnscriptedDialog("unscripted dialog: " + question.toStdString());
    }
    T result = *answer;
    answers_.pop_front();
    return result;
}

Button ScriptedDialogs::message(MessageKind kind, const QString& text, Buttons buttons,
                                const QString& title)
{
    // Every message is recorded, taking its kind's caption when no title is given.
    shown_.push_back({kind, title.isEmpty() ? kindCaption(kind) : title, text, buttons});
    if (buttons == Buttons(Button::Ok))
        return Button::Ok;  // a plain notice has nothing to decide: it takes no answer
    const Button answer = take<Button>(text);
    // An answer naming a button the message does not offer fails as well.
    if (!buttons.testFlag(answer)) {
        failures_ << text;
        throw UnscriptedDialog("answer not among the buttons of: " + text.toStdString());
    }
    return answer;
}

QString ScriptedDialogs::chooseFile(FileMode mode, const FileRequest& request)
{
    prompts_.push_back({mode == FileMode::Save ? PromptKind::SaveFile : PromptKind::OpenFile,
                        request.title, request.filter});
    return take<FileAnswer>(request.title).path;
}

std::optional<Credentials> ScriptedDialogs::login(const QString& title, const QString& prompt,
                                                  const QString&)
{
    prompts_.push_back({PromptKind::Login, title, prompt});
    return take<LoginAnswer>(title).credentials;
}

bool ScriptedDialogs::choosePrinter(QPrinter& printer)
{
    prompts_.push_back({PromptKind::Printer, {}, {}});
    const PrinterAnswer answer = take<PrinterAnswer>(QStringLiteral("printer"));
    // An accepted answer with a file name sends printing to that PDF file; without a file name the
    // printer is left as it is.
    if (answer.accept && !answer.pdfFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(answer.pdfFile);
    }
    return answer.accept;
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
    prompts_.clear();
    failures_.clear();
}

// The previously installed Dialogs comes back on destruction, so nested scopes unwind in order.
ScopedDialogs::ScopedDialogs(Dialogs* dialogs) : previous_(installed) { installed = dialogs; }
ScopedDialogs::~ScopedDialogs() { installed = previous_; }

} // namespace pcp::ui
