#pragma once
// The main window's state and command dispatch, without a display.
//
// It owns the query (designer), the run (execution, result grid and store),
// the filter-box choice, the formula fields and their panel, undo and redo,
// and the recently opened query files. The Qt window is a thin shell: it shows
// the grids and texts kept here, forwards clicks and keys, and does what the
// returned WindowAction asks (switch a tab, move the focus, quit).
//
//   CMainWindowLogic logic({container, database, false, settings, UiLanguage::German});
//   logic.ChooseMainTable(container.FindTable("", "Kunden"));
//   logic.SelectTreeRow(0);             // the main table's row of the table tree
//   logic.SelectColumnRow(2);
//   logic.Execute(50);                  // Sum
//   logic.ActivateView(kViewSqlText);   // builds the SQL text
//   logic.SqlText();

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/ui_language.h"
#include "db/database.h"
#include "window_logic/filter_box_choice.h"
#include "filters/formula_fields.h"
#include "window_logic/formula_panel.h"
#include "model/work_container.h"
#include "query/query_designer.h"
#include "query/query_execution.h"
#include "query/sql_code_view.h"
#include "results/chart_export.h"
#include "results/quick_list.h"
#include "results/result_store.h"
#include "saved/query_file.h"
#include "window_logic/export_task.h"
#include "window_logic/query_history.h"
#include "window_logic/recent_files.h"

namespace kavelo {

struct WindowLogicSetup {
    CWorkContainer& container;
    CDBBasisclass::CDatabase& database;
    bool odbc_session = false;
    SettingsLocation settings;
    UiLanguage language = UiLanguage::German;
    // Where the list of recently opened query files is kept; empty: not kept.
    std::string recent_files_store;
    // The folder of the help documents.
    std::filesystem::path help_folder;
};

// The formula tab's number, next to the views of the execution.
inline constexpr int kViewFormula = 5;

// What the window does after a command.
enum class WindowAction {
    None,             // nothing beyond refreshing what it shows
    ShowView,         // bring the tab of `view` to the front
    FocusColumnList,  // the user picks the column to filter
    OpenFilterPanel,  // a filter panel was opened: show it
    Quit,             // end the program
    OpenQueryDialog,  // the open dialog of saved queries
    SaveQueryDialog,  // the save dialog of saved queries
    ShowReadBack,     // the result grid holds a file read back: show it without a run
};

struct CommandResult {
    WindowAction action = WindowAction::None;
    int view = 0;
};

// The trees of the design view a user can change row by row.
enum class QueryTreeKind { Query, Filter };

class CMainWindowLogic {
public:
    explicit CMainWindowLogic(const WindowLogicSetup& setup);

    UiLanguage Language() const { return language_; }
    // Relabels everything kept here; the filter and formula panels keep what
    // they hold and follow the language.
    void SetLanguage(UiLanguage language);

    CQueryDesigner& Designer() { return designer_; }
    const CQueryDesigner& Designer() const { return designer_; }
    CQueryExecution& Execution() { return execution_; }
    CQuickList& ResultGrid() { return result_grid_; }
    CQuickList& TableTreeList() { return table_tree_list_; }
    CQuickList& ColumnList() { return column_list_; }
    CFilterPanels& FilterPanels() { return *filter_panels_; }
    CFormulaPanel& FormulaPanel() { return *formula_panel_; }
    CFormulaCollection& Formulas() { return formulas_; }
    CRecentFiles& RecentFiles() { return recent_files_; }
    const CQueryHistory& History() const { return history_; }

    // ---- Design view ------------------------------------------------------
    // The main-table list's entries as shown, and choosing one by table index.
    std::vector<std::string> MainTableNames() const;
    bool ChooseMainTable(uint16_t table);
    // The caption shown where the main-table list was.
    std::string TableTreeCaption() const;
    // A row of the table tree list was selected (its identifier): its table's
    // columns are listed. Two rows may show one table under two relations.
    bool SelectTreeRow(int row);
    std::string ColumnListCaption() const;
    // A row of the column list was selected (its identifier); -1 clears.
    bool SelectColumnRow(int row);
    const ColumnListEntry* SelectedColumn() const;
    // "Kunden → Bestellungen" for the selected row of the table tree.
    std::string JoinPathText() const;
    // A double-click on a column-list row: adds the column and opens the panel
    // the rules choose (OpenFilterPanel), or gives the column to the formula panel.
    CommandResult DoubleClickColumn(int row);
    // "Übernehmen": the shown panel's filter on its column, into the chosen criterion group.
    bool ApplyFilterPanel();
    // The date or number panel's output format on the opened column.
    bool ChooseOutputFormat();
    // The criterion group new filters go into: 100 or 201 to 206.
    int CriterionGroup() const { return criterion_group_; }
    void SetCriterionGroup(int node) { criterion_group_ = node; }
    // Labels of the criterion-group choice, for 100, 201 ... 206.
    static std::vector<int> CriterionGroups();
    std::string CriterionGroupLabel(int node) const;
    // Removes a user row (not a node) of a query tree; the Delete key and the context menu.
    bool RemoveRow(QueryTreeKind tree, CQuickListItem* row);
    // Moves a filter row into another criterion group.
    bool MoveFilterRow(CQuickListItem* row, int node);
    void SetAdHoc(bool ad_hoc);
    // Rows of the query tree the user selected, for a number format.
    void SelectQueryRows(std::vector<CQuickListItem*> rows) { designer_.SelectQueryRows(std::move(rows)); }

    // ---- Commands and views -----------------------------------------------
    CommandResult Execute(int command);
    bool Enabled(int command) const;
    bool Checked(int command) const;
    bool Undo();
    bool Redo();
    // The deferred tab switch: ShowView, then the SQL text refresh (3) or the
    // list run (4). False when the view may not be shown (the user was told).
    bool ActivateView(int view);
    int View() const { return view_; }

    // ---- SQL text -----------------------------------------------------------
    const SqlCodeView& SqlView() const { return sql_view_; }
    int SqlViewCommand() const { return sql_view_command_; }
    // The text of the selected SQL view for the current query.
    std::string SqlText();
    // What the user typed in the SQL text; a statement beginning with "*" runs as typed.
    void SetTypedSql(std::string text);

    // ---- Results ------------------------------------------------------------
    // The one place that starts a run of the query. A run on the database goes
    // on while RunActive(): the window polls it from a timer (PollRun, false
    // once it has ended) and may cancel it; the previous result stays shown
    // until a complete run replaces it.
    bool Run(int view_mode);
    bool RunActive() const { return execution_.RunActive(); }
    bool PollRun() { return execution_.PollRun(); }
    void CancelRun() { execution_.CancelRun(); }
    // Waits for the active run and completes it; true when it replaced the result.
    bool FinishRun() { return execution_.FinishRun(); }
    bool ResultShown() const;
    std::vector<std::string> PivotColumnChoices() const;
    std::vector<std::string> PivotNumberChoices() const;
    // The pivot controls; reruns in pivot mode when a result is shown.
    void SetPivot(std::string column, std::string number, bool percent);
    const std::string& PivotColumn() const { return pivot_column_; }
    bool PivotPercent() const { return pivot_percent_; }

    // ---- Exports (export_commands.cpp) --------------------------------------
    // CSV, XML, HTML, JSON, the two workbook commands and the chart.
    static bool IsExportCommand(int command);
    // An export command up to the writing: its refusals and dialogs. Nothing
    // when it ends there. The task reads the result grid, which must stay
    // unchanged until it is finished.
    std::optional<ExportTask> PrepareExport(int command);
    // The chart's title and axis captions (the ribbon fields and the chart bar).
    const ChartTexts& ChartCaptions() const { return chart_texts_; }
    void SetChartCaptions(ChartTexts texts) { chart_texts_ = std::move(texts); }
    // Reads an XML export into the result grid ("XML-Datei öffnen"). False,
    // the grid unchanged, when cancelled or the file is no XML export (said).
    bool OpenXmlExport();

    // ---- Saved queries (saved_query_commands.cpp) -----------------------------
    // Opens a saved query; it becomes the query's file and joins the recently opened files.
    bool OpenQueryFile(const std::filesystem::path& path);
    // Saves the query with its main table to `path`, which becomes the query's
    // file. Failures are reported; false then.
    bool SaveQuery(const std::filesystem::path& path);
    // The file the query was opened from or last saved to; empty for a new query.
    const std::filesystem::path& QueryFile() const { return query_file_; }
    MainTableTag QueryMainTable() const;
    // What the Save command does (directly, or through the save dialog), for
    // "New" to save the current query first; true when it was saved.
    void SetSaveCommand(std::function<bool()> save) { save_command_ = std::move(save); }

    std::filesystem::path HelpDocument() const;

private:
    bool Change(const std::function<void()>& operation);
    void OnOpenedColumn(const std::function<void()>& operation);
    // Undo and redo keep the selected row of the table tree where the tree stays.
    bool StepHistory(bool undo);
    void AfterQueryChange();
    void RefreshDesignLists();
    void RefreshColumnList();
    void MoveNewFilterToGroup();
    CommandResult AddColumnCommand(int command);
    CommandResult FormulaCommand(int command);
    CommandResult ChooseSqlView(int command);
    CommandResult SavedQueryCommand(int command);
    bool Help();
    bool HasQueryColumns() const;

    CWorkContainer& container_;
    CDBBasisclass::CDatabase& database_;
    bool odbc_session_;
    SettingsLocation settings_;
    UiLanguage language_;
    std::filesystem::path help_folder_;

    CQueryDesigner designer_;
    CQuickList result_grid_;
    CResultStore store_;
    CQueryExecution execution_;
    CQuickList table_tree_list_;
    CQuickList column_list_;
    std::vector<ColumnListEntry> column_entries_;
    int selected_column_row_ = -1;
    CFormulaCollection formulas_;
    std::unique_ptr<CFilterPanels> filter_panels_;
    std::unique_ptr<CFormulaPanel> formula_panel_;
    CQueryHistory history_;
    CRecentFiles recent_files_;
    int criterion_group_ = 100;
    int view_ = kViewDesign;
    SqlCodeView sql_view_;
    int sql_view_command_ = 62;
    std::string pivot_column_;
    std::string pivot_number_;
    bool pivot_percent_ = false;
    ChartTexts chart_texts_{"Chart-Titel", "", ""};
    std::filesystem::path query_file_;
    std::function<bool()> save_command_;
};

}  // namespace kavelo
