#pragma once
// The pivot view: the rows of the last run as a cross table, computed by SQL
// from the local result store.
//
// The distinct values of the pivot column become columns; the other offered
// columns are the row keys; each cell holds the sum of the pivot number for
// its row key and pivot value (or its share of the row total in percent), and
// "Total" / "Gesamt" the row total. With a grouping requested as well, the
// table is shown as a grouped tree.
//
//   PivotChoiceLists lists = BuildPivotChoiceLists(designer.QueryTree(), &store, dialect, language);
//   // ... the user picks "MONTH" and "AMOUNT" in the two drop-down lists ...
//   std::string number = "AMOUNT";
//   PivotRequest request = AssemblePivotRequest(lists, "MONTH", number, /*percent=*/false,
//                                               /*query_changed=*/false, /*grouping_depth=*/0);
//   if (!request.Empty()) rows = BuildPivotView(grid, store, request, language);

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/ui_language.h"
#include "results/grouped_view.h"
#include "results/quick_list.h"
#include "results/result_store.h"

namespace kavelo {

inline constexpr int kPivotTotalBackColour = Rgb(255, 254, 190);
// Pivot values beyond the first 80 get no column.
inline constexpr int kMaxPivotValues = 80;
// A column with this many distinct values or more is not offered as pivot column.
inline constexpr int kMaxPivotColumnValues = 30;

// The contents of the two drop-down lists: entries separated by ";".
struct PivotChoiceLists {
    // "- no pivot view -" and the offered columns, or "- Pivot not possible -".
    std::string columns;
    // " ", the number columns and "* count"; empty when no column is offered.
    std::string numbers;
    // The output format (QueryNumberFormats) of each formatted number entry.
    std::vector<std::pair<std::string, std::string>> number_formats;
};

// What a run asks the pivot view for; Empty() when no pivot is wanted.
struct PivotRequest {
    std::string column;                 // P, a column of the store
    std::string number;                 // V, a column of the store (unused when counting)
    bool count = false;                 // V is the constant 1: rows are counted
    std::string number_format;          // output format of V, read back to numbers
    std::vector<std::string> row_keys;  // R
    bool percent = false;
    int grouping_depth = 0;

    bool Empty() const { return column.empty(); }
    // R as the statement lists it: the names joined with ",".
    std::string RowKeyText() const;
};

// The entries of a choice list, without empty ones.
std::vector<std::string> ChoiceEntries(std::string_view list);

// Rebuilds both lists from the query's output columns and the store's content.
// The names are the store's column names, by position, as the pivot statements
// need them; without a store (or one from another statement) the names the
// run will give the columns.
PivotChoiceLists BuildPivotChoiceLists(const CQuickList& query_tree, CResultStore* store, int dialect,
                                       UiLanguage language);

// The request of a run from the selected texts of both lists and the percent
// toggle. When no number is selected the second entry of the number list is
// selected (`selected_number` is changed) and taken.
PivotRequest AssemblePivotRequest(const PivotChoiceLists& lists, std::string_view selected_column,
                                  std::string& selected_number, bool percent, bool query_changed,
                                  int grouping_depth);

// Replaces all columns and items of the grid with the pivot table of the
// store's `tmp`. Returns the rows shown (in a grouped pivot: the rows all
// groups stand for). A request naming a column the store lacks, or a
// statement the store refuses, is reported and gives nothing: the grid keeps
// what it showed.
std::optional<size_t> BuildPivotView(CQuickList& grid, CResultStore& store, const PivotRequest& request,
                                     UiLanguage language);

}  // namespace kavelo
