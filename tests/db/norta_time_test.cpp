// Time arithmetic of the norta schema (slaughter schedule forecasts).

#include "routines_fixture.h"

namespace pcp::test {
namespace {

using NortaTime = RoutinesTest;

// horas gives fractional hours, so 22:00 to 01:15 the next day is 3.25, and it turns negative when
// the end comes first. transforma_numero_hora turns 0.999 h, about 59.94 minutes, into "01:00". It
// keeps hours past 24, and 26:00:07 is 26×3600 + 7 = 93607 seconds.
TEST_F(NortaTime, ComputesDurationsAndClockTexts)
{
    struct Case {
        const char* sql;
        const char* expected;
    } cases[] = {
        {"norta.horas('2024-05-10 08:00', '2024-05-10 09:30')", "1.500000"},
        {"norta.horas('2024-05-10 22:00', '2024-05-11 01:15')", "3.250000"},
        {"norta.horas('2024-05-10 09:30', '2024-05-10 08:00')", "-1.500000"},
        {"norta.horas(NULL, '2024-05-10 08:00')", "<null>"},
        {"norta.diferenca_data_hora('2024-05-10 08:00', '2024-05-11 09:30:05')", "25:30:05"},
        {"norta.diferenca_data_hora('2024-05-10 08:00:10', '2024-05-10 08:00')", "-00:00:10"},
        {"norta.transforma_numero_hora(1.5)", "01:30"},
        {"norta.transforma_numero_hora(25.25)", "25:15"},
        {"norta.transforma_numero_hora(0.999)", "01:00"},
        {"norta.transforma_numero_hora(NULL)", "<null>"},
        {"norta.transforma_hora_segundos('01:30')", "5400"},
        {"norta.transforma_hora_segundos('26:00:07')", "93607"},
        {"norta.transforma_hora_minuto('01:30:30')", "90.5000"},
        {"norta.transforma_hora_minuto('')", "<null>"},
    };
    // The case's SQL text is added to the failure output, so the failing call can be told apart
    // within the table.
    for (const auto& c : cases)
        EXPECT_EQ(text(QStringLiteral("SELECT ") + c.sql), c.expected) << c.sql;
}

// 06:30 is 390 minutes after midnight. 90 heads at 60 an hour take 1.5 h, which horas measures
// between two timestamps. 06:30 plus 1.5 h is 08:00.
TEST_F(NortaTime, ForecastsASlaughterStart)
{
    // Start hour 06:30, 90 heads before at 60 heads an hour: 08:00.
    EXPECT_EQ(text("SELECT (date '2024-05-10' + norta.transforma_hora_minuto('06:30') * interval '1 minute'"
                   " + norta.horas(timestamp '2024-05-10', timestamp '2024-05-10' + 90 / 60.0 * interval '1 hour')"
                   " * interval '1 hour')::text"),
              "2024-05-10 08:00:00");
}

// Text without a colon, minutes of 75 or seconds of 99 must all be refused with the same format
// message, with the bad text inserted into it.
TEST_F(NortaTime, RefusesClockTextsThatAreNoTime)
{
    for (const char* bad : {"1h30", "10:75", "abc", "10:30:99"})
        EXPECT_EQ(error("SELECT norta.transforma_hora_segundos($1)", {QString::fromUtf8(bad)}),
                  QStringLiteral("Hora inválida: %1. Informe no formato HH:MI ou HH:MI:SS.").arg(bad));
}

} // namespace
} // namespace pcp::test
