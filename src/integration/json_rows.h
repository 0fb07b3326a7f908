#pragma once

#include "platform/db/result.h"

#include <QStringList>
#include <nlohmann/json.hpp>

namespace pcp::integration {

// Rows as the integration service reads them: member names are the column
// names in lower case; numbers are numbers, a null exact decimal is null and
// a null integer or float 0; a null text is ""; timestamps are
// "yyyy-mm-dd hh:mm:ss", dates "yyyy-mm-dd", a null date null.
nlohmann::ordered_json rowObject(const db::Result& result, int row, const QStringList& skip = {});
// Every row, or nothing when there is none.
nlohmann::ordered_json rowArray(const db::Result& result);

} // namespace pcp::integration
