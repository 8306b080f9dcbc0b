#pragma once
// A generated schema of many related tables, shared by the benchmarks.
//
// Table i ("Tabelle_0042") has an integer key, a reference to table i - 1,
// for even i a reference to table i / 2, and text, real and date columns:
// with 1,000 tables of 15 columns that is 1,499 foreign keys.

#include <filesystem>
#include <string>

#include "common/format.h"
#include "db/sqlite_database.h"
#include "db/statement_markers.h"

namespace kavelo::bench {

inline std::string WideTableName(int i) { return FormatText("Tabelle_%04d", i); }

inline void CreateWideSchema(const std::filesystem::path& file, int tables, int columns_per_table) {
    std::filesystem::remove(file);
    CDBSQLite::CDatabase db(file.string(), false, true);
    // One transaction for the whole schema, not one per statement.
    const std::string batch(1, CDBBasisclass::NoImplicitTransaction);
    db.ExecSQL(batch + "BEGIN");
    for (int i = 0; i < tables; ++i) {
        std::string sql = "CREATE TABLE " + WideTableName(i) + " (id INTEGER PRIMARY KEY";
        sql += i > 0 ? ", prev_id INTEGER REFERENCES " + WideTableName(i - 1) + "(id)" : ", prev_id INTEGER";
        sql += i > 0 && i % 2 == 0 ? ", half_id INTEGER REFERENCES " + WideTableName(i / 2) + "(id)"
                                   : ", half_id INTEGER";
        for (int c = 3; c < columns_per_table; ++c) {
            sql += FormatText(", spalte_%02d %s", c, c % 3 == 0 ? "TEXT" : c % 3 == 1 ? "REAL" : "DATETIME");
        }
        db.ExecSQL(batch + sql + ")");
    }
    db.ExecSQL(batch + "COMMIT");
}

}  // namespace kavelo::bench
