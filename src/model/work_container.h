#pragma once
// The in-memory metadata of the current connection: its tables, columns,
// relations and dialect. One exists per session.

namespace kavelo {}

class CWorkContainer {
public:
    // The dialect the SQL writers branch on: the connection's kind (6 for an SQLite file).
    int SqlDialect() const { return sql_dialect_; }
    void SetSqlDialect(int dialect) { sql_dialect_ = dialect; }

private:
    int sql_dialect_ = 0;
};
