#pragma once
// The SQLite cursor: steps a prepared statement row by row.
//
// OpenRecordSet compiles the first statement of the text and fetches the first
// row at once, so column types come from the first row's values (INTEGER 1,
// REAL 6, everything else 2) and errors of the first step show at open time.

#include <string>
#include <string_view>

#include "db/record_set.h"

struct sqlite3;
struct sqlite3_stmt;

namespace CDBSQLite {

class CRecordSet : public CDBBasisclass::CRecordSet {
public:
    CRecordSet() = default;
    ~CRecordSet() override;

    using CDBBasisclass::CRecordSet::GetFieldInt;

    int OpenRecordSet(std::string_view sql) override;
    int MoveNext() override;
    int GetFieldInt(int index, int default_value) override;
    bool IsFieldNull(int index) override;
    bool IsFieldEqual(int index, const char* bytes, size_t length = 0) override;
    CDBBasisclass::ColumnType GetFieldType(int index) override;

protected:
    void ReadFieldText(int index, std::string& out) override;
    void DropStatement() override;

private:
    enum class Cursor { FirstRowPending = 100, OnRow = 0, NoRow = 1 };

    void DescribeColumns(bool has_row);
    bool FinalizeStatement();
    void Warn(std::string_view caption) const;
    bool OnRow() const { return statement_ && cursor_ == Cursor::OnRow; }

    sqlite3_stmt* statement_ = nullptr;
    sqlite3* connection_ = nullptr;
    Cursor cursor_ = Cursor::NoRow;
};

}  // namespace CDBSQLite
