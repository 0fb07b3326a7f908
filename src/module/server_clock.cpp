/*
 * Compares workstation and server times within a symmetric three-hour window whose two ends still
 * count as agreeing.
 */
#include "server_clock.h"

namespace pcp::module {

bool clocksAgree(const QDateTime& local, const QDateTime& server)
{
    constexpr qint64 kToleranceMs = 3LL * 60 * 60 * 1000;
    return local >= server.addMSecs(-kToleranceMs) && local <= server.addMSecs(kToleranceMs);
}

} // namespace pcp::module
