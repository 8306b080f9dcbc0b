/*
 * Implements the SQLite cursor behind the record-set interface. OpenRecordSet prepares the text on
 * the parent database's connection and steps once, so the first row is already fetched. cursor_
 * then stays FirstRowPending until MoveNext hands that row out without stepping again. Column
 * names and types are taken from that first step. Every failure finalizes the statement and sets
 * the cursor to NoRow, so the field readers, which check OnRow, return their defaults afterwards.
 */
#include "db/sqlite_record_set.h"

#include <sqlite3.h>

#include <cstring>

#include "common/text.h"
#include "common/user_prompt.h"
#include "db/sqlite_database.h"

namespace CDBSQLite {
namespace {

constexpr std::string_view kOpenCaption = "Fehler bei OpenRecordSet";
constexpr std::string_view kFinalizeCaption = "Fehler bei sqlite3_finalize (OpenRecordSet)";
constexpr std::string_view kMoveNextCaption = "Fehler bei SQLite-MoveNext";

}  // namespace

CRecordSet::~CRecordSet() { DropStatement(); }

void CRecordSet::Warn(std::string_view caption) const {
    kavelo::Prompt().Warning(connection_ ? sqlite3_errmsg(connection_) : "no connection", caption);
}

// Unlike FinalizeStatement, this ignores the finalize result and also resets the cursor, so the
// record set reads as having no row.
void CRecordSet::DropStatement() {
    sqlite3_finalize(statement_);
    statement_ = nullptr;
    cursor_ = Cursor::NoRow;
}

// statement_ is cleared even when finalize reports an error, because SQLite releases the statement
// in either case; the result only decides whether the caller warns.
bool CRecordSet::FinalizeStatement() {
    const int result = sqlite3_finalize(statement_);
    statement_ = nullptr;
    return result == SQLITE_OK;
}

int CRecordSet::OpenRecordSet(std::string_view sql) {
    if (!PrepareOpen(sql)) return -1;
    const auto* database = dynamic_cast<const CDatabase*>(ParentDatabase());
    if (!database) return -1;
    // Set before preparing, so a successful first step leaves the first row pending; each failing
    // branch below sets it back to NoRow.
    cursor_ = Cursor::FirstRowPending;
    connection_ = database->Handle();

    // A statement left from an earlier open is finalized first; if that reports an error, the open
    // stops with -1.
    if (statement_ && !FinalizeStatement()) {
        cursor_ = Cursor::NoRow;
        Warn(kFinalizeCaption);
        return -1;
    }
    // Only the first statement of the text is compiled; the rest is ignored.
    if (sqlite3_prepare_v2(connection_, sql_.c_str(), static_cast<int>(sql_.size()), &statement_, nullptr) !=
        SQLITE_OK) {
        statement_ = nullptr;
        cursor_ = Cursor::NoRow;
        Warn(kOpenCaption);
        return -1;
    }
    if (!statement_) {  // empty text or only a comment
        cursor_ = Cursor::NoRow;
        return -1;
    }
    // The first step runs the statement: a query fetches row one, a write does all its work. An
    // error such as a constraint failure is therefore reported by OpenRecordSet and not by
    // MoveNext.
    switch (sqlite3_step(statement_)) {
        case SQLITE_ROW:
            // Types come from the first row's values, so a column whose first value is NULL is
            // described as text.
            DescribeColumns(true);
            return 0;
        case SQLITE_DONE:
            DescribeColumns(false);
            // Stepping a finished statement again would run it once more.
            FinalizeStatement();
            cursor_ = Cursor::NoRow;
            return 0;
        default:
            Warn(kOpenCaption);
            FinalizeStatement();
            cursor_ = Cursor::NoRow;
            return -1;
    }
}

namespace {

CDBBasisclass::ColumnType TypeOfValue(sqlite3_stmt* statement, int index) {
    switch (sqlite3_column_type(statement, index)) {
        case SQLITE_INTEGER: return CDBBasisclass::kColumnInteger;
        case SQLITE_FLOAT: return CDBBasisclass::kColumnDecimal;
        default: return CDBBasisclass::kColumnText;  // text, blob and NULL read as text
    }
}

}  // namespace

// A bad index or no current row gives text. Otherwise the value on the current row decides, and
// that can differ from the type recorded at open time.
CDBBasisclass::ColumnType CRecordSet::GetFieldType(int index) {
    if (!OnRow() || index < 0 || index >= GetColumnCount()) return CDBBasisclass::kColumnText;
    return TypeOfValue(statement_, index);
}

// Each column keeps its name twice, passed through FoldUpper and as SQLite gives it, and starts as
// text. Without a row, every column stays text.
void CRecordSet::DescribeColumns(bool has_row) {
    const int count = sqlite3_column_count(statement_);
    columns_.clear();
    columns_.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const char* name = sqlite3_column_name(statement_, i);
        Column column{kavelo::FoldUpper(name ? name : ""), CDBBasisclass::kColumnText, name ? name : ""};
        if (has_row) {
            switch (sqlite3_column_type(statement_, i)) {
                case SQLITE_INTEGER: column.type = CDBBasisclass::kColumnInteger; break;
                case SQLITE_FLOAT: column.type = CDBBasisclass::kColumnDecimal; break;
                case SQLITE_TEXT:
                case SQLITE_BLOB:
                case SQLITE_NULL: break;
                default: kavelo::Prompt().Warning("Unknown columntype...", column.name); break;
            }
        }
        columns_.push_back(std::move(column));
    }
}

// The first call after a successful open only hands out the row already fetched; later calls step.
// row_number_ counts the rows handed out.
int CRecordSet::MoveNext() {
    if (!statement_) return CDBBasisclass::kNoMoreRows;
    if (cursor_ == Cursor::FirstRowPending) {
        cursor_ = Cursor::OnRow;
        ++row_number_;
        return CDBBasisclass::kOnRow;
    }
    switch (sqlite3_step(statement_)) {
        case SQLITE_ROW:
            cursor_ = Cursor::OnRow;
            ++row_number_;
            return CDBBasisclass::kOnRow;
        // The statement is finalized at the end, so a further call returns kNoMoreRows from the
        // null check above without stepping again.
        case SQLITE_DONE:
            cursor_ = Cursor::NoRow;
            if (!FinalizeStatement()) {
                Warn(kFinalizeCaption);
                return CDBBasisclass::kCursorError;
            }
            return CDBBasisclass::kNoMoreRows;
        default:
            Warn(kMoveNextCaption);
            FinalizeStatement();
            cursor_ = Cursor::NoRow;
            return CDBBasisclass::kCursorError;
    }
}

// out is left unchanged when there is no current row or the value is NULL. The length comes from
// column_bytes, so zero bytes inside the value are kept.
void CRecordSet::ReadFieldText(int index, std::string& out) {
    if (!OnRow()) return;
    const auto* text = sqlite3_column_text(statement_, index);
    if (text) out.assign(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(statement_, index)));
}

// NULL is told apart from 0 by its storage class, so a NULL field gives default_value and not 0.
int CRecordSet::GetFieldInt(int index, int default_value) {
    if (!OnRow() || index < 0 || index >= GetColumnCount()) return default_value;
    if (sqlite3_column_type(statement_, index) == SQLITE_NULL) return default_value;
    return sqlite3_column_int(statement_, index);
}

bool CRecordSet::IsFieldNull(int index) {
    // Looks at the first row even before MoveNext handed it out.
    if (!statement_ || index < 0 || index >= GetColumnCount()) return true;
    return sqlite3_column_type(statement_, index) == SQLITE_NULL;
}

// Compares bytes of the value's text form, so an INTEGER 12 equals "12". A length of 0 means bytes
// is zero-terminated. A NULL value equals only a null bytes pointer.
bool CRecordSet::IsFieldEqual(int index, const char* bytes, size_t length) {
    if (!OnRow() || index < 0 || index >= GetColumnCount()) return false;
    const auto* value = sqlite3_column_text(statement_, index);
    if (!value) return bytes == nullptr;
    if (!bytes) return false;
    if (length == 0) length = std::strlen(bytes);
    const auto value_length = static_cast<size_t>(sqlite3_column_bytes(statement_, index));
    return value_length == length && std::memcmp(value, bytes, length) == 0;
}

}  // namespace CDBSQLite
