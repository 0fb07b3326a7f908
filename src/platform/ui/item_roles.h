#pragma once

#include <Qt>

namespace pcp::ui {

// Asked of a model's horizontal header: the dataset field a column shows,
// so that tools and tests name columns by field whatever their titles.
inline constexpr int kFieldNameRole = Qt::UserRole + 64;

} // namespace pcp::ui
