#pragma once
// The grouped view: the rows of the last run as a tree, computed by SQL from
// the local result store, without asking the target database again.
//
// The first column forms the top level. Every further column whose value still
// varies inside the groups formed so far opens a deeper level; a column that
// does not vary is shown beside the column before it. The deepest level holds
// the distinct complete rows with the number of result rows each stands for
// (the count column, "Count" / "Zeilenanzahl"). A group with a single child
// shows that child in its own row. Group rows carry totals in the summed
// columns, marked with image 15 and a grey text: the totals of all result rows
// of the group, as a GROUP BY over them gives, so a leaf that stands for
// several equal result rows counts as often as its count says. Sums and
// averages are taken over rows, not over children. Groups follow the text of
// their column, or, for a column shown through a format ("mm yyyy"), the
// values behind the text, so months keep the calendar's order.
//
// With the columns REGION, CITY, PRODUCT, AMOUNT, where CITY varies inside a
// region, PRODUCT inside a city and AMOUNT inside a product, the tree has the
// levels REGION > CITY > PRODUCT > AMOUNT + count. If every region has a
// single city, CITY is shown beside REGION and no CITY level exists.
//
//   size_t rows = BuildGroupedView(grid, store, UiLanguage::English,
//                                  QueryNumberFormats(designer.QueryTree(), dialect));
//   // rows: the result rows of all groups, for the caption

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/ui_language.h"
#include "db/sqlite_database.h"
#include "results/quick_list.h"
#include "results/result_store.h"

namespace kavelo {

inline constexpr int kTopGroupBackColour = Rgb(190, 230, 160);
// Text colour of group total cells (which also show kTotalImage).
inline constexpr uint32_t kGroupTotalTextColour = Rgb(120, 122, 124);
inline constexpr int kBoldFont = 1;
// At most 19 levels and the leaf; further varying columns are merged into the leaf.
inline constexpr size_t kMaxLevelQueries = 20;

// "Count" / "Zeilenanzahl".
const char* CountColumnCaption(UiLanguage language);

// A table of the store and the columns whose values form the tree.
struct GroupedSource {
    CDBSQLite::CDatabase* database = nullptr;
    std::string table;                        // a plain table name ("tmp")
    std::vector<std::string> columns;         // in grouping order; grid column i shows columns[i]
    std::vector<std::string> number_formats;  // per column (QueryNumberFormats), may be shorter
    // Per column, may be shorter: the quoted column of its exact values, whose
    // sums the totals take, and the quoted column whose values order its
    // groups (a month by its first day, not by its text); empty for none.
    std::vector<std::string> exact_columns;
    std::vector<std::string> order_columns;
};

// One level query of the tree: the level shows columns [first, end) and groups
// by columns [0, end). `counted` are the columns whose distinct values make
// its rows (the column that opened the level and any varying column merged
// into it); the level above counts them as its children.
struct GroupLevel {
    size_t first = 0;
    size_t end = 0;
    std::vector<size_t> counted;
    std::string sql;
};

// Creates the index allColumns and decides the levels: the varying-column
// tests run on the store, the level statements are returned, not run. Groups
// follow the text of their columns, or the smallest value of a column's
// `order_columns` entry among the rows with that text. The leaf statement
// selects `leaf_values` (",sum(x)...") after its shown columns.
std::vector<GroupLevel> PlanGroupLevels(CDBSQLite::CDatabase& database, const std::string& table,
                                        const std::vector<std::string>& columns,
                                        const std::vector<std::string>& order_columns = {},
                                        const std::string& leaf_values = {});

// Replaces the grid's items by the tree of table `tmp` of the store. Grid
// column i shows store column i; the count column follows them. Columns with
// a number output format (`number_formats`, see QueryNumberFormats) are
// totalled from their exact values where the store has them, else from the
// numbers their texts show, and the totals written in that format. Returns
// the number of result rows all groups stand for (0 without a store).
size_t BuildGroupedView(CQuickList& grid, CResultStore& store, UiLanguage language,
                        const std::vector<std::string>& number_formats = {});
size_t BuildGroupedView(CQuickList& grid, const GroupedSource& source, UiLanguage language);

// Writes the totals of `group` and of every group below it from their
// leaves; `count_column` is the grid column of the leaves' row counts (-1:
// every leaf stands for one row).
void ComputeGroupTotals(const CQuickList& grid, CQuickListItem& group,
                        const std::vector<std::string>& number_formats = {}, int count_column = -1);

}  // namespace kavelo
