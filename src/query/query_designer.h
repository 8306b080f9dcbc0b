#pragma once
// The query the user is composing, as the main window shows it.
//
// The user never types SQL: picking a main table, a table in the table tree and
// a column in the column list, then a command (show, aggregate, sort, filter)
// adds or changes rows of two grids, the query tree (selected columns and sort
// keys) and the filter tree (conditions). Statement assembly reads the grids;
// query files store them.
//
//   CQueryDesigner designer(container, UiLanguage::German);
//   designer.SelectMainTable(designer.FindMainTableEntry("Kunden"));
//   designer.SelectTreeTable(container.FindTable("", "Kunden"));
//   designer.SelectColumn("Ort");
//   designer.AddQueryColumn("", "");          // show the column
//   designer.AddQueryColumn("Anzahl", "");    // ... or count rows, sum, ...
//
// Filters on a detail table. A table the tree reaches from the "one" side of a
// relation (the orders below a customer) is a detail table, and so is every
// table below it in the tree. Filtering such a column in the WHERE clause would
// repeat each main row once per matching detail row. Instead the filter becomes
// a column of its own (a query-tree row with identifier 150): a correlated
// sub-select that aggregates the detail column over the detail rows matching
// the filter, for each main row:
//   (CSELECT Sum(Bestellpositionen.Menge) WHERE (Bestellpositionen.Menge > 10))
// Number columns are summed, date columns give their latest date, other columns
// count the matching rows. The statement assembly writes the sub-select's FROM
// clause from the join path between the main table and the detail table and
// adds the relation to the enclosing row as its correlation.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/ui_language.h"
#include "model/settings_database.h"
#include "model/work_container.h"
#include "results/quick_list.h"

namespace kavelo {

// One row of the table tree: a table reachable from the main table, its
// parent row and the relation that reaches it from there.
struct TableTreeEntry : JoinTreeEntry {
    int depth = 0;
    bool detail = false;  // reached from the "one" side, or below such a table
    // As the tree shows it: the table name, followed by the relation's
    // columns when several relations link the table to its parent,
    // "language (original_language_id)".
    std::string caption;
};

// One entry of the column list.
struct ColumnListEntry {
    enum class Kind { Column, Formula, RowCount };
    std::string name;     // the column name, the formula's marker text, or the row-count caption
    std::string caption;  // as shown
    int format_kind = 0;  // 2 date, 3 number, 0 otherwise
    Kind kind = Kind::Column;
};

class CQueryDesigner {
public:
    CQueryDesigner(CWorkContainer& container, UiLanguage language);

    UiLanguage Language() const { return language_; }
    void SetLanguage(UiLanguage language) { language_ = language; }
    // Formula fields of the connection, offered in every table's column list.
    void SetFormulaFields(std::vector<FormulaFieldRow> formulas);
    const std::vector<FormulaFieldRow>& FormulaFields() const { return formulas_; }

    // Main-table list: every visible table. Fixed once the first row is added.
    const std::vector<uint16_t>& MainTableList() const { return main_tables_; }
    bool MainTableListShown() const { return main_table_list_shown_; }
    bool SelectMainTable(uint16_t table);
    uint16_t MainTable() const { return main_table_; }
    // Restores the main table of a saved query: selects it and hides the list.
    bool RestoreMainTable(std::string_view name, bool ad_hoc);
    bool AdHoc() const { return ad_hoc_; }
    // Adds the node rows the trees lack, as after loading a file that has none.
    void EnsureNodes();
    void SetAdHoc(bool ad_hoc) { ad_hoc_ = ad_hoc; }

    // Table tree and column list.
    const std::vector<TableTreeEntry>& TableTree() const { return table_tree_; }
    // First position of `table` in the table tree, or -1.
    int TableTreeRow(uint16_t table) const;
    // The join path of a tree row in words, as the tree shows the tables:
    // "InvoiceLine → Track → Genre". Empty for a row the tree does not have.
    std::string JoinPathWords(int row) const;
    // The row whose join path reads `words`, or -1.
    int TableTreeRowOfPath(std::string_view words) const;
    // Selects the table's first entry, or a given entry of the tree.
    bool SelectTreeTable(uint16_t table);
    bool SelectTreeRow(int row);
    uint16_t SelectedTable() const { return selected_table_; }
    int SelectedTreeRow() const { return selected_row_; }
    // The tree rows the query's rows were picked under, where that is not the
    // table's first entry (their join cells name them).
    std::vector<int> ChosenTreeRows() const;
    std::vector<ColumnListEntry> ColumnList() const;
    bool SelectColumn(std::string_view name);
    // The caption of the row-count pseudo-column in the current language.
    std::string RowCountCaption() const;
    // The first cell of the selected column's filter rows: its caption, the
    // row count's without its ": rows". Empty while no column is selected.
    std::string SelectedFilterCaption() const;

    // Operations.
    void AddQueryColumn(std::string_view aggregate, std::string_view format);
    // The output format of the row that shows the selected column under the
    // selected tree entry (a plain row before an aggregated one); nothing
    // when the query does not show the column.
    std::optional<std::string> SelectedColumnFormat() const;
    // Gives that row the output format the date or number panel chose, and
    // the alias that goes with it; a column the query does not show yet is
    // added with the format.
    void SetColumnFormat(std::string_view format);
    void AddSortColumn(bool ascending);
    // Under the filtered-columns node, or under criterion group `node` (201 to 206).
    void AddColumnFilter(std::string_view description, std::string_view condition, int node = 100);
    // The "empty" / "not empty" commands: show the column and filter it.
    void AddEmptyFilter(bool empty);
    // Starts a new query. Asking, the current query is saved first through
    // `save_current`, which returns false when the save was cancelled or failed.
    // False when the current query stays.
    bool NewQuery(bool ask, const std::function<bool()>& save_current = {});
    // While a query is being edited the connection's metadata may not change:
    // tells the user so and returns true. False while no column is added.
    bool RefuseWhileEditing() const;

    CQuickList& QueryTree() { return query_tree_; }
    const CQuickList& QueryTree() const { return query_tree_; }
    CQuickList& FilterTree() { return filter_tree_; }
    const CQuickList& FilterTree() const { return filter_tree_; }
    // Rows of the query tree the user selected (for applying a number format).
    void SelectQueryRows(std::vector<CQuickListItem*> rows) { selected_rows_ = std::move(rows); }

    bool LeftJoin() const { return left_join_; }
    void SetLeftJoin(bool left_join) { left_join_ = left_join; }
    bool Modified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }

    // The aggregate words of both languages and their SQL functions.
    static std::string AggregateFunction(std::string_view word);

private:
    struct SelectedColumn {
        const ColumnListEntry* entry = nullptr;
        std::vector<ColumnListEntry> list;  // keeps `entry` alive
    };

    void BuildTableTree();
    void CreateNodes();
    void AddNodes();
    bool Selected(SelectedColumn& column) const;
    std::string ColumnExpression(const ColumnListEntry& column) const;
    std::string FilterExpression(const ColumnListEntry& column) const;
    // The alias of a query column: the expression without dots and marks,
    // then the aggregate word and a date or interval format. The row-count
    // pseudo-column is named after its table and `word` becomes the count word.
    std::string ColumnAlias(const ColumnListEntry& column, const std::string& expression, std::string& word,
                            std::string_view format) const;
    // The row of the selected columns showing `expression` under the selected
    // tree entry: a plain row before an aggregated one; nullptr for none.
    CQuickListItem* ShownRow(const std::string& expression) const;
    bool IsDetailTable(uint16_t table) const;
    std::string RelationColumnsText(uint16_t relation) const;
    // The join cell of a row picked under the selected tree row: empty for a
    // table's first entry, else the entry's join path in words.
    std::string SelectedJoinCell() const;
    // True (after telling the user) when the query uses the selected table
    // under another tree entry: a query joins each table once.
    bool JoinConflict() const;
    void AddDetailFilter(const ColumnListEntry& column, std::string_view description, std::string_view condition);
    CQuickListItem* Node(CQuickList& tree, int identifier, const char* english, const char* german);
    void StartEditing();

    CWorkContainer& container_;
    UiLanguage language_;
    std::vector<FormulaFieldRow> formulas_;
    std::vector<uint16_t> main_tables_;
    bool main_table_list_shown_ = true;
    uint16_t main_table_ = kNoTable;
    bool ad_hoc_ = false;
    std::vector<TableTreeEntry> table_tree_;
    uint16_t selected_table_ = kNoTable;
    int selected_row_ = -1;
    std::string selected_column_;
    CQuickList query_tree_;
    CQuickList filter_tree_;
    std::vector<CQuickListItem*> selected_rows_;
    bool left_join_ = false;
    bool modified_ = false;
};

}  // namespace kavelo
