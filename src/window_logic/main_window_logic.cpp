/*
 * Implements the main window's logic without a display. The constructor binds the designer, the
 * execution, the result grid, the history and both panels to one container and database, then
 * loads the formula fields and fills the design lists. Every query change passes through Change,
 * which records it in the history and, when something changed, runs AfterQueryChange. Rows chosen
 * in the column list map to designer calls through column_entries_; RefreshColumnList rebuilds
 * that vector and clears the selected row. A double-click on a column goes to the formula panel
 * while it is shown, and otherwise to the filter panels. An applied filter may then move into the
 * chosen criterion group.
 */
#include "window_logic/main_window_logic.h"

#include <algorithm>

#include "common/user_prompt.h"
#include "query/build_and_translate.h"
#include "query/portable_statement.h"
#include "query/query_tree_ids.h"
#include "window_logic/design_lists.h"

namespace kavelo {
namespace {

// Splits on ';' and keeps empty pieces between separators. A trailing ';' adds no empty item:
// "a;;b;" gives "a", "" and "b", and an empty list gives none.
std::vector<std::string> SplitChoices(const std::string& list) {
    std::vector<std::string> choices;
    size_t start = 0;
    while (start < list.size()) {
        size_t end = list.find(';', start);
        if (end == std::string::npos) end = list.size();
        choices.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return choices;
}

}  // namespace

// execution_ receives designer_, result_grid_ and store_. These are declared before it and so are
// constructed first, which means the declaration order must stay as it is.
CMainWindowLogic::CMainWindowLogic(const WindowLogicSetup& setup)
    : container_(setup.container),
      database_(setup.database),
      odbc_session_(setup.odbc_session),
      settings_(setup.settings),
      language_(setup.language),
      help_folder_(setup.help_folder),
      designer_(setup.container, setup.language),
      execution_(designer_, setup.container, setup.database, result_grid_, store_),
      history_(setup.container),
      recent_files_(setup.recent_files_store) {
    result_grid_.SetLanguage(language_);
    // The result is a tree (grouped views) whose group rows are dark grey.
    result_grid_.InitList(ListStyle::Tree, Rgb(70, 70, 70));
    // A new window starts an empty query without asking, with the connection's formula fields.
    designer_.NewQuery(false);
    // The formula fields are loaded before the designer receives them and before the formula panel
    // is made, since that panel keeps a reference to formulas_ and a pointer to designer_.
    formulas_.Load(settings_, language_);
    designer_.SetFormulaFields(formulas_.Fields());
    filter_panels_ = std::make_unique<CFilterPanels>(container_, database_, odbc_session_, language_);
    formula_panel_ = std::make_unique<CFormulaPanel>(container_, settings_, language_, formulas_, &designer_);
    SetUpTableTreeList(table_tree_list_, language_);
    SetUpColumnList(column_list_, language_);
    RefreshDesignLists();
}

void CMainWindowLogic::SetLanguage(UiLanguage language) {
    // Setting the same language again does nothing.
    if (language == language_) return;
    language_ = language;
    // The query is snapshotted before the designer's language changes and restored afterwards, so
    // its trees are rebuilt with the new labels. The modified flag and the tree row are put back
    // so that relabelling alone does not mark the query as changed.
    const QuerySnapshot query = TakeSnapshot(designer_);
    const bool modified = designer_.Modified();
    designer_.SetLanguage(language);
    const int selected = designer_.SelectedTreeRow();
    RestoreSnapshot(designer_, container_, query);
    designer_.SelectTreeRow(selected);
    designer_.SetModified(modified);
    result_grid_.SetLanguage(language);
    // An open panel stays open with what the user set in it.
    filter_panels_->SetLanguage(language);
    formula_panel_->SetLanguage(language);
    SetUpTableTreeList(table_tree_list_, language_);
    SetUpColumnList(column_list_, language_);
    RefreshDesignLists();
}

// ---- Design view -----------------------------------------------------------

std::vector<std::string> CMainWindowLogic::MainTableNames() const {
    std::vector<std::string> names;
    for (const uint16_t table : designer_.MainTableList()) names.push_back(container_.Table(table).tablename);
    return names;
}

bool CMainWindowLogic::ChooseMainTable(uint16_t table) {
    // The lists are refreshed only when the designer accepts the table.
    if (!designer_.SelectMainTable(table)) return false;
    RefreshDesignLists();
    return true;
}

std::string CMainWindowLogic::TableTreeCaption() const {
    return ByLanguage(language_, "Hierarchical table view", "Hierarchische Tabellenansicht");
}

bool CMainWindowLogic::SelectTreeRow(int row) {
    if (!designer_.SelectTreeRow(row)) return false;
    RefreshColumnList();
    return true;
}

std::string CMainWindowLogic::ColumnListCaption() const {
    const uint16_t table = designer_.SelectedTable();
    // "..." stands in the caption while no table is selected.
    if (table == kNoTable) return kavelo::ColumnListCaption(language_, "...");
    return kavelo::ColumnListCaption(language_, container_.Table(table).tablename);
}

bool CMainWindowLogic::SelectColumnRow(int row) {
    // Cleared first, so a failed selection leaves no selected column and SelectedColumn returns
    // null.
    selected_column_row_ = -1;
    if (row < 0 || row >= static_cast<int>(column_entries_.size())) return false;
    if (!designer_.SelectColumn(column_entries_[static_cast<size_t>(row)].name)) return false;
    selected_column_row_ = row;
    return true;
}

const ColumnListEntry* CMainWindowLogic::SelectedColumn() const {
    if (selected_column_row_ < 0) return nullptr;
    // The pointer stays valid only until RefreshColumnList replaces column_entries_; that function
    // also resets the row to -1.
    return &column_entries_[static_cast<size_t>(selected_column_row_)];
}

std::string CMainWindowLogic::JoinPathText() const { return designer_.JoinPathWords(designer_.SelectedTreeRow()); }

CommandResult CMainWindowLogic::DoubleClickColumn(int row) {
    if (!SelectColumnRow(row)) return {};
    // Copied because Change may end in RefreshColumnList, which replaces column_entries_.
    const ColumnListEntry entry = *SelectedColumn();
    // While the formula panel is shown, the column goes only to it and nothing is added to the
    // query, whatever ChooseColumn returns.
    if (formula_panel_->Shown()) {
        formula_panel_->ChooseColumn(designer_.SelectedTable(), entry.name);
        return {};
    }
    FilterBoxKind shown = FilterBoxKind::None;
    // Runs inside Change, so whatever opening the column does to the query is recorded in the
    // history.
    Change([&] { shown = filter_panels_->OpenColumnUnder(designer_, designer_.SelectedTreeRow(), entry.name); });
    if (shown == FilterBoxKind::None) return {};
    return {WindowAction::OpenFilterPanel, kViewDesign};
}

bool CMainWindowLogic::ApplyFilterPanel() {
    bool applied = false;
    // Applying the filter and moving it into a group run in one Change call.
    OnOpenedColumn([&] {
        applied = filter_panels_->Apply(designer_);
        if (applied) MoveNewFilterToGroup();
    });
    return applied;
}

bool CMainWindowLogic::ChooseOutputFormat() {
    bool attached = false;
    OnOpenedColumn([&] { attached = filter_panels_->AttachOutputFormat(designer_); });
    return attached;
}

// The panel works on the column it was opened for; the lists keep the table
// and column the user selected since.
void CMainWindowLogic::OnOpenedColumn(const std::function<void()>& operation) {
    // The operation may select the column the panel was opened for, so the user's tree row and
    // column row are put back afterwards; the column only when one was selected.
    const int tree_row = designer_.SelectedTreeRow();
    const int column_row = selected_column_row_;
    Change(operation);
    designer_.SelectTreeRow(tree_row);
    if (column_row >= 0) designer_.SelectColumn(column_entries_[static_cast<size_t>(column_row)].name);
}

std::vector<int> CMainWindowLogic::CriterionGroups() {
    // The filtered-columns node comes first, then each id from the first to the last criterion
    // group.
    std::vector<int> groups{kFilteredColumnsNode};
    for (int node = kFirstCriterionGroup; node <= kLastCriterionGroup; ++node) groups.push_back(node);
    return groups;
}

std::string CMainWindowLogic::CriterionGroupLabel(int node) const {
    if (node == kFilteredColumnsNode) return ByLanguage(language_, "filtered tablecolumns", "Gefilterte Tabellenspalten");
    if (node == kFirstCriterionGroup) return ByLanguage(language_, "additional criterion", "zusätzliches Kriterium");
    // Numbers count from the first group: with 201 first, node 203 is labelled "other criterion
    // 2".
    const std::string number = std::to_string(node - kFirstCriterionGroup);
    return ByLanguage(language_, "other criterion ", "anderes Kriterium ") + number;
}

// The filter just set on the designer's selected column sits under the
// filtered-columns node; another chosen group takes it from there.
void CMainWindowLogic::MoveNewFilterToGroup() {
    // Nothing needs moving when the chosen group is the filtered-columns node itself.
    if (criterion_group_ == kFilteredColumnsNode) return;
    CQuickListItem* node = designer_.FilterTree().FindTopLevelItem(kFilteredColumnsNode);
    if (!node) return;
    const std::string caption = designer_.SelectedFilterCaption();
    const std::string table = std::to_string(designer_.SelectedTable());
    for (const auto& row : node->Children()) {
        // The new row is matched by its caption in cell 0 and by its table index, as decimal text,
        // in kCellTableIndex. Only the first match is moved.
        if (row->Text(0) == caption && row->Text(kCellTableIndex) == table) {
            MoveFilterRow(row.get(), criterion_group_);
            return;
        }
    }
}

bool CMainWindowLogic::RemoveRow(QueryTreeKind tree, CQuickListItem* row) {
    // Rows without a parent are top-level nodes and are never removed.
    if (!row || !row->Parent()) return false;
    CQuickList& list = tree == QueryTreeKind::Query ? designer_.QueryTree() : designer_.FilterTree();
    return Change([&] { list.RemoveItem(row); });
}

bool CMainWindowLogic::MoveFilterRow(CQuickListItem* row, int node_id) {
    // Only filter rows can move. A move into the row's own group, or to an id outside
    // CriterionGroups, returns false before anything is recorded.
    if (!row || !row->Parent() || row->Identifier() != kFilterRow) return false;
    if (row->Parent()->Identifier() == node_id) return false;
    const auto groups = CriterionGroups();
    if (std::find(groups.begin(), groups.end(), node_id) == groups.end()) return false;
    return Change([&] {
        CQuickList& tree = designer_.FilterTree();
        CQuickListItem* node = tree.FindTopLevelItem(node_id);
        if (!node) {
            // A missing group node is created. Ids above the first plus 2 get the label "x"
            // instead of a number: 203 gets "2", while 204 gets "x".
            node = tree.AppendItem(nullptr, tree.NewItem(node_id));
            tree.SetCellText(node, 0, node_id > kFirstCriterionGroup + 2
                                          ? ByLanguage(language_, "other criterion x", "anderes Kriterium x")
                                          : CriterionGroupLabel(node_id));
        }
        // One filter per column in a group: the moved one replaces an earlier one.
        for (const auto& child : node->Children()) {
            if (child->Text(0) == row->Text(0) && child->Text(kCellTableIndex) == row->Text(kCellTableIndex)) {
                tree.RemoveItem(child.get());
                break;
            }
        }
        // The cells are copied into a new row under the group, and only then is the original
        // removed.
        CQuickListItem* moved = tree.AppendItem(node, tree.NewItem(kFilterRow));
        for (size_t cell = 0; cell < row->CellCount(); ++cell) {
            tree.SetCellText(moved, static_cast<int>(cell), row->Text(cell));
        }
        tree.RemoveItem(row);
        node->SetExpanded(true);
        // The visible rows are recounted after expanding, so the count includes the new child.
        tree.RecountVisibleRows();
    });
}

void CMainWindowLogic::SetAdHoc(bool ad_hoc) {
    Change([&] { designer_.SetAdHoc(ad_hoc); });
}

bool CMainWindowLogic::Change(const std::function<void()>& operation) {
    // AfterQueryChange runs only when the history reports that the operation changed the query.
    const bool changed = history_.Record(designer_, operation);
    if (changed) AfterQueryChange();
    return changed;
}

// The typed statement belonged to the query before the change; the view shows the query again.
void CMainWindowLogic::AfterQueryChange() {
    execution_.TypedSql().clear();
    // Every top-level node of both trees is expanded, then their visible rows are recounted.
    for (CQuickList* tree : {&designer_.QueryTree(), &designer_.FilterTree()}) {
        for (const auto& node : tree->TopLevelItems()) node->SetExpanded(true);
        tree->RecountVisibleRows();
    }
    // The lists are refilled only when the main-table list is shown and the table tree list is
    // empty.
    if (designer_.MainTableListShown() && table_tree_list_.TopLevelItems().empty()) RefreshDesignLists();
}

void CMainWindowLogic::RefreshDesignLists() {
    FillTableTreeList(table_tree_list_, designer_.TableTree(), designer_.SelectedTreeRow());
    RefreshColumnList();
}

void CMainWindowLogic::RefreshColumnList() {
    column_entries_ = designer_.ColumnList();
    FillColumnList(column_list_, column_entries_, language_);
    selected_column_row_ = -1;
}

bool CMainWindowLogic::Undo() { return StepHistory(true); }

bool CMainWindowLogic::Redo() { return StepHistory(false); }

bool CMainWindowLogic::StepHistory(bool undo) {
    // The selected tree row is restored only when undo or redo kept the same main table; under
    // another main table the same row number belongs to a different tree.
    const uint16_t main_table = designer_.MainTable();
    const int selected = designer_.SelectedTreeRow();
    if (!(undo ? history_.Undo(designer_) : history_.Redo(designer_))) return false;
    if (designer_.MainTable() == main_table) designer_.SelectTreeRow(selected);
    AfterQueryChange();
    RefreshDesignLists();
    return true;
}

bool CMainWindowLogic::HasQueryColumns() const {
    // True only when the selected-columns node exists and has at least one row.
    const CQuickListItem* node = designer_.QueryTree().FindTopLevelItem(kSelectedColumnsNode);
    return node && !node->Children().empty();
}

// ---- Views -----------------------------------------------------------------

bool CMainWindowLogic::ActivateView(int view) {
    if (view == kViewFormula) {
        // A panel that is already shown keeps its contents; otherwise a fresh, empty one opens.
        // The execution is not consulted for this view.
        if (!formula_panel_->Shown()) formula_panel_->New();
        view_ = view;
        return true;
    }
    if (!execution_.ShowView(view)) return false;
    view_ = view;
    // Switching to the results view starts a list run. ActivateView still returns true even if Run
    // fails.
    if (view == kViewResults) Run(kViewList);
    return true;
}

std::string CMainWindowLogic::SqlText() {
    const std::string& typed = execution_.TypedSql();
    // A typed statement that begins with '*' is shown as typed; anything else is replaced by text
    // built from the designer.
    if (!typed.empty() && typed.front() == '*') return typed;
    return SqlCodeViewText(sql_view_, BuildPortableStatement(designer_, container_),
                           BuildAndTranslate(designer_, container_));
}

void CMainWindowLogic::SetTypedSql(std::string text) {
    execution_.TypedSql() = std::move(text);
    // A typed statement is a new query for the run, even when the trees stayed as they were.
    designer_.SetModified(true);
}

// ---- Results ---------------------------------------------------------------

bool CMainWindowLogic::Run(int view_mode) { return execution_.StartRun(kNoViewRequest, view_mode); }

// Requires both the results view and at least one result row.
bool CMainWindowLogic::ResultShown() const { return view_ == kViewResults && execution_.ResultRows() > 0; }

std::vector<std::string> CMainWindowLogic::PivotColumnChoices() const {
    return SplitChoices(execution_.PivotLists().columns);
}

std::vector<std::string> CMainWindowLogic::PivotNumberChoices() const {
    return SplitChoices(execution_.PivotLists().numbers);
}

void CMainWindowLogic::SetPivot(std::string column, std::string number, bool percent) {
    pivot_column_ = std::move(column);
    pivot_number_ = std::move(number);
    pivot_percent_ = percent;
    // The choice is stored here and passed to the execution. It reruns with the current view mode,
    // but only while the results view is active.
    execution_.ChoosePivot(pivot_column_, pivot_number_, pivot_percent_);
    if (view_ == kViewResults) Run(execution_.ViewMode());
}

// ---- Files -----------------------------------------------------------------

std::filesystem::path CMainWindowLogic::HelpDocument() const {
    // The document name is chosen by the interface language inside the help folder.
    return help_folder_ / ByLanguage(language_, "kavelo Documentation EN.pdf", "kavelo Documentation DE.pdf");
}

}  // namespace kavelo
