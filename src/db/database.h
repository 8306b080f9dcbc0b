#pragma once
// The record-set interface every database of Kavelo is reached through: the
// settings database, an SQLite target database, the local result store and an
// ODBC target database.
//
// A CDatabase is a connection; a CRecordSet is a forward-only cursor over the
// rows of one statement, and also a small row writer that builds INSERT
// statements. Back ends (SQLite, ODBC) derive from both.
//
//   auto rows = db.CreateRecordSet("SELECT Name, Price FROM Products");
//   while (rows && rows->MoveNext() == 0) {
//       std::string name = rows->GetFieldText(0);
//       double price = rows->GetFieldDouble(1, 0.0);
//   }
//
// Record sets are owned by their caller (std::unique_ptr). The database keeps a
// registry of the record sets working on it, so that closing or destroying the
// connection first releases their statements; a record set that outlives its
// database reads nothing and fails to open.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace CDBBasisclass {

// The database system of a connection, derived from its DBMS name.
enum DbmsKind : int {
    kDbmsUnknown = 0,
    kDbmsOracle = 10,
    kDbmsMySql = 11,
    kDbmsDb2 = 12,
    kDbmsMsAccess = 13,
    kDbmsSqlServer = 14,
    kDbmsExcel = 15,
    kDbmsSQLite = 16,
};

// The type code of a result column.
enum ColumnType : uint16_t {
    kColumnUnknown = 0,
    kColumnInteger = 1,
    kColumnText = 2,
    kColumnDate = 3,
    kColumnDecimal = 6,
    kColumnWholeFloat = 7,
    kColumnTime = 10,
    kColumnTimestamp = 11,
};

// MoveNext results.
inline constexpr int kOnRow = 0;
inline constexpr int kNoMoreRows = 101;
inline constexpr int kCursorError = -1;

class CRecordSet;

class CDatabase {
public:
    // Record sets registered at once on one database.
    static constexpr size_t kMaxRecordSets = 800;

    CDatabase() = default;
    virtual ~CDatabase();
    CDatabase(const CDatabase&) = delete;
    CDatabase& operator=(const CDatabase&) = delete;

    // A new record set bound to this database, opened on `sql` unless it is
    // empty; nullptr when the database is closed or the statement fails.
    virtual std::unique_ptr<CRecordSet> CreateRecordSet(std::string_view sql = {}) = 0;

    // Runs one statement that is not read back. `returns_rows` declares that it
    // would return rows. 0 on success, -1 on failure (already reported).
    // A statement from a template is formatted first:
    //   db.ExecSQL(kavelo::FormatText("DELETE FROM t WHERE id = %d", id));
    virtual int ExecSQL(std::string_view sql, bool returns_rows = false) = 0;

    // A second connection to the same database, for a worker thread (a
    // connection serves one thread at a time), with the same SQL functions;
    // nullptr when this database cannot be opened twice (an in-memory one).
    virtual std::unique_ptr<CDatabase> OpenSecondConnection() { return nullptr; }
    // Stops the statement running on this connection and every later one; safe
    // to call from any thread while the connection is open. For a connection
    // that is given up afterwards, as a worker's second connection is.
    virtual void Interrupt() {}

    // Records the connection's texts and derives the DbmsKind from `dbms_name`.
    bool SetConnectionInfo(std::string_view user, std::string_view password, std::string_view schema,
                           std::string_view extra, std::string_view host, std::string_view dbms_name);
    void SetOpen(bool open);
    bool IsOpen() const { return open_; }
    const std::string& GetUserName() const { return user_; }
    int GetDbmsKind() const { return dbms_kind_; }

    // The first column of the first row of a formatted SELECT, as an integer / a text.
    int ScalarQuery(const char* format, ...) __attribute__((format(printf, 2, 3)));
    std::string QueryText(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // The record set owned by the database for single-value queries.
    CRecordSet* DefaultRecordSet() { return default_record_set_.get(); }

    // Registry of the record sets working on this database.
    bool Register(CRecordSet* record_set);
    void Unregister(CRecordSet* record_set);
    size_t RegisteredCount() const { return registry_.size(); }

protected:
    // Releases the statements of every registered record set; back ends call it
    // before they close their connection. `forget_parent`: the database is being
    // destroyed, so the record sets must no longer reach it.
    void ReleaseRecordSets(bool forget_parent);

private:
    // The default record set opened on `sql` and moved to its first row; nullptr without one.
    CRecordSet* OpenFirstRow(const std::string& sql);

    std::unique_ptr<CRecordSet> default_record_set_;
    std::vector<CRecordSet*> registry_;
    std::string user_;
    int dbms_kind_ = kDbmsUnknown;
    bool open_ = false;
};

}  // namespace CDBBasisclass
