#pragma once
// A forward-only cursor over the rows of one statement, and a row writer.
//
// Reading: OpenRecordSet, then MoveNext until it returns something other than
// 0 (kOnRow); columns are read after each 0. Before the first MoveNext and
// after the end every reader returns its default.
//
// Writing a row:
//   writer->AddNew("TableID", "TableID > 0", "Connection_Tables");  // new key = MAX + 1
//   writer->SetRecordValue("Tablename", "Orders");                   // 'Orders'
//   writer->SetRecordValue("Caption", "");                           // NULL
//   writer->SetRecordValueInt("hideTable", 0);                       // 0, unquoted
//   bool written = writer->Update();

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "db/database.h"

namespace CDBBasisclass {

class CRecordSet {
public:
    CRecordSet() = default;
    virtual ~CRecordSet();
    CRecordSet(const CRecordSet&) = delete;
    CRecordSet& operator=(const CRecordSet&) = delete;

    // Binds the record set to its database and resets cursor and writer.
    void SetParentDatabase(CDatabase* database);
    CDatabase* ParentDatabase() const { return parent_; }

    // Opens `sql` as it stands ("%" stays "%"). 0 on success, -1 on failure.
    virtual int OpenRecordSet(std::string_view sql) = 0;
    // Formats the statement printf-style first; user text belongs in the arguments.
    int OpenRecordSetFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // kOnRow, kNoMoreRows (also without statement) or kCursorError.
    virtual int MoveNext() = 0;

    // Column readers; `index` is the zero-based result column.
    void GetFieldText(int index, std::string& out, bool upper = false);
    std::string GetFieldText(int index, bool upper = false);
    std::string GetFieldText(std::string_view name, bool upper = false);
    virtual int GetFieldInt(int index, int default_value) = 0;
    int GetFieldInt(std::string_view name, int default_value);
    double GetFieldDouble(int index, double default_value);
    double GetFieldDouble(std::string_view name, double default_value);
    virtual bool IsFieldNull(int index) = 0;
    // True when the value's bytes equal `bytes`; a NULL value equals only nullptr.
    // A `length` of 0 takes the length of `bytes` up to its terminator.
    virtual bool IsFieldEqual(int index, const char* bytes, size_t length = 0) = 0;

    // The column whose folded name equals the folded `name`, or -1; `warn`
    // reports a missing column to the user.
    int FindColumn(std::string_view name, bool warn);
    int GetColumnCount() const { return static_cast<int>(columns_.size()); }
    // The column's name folded to upper case, for lookups.
    const std::string& GetColumnName(int index) const;
    // The column's name as the statement gives it, for display.
    const std::string& GetColumnLabel(int index) const;
    ColumnType GetColumnType(int index) const;
    // The type of the value on the current row, which may differ from the
    // column's type (taken from the first row); the column's type by default.
    virtual ColumnType GetFieldType(int index) { return GetColumnType(index); }
    const std::string& GetSQL() const { return sql_; }
    int GetDbmsKind() const;
    // -1 after OpenRecordSet; the first row is 0.
    int GetRowNumber() const { return row_number_; }

    // Row writer.
    void SetTablename(std::string_view table) { table_name_ = table; }
    // Starts a new row; with a key column its new key (largest matching key + 1)
    // is set and returned, otherwise 0.
    int AddNew(std::string_view key_column = {}, std::string_view condition = {}, std::string_view table = {});
    // Empty text is written as NULL; a text starting with RawValueMarker is
    // written unquoted without the marker; any other text as a string literal.
    void SetRecordValue(std::string_view name, std::string_view value);
    void SetRecordValueInt(std::string_view name, long long number);
    // Writes the row; false when nothing was written.
    bool Update();
    void ClearRecordValues() { pending_.clear(); }
    int GetMaxValue(std::string_view column, std::string_view condition);
    int LastKey() const { return last_key_; }

    // The database closes or goes away: the back end drops its statement.
    void ReleaseStatement(bool forget_parent);

protected:
    struct Column {
        std::string name;  // folded to upper case
        ColumnType type;
        std::string label;  // as the statement gives it
    };

    // The common preparation of every open: parent and open checks, registry,
    // the "UNION " rule. Returns the statement text to run, or false.
    bool PrepareOpen(std::string_view sql);
    // The back end's text of a column on the current row (unfolded).
    virtual void ReadFieldText(int index, std::string& out) = 0;
    virtual void DropStatement() = 0;

    std::vector<Column> columns_;
    std::string sql_;
    int row_number_ = -1;

private:
    enum class EditMode { None, AddNew };
    struct PendingValue {
        std::string name;
        std::string sql_literal;  // as written into the INSERT; empty for NULL
    };

    double ParseFieldDouble(int index, double default_value);

    CDatabase* parent_ = nullptr;
    bool registered_ = false;
    EditMode edit_mode_ = EditMode::None;
    std::string table_name_;
    std::vector<PendingValue> pending_;
    int last_key_ = 0;
};

// Reads a number the way the record-set layer does: leading blanks and "+"
// skipped, "-" negates, "," ignored (thousands), "." starts the fraction; the
// first other character ends it. At most the first 31 characters are read.
double ParseRecordSetNumber(std::string_view text);

}  // namespace CDBBasisclass
