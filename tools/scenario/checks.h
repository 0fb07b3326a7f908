#pragma once

#include "commands.h"

namespace pcp::scenario {

// `expect WHAT ARGS...`: throws StepFailed saying what differs.
void runCheck(Context& context, const QStringList& words);

} // namespace pcp::scenario
