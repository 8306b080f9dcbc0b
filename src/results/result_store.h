#pragma once
// The rows of the last query run, kept in a private in-memory SQLite database.
//
// The grouped and pivot views and the pivot choice lists are computed from it
// by SQL, so switching views never asks the target database again. Each load
// replaces the database: table `tmp` gets one column per result column, named
// by the record set's (upper-cased) column names, always quoted, so aliases
// with blanks, umlauts or a leading digit load as well.
//
//   CResultStore store;
//   store.Load(*rows, container.SqlDialect());
//   auto list = store.Database()->CreateRecordSet("SELECT * FROM tmp;");
//
// A caller that uses each row for more than the store writes it row by row:
//   CResultRowReader reader(*rows, dialect);
//   bool written = store.Begin(*rows, reader.DeclaredTypes());
//   while (written && reader.Next()) written = store.AddRow(reader.Values());
//   written = store.Commit() && written;

#include <memory>
#include <string>
#include <vector>

#include "db/record_set.h"
#include "db/sqlite_database.h"
#include "db/sqlite_statement.h"

namespace kavelo {

class CResultStore {
public:
    // Copies every row of `rows` (an open record set before its first row) into
    // a fresh store. Values are stored from their text; the declared column
    // types let SQLite turn numeric texts into numbers. False when not every
    // row could be fetched and written (reported); the store then keeps the
    // previous result, names and rows.
    bool Load(CDBBasisclass::CRecordSet& rows, int dialect);

    // Replaces the store by an empty table `tmp` with the columns of `rows`
    // declared with `declared_types`, in one open transaction. False (reported)
    // when the table cannot be made (two names equal but for letter case).
    bool Begin(const CDBBasisclass::CRecordSet& rows, const std::vector<std::string>& declared_types);
    // Writes one row; `values` holds one text per column. False (reported) on failure.
    bool AddRow(const std::vector<std::string>& values);
    // Ends the transaction of Begin; false (reported) when it fails.
    bool Commit();

    // The store database, or nullptr before the first load.
    CDBSQLite::CDatabase* Database() { return database_.get(); }

    // The names of the result columns of `tmp` in order (companion columns,
    // results/value_companions.h, left out), and each quoted for SQL.
    const std::vector<std::string>& ColumnNames() const { return column_names_; }
    std::string QuotedColumn(size_t index) const;
    size_t RowCount() const { return row_count_; }
    // The record-set column that result column `index` was loaded from.
    int RecordColumn(size_t index) const { return shown_[index].record_column; }
    // The quoted column holding the exact values of result column `index`, or
    // the empty text when it has none (an unformatted column holds its values).
    std::string ExactColumn(size_t index) const;
    // The quoted column whose values order those of result column `index`
    // (its exact or its order companion), or the empty text.
    std::string OrderColumn(size_t index) const;
    // "SELECT * FROM tmp;", or the result columns only when companions are stored.
    std::string ResultRowsStatement() const;

    // The declared type word of a column of `tmp` for a record-set column type.
    static const char* DeclaredType(CDBBasisclass::ColumnType type);

private:
    struct ShownColumn {
        int record_column = 0;
        std::string exact;  // companion names, unquoted; empty for none
        std::string order;
    };

    // After the database, so the statement is finalized before the database closes.
    std::unique_ptr<CDBSQLite::CDatabase> database_;
    std::unique_ptr<CDBSQLite::CStatement> row_insert_;
    std::vector<std::string> column_names_;
    std::vector<ShownColumn> shown_;
    bool has_companions_ = false;
    size_t row_count_ = 0;
};

}  // namespace kavelo
