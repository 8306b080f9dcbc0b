#include "db/sqlite_database.h"

#include <sqlite3.h>

#include "common/program_folder.h"
#include "common/user_prompt.h"
#include "db/sql_functions.h"
#include "db/statement_markers.h"

namespace CDBSQLite {
namespace {

constexpr std::string_view kOpenCaption = "Fehler beim Öffnen";
constexpr std::string_view kCloseCaption = "Fehler beim Schließen";
constexpr std::string_view kExecCaption = "Fehler beim ausführen des SQL-Statements";
// How long a statement waits for a lock another process holds on the file.
constexpr int kBusyTimeoutMs = 2000;
// Virtual-machine steps between two looks at the interrupt flag.
constexpr int kInterruptCheckSteps = 1000;

int StopWhenInterrupted(void* flag) { return static_cast<std::atomic<bool>*>(flag)->load(std::memory_order_relaxed) ? 1 : 0; }

// Names SQLite gives a database that lives in this connection only.
bool IsPrivateDatabase(const std::string& path) {
    return path.empty() || path == ":memory:" || path.starts_with("file::memory:") ||
           path.find("mode=memory") != std::string::npos;
}

}  // namespace

CDatabase::CDatabase(std::string_view path, bool read_only, bool create) { Open(path, read_only, create); }

CDatabase::~CDatabase() {
    ReleaseRecordSets(true);
    Close();
}

void CDatabase::WarnWithError(std::string_view caption) const {
    kavelo::Prompt().Warning(connection_ ? sqlite3_errmsg(connection_) : "out of memory", caption);
}

bool CDatabase::Open(std::string_view path, bool read_only, bool create) {
    if (IsOpen()) return true;
    SetConnectionInfo("noUser", "noPwd", "noShema", "", "noHost", "SQLite");
    path_ = kavelo::ResolveProgramPath(path);

    // A connection is used by one thread only: no mutex around every call.
    const int threading = SQLITE_OPEN_NOMUTEX;
    int result = sqlite3_open_v2(path_.c_str(), &connection_,
                                 (read_only ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | threading, nullptr);
    if (result == SQLITE_CANTOPEN && create) {
        sqlite3_close(connection_);
        result = sqlite3_open_v2(path_.c_str(), &connection_,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | threading, nullptr);
    }
    // SQLite reads the file lazily: look at the header now, so that a file that
    // is not a database fails here and not at the first query.
    if (result == SQLITE_OK && sqlite3_exec(connection_, "PRAGMA schema_version;", nullptr, nullptr, nullptr) ==
                                   SQLITE_NOTADB) {
        result = SQLITE_NOTADB;
    }
    if (result != SQLITE_OK) {
        kavelo::Prompt().Warning(std::string(connection_ ? sqlite3_errmsg(connection_) : sqlite3_errstr(result)) +
                                     "\n" + path_,
                                 kOpenCaption);
        sqlite3_close(connection_);
        connection_ = nullptr;
        SetOpen(false);
        return false;
    }
    sqlite3_busy_timeout(connection_, kBusyTimeoutMs);
    sqlite3_progress_handler(connection_, kInterruptCheckSteps, StopWhenInterrupted, &interrupted_);
    EnableExtensionLoading();
    SetOpen(true);
    return true;
}

void CDatabase::Close() {
    if (!connection_) return;
    ReleaseRecordSets(false);
    if (sqlite3_close(connection_) != SQLITE_OK) {
        WarnWithError(kCloseCaption);
        sqlite3_close_v2(connection_);  // closes as soon as the last statement is gone
    }
    connection_ = nullptr;
    SetOpen(false);
}

std::unique_ptr<CDBBasisclass::CRecordSet> CDatabase::CreateRecordSet(std::string_view sql) {
    if (!IsOpen()) return nullptr;
    auto record_set = std::make_unique<CRecordSet>();
    record_set->SetParentDatabase(this);
    if (!sql.empty() && record_set->OpenRecordSet(sql) != 0) return nullptr;
    return record_set;
}

int CDatabase::ExecSQL(std::string_view sql, bool returns_rows) {
    if (!IsOpen()) return -1;
    if (returns_rows) {
        kavelo::Prompt().Warning("In SQLite, you must not call ExecSQL for SELECT-queries, but OpenReordSet ...",
                                 "Invalid use of ExecSQL");
        return -1;
    }
    bool own_transaction = true;
    if (!sql.empty() && sql.front() == CDBBasisclass::NoImplicitTransaction) {
        sql.remove_prefix(1);
        own_transaction = false;
    }
    // An exclusive transaction holds the file only while this one statement runs.
    const bool in_transaction =
        own_transaction &&
        sqlite3_exec(connection_, "begin exclusive transaction;", nullptr, nullptr, nullptr) == SQLITE_OK;
    const auto fail = [&](std::string_view text) {
        kavelo::Prompt().Warning(text, kExecCaption);
        if (in_transaction) sqlite3_exec(connection_, "ROLLBACK;", nullptr, nullptr, nullptr);
        return -1;
    };

    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK) {
        return fail(sqlite3_errmsg(connection_));
    }
    if (!statement) return fail("The SQL statement is empty.");
    const int step = sqlite3_step(statement);
    if (step != SQLITE_DONE && step != SQLITE_ROW) {
        const std::string error = sqlite3_errmsg(connection_);
        sqlite3_finalize(statement);
        return fail(error);
    }
    sqlite3_finalize(statement);
    // The write reaches the file at COMMIT: a full or read-only disk shows here.
    if (in_transaction && sqlite3_exec(connection_, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return fail(sqlite3_errmsg(connection_));
    }
    return 0;
}

std::unique_ptr<CDBBasisclass::CDatabase> CDatabase::OpenSecondConnection() {
    if (!connection_ || IsPrivateDatabase(path_)) return nullptr;
    auto second = std::make_unique<CDatabase>();
    if (!second->Open(path_, sqlite3_db_readonly(connection_, "main") == 1)) return nullptr;
    return second;
}

void CDatabase::Interrupt() {
    interrupted_.store(true, std::memory_order_relaxed);
    if (connection_) sqlite3_interrupt(connection_);
}

bool CDatabase::EnableExtensionLoading() { return connection_ && kavelo::RegisterKaveloSqlFunctions(connection_) == SQLITE_OK; }

}  // namespace CDBSQLite
