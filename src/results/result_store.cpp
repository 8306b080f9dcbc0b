#include "results/result_store.h"

#include "common/user_prompt.h"
#include "db/sql_text.h"
#include "db/statement_markers.h"
#include "results/result_row_reader.h"
#include "results/value_companions.h"

namespace kavelo {
namespace {

const std::string kBatch(1, CDBBasisclass::NoImplicitTransaction);
constexpr const char* kLoadCaption = "Result store";
// Companions hold values: numbers among them compare as numbers even where
// the record set could not tell their type (an aggregate whose first value is NULL).
constexpr const char* kCompanionType = " NUMERIC";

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
    if (rows.GetColumnCount() == 0) {
        Prompt().Warning("The statement returns no columns, so there is nothing to show.", kLoadCaption);
        return false;
    }
    // Written into a fresh store that replaces this one only when complete:
    // a failed load leaves the previous result as it was.
    CResultStore fresh;
    CResultRowReader reader(rows, dialect);
    bool written = fresh.Begin(rows, reader.DeclaredTypes());
    while (written && reader.Next()) written = fresh.AddRow(reader.Values());
    if (!fresh.Commit() || !written || reader.Failed()) return false;
    *this = std::move(fresh);
    return true;
}

bool CResultStore::Begin(const CDBBasisclass::CRecordSet& rows, const std::vector<std::string>& declared_types) {
    row_insert_.reset();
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
    if (columns == 0 || declared_types.size() != static_cast<size_t>(columns)) return false;
    std::vector<std::string> names;
    for (int i = 0; i < columns; ++i) names.push_back(rows.GetColumnName(i));
    const std::vector<bool> companion = CompanionColumns(names);
    shown_.clear();
    for (size_t i = 0; i < names.size(); ++i) {
        if (companion[i]) continue;
        column_names_.push_back(names[i]);
        shown_.push_back(ShownColumn{static_cast<int>(i), {}, {}});
    }
    for (size_t i = 0; i < names.size(); ++i) {
        if (!companion[i]) continue;
        const CompanionName parsed = *ParseCompanionName(names[i]);
        ShownColumn& owner = shown_[static_cast<size_t>(FindFolded(column_names_, parsed.shown))];
        (parsed.kind == CompanionKind::Exact ? owner.exact : owner.order) = names[i];
    }
    has_companions_ = column_names_.size() < names.size();

    std::string create = "CREATE TABLE tmp(";
    std::string insert = "INSERT INTO tmp VALUES(";
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            create += ',';
            insert += ',';
        }
        create += QuoteSqlIdentifier(names[i]) + (companion[i] ? kCompanionType : declared_types[i]);
        insert += '?';
    }
    if (store.ExecSQL(kBatch + "BEGIN EXCLUSIVE TRANSACTION;") != 0) return false;
    if (store.ExecSQL(kBatch + create + ");") != 0) {
        store.ExecSQL(kBatch + "ROLLBACK;");
        return false;
    }
    row_insert_ = std::make_unique<CDBSQLite::CStatement>(store, insert + ");");
    return row_insert_->IsValid();
}

bool CResultStore::AddRow(const std::vector<std::string>& values) {
    if (!row_insert_) return false;
    // Bound without a copy: the texts stay unchanged until the row is written.
    for (size_t i = 0; i < values.size(); ++i) row_insert_->BindTextUntilRun(static_cast<int>(i) + 1, values[i]);
    if (!row_insert_->Run()) return false;
    ++row_count_;
    return true;
}

bool CResultStore::Commit() {
    if (!row_insert_) return false;
    row_insert_.reset();
    return database_->ExecSQL(kBatch + "COMMIT;") == 0;
}

}  // namespace kavelo
