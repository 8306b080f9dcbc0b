#pragma once
// One run of a statement off the caller's thread: a worker executes it on its
// own connection to the database, fetches the rows, writes them into a new
// result store and fills a new grid with them, while the caller's grid and
// store keep showing the previous result. Only a complete run replaces them,
// in one swap on the caller's thread; a cancelled or failed run leaves them as
// they were.
//
//   CQueryRun run(database, sql, dialect, grid, columns, /*fill_grid=*/true);
//   while (!run.Finished()) {               // the caller's loop or timer
//       show(run.Control().Rows());          // rows fetched so far
//       if (user_pressed_cancel) run.Cancel();
//   }
//   if (run.SwapInto(grid, store)) ...      // complete: the new result is shown
//   run.ShowMessages();                      // what the worker reported, now
//
// Nothing the worker reports opens a window: its messages are collected and
// shown by ShowMessages on the caller's thread (none after a cancel, where
// the interrupted statement's complaint is not news to the user).

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/collected_prompt.h"
#include "common/run_control.h"
#include "db/database.h"
#include "query/query_designer.h"
#include "results/quick_list.h"
#include "results/result_store.h"

namespace kavelo {

// How a run sets the grid's columns, decided on the caller's thread.
// What a shown result column is: a number column of the query shows as a
// number; a formatted one keeps its texts; both are summed by the grouped view.
enum class ColumnKindPlan { Other, Number, FormattedNumber };

struct ResultColumnPlan {
    // Columns from the result even when their count is that of the grid's.
    bool from_result = false;
    // Per shown result column. Empty for typed statements.
    std::vector<ColumnKindPlan> kinds;

    // Replaces the grid's columns by the result's when asked or when the count
    // differs; otherwise the grid keeps its columns and their formats.
    void Apply(CQuickList& grid, const CDBBasisclass::CRecordSet& rows) const;
};

// The plan for the designer's query (`typed_sql`: the statement runs as typed).
ResultColumnPlan PlanResultColumns(const CQueryDesigner& designer, bool typed_sql, bool from_result);

class CQueryRun {
public:
    // Opens the worker's connection on `database` and starts the worker.
    // `shown`: the grid showing the previous result, whose columns the new
    // grid starts from. Without `fill_grid` only the store is written.
    CQueryRun(CDBBasisclass::CDatabase& database, std::string sql, int dialect, const CQuickList& shown,
              ResultColumnPlan columns, bool fill_grid);
    // Cancels a run that is still working and waits for it.
    ~CQueryRun();
    CQueryRun(const CQueryRun&) = delete;
    CQueryRun& operator=(const CQueryRun&) = delete;

    // Any thread.
    CRunControl& Control() { return control_; }
    RunPhase Phase() const { return control_.Phase(); }
    bool Finished() const { return IsFinalPhase(control_.Phase()); }
    void Cancel() { control_.Cancel(); }

    // The caller's thread. Waits for the worker to end.
    void Wait();
    // After a complete run: exchanges the new store and grid (its columns
    // only, without `fill_grid`) with the caller's, and returns true;
    // otherwise changes nothing.
    bool SwapInto(CQuickList& grid, CResultStore& store);
    // Shows the worker's messages through Prompt() (waits first).
    void ShowMessages();
    size_t StoredRows() const { return store_.RowCount(); }

private:
    void Work(std::unique_ptr<CDBBasisclass::CDatabase> connection, const std::string& sql, int dialect,
              const ResultColumnPlan& columns, bool fill_grid);
    RunPhase Execute(CDBBasisclass::CDatabase& connection, const std::string& sql, int dialect,
                     const ResultColumnPlan& columns, bool fill_grid);

    CRunControl control_;
    CCollectedPrompt messages_;
    CQuickList grid_;
    CResultStore store_;
    std::thread worker_;
};

}  // namespace kavelo
