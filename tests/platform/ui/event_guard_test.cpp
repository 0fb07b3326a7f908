// The event-handler guard: every slot runs through it.
#include "platform/ui/event_guard.h"
#include "support/qt_printers.h"

#include <QPushButton>
#include <QStringList>
#include <gtest/gtest.h>

using namespace pcp::ui;

namespace {

// SetUp routes the hook into `reported`, so each test sees exactly what reached it. TearDown
// restores the default hook so later tests are not affected.
class EventGuardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setUnhandledExceptionHandler(
            [this](const std::exception& e) { reported << QString::fromUtf8(e.what()); });
    }
    void TearDown() override { resetUnhandledExceptionHandler(); }
    QStringList reported;
};

TEST_F(EventGuardTest, AbortIsQuietOtherExceptionsReachTheHookOnce)
{
    // Four handlers: one that returns normally, abortSilently, a std::exception reported by its
    // what(), and a non-standard throw reported with a fixed message.
    const struct {
        std::function<void()> handler;
        QStringList expected;
    } cases[] = {
        {[] {}, {}},
        {[] { abortSilently(); }, {}},
        {[] { throw std::runtime_error("Falhou"); }, {"Falhou"}},
        {[] { throw 42; }, {"Erro desconhecido."}},
    };
    for (const auto& c : cases) {
        reported.clear();
        guarded(c.handler);
        EXPECT_EQ(reported, c.expected);
    }
}

TEST_F(EventGuardTest, ConnectedHandlersMayTakeFewerArgumentsThanTheSignal)
{
    QPushButton button;
    button.setCheckable(true);
    int clicks = 0;
    bool lastChecked = false;
    // guard adapts handlers taking zero or one argument to clicked(bool). The first click checks
    // the button, and the third handler throws. The second click unchecks it.
    QObject::connect(&button, &QPushButton::clicked, guard([&] { ++clicks; }));
    QObject::connect(&button, &QPushButton::clicked,
                     guard([&](bool checked) { lastChecked = checked; }));
    QObject::connect(&button, &QPushButton::clicked,
                     guard([](bool checked) {
                         if (checked)
                             throw std::runtime_error("Marcado");
                     }));
    button.click();
    button.click();
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(lastChecked);
    EXPECT_EQ(reported, QStringList({"Marcado"})) << "the button stays usable after an error";
}

TEST_F(EventGuardTest, AFailingHookDoesNotLetTheExceptionOut)
{
    // A hook that throws is itself contained by guarded.
    setUnhandledExceptionHandler([](const std::exception&) { throw std::logic_error("hook"); });
    EXPECT_NO_THROW(guarded([] { throw std::runtime_error("Falhou"); }));
}

} // namespace
