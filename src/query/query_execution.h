#pragma once
// Running the query: build and translate it, run it on the session's database,
// copy the rows into the result store and show them as a list, a grouped tree
// or a pivot table, with the caption "n rows  /  s seconds".
//
//   CQueryExecution execution(designer, container, session_database, grid, store);
//   if (execution.ShowView(kViewResults)) execution.RunQuery(-1, kViewList);
//   caption_label.setText(execution.Caption());

#include <cstddef>
#include <string>

#include "db/database.h"
#include "model/work_container.h"
#include "query/query_designer.h"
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

class CQueryExecution {
public:
    CQueryExecution(CQueryDesigner& designer, CWorkContainer& container, CDBBasisclass::CDatabase& database,
                    CQuickList& grid, CResultStore& store);

    // Switches the main window's view; the SQL and result views need a selected column.
    bool ShowView(int view);
    // Runs the query (see the class comment). `format_request` -1 keeps the
    // grid's column formats; `view_mode` -1 runs only a changed query. With a
    // pivot column chosen the run shows the pivot table of the stored rows.
    bool RunQuery(int format_request, int view_mode);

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
    bool RunOnDatabase(int format_request);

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
};

}  // namespace kavelo
