/*
 * Creates the SQLite file and runs the statements in order, stopping at the first nonzero result
 * and returning that statement; an empty string means all of them ran.
 */
#include "support/sqlite_file.h"

#include "db/sqlite_database.h"

namespace kavelo::test {

std::string WriteSQLiteFile(const std::string& path, const std::vector<std::string>& statements) {
    CDBSQLite::CDatabase database(path, false, true);
    if (!database.IsOpen()) return "cannot create " + path;
    for (const std::string& sql : statements) {
        if (database.ExecSQL(sql) != 0) return sql;
    }
    return {};
}

}  // namespace kavelo::test
