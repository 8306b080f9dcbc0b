#pragma once
// The distinct-value box: the values of a column, listed to be ticked.
//
// The main window offers it before any other filter box whenever a column's
// values can be listed: the column has a stored value list, or the database
// holds at most 32 distinct values of it. The first 16 values fill the left
// list, values 17 to 32 the right one, which is hidden when there are no more
// than 16.
//
//   CDistinctValueBox box(container, database, /*odbc_session=*/false);
//   if (box.Load(table, column)) {
//       box.LeftList()[2].ticked = true;
//       ColumnFilter filter = box.GetFilter();   // {"'Köln'", "~fieldname~ IN ('Köln')"}
//   }
//
// Reading the values of a large table is slow without an index, so a table of
// more than 6,000 rows is listed only on SQLite and only when an index covers
// the column. Row counts are counted once per table and kept for the life of
// the box.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "filters/column_filter.h"
#include "model/work_container.h"

namespace CDBBasisclass {
class CDatabase;
}

namespace kavelo {

struct DistinctItem {
    std::string value;
    bool ticked = false;
};

class CDistinctValueBox {
  public:
    // The column index that only hides both lists.
    static constexpr int kHideLists = -555;
    static constexpr size_t kLeftListSize = 16;
    static constexpr size_t kMaxValues = 32;
    static constexpr long long kUnindexedRowLimit = 6000;

    // `database` is the session's database: the ODBC one when `odbc_session`,
    // else the SQLite one.
    CDistinctValueBox(const CWorkContainer& container, CDBBasisclass::CDatabase& database, bool odbc_session);

    // Fills the lists with the values of the column; false when the box cannot
    // serve it (too many values, too many rows, no such column), and then both
    // lists are empty. A query that fails leaves the lists empty but serves.
    bool Load(uint16_t table, int column);

    std::vector<DistinctItem>& LeftList() { return left_; }
    const std::vector<DistinctItem>& LeftList() const { return left_; }
    std::vector<DistinctItem>& RightList() { return right_; }
    const std::vector<DistinctItem>& RightList() const { return right_; }
    bool LeftListShown() const { return left_shown_; }
    bool RightListShown() const { return right_shown_; }
    ColumnCategory Category() const { return category_; }

    // The ticked values of the left list, then of the right one. An empty
    // value stands for the rows without a value: "~fieldname~ IS NULL"; its
    // description entry is "''" in every column.
    ColumnFilter GetFilter() const;
    // Ticks the items whose text, with or without its quotes, is an entry of
    // the description (entries separated by " ; "); unticks the others.
    void SetFromDescription(std::string_view description);

    // The row count of a table once it has been counted.
    std::optional<long long> CachedRowCount(uint16_t table) const;

    // What the queries read: the table's source, with its filter when it has one.
    std::string FromText(uint16_t table) const;
    static std::string RowCountQuery(std::string_view from_text);
    // The query listing the values (second column) for the connection;
    // empty when the connection has none.
    static std::string DistinctQuery(int dialect, bool odbc_session, std::string_view column,
                                     std::string_view from_text);

  private:
    void HideLists();
    std::optional<long long> RowCount(uint16_t table);
    bool ColumnIsIndexed(uint16_t table, std::string_view column) const;
    std::vector<std::string> QueryValues(uint16_t table, std::string_view column);
    void Fill(const std::vector<std::string>& values);

    const CWorkContainer& container_;
    CDBBasisclass::CDatabase& database_;
    bool odbc_session_;
    std::unordered_map<uint16_t, long long> row_counts_;
    std::vector<DistinctItem> left_;
    std::vector<DistinctItem> right_;
    bool left_shown_ = false;
    bool right_shown_ = false;
    ColumnCategory category_ = kCategoryUnknown;
};

}  // namespace kavelo
