#pragma once

namespace pcp::db {
class Database;
}

namespace pcp::framework {

// What the current user may not do on the current screen, as the session
// holds it.
struct Permissions {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

// Each flag is set exactly when its value is 1; a missing value counts as 0.
Permissions readPermissions(db::Database& database);

} // namespace pcp::framework
