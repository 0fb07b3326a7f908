/*
 * Checks formatValue against format strings under the Brazilian locale, where "." groups thousands
 * and "," marks decimals, so 1234.5 with ",0.000" shows as "1.234,500". Sections split by ";" pick
 * the text for negative or zero values, a null double shows as empty, and a date with an empty
 * format shows its time only when it is not midnight.
 */
#include "platform/ui/display_format.h"

#include "support/qt_printers.h"

#include <QDateTime>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

struct FormatCase {
    const char* name;
    QVariant value;
    QString format;
    QString shown;
};

class DisplayFormat : public ::testing::TestWithParam<FormatCase> {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    // Resetting the default locale keeps the Brazilian one from leaking into later tests.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_P(DisplayFormat, ShowsTheValue)
{
    EXPECT_EQ(pcp::ui::formatValue(GetParam().value, GetParam().format), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayFormat,
    ::testing::Values(
        FormatCase{"grouped_three_decimals", 1234.5, ",0.000", "1.234,500"},
        FormatCase{"optional_decimals", 2.5, "#,0.00###", "2,50"},
        FormatCase{"zero_padded", 7.0, "0000", "0007"},
        FormatCase{"negative_section", -1234.0, "#,0;-#,0", "-1.234"},
        FormatCase{"zero_shown_blank", 0.0, ";; ", " "},
        FormatCase{"prefix", 12.0, "Total:,0", "Total:12"},
        FormatCase{"null", QVariant(QMetaType(QMetaType::Double)), ",0.00", ""},
        FormatCase{"date_at_midnight", QDateTime(QDate(2026, 12, 1), QTime(0, 0)), "", "01/12/2026"},
        FormatCase{"date_with_time", QDateTime(QDate(2026, 12, 1), QTime(8, 30)), "",
                   "01/12/2026 08:30:00"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
