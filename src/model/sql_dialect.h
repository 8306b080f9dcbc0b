#pragma once
// The `SqlDialect` numbers the SQL writers branch on. A connection sets the
// number of its kind (6 for an SQLite file); 4 selects the MS Access syntax.

namespace kavelo {

inline constexpr int kDialectNone = 0;
inline constexpr int kDialectOracle = 1;
inline constexpr int kDialectDb2 = 2;
inline constexpr int kDialectMySql = 3;
inline constexpr int kDialectAccess = 4;
inline constexpr int kDialectSqlServer = 5;
inline constexpr int kDialectSQLite = 6;
inline constexpr int kDialectOdbcFile = 9;
// The expression table's column of portable placeholders.
inline constexpr int kDialectPortable = 100;

}  // namespace kavelo
