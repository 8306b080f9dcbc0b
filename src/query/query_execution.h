#pragma once
// Running the query: build and translate it, run it on the session's database,
// copy the rows into the result store and show them as a list, a grouped tree
// or a pivot table, with the caption "n rows  /  s seconds".
//
//   CQueryExecution execution(designer, container, session_database, grid, store);
//   if (execution.ShowView(kViewResults)) execution.RunQuery(-1, kViewList);
//   caption_label.setText(execution.Caption());
//
// RunQuery waits for the database. A window keeps drawing instead: building
// and translating happen in StartRun on its thread (they may ask the user);
// executing, fetching, storing and filling a new grid happen on a worker
// (CQueryRun) while the grid and store keep the previous result:
//
//   if (execution.StartRun(-1, kViewList)) timer.start(30);
//   // on each tick: caption_label.setText(...Caption()); stop when !PollRun()
//   // Cancel button / Esc: execution.CancelRun();

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "common/background_disposal.h"
#include "db/database.h"
#include "model/work_container.h"
#include "query/query_designer.h"
#include "query/query_run.h"
#include "results/pivot_view.h"
#include "results/quick_list.h"
#include "results/result_store.h"

namespace kavelo {

// The main window's views.
inline constexpr int kViewDesign = 2;
inline constexpr int kViewSqlText = 3;
inline constexpr int kViewResults = 4;
// Run modes.
inline constexpr int kNoViewRequest = -1;
inline constexpr int kViewList = 0;
inline constexpr int kViewGrouped = 1;

// A count with "." every three digits from the right: 1234567 -> "1.234.567".
std::string GroupedDigits(size_t count);
// "%s rows  /  %.2f seconds" (German "%s Zeilen  /  %.2f Sekunden").
std::string ResultCaption(UiLanguage language, size_t rows, double seconds);
// While rows arrive: "Creating Results  /  %s rows" (German "Berechnung läuft  /  %s Zeilen").
std::string ProgressCaption(UiLanguage language, size_t rows);

class CQueryExecution {
public:
    CQueryExecution(CQueryDesigner& designer, CWorkContainer& container, CDBBasisclass::CDatabase& database,
                    CQuickList& grid, CResultStore& store);

    // Switches the main window's view; the SQL and result views need a selected column.
    bool ShowView(int view);
    // Runs the query and waits for it (StartRun, then FinishRun). `format_request`
    // -1 keeps the grid's column formats; `view_mode` -1 runs only a changed
    // query. With a pivot column chosen the run shows the pivot table of the
    // stored rows. True when the run replaced the result.
    bool RunQuery(int format_request, int view_mode);

    // Starts a run (a run still under way is cancelled first). False when
    // nothing runs: an unchanged query without a view request, or nothing to
    // run. Views computed from the store are done at once; a run on the
    // database goes on while RunActive().
    bool StartRun(int format_request, int view_mode);
    bool RunActive() const { return run_ != nullptr; }
    // For a timer while RunActive(): the caption shows the rows fetched so far;
    // once the worker has ended the run is finished (FinishRun). False when
    // no run is active any more.
    bool PollRun();
    // Stops the database work; FinishRun (or the next PollRun) then restores
    // the previous caption, the previous result having stayed as it was.
    void CancelRun();
    // Waits for the worker and completes the run on this thread: the swap, the
    // grouped view or pivot lists, the worker's messages, the caption. True
    // when the run replaced the result.
    bool FinishRun();
    // The rows fetched so far by the active run.
    size_t RowsFetched() const;

    // The pivot choice lists, refilled after every list run of a changed query.
    const PivotChoiceLists& PivotLists() const { return pivot_lists_; }
    // The entries chosen in the two lists and the percent toggle; an empty
    // number takes the list's first number.
    void ChoosePivot(std::string column, std::string number, bool percent);
    const std::string& PivotNumber() const { return pivot_number_; }

    // The SQL text view: what the user typed there ("*…" runs as typed) and what runs.
    std::string& TypedSql() { return typed_sql_; }
    const std::string& SqlText() const { return sql_text_; }
    const std::string& Caption() const { return caption_; }
    // Shown beside the caption: the sums of the last run that repeat rows (fan_out_warning.h).
    const std::string& FanOutNote() const { return fan_out_note_; }
    const std::string& GridMessage() const { return grid_message_; }
    int View() const { return view_; }
    int ViewMode() const { return view_mode_; }
    size_t ResultRows() const { return result_rows_; }

private:
    // The run on the database, into a new store (and grid unless `grouped`).
    void StartDatabaseRun(int format_request, bool grouped);
    // The caption and grid message of a run that ended with `rows` rows.
    void ShowOutcome(size_t rows);

    CQueryDesigner& designer_;
    CWorkContainer& container_;
    CDBBasisclass::CDatabase& database_;
    CQuickList& grid_;
    CResultStore& store_;
    PivotChoiceLists pivot_lists_;
    std::string pivot_column_;
    std::string pivot_number_;
    bool pivot_percent_ = false;
    std::string typed_sql_;
    std::string sql_text_;
    std::string caption_;
    std::string fan_out_note_;
    std::string grid_message_;
    int view_ = kViewDesign;
    int view_mode_ = kViewList;
    size_t result_rows_ = 0;

    // Ended runs hold the replaced (or half-filled) result: freed beside the window.
    CBackgroundDisposal ended_runs_;
    // The run under way, and what its end needs.
    std::unique_ptr<CQueryRun> run_;
    bool run_grouped_ = false;
    bool run_changed_ = false;
    bool run_succeeded_ = false;
    std::chrono::steady_clock::time_point run_started_;
    std::string previous_caption_;
    std::string previous_grid_message_;
};

}  // namespace kavelo
