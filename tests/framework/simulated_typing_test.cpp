/*
 * Checks pcp::test::typeInto, which puts text into a widget as if typed. A memo takes accents,
 * characters beyond 16 bits, tabs and line breaks just as written. In a line edit a tab moves
 * focus, and the rest of the text goes to the next control. Empty text clears the control.
 */
#include "support/simulated_typing.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The text typed and the text the control must then hold.
struct TypingCase {
    QString typed;
    QString shown;
};

// Scripts and tests type any text a planner could: accents, emoji beyond
// 16 bits, tabs and line breaks in a memo.
TEST(SimulatedTyping, AMemoTakesAnyUnicodeTextAsTyped)
{
    const TypingCase cases[] = {
        {QStringLiteral("Maminha"), QStringLiteral("Maminha")},
        {QStringLiteral("Coração de alcatra"), QStringLiteral("Coração de alcatra")},
        {QStringLiteral("Lote 🥩 ok"), QStringLiteral("Lote 🥩 ok")},
        {QStringLiteral("a\tb"), QStringLiteral("a\tb")},
        {QStringLiteral("linha 1\nlinha 2"), QStringLiteral("linha 1\nlinha 2")},
    };
    for (const TypingCase& c : cases) {
        QPlainTextEdit memo;
        memo.show();
        pcp::test::typeInto(&memo, c.typed);
        EXPECT_EQ(memo.toPlainText(), c.shown) << c.typed.toStdString();
    }
}

TEST(SimulatedTyping, ATabInAnEditMovesOnAndTheRestGoesToTheNextControl)
{
    QWidget window;
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();

    // The tab ends the first edit's text; focus moves to the second edit, which Qt puts next in
    // tab order because it was created second, and it receives "Fraldinha".
    pcp::test::typeInto(first, QStringLiteral("Picanha 🐂\tFraldinha"));

    EXPECT_EQ(first->text(), QStringLiteral("Picanha 🐂"));
    EXPECT_EQ(second->text(), QStringLiteral("Fraldinha"));
}

TEST(SimulatedTyping, AnEmptyTextClearsTheControl)
{
    // Starts with text so the test shows that typing nothing clears it.
    QLineEdit edit(QStringLiteral("Acém"));
    edit.show();
    pcp::test::typeInto(&edit, {});
    EXPECT_EQ(edit.text(), QString());
}

} // namespace
