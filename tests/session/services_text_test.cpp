// Text and number routines.
#include "session/norta_services.h"
#include "support/qt_printers.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace pcp::session;

namespace {

TEST(TextServices, RoundingTiesGoToTheEvenNeighbour)
{
    const struct {
        int decimals;
        double value, expected;
    } cases[] = {
        {3, 0.0625, 0.062},  {3, 0.1875, 0.188}, {3, -0.0625, -0.062}, {0, 2.5, 2},
        {0, 3.5, 4},         {2, 1.005, 1.0},    {3, 12.34567, 12.346}, {3, 0, 0},
    };
    // Ties go to the even neighbour at the requested decimals. At 3 decimals, 0.0625 gives 0.062
    // and 0.1875 gives 0.188; at 0, 2.5 gives 2 and 3.5 gives 4. 1.005 gives 1.0 because as a
    // double it lies just below the tie.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ArredondaDecimais(c.decimals, c.value), c.expected)
            << c.decimals << " " << c.value;
}

TEST(TextServices, NumberTextWithTheLocalesSeparators)
{
    const struct {
        QLocale locale;
        QString text;
        double expected;
    } cases[] = {
        {QLocale(QLocale::Portuguese, QLocale::Brazil), "1.234,5", 1234.5},
        {QLocale(QLocale::Portuguese, QLocale::Brazil), "1234", 1234},
        {QLocale(QLocale::Portuguese, QLocale::Brazil), "1.234.567", 1234567},
        {QLocale(QLocale::Portuguese, QLocale::Brazil), "abc", -1},
        {QLocale(QLocale::Portuguese, QLocale::Brazil), "", -1},
        {QLocale(QLocale::English, QLocale::UnitedStates), "1,234.5", 1234.5},
    };
    for (const auto& c : cases) {
        // The separators follow the default locale, so it is set per case and reset to the system
        // locale afterwards. Unparsable or empty text returns the default, -1.
        QLocale::setDefault(c.locale);
        EXPECT_EQ(TextoParaNumero(c.text, -1), c.expected) << c.text.toStdString();
    }
    QLocale::setDefault(QLocale::system());
}

TEST(TextServices, OnlyDigits)
{
    // Only the ASCII digits survive; the superscript ² and the punctuation are dropped.
    EXPECT_EQ(SomenteDigitos("OP: 1.204-7 ²"), "12047");
    EXPECT_EQ(SomenteDigitos("sem"), "");
}

} // namespace
