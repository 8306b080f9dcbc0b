#pragma once
// The texts the result store gives back for the values written into it.
//
// The store declares each column INTEGER, REAL, TEXT or without type, and
// SQLite turns a numeric text written into an INTEGER or REAL column into a
// number: "007" comes back as "7", "3" in a REAL column as "3.0". The grid is
// filled while the store is written, without reading the store back, so it
// takes the values through this class to show the same texts.
//
//   CStoredTexts texts({" INTEGER", " REAL"});
//   std::string value = "007";
//   texts.Apply(0, CDBBasisclass::kColumnText, value);   // value == "7"
//
// Only a value whose type differs from its column's and whose text looks like
// a number is converted, by SQLite itself on a one-row table of the same
// declared types, so the texts are exactly those of the store.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/record_set.h"
#include "db/sqlite_database.h"
#include "db/sqlite_statement.h"

namespace kavelo {

class CStoredTexts {
public:
    // The declared type words of the store's columns (CResultStore::DeclaredType).
    explicit CStoredTexts(std::vector<std::string> declared_types);
    ~CStoredTexts();

    // False for a column that keeps every text (TEXT or no declared type).
    bool MayConvert(size_t column) const {
        return column < affinities_.size() && affinities_[column] != Affinity::Text;
    }
    // Rewrites `value`, read from column `column` with the value type
    // `value_type`, to the text the store gives back for it.
    void Apply(size_t column, CDBBasisclass::ColumnType value_type, std::string& value);

private:
    enum class Affinity { Text, Integer, Real };
    struct Conversion;  // the scratch table's statements for one affinity

    Conversion& ConversionFor(Affinity affinity);

    std::vector<Affinity> affinities_;
    std::unique_ptr<CDBSQLite::CDatabase> scratch_;  // opened at the first conversion
    std::unique_ptr<Conversion> integer_;
    std::unique_ptr<Conversion> real_;
};

// True when SQLite might read `text` as a number: blanks, a sign, digits, ".",
// "e" and nothing else, with a digit among them. Everything SQLite turns into a
// number passes; what fails stays text in every column.
bool MayReadAsNumber(std::string_view text);

}  // namespace kavelo
