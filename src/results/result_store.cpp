#include "results/result_store.h"

#include <algorithm>

#include "common/format.h"
#include "common/text.h"
#include "common/user_prompt.h"
#include "db/sql_text.h"
#include "db/sqlite_statement.h"
#include "db/statement_markers.h"
#include "filters/date_library.h"
#include "model/sql_dialect.h"
#include "results/value_companions.h"

namespace kavelo {
namespace {

const std::string kBatch(1, CDBBasisclass::NoImplicitTransaction);
constexpr const char* kLoadCaption = "Result store";
// Companions hold values: numbers among them compare as numbers even where
// the record set could not tell their type (an aggregate whose first value is NULL).
constexpr const char* kCompanionType = " NUMERIC";

// The index of the name equal to `name` but for letter case, or -1.
int FindFolded(const std::vector<std::string>& names, std::string_view name) {
    const auto found = std::find_if(names.begin(), names.end(), [&](const auto& n) { return EqualsFolded(n, name); });
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

// Which columns are companions: a companion's name names a plain column; one
// that names none is a result column itself.
std::vector<bool> CompanionColumns(const std::vector<std::string>& names) {
    std::vector<std::string> plain;
    for (const std::string& name : names) {
        if (!ParseCompanionName(name)) plain.push_back(name);
    }
    std::vector<bool> companion;
    for (const std::string& name : names) {
        const auto parsed = ParseCompanionName(name);
        companion.push_back(parsed && FindFolded(plain, parsed->shown) >= 0);
    }
    return companion;
}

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

std::string CResultStore::ExactColumn(size_t index) const {
    const std::string& exact = shown_.at(index).exact;
    return exact.empty() ? std::string() : QuoteSqlIdentifier(exact);
}

std::string CResultStore::OrderColumn(size_t index) const {
    const ShownColumn& column = shown_.at(index);
    const std::string& order = column.exact.empty() ? column.order : column.exact;
    return order.empty() ? std::string() : QuoteSqlIdentifier(order);
}

std::string CResultStore::ResultRowsStatement() const {
    if (!has_companions_) return "SELECT * FROM tmp;";
    std::string statement = "SELECT ";
    for (size_t i = 0; i < column_names_.size(); ++i) statement += (i ? "," : "") + QuotedColumn(i);
    return statement + " FROM tmp;";
}

bool CResultStore::Load(CDBBasisclass::CRecordSet& rows, int dialect) {
    const int columns = rows.GetColumnCount();
    if (columns == 0) {
        Prompt().Warning("The statement returns no columns, so there is nothing to show.", kLoadCaption);
        return false;
    }
    // Written into a fresh database that replaces the store only when complete:
    // a failed load leaves the previous result as it was.
    // An empty name makes SQLite keep a private temporary database: pages beyond
    // its small cache go to a file the operating system may keep in memory, so
    // a large result is not held twice in the process (grid and store).
    auto fresh = std::make_unique<CDBSQLite::CDatabase>("", false, true);
    CDBSQLite::CDatabase& store = *fresh;
    // Nothing else ever opens the store: no journal, no locks to share.
    store.ExecSQL("pragma locking_mode = EXCLUSIVE");
    store.ExecSQL("pragma journal_mode = OFF");
    store.ExecSQL("PRAGMA auto_vacuum = NONE");
    store.ExecSQL(kBatch + "PRAGMA synchronous = OFF");
    store.ExecSQL(kBatch + "PRAGMA cache_size = -16384");  // 16 MiB: large results spill rarely

    std::vector<std::string> names;
    for (int i = 0; i < columns; ++i) names.push_back(rows.GetColumnName(i));
    const std::vector<bool> companion = CompanionColumns(names);
    std::vector<std::string> shown_names;
    std::vector<ShownColumn> shown;
    for (size_t i = 0; i < names.size(); ++i) {
        if (companion[i]) continue;
        shown_names.push_back(names[i]);
        shown.push_back(ShownColumn{static_cast<int>(i), {}, {}});
    }
    for (size_t i = 0; i < names.size(); ++i) {
        if (!companion[i]) continue;
        const CompanionName parsed = *ParseCompanionName(names[i]);
        ShownColumn& owner = shown[static_cast<size_t>(FindFolded(shown_names, parsed.shown))];
        (parsed.kind == CompanionKind::Exact ? owner.exact : owner.order) = names[i];
    }

    std::string create = "CREATE TABLE tmp(";
    std::string insert = "INSERT INTO tmp VALUES(";
    std::vector<bool> access_date(static_cast<size_t>(columns), false);
    for (int i = 0; i < columns; ++i) {
        if (i > 0) {
            create += ',';
            insert += ',';
        }
        create += QuoteSqlIdentifier(names[static_cast<size_t>(i)]) +
                  (companion[static_cast<size_t>(i)] ? kCompanionType : DeclaredType(rows.GetColumnType(i)));
        insert += '?';
        access_date[static_cast<size_t>(i)] =
            dialect == kDialectAccess && rows.GetColumnType(i) == CDBBasisclass::kColumnDate;
    }
    if (store.ExecSQL(kBatch + "BEGIN EXCLUSIVE TRANSACTION;") != 0) return false;
    // Two names the same but for letter case ("duplicate column name") fail here.
    if (store.ExecSQL(kBatch + create + ");") != 0) return false;
    size_t row_count = 0;
    int step = CDBBasisclass::kOnRow;
    {
        CDBSQLite::CStatement row_insert(store, insert + ");");
        // One buffer per column, reused for every row, bound without a copy.
        std::vector<std::string> values(static_cast<size_t>(columns));
        while (row_insert.IsValid() && (step = rows.MoveNext()) == CDBBasisclass::kOnRow) {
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
            if (!row_insert.Run()) break;
            ++row_count;
        }
    }
    // Stopped early by a rejected row or a failed fetch (both reported): the rows are not all there.
    if (step != CDBBasisclass::kNoMoreRows || store.ExecSQL(kBatch + "COMMIT;") != 0) return false;
    database_ = std::move(fresh);
    has_companions_ = shown_names.size() < names.size();
    column_names_ = std::move(shown_names);
    shown_ = std::move(shown);
    row_count_ = row_count;
    return true;
}

}  // namespace kavelo
