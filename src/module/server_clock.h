#pragma once

#include <QDateTime>

namespace pcp::module {

// A modal opening is refused when the workstation's clock is more than
// 0.125 day (three hours) away from the server's; exactly 0.125 is fine.
bool clocksAgree(const QDateTime& local, const QDateTime& server);

} // namespace pcp::module
