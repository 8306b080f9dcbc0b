#pragma once
// The benchmarks' result of 1,000,000 rows by 8 columns: a table `lines` with
// integers, texts with umlauts, dates, numbers and NULLs, in an SQLite file.

#include <string>

#include "common/format.h"
#include "db/sqlite_database.h"

namespace kavelo::bench {

inline constexpr int kLineRows = 1'000'000;
inline constexpr const char* kLineColumns[] = {"id",       "customer", "city",     "ordered",
                                               "quantity", "price",    "discount", "note"};

// Creates `file` with the table `lines`; false when it cannot be written.
inline bool CreateLinesDatabase(const std::string& file, int rows = kLineRows) {
    CDBSQLite::CDatabase db(file, false, true);
    return db.ExecSQL("CREATE TABLE lines (id INTEGER PRIMARY KEY, customer TEXT, city TEXT, ordered DATETIME, "
                      "quantity INTEGER, price REAL, discount REAL, note TEXT)") == 0 &&
           db.ExecSQL(FormatText(
               "INSERT INTO lines WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %d) "
               "SELECT i, 'Kunde ' || (i %% 5000), CASE i %% 4 WHEN 0 THEN 'Köln' WHEN 1 THEN 'Düsseldorf' WHEN 2 "
               "THEN 'Hamburg' ELSE 'München' END, datetime('2020-01-01', '+' || (i %% 2000) || ' days', '+' || "
               "(i %% 600) || ' minutes'), 1 + i %% 9, round((i %% 10000) / 7.0, 2), (i %% 4) * 0.05, "
               "CASE WHEN i %% 3 = 0 THEN NULL ELSE 'Lieferung ' || (i %% 97) END FROM n",
               rows)) == 0;
}

}  // namespace kavelo::bench
