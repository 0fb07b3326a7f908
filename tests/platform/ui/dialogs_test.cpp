// The dialogs seam: captions per language on real windows, the scripted
// implementation's record and answers.
#include "platform/ui/dialogs.h"
#include "support/qt_printers.h"

#include <QApplication>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace pcp::ui;

namespace {

// Sets the dialog language for one case and puts language 1 back on destruction, even when an
// assertion leaves the loop early.
struct LanguageScope {
    explicit LanguageScope(int language) { setDialogLanguage(language); }
    ~LanguageScope() { setDialogLanguage(1); }
};

// What a real box showed, read while it is open, then answered with `click`.
struct SeenBox {
    QString title;
    QStringList buttons;
};

// QtDialogs::message blocks in a modal loop. The zero-delay timer therefore runs inside that loop
// while the box is open. It reads the active modal box's title and button texts, then clicks the
// button whose text matches buttonCaption(click). `seen` is captured by reference, which works
// because the timer fires before message returns.
SeenBox showAndClick(MessageKind kind, Buttons buttons, Button click, Button* answer)
{
    SeenBox seen;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen.title = box->windowTitle();
        for (QAbstractButton* b : box->buttons())
            seen.buttons << b->text();
        // Sorted so the comparison does not depend on the order the style lays the buttons out in.
        seen.buttons.sort();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == buttonCaption(click))
                b->click();
    });
    QtDialogs qt;
    *answer = qt.message(kind, "Texto", buttons);
    return seen;
}

TEST(Dialogs, RealBoxesShowTitlesAndButtonsInTheDialogLanguage)
{
    // Each case pairs a language with a kind, a button set and the expected captions. Language 7,
    // which no case defines, shows the same title as language 1.
    const struct {
        int language;
        MessageKind kind;
        Buttons buttons;
        Button click;
        QString title;
        QStringList captions;  // sorted
    } cases[] = {
        {1, MessageKind::Information, Button::Ok, Button::Ok, "Informação", {"OK"}},
        {1, MessageKind::Confirmation, Button::Yes | Button::No, Button::No, "Confirmação",
         {"&Não", "&Sim"}},
        {1, MessageKind::Confirmation, Button::Yes | Button::No | Button::Cancel, Button::Cancel,
         "Confirmação", {"&Não", "&Sim", "Cancela"}},
        {1, MessageKind::Warning, Button::Ok, Button::Ok, "Advertência", {"OK"}},
        {2, MessageKind::Warning, Button::Ok, Button::Ok, "Warning", {"OK"}},
        {2, MessageKind::Information, Button::Ok | Button::Cancel, Button::Ok, "Informacíon",
         {"Cancela", "OK"}},
        {2, MessageKind::Confirmation, Button::Yes | Button::No, Button::Yes, "Confirm",
         {"&No", "&Si"}},
        {3, MessageKind::Error, Button::Ok, Button::Ok, "Error", {"OK"}},
        {3, MessageKind::Confirmation, Button::Yes | Button::No | Button::Cancel, Button::Yes,
         "Confirm", {"&No", "&Yes", "Cancel"}},
        {7, MessageKind::Warning, Button::Ok, Button::Ok, "Advertência", {"OK"}},
    };
    for (const auto& c : cases) {
        LanguageScope language(c.language);
        Button answer = Button::None;
        const SeenBox seen = showAndClick(c.kind, c.buttons, c.click, &answer);
        EXPECT_EQ(seen.title, c.title) << c.language;
        EXPECT_EQ(seen.buttons, c.captions) << c.language;
        EXPECT_EQ(answer, c.click) << c.language;
    }
}

TEST(Dialogs, ScriptedRecordsEveryBoxAndAnswersQuestionsInOrder)
{
    // ScopedDialogs makes `scripted` what dialogs() returns for this scope. Answers are consumed
    // in queue order: confirm takes No and returns false, and ask takes Cancel. warning and an
    // Ok-only message consume none, which is why no answer is pending at the end.
    ScriptedDialogs scripted;
    ScopedDialogs scope(&scripted);
    scripted.answer(Button::No);
    scripted.answer(Button::Cancel);
    dialogs().warning("Aviso 1");
    EXPECT_FALSE(dialogs().confirm("Pergunta 1"));
    EXPECT_EQ(dialogs().ask("Pergunta 2"), Button::Cancel);
    dialogs().message(MessageKind::Error, "Falha", Button::Ok, "Mensagem");

    ASSERT_EQ(scripted.shown().size(), 4u);
    EXPECT_EQ(scripted.texts(), QStringList({"Aviso 1", "Pergunta 1", "Pergunta 2", "Falha"}));
    // The warning gets the default language's title. ask offers Yes, No and Cancel. message uses
    // its last argument as the title.
    EXPECT_EQ(scripted.shown()[0].title, "Advertência");
    EXPECT_EQ(scripted.shown()[2].buttons, Button::Yes | Button::No | Button::Cancel);
    EXPECT_EQ(scripted.shown()[3].title, "Mensagem");
    EXPECT_EQ(scripted.pendingAnswers(), 0u);
    EXPECT_TRUE(scripted.failures().isEmpty());
}

TEST(Dialogs, ScriptedFailsLoudlyOnAQuestionNobodyAnswered)
{
    ScriptedDialogs scripted;
    // An empty queue, a queued file name, and an Ok answer that confirm does not offer all throw
    // UnscriptedDialog. Each text is recorded in failures and still counts as shown.
    EXPECT_THROW(scripted.confirm("Ninguém respondeu?"), UnscriptedDialog);
    scripted.answerFile("/tmp/x.xlsx");
    EXPECT_THROW(scripted.confirm("Resposta errada?"), UnscriptedDialog)
        << "a file name does not answer a question";
    scripted.answer(Button::Ok);
    EXPECT_THROW(scripted.confirm("Botão que não existe?"), UnscriptedDialog);
    EXPECT_EQ(scripted.failures(),
              QStringList({"Ninguém respondeu?", "Resposta errada?", "Botão que não existe?"}));
    EXPECT_EQ(scripted.shown().size(), 3u);
}

TEST(Dialogs, FileNamesWithoutExtensionGetTheDefaultOne)
{
    ScriptedDialogs scripted;
    // The third field is the extension that gets appended, as the first case shows.
    const FileRequest request{"Exportar", "Excel XLSX (*.xlsx)", "Null", {}};
    const struct {
        QString typed, expected;
    } cases[] = {
        {"/tmp/plan", "/tmp/plan.Null"},
        {"/tmp/plan.xls", "/tmp/plan.xls"},
        {"", ""},
    };
    for (const auto& c : cases) {
        scripted.answerFile(c.typed);
        EXPECT_EQ(scripted.saveFileName(request), c.expected);
    }
    scripted.answerFile("/tmp/in.txt");
    EXPECT_EQ(scripted.openFileName({"Abrir", "*.txt", {}, {}}), "/tmp/in.txt");
    // Three save prompts and the open prompt, recorded in call order.
    ASSERT_EQ(scripted.prompts().size(), 4u);
    EXPECT_EQ(scripted.prompts()[0].kind, ScriptedDialogs::PromptKind::SaveFile);
    EXPECT_EQ(scripted.prompts()[0].title, "Exportar");
    EXPECT_EQ(scripted.prompts()[3].kind, ScriptedDialogs::PromptKind::OpenFile);
}

TEST(Dialogs, LoginAndPrinterPromptsAreAnsweredFromTheScript)
{
    // Answers are consumed in the order the prompts are asked. A nullopt login yields no
    // credentials. A printer answer of true sets the given QPrinter's output file name, and false
    // makes choosePrinter return false.
    ScriptedDialogs scripted;
    scripted.answerLogin(Credentials{"joao", "segredo"});
    scripted.answerLogin(std::nullopt);
    scripted.answerPrinter(true, "/tmp/relatorio.pdf");
    scripted.answerPrinter(false);

    const auto first = scripted.login("Login", "Digite o nome e a Senha do Usuário");
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->user, "joao");
    EXPECT_EQ(first->password, "segredo");
    EXPECT_FALSE(scripted.login("Login", "Digite o nome e a Senha do Usuário").has_value());
    QPrinter printer;
    EXPECT_TRUE(scripted.choosePrinter(printer));
    EXPECT_EQ(printer.outputFileName(), "/tmp/relatorio.pdf");
    EXPECT_FALSE(scripted.choosePrinter(printer));
    // Each prompt's record keeps its text as well as its kind.
    EXPECT_EQ(scripted.prompts()[1].text, "Digite o nome e a Senha do Usuário");
    EXPECT_EQ(scripted.prompts()[3].kind, ScriptedDialogs::PromptKind::Printer);
}

} // namespace
