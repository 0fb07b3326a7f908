/*
 * Reads the current user's insert, update and delete restrictions from the database in one query.
 */
#include "permissions.h"

#include "platform/db/database.h"

namespace pcp::framework {

Permissions readPermissions(db::Database& database)
{
    const db::Result r = database.exec(QStringLiteral(
        "SELECT coalesce(pkg_norta.get_no_insert(),0) AS no_insert,"
        " coalesce(pkg_norta.get_no_update(),0) AS no_update,"
        " coalesce(pkg_norta.get_no_delete(),0) AS no_delete"));
    // The flag is compared as a number, so both 1 and 1.0 count as set.
    auto flag = [&](int column) { return r.value(0, column).toDouble() == 1; };
    return {flag(0), flag(1), flag(2)};
}

} // namespace pcp::framework
