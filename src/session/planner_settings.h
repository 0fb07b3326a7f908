#pragma once

// How every session the module works on plans its statements. A database
// cloned from a template drops database-level settings, so the sessions set
// these themselves; the benchmarks plan the same way.
namespace pcp::session {

// The listings are short many-join statements that JIT compiling makes
// several times slower. The plant database is read from memory, not from
// spinning disks: with the default random_page_cost (4) the planner fetches
// a line's month by bitmap and sorts its wide rows, where reading the
// schedule list's index in list order needs no sort at all.
inline constexpr const char* kPlannerSettings[] = {"SET jit = off", "SET random_page_cost = 1.1"};

} // namespace pcp::session
