/*
 * Holds the database-independent part of a record set: binding to a parent database, the shared
 * step before an open, reading fields by index or by name, and collecting values for one INSERT.
 * The back end supplies OpenRecordSet, MoveNext, ReadFieldText and DropStatement, and PrepareOpen
 * resets sql_, row_number_ and columns_ and registers the record set with its parent once. Writing
 * runs AddNew, then SetRecordValue or SetRecordValueInt for each column, then Update, which turns
 * pending_ into the statement and ends the edit. Names are matched case-insensitively throughout,
 * through FindColumn for result columns and EqualsFolded for pending values.
 */
#include "db/record_set.h"

#include <cmath>
#include <cstdarg>

#include "common/format.h"
#include "common/text.h"
#include "common/user_prompt.h"
#include "db/sql_text.h"
#include "db/statement_markers.h"

namespace CDBBasisclass {
namespace {

// Removed by PrepareOpen only when the statement starts with exactly these six characters, upper
// case and trailing blank included.
constexpr std::string_view kUnionPrefix = "UNION ";
// Characters beyond this count are cut off before parsing, so digits or an exponent after the 31st
// character are lost.
constexpr size_t kNumberTextLimit = 31;

// Shared by SetRecordValue, which still stores the value after warning, and Update, which refuses
// to write.
void WarnNoEditMode() {
    kavelo::Prompt().Warning("neighter .AddNew nor .Edit is done before here !", "use .AddNew or .Edit first !");
}

}  // namespace

// Example "  -1.234,5": the blank and "-" are skipped (negative), 1 gives 1, "." sets the weight
// to 0.1, then 2, 3 and 4 give 1.234, "," is skipped and 5 adds 0.0005, so the result is -1.2345.
// Empty text gives 0.0.
double ParseRecordSetNumber(std::string_view text) {
    text = text.substr(0, kNumberTextLimit);
    size_t pos = 0;
    bool negative = false;
    // Any "-" in the leading run negates, so "+-5" and "-+5" both give -5.
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '+' || text[pos] == '-')) {
        if (text[pos] == '-') negative = true;
        ++pos;
    }
    double value = 0.0;
    double fraction_weight = 0.0;  // 0 while reading the whole part
    bool any_digit = false;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c >= '0' && c <= '9') {
            any_digit = true;
            // While the weight is 0 every digit shifts the whole part left; after "." each digit
            // adds one place at a tenth of the previous weight.
            if (fraction_weight == 0.0) {
                value = value * 10.0 + (c - '0');
            } else {
                value += (c - '0') * fraction_weight;
                fraction_weight /= 10.0;
            }
        } else if (c == '.') {
            fraction_weight = 0.1;
        } else if (c != ',') {
            break;
        }
    }
    // SQLite writes very large and very small reals with an exponent ("1.0e-05"):
    // without it such a value would be read as 1.
    if (any_digit && pos + 1 < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        size_t exp_pos = pos + 1;
        bool negative_exponent = false;
        if (text[exp_pos] == '+' || text[exp_pos] == '-') negative_exponent = text[exp_pos++] == '-';
        int exponent = 0;
        bool exponent_digit = false;
        for (; exp_pos < text.size() && text[exp_pos] >= '0' && text[exp_pos] <= '9'; ++exp_pos) {
            exponent = exponent * 10 + (text[exp_pos] - '0');
            exponent_digit = true;
        }
        // "1.0e-05" reads 1.0, then exponent 5 negated, giving 1.0 x 10^-5 = 0.00001; "2e" or
        // "2e+" have no exponent digit and stay 2.
        if (exponent_digit) value *= std::pow(10.0, negative_exponent ? -exponent : exponent);
    }
    // The sign is applied last, so it covers the exponent scaling as well.
    return negative ? -value : value;
}

// Only a record set that PrepareOpen or Update registered is unregistered.
CRecordSet::~CRecordSet() {
    if (parent_ && registered_) parent_->Unregister(this);
}

// Moving to another database unregisters from the old one; passing the same database keeps the
// registration, while cursor and writer state are reset either way.
void CRecordSet::SetParentDatabase(CDatabase* database) {
    if (parent_ && registered_ && parent_ != database) {
        parent_->Unregister(this);
        registered_ = false;
    }
    parent_ = database;
    row_number_ = -1;
    last_key_ = 0;
    table_name_.clear();
    edit_mode_ = EditMode::None;
    sql_.clear();
    pending_.clear();
}

// The formatted text goes to OpenRecordSet unchanged, so a "%" that came in through an argument
// stays in the statement.
int CRecordSet::OpenRecordSetFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string sql = kavelo::FormatTextV(format, args);
    va_end(args);
    return OpenRecordSet(sql);
}

// A missing parent is reported to the user, a closed database fails silently, and registration
// happens only once until SetParentDatabase switches databases or ReleaseStatement forgets the
// parent.
bool CRecordSet::PrepareOpen(std::string_view sql) {
    if (!parent_) {
        kavelo::Prompt().Warning("Parent-Database was not told - call \"SetParentDatabase\"() first !",
                                 "Init-Procress missing");
        return false;
    }
    if (!parent_->IsOpen()) return false;
    if (!registered_) {
        if (!parent_->Register(this)) return false;
        registered_ = true;
    }
    // Callers building UNION lists prefix every part, the first one included.
    if (sql.starts_with(kUnionPrefix)) sql.remove_prefix(kUnionPrefix.size());
    // Only one prefix is removed: "UNION SELECT a" is stored as "SELECT a".
    sql_ = sql;
    row_number_ = -1;
    // With no columns every reader returns its default until columns_ is filled again.
    columns_.clear();
    return true;
}

// The statement is dropped while parent_ is still set; without forget_parent the registration is
// kept, so the next open does not register again.
void CRecordSet::ReleaseStatement(bool forget_parent) {
    DropStatement();
    if (forget_parent) {
        parent_ = nullptr;
        registered_ = false;
    }
}

// out is cleared first, so an index outside the columns leaves it empty; upper folds the back
// end's text in place.
void CRecordSet::GetFieldText(int index, std::string& out, bool upper) {
    out.clear();
    if (index < 0 || index >= GetColumnCount()) return;
    ReadFieldText(index, out);
    if (upper) kavelo::FoldUpperInPlace(out);
}

std::string CRecordSet::GetFieldText(int index, bool upper) {
    std::string out;
    GetFieldText(index, out, upper);
    return out;
}

// A missing column gives -1, which the index overload's range check turns into empty text.
std::string CRecordSet::GetFieldText(std::string_view name, bool upper) {
    return GetFieldText(FindColumn(name, true), upper);
}

int CRecordSet::GetFieldInt(std::string_view name, int default_value) {
    const int index = FindColumn(name, true);
    // A missing column returns the default without calling the back end.
    return index < 0 ? default_value : GetFieldInt(index, default_value);
}

double CRecordSet::GetFieldDouble(int index, double default_value) {
    // During an edit a value set for this column is found by the column's folded name, newest
    // first, and read from its SQL literal.
    if (edit_mode_ != EditMode::None && index >= 0 && index < GetColumnCount()) {
        // A value set for the row being written wins over the row read.
        for (auto it = pending_.rbegin(); it != pending_.rend(); ++it) {
            if (!kavelo::EqualsFolded(it->name, columns_[static_cast<size_t>(index)].name)) continue;
            std::string_view value = it->sql_literal;
            // The literal "'12,5'" loses its apostrophes and parses as 125, since "," is skipped;
            // a raw literal such as 7 is read as it stands.
            if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'') {
                value = value.substr(1, value.size() - 2);
            }
            // An empty literal, which Update writes as NULL, gives the default.
            return value.empty() ? default_value : ParseRecordSetNumber(value);
        }
    }
    return ParseFieldDouble(index, default_value);
}

double CRecordSet::GetFieldDouble(std::string_view name, double default_value) {
    const int index = FindColumn(name, true);
    // A missing column gives the default without reading the row.
    return index < 0 ? default_value : ParseFieldDouble(index, default_value);
}

double CRecordSet::ParseFieldDouble(int index, double default_value) {
    const std::string text = GetFieldText(index);
    // Empty text, from a NULL value or a column out of range, gives the default instead of 0.
    return text.empty() ? default_value : ParseRecordSetNumber(text);
}

// The stored names are folded already, so only `name` is folded; the first match wins, so columns
// whose folded names collide resolve to the lowest index.
int CRecordSet::FindColumn(std::string_view name, bool warn) {
    const std::string folded = kavelo::FoldUpper(name);
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (columns_[i].name == folded) return static_cast<int>(i);
    }
    if (warn) kavelo::Prompt().Warning("No column with this name was found in the current recordset", name);
    return -1;
}

const std::string& CRecordSet::GetColumnName(int index) const {
    // A static empty string keeps the returned reference valid for an index out of range.
    static const std::string kNone;
    return index >= 0 && index < GetColumnCount() ? columns_[static_cast<size_t>(index)].name : kNone;
}

const std::string& CRecordSet::GetColumnLabel(int index) const {
    static const std::string kNone;
    return index >= 0 && index < GetColumnCount() ? columns_[static_cast<size_t>(index)].label : kNone;
}

ColumnType CRecordSet::GetColumnType(int index) const {
    return index >= 0 && index < GetColumnCount() ? columns_[static_cast<size_t>(index)].type : kColumnUnknown;
}

// Without a parent the kind is kDbmsUnknown.
int CRecordSet::GetDbmsKind() const { return parent_ ? parent_->GetDbmsKind() : kDbmsUnknown; }

// A non-empty `table` replaces the table name; without any table name it returns 0 and does not
// enter edit mode. With the mode set, any earlier pending values are dropped.
int CRecordSet::AddNew(std::string_view key_column, std::string_view condition, std::string_view table) {
    if (!table.empty()) SetTablename(table);
    if (table_name_.empty()) {
        kavelo::Prompt().Warning("No Tablename is set !", "call SetTablename() first !");
        return 0;
    }
    edit_mode_ = EditMode::AddNew;
    pending_.clear();
    // Without a key column the edit starts with no values, and 0 is returned.
    if (key_column.empty()) return 0;
    // When the largest matching key is 41, the new row gets 42, written unquoted and kept as
    // last_key_.
    const int key = GetMaxValue(key_column, condition) + 1;
    SetRecordValueInt(key_column, key);
    last_key_ = key;
    return key;
}

// Builds "SELECT MAX(col) FROM table WHERE cond" with column and condition inserted as given;
// without a parent the result is 0.
int CRecordSet::GetMaxValue(std::string_view column, std::string_view condition) {
    if (!parent_) return 0;
    std::string sql = "SELECT MAX(";
    sql.append(column).append(") FROM ").append(table_name_);
    if (!condition.empty()) sql.append(" WHERE ").append(condition);
    // The statement is passed as the "%s" argument, so a "%" inside column or condition is not
    // read as a format.
    return parent_->ScalarQuery("%s", sql.c_str());
}

void CRecordSet::SetRecordValue(std::string_view name, std::string_view value) {
    std::string literal;
    // A value that is only RawValueMarker leaves the literal empty, so it is written as NULL like
    // empty text.
    if (!value.empty() && value.front() == RawValueMarker) {
        literal = value.substr(1);
    } else if (!value.empty()) {
        literal = kavelo::SqlStringLiteral(value);
    }
    bool replaced = false;
    // A name already pending, in any letter case, keeps its place and its first spelling and gets
    // the new literal, so each column appears once in the INSERT.
    for (auto& pending : pending_) {
        if (kavelo::EqualsFolded(pending.name, name)) {
            pending.sql_literal = std::move(literal);
            replaced = true;
            break;
        }
    }
    if (!replaced) pending_.push_back({std::string(name), std::move(literal)});
    if (edit_mode_ == EditMode::None) WarnNoEditMode();
}

void CRecordSet::SetRecordValueInt(std::string_view name, long long number) {
    // 0 becomes the marker followed by "0", so it is written as the bare literal 0.
    SetRecordValue(name, kavelo::FormatText("%c%lld", RawValueMarker, number));
}

// Both checks come before the statement is built; on either early return pending_ and the edit
// mode stay as they were.
bool CRecordSet::Update() {
    if (pending_.empty()) {
        kavelo::Prompt().Warning("no fields are set to AddNew or Edit", "use .SetRecordValue first !");
        return false;
    }
    if (edit_mode_ == EditMode::None) {
        WarnNoEditMode();
        return false;
    }
    std::string names;
    std::string values;
    // Columns appear in the order they were first set; with the header's example this gives
    // "INSERT INTO Connection_Tables (TableID,Tablename,Caption,hideTable)" and "VALUES
    // (42,'Orders',NULL,0)".
    for (const auto& pending : pending_) {
        if (!names.empty()) {
            names += ',';
            values += ',';
        }
        names += pending.name;
        values += pending.sql_literal.empty() ? std::string("NULL") : pending.sql_literal;
    }
    const std::string sql = "INSERT INTO " + table_name_ + " (" + names + ")\r\n" + " VALUES " + " (" + values + ")\r\n";
    // Without a parent the result is -1; only ExecSQL returning 0 counts as written.
    const int result = parent_ ? parent_->ExecSQL(sql, false) : -1;
    if (parent_ && !registered_) registered_ = parent_->Register(this);
    // The edit ends and the values are dropped whatever the result, so a failed write must start
    // again with AddNew.
    edit_mode_ = EditMode::None;
    pending_.clear();
    return result == 0;
}

}  // namespace CDBBasisclass
