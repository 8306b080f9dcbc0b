#pragma once
// The record-set interface on an SQLite file or an in-memory database.
//
// Serves the settings database, an SQLite target database, the local result
// store (":memory:") and the database written by the XML import. Every error
// is shown through the prompt interface with SQLite's own text and a caption
// naming the operation.
//
//   CDBSQLite::CDatabase settings("~Kavelo Settings.settings", /*read_only=*/true);
//   int tables = settings.ScalarQuery("SELECT COUNT(*) FROM Connection_Tables");

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

#include "db/database.h"
#include "db/record_set.h"
#include "db/sqlite_record_set.h"

struct sqlite3;
struct sqlite3_stmt;

namespace CDBSQLite {

class CDatabase : public CDBBasisclass::CDatabase {
public:
    CDatabase() = default;
    // Opens `path` at once (see Open).
    explicit CDatabase(std::string_view path, bool read_only = false, bool create = false);
    ~CDatabase() override;

    // Opens the file; a path beginning with "~" names a file in the program
    // folder. Without `create` a missing file is an error. True when open.
    bool Open(std::string_view path, bool read_only = false, bool create = false);
    // Releases every record set's statement and closes the connection.
    void Close();

    std::unique_ptr<CDBBasisclass::CRecordSet> CreateRecordSet(std::string_view sql = {}) override;
    int ExecSQL(std::string_view sql, bool returns_rows = false) override;
    // The same file again, read-only when this connection is.
    std::unique_ptr<CDBBasisclass::CDatabase> OpenSecondConnection() override;
    void Interrupt() override;

    // Makes Kavelo's SQL functions (numberFormated, dateFormated) available on
    // this connection. They are registered directly: SQL-level load_extension
    // stays switched off, so no statement can load a library.
    bool EnableExtensionLoading();

    sqlite3* Handle() const { return connection_; }
    const std::string& Path() const { return path_; }

private:
    void WarnWithError(std::string_view caption) const;

    sqlite3* connection_ = nullptr;
    std::string path_;
    // Read by SQLite's progress handler: sqlite3_interrupt alone is forgotten
    // when it lands just before a statement starts.
    std::atomic<bool> interrupted_{false};
};

}  // namespace CDBSQLite
