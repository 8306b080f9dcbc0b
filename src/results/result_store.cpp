#include "results/result_store.h"

#include "common/format.h"
#include "db/sql_text.h"
#include "db/sqlite_statement.h"
#include "db/statement_markers.h"
#include "filters/date_library.h"
#include "model/sql_dialect.h"

namespace kavelo {
namespace {

const std::string kBatch(1, CDBBasisclass::NoImplicitTransaction);

}  // namespace

const char* CResultStore::DeclaredType(CDBBasisclass::ColumnType type) {
    switch (type) {
        case CDBBasisclass::kColumnInteger:
        case CDBBasisclass::kColumnDate:
        case CDBBasisclass::kColumnTimestamp: return " INTEGER";
        case CDBBasisclass::kColumnText: return " TEXT";
        case CDBBasisclass::kColumnDecimal:
        case CDBBasisclass::kColumnWholeFloat: return " REAL";
        default: return "";
    }
}

std::string CResultStore::QuotedColumn(size_t index) const { return QuoteSqlIdentifier(column_names_.at(index)); }

bool CResultStore::Load(CDBBasisclass::CRecordSet& rows, int dialect) {
    // An empty name makes SQLite keep a private temporary database: pages beyond
    // its small cache go to a file the operating system may keep in memory, so
    // a large result is not held twice in the process (grid and store).
    database_ = std::make_unique<CDBSQLite::CDatabase>("", false, true);
    column_names_.clear();
    row_count_ = 0;
    CDBSQLite::CDatabase& store = *database_;
    // Nothing else ever opens the store: no journal, no locks to share.
    store.ExecSQL("pragma locking_mode = EXCLUSIVE");
    store.ExecSQL("pragma journal_mode = OFF");
    store.ExecSQL("PRAGMA auto_vacuum = NONE");
    store.ExecSQL(kBatch + "PRAGMA synchronous = OFF");
    store.ExecSQL(kBatch + "PRAGMA cache_size = -16384");  // 16 MiB: large results spill rarely

    const int columns = rows.GetColumnCount();
    std::string create = "CREATE TABLE tmp(";
    std::string insert = "INSERT INTO tmp VALUES(";
    std::vector<bool> access_date(static_cast<size_t>(columns), false);
    for (int i = 0; i < columns; ++i) {
        column_names_.push_back(rows.GetColumnName(i));
        if (i > 0) {
            create += ',';
            insert += ',';
        }
        create += QuotedColumn(static_cast<size_t>(i)) + DeclaredType(rows.GetColumnType(i));
        insert += '?';
        access_date[static_cast<size_t>(i)] =
            dialect == kDialectAccess && rows.GetColumnType(i) == CDBBasisclass::kColumnDate;
    }
    if (columns == 0) return false;
    if (store.ExecSQL(kBatch + "BEGIN EXCLUSIVE TRANSACTION;") != 0) return false;
    if (store.ExecSQL(kBatch + create + ");") != 0) {
        store.ExecSQL(kBatch + "ROLLBACK;");
        return false;
    }
    bool complete = true;
    {
        CDBSQLite::CStatement row_insert(store, insert + ");");
        // One buffer per column, reused for every row, bound without a copy.
        std::vector<std::string> values(static_cast<size_t>(columns));
        while (complete && rows.MoveNext() == CDBBasisclass::kOnRow) {
            for (int i = 0; i < columns; ++i) {
                std::string& value = values[static_cast<size_t>(i)];
                rows.GetFieldText(i, value);
                // MS Access dates are kept as day numbers (the time of day dropped).
                if (access_date[static_cast<size_t>(i)] && !value.empty()) {
                    const int day = ParseDateText(value);
                    if (day > 0) value = FormatText("%d", day);
                }
                row_insert.BindTextUntilRun(i + 1, value);
            }
            complete = row_insert.Run();
            if (complete) ++row_count_;
        }
    }
    return store.ExecSQL(kBatch + "COMMIT;") == 0 && complete;
}

}  // namespace kavelo
