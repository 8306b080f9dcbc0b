/*
 * Wraps one prepared statement for repeated runs. The constructor compiles it on the database's
 * connection, the Bind calls set parameters, and each Run steps once and then resets. A failed
 * compile leaves statement_ null, and every later call then does nothing or returns false.
 */
#include "db/sqlite_statement.h"

#include <sqlite3.h>

#include "common/user_prompt.h"
#include "db/sqlite_database.h"

namespace CDBSQLite {

CStatement::CStatement(CDatabase& database, std::string_view sql, std::string_view caption)
    : connection_(database.Handle()), caption_(caption) {
    if (!connection_) return;
    if (sqlite3_prepare_v2(connection_, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) != SQLITE_OK) {
        kavelo::Prompt().Warning(sqlite3_errmsg(connection_), caption_);
        sqlite3_finalize(statement_);
        statement_ = nullptr;
    }
}

CStatement::~CStatement() { sqlite3_finalize(statement_); }

void CStatement::BindText(int parameter, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once.
    if (statement_) sqlite3_bind_text64(statement_, parameter, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void CStatement::BindTextUntilRun(int parameter, std::string_view text) {
    // With SQLITE_STATIC, SQLite reads the caller's buffer when the statement steps.
    if (statement_) sqlite3_bind_text64(statement_, parameter, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

bool CStatement::Run() {
    std::string ignored;
    return RunReadingText(ignored);
}

bool CStatement::RunReadingText(std::string& text) {
    text.clear();
    if (!statement_) return false;
    const int result = sqlite3_step(statement_);
    const bool ok = result == SQLITE_DONE || result == SQLITE_ROW;
    if (result == SQLITE_ROW && sqlite3_column_count(statement_) > 0) {
        if (const auto* bytes = sqlite3_column_text(statement_, 0)) {
            text.assign(reinterpret_cast<const char*>(bytes), static_cast<size_t>(sqlite3_column_bytes(statement_, 0)));
        }
    }
    if (!ok) kavelo::Prompt().Warning(sqlite3_errmsg(connection_), caption_);
    // The statement is reset after every step, even a failed one, so the next Run starts afresh
    // with the same bindings. The text was copied out first because the reset invalidates the
    // column pointer.
    sqlite3_reset(statement_);
    return ok;
}

}  // namespace CDBSQLite
