#pragma once
// Reading the number behind a result cell, for group totals and pivot sums.
//
// A store value is text. A plain number column holds what SQLite writes
// ("1234.5", "7", "1.0e+20"); a number column with an output format holds
// what numberFormated wrote ("€ 1.234,57", "12,5 %"), where "." groups
// thousands and "," marks the decimals. Summing the formatted text as a plain
// number would read "1.234,57" as 1.234, so formatted columns are read back
// with their format: the prefix dropped, the grouping dots skipped, the comma
// taken as the decimal mark. A format that rounds ("#.###", "!100") has
// already dropped digits: totals add the exact values where the store keeps
// them (results/value_companions.h) and read the texts only where it does not.
//
//   ReadCellNumber("1.234,57 EUR", "#.###,00 EUR").value  -> 1234.57
//   ReadCellNumber("1,234.5", "").value                    -> 1234.5 ("," ignored)
//   ReadCellNumber("9007199254740993", "").whole           -> 9007199254740993, exact

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "results/quick_list.h"

namespace CDBSQLite {
class CDatabase;
}

namespace kavelo {

struct CellNumber {
    double value = 0;
    bool is_whole = false;  // `whole` holds the value exactly
    int64_t whole = 0;
};

// The number a cell text stands for; `number_format` is the column's output
// format, empty for a plain column. Text that is no number reads as 0.
CellNumber ReadCellNumber(std::string_view text, std::string_view number_format);

// The output format of each output column of the query tree, in select-list
// order: the numberFormated format of a number column (format kind 3) with an
// output format on an SQLite connection (dialect 6), the empty text otherwise.
std::vector<std::string> QueryNumberFormats(const CQuickList& query_tree, int dialect);

// Makes the SQL function kaveloCellNumber(value, format) available on the
// database: numbers pass unchanged, NULL stays NULL, a text is read by
// ReadCellNumber. The pivot view sums formatted number columns through it.
bool RegisterCellNumberFunction(CDBSQLite::CDatabase& database);

// Sums numbers exactly while they are whole and fit 64 bits, in long double otherwise.
class CNumberSum {
  public:
    void Add(const CellNumber& number);
    bool IsWhole() const { return whole_; }
    int64_t Whole() const { return sum_whole_; }
    long double Value() const { return whole_ ? static_cast<long double>(sum_whole_) : sum_; }
    CellNumber AsCellNumber() const;

  private:
    bool whole_ = true;
    int64_t sum_whole_ = 0;
    long double sum_ = 0;
};

}  // namespace kavelo
