#pragma once
// One prepared SQLite statement, run many times with bound values.
//
// The record-set interface runs statement texts; a writer that stores many
// rows prepares once and binds each row's values instead, so no value is ever
// spliced into SQL and nothing is compiled per row.
//
//   CDBSQLite::CStatement insert(store, "INSERT INTO tmp VALUES (?, ?)");
//   insert.BindText(1, "O'Brien");
//   insert.BindText(2, "12.5");
//   insert.Run();   // steps, then resets for the next row

#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace CDBSQLite {

class CDatabase;

class CStatement {
public:
    // Compiles `sql`; a failure is reported with SQLite's text and `caption`.
    CStatement(CDatabase& database, std::string_view sql,
               std::string_view caption = "Fehler beim ausführen des SQL-Statements");
    ~CStatement();
    CStatement(const CStatement&) = delete;
    CStatement& operator=(const CStatement&) = delete;

    bool IsValid() const { return statement_ != nullptr; }
    // Parameters count from 1; the text is copied.
    void BindText(int parameter, std::string_view text);
    // The same without a copy: `text` must stay unchanged until Run returns.
    void BindTextUntilRun(int parameter, std::string_view text);
    // Runs the statement and resets it for the next values; false (reported) on failure.
    bool Run();
    // Runs a query the same way, keeping the first column of its first row as
    // SQLite gives it as text (empty for NULL or no row).
    bool RunReadingText(std::string& text);

private:
    sqlite3* connection_;
    sqlite3_stmt* statement_ = nullptr;
    std::string caption_;
};

}  // namespace CDBSQLite
