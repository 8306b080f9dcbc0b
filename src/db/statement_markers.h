#pragma once
// Leading bytes that give a statement or value text a special meaning at the
// place it is used. Each is the byte 0x01 followed by the text itself.

namespace CDBBasisclass {

// SetRecordValue: the value is written unquoted (a number or an expression).
inline constexpr char RawValueMarker = '\x01';
// SQLite ExecSQL: run the statement without its own exclusive transaction.
inline constexpr char NoImplicitTransaction = '\x01';
// ODBC OpenRecordSet: the text names a catalog request, not a statement.
inline constexpr char CatalogQueryMarker = '\x01';

}  // namespace CDBBasisclass
