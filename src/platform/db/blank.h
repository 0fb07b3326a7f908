#pragma once

#include <QVariant>

namespace pcp::db {

// A field with nothing in it: null, or text of blanks only.
inline bool isBlank(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

} // namespace pcp::db
