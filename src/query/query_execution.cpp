/*
 * Runs the designed query and keeps the caption and grid message the window shows around a run.
 * StartRun builds the SQL text from the designer, then either rebuilds a pivot or grouped view
 * from rows the result store already holds, or starts a database run. For a database run the
 * window polls with PollRun, may call CancelRun, and FinishRun moves the run's rows into the grid
 * and store. The caption and grid message are saved before each run so that a failed or cancelled
 * run can put them back.
 */
#include "query/query_execution.h"

#include "common/format.h"
#include "common/user_prompt.h"
#include "query/build_and_translate.h"
#include "query/fan_out_warning.h"
#include "query/query_tree_ids.h"
#include "results/cell_number.h"
#include "results/grouped_view.h"

namespace kavelo {
namespace {

// True only when the query tree has the selected-columns node and that node has at least one child
// row.
bool HasSelectedColumns(const CQueryDesigner& designer) {
    const CQuickListItem* node = designer.QueryTree().FindTopLevelItem(kSelectedColumnsNode);
    return node && !node->Children().empty();
}

}  // namespace

// Puts a dot before every third digit from the right: for 1234567, `at` is 4 and then 1, giving
// "1.234.567"; for 123, `at` starts at 0 and nothing is inserted.
std::string GroupedDigits(size_t count) {
    std::string digits = std::to_string(count);
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<size_t>(at), 1, '.');
    }
    return digits;
}

std::string ResultCaption(UiLanguage language, size_t rows, double seconds) {
    return FormatText(ByLanguage(language, "%s rows  /  %.2f seconds", "%s Zeilen  /  %.2f Sekunden"),
                      GroupedDigits(rows).c_str(), seconds);
}

std::string ProgressCaption(UiLanguage language, size_t rows) {
    return FormatText(ByLanguage(language, "Creating Results  /  %s rows", "Berechnung läuft  /  %s Zeilen"),
                      GroupedDigits(rows).c_str());
}

CQueryExecution::CQueryExecution(CQueryDesigner& designer, CWorkContainer& container,
                                 CDBBasisclass::CDatabase& database, CQuickList& grid, CResultStore& store)
    : designer_(designer), container_(container), database_(database), grid_(grid), store_(store) {}

// Only the SQL text and results views need selected columns; any other view is switched to without
// a check. Switching to results also resets the view mode to the list.
bool CQueryExecution::ShowView(int view) {
    if ((view == kViewSqlText || view == kViewResults) && !HasSelectedColumns(designer_)) {
        caption_.clear();
        if (designer_.Language() == UiLanguage::English) {
            Prompt().Warning("Please create a SELECT-section, by doubleclick the fields you want to show !",
                             "No SELECT-section created !");
        } else {
            Prompt().Warning("Bitte wählen Sie die anzuzeigenden Tabellenspalten aus.", "Keine Anzeigelist festgelegt");
        }
        return false;
    }
    view_ = view;
    if (view == kViewResults) view_mode_ = kViewList;
    return true;
}

// Starts the run and finishes it at once. False when nothing was started or the run did not
// complete.
bool CQueryExecution::RunQuery(int format_request, int view_mode) {
    return StartRun(format_request, view_mode) && FinishRun();
}

bool CQueryExecution::StartRun(int format_request, int view_mode) {
    // A run that is still going is cancelled and finished first, so at most one run is held at a
    // time.
    if (run_) {
        CancelRun();
        FinishRun();
    }
    const bool changed = designer_.Modified();
    // Without a view request, an unchanged query is not run again.
    if (view_mode == kNoViewRequest && !changed) return false;
    if (view_mode != kNoViewRequest) view_mode_ = view_mode;

    sql_text_ = BuildAndTranslate(designer_, container_, typed_sql_);
    // An empty text gives nothing to run, and a text containing "VALUES (1)" is not run either.
    if (sql_text_.empty() || sql_text_.find("VALUES (1)") != std::string::npos) return false;
    fan_out_note_ = typed_sql_.starts_with('*') ? std::string() : FanOutWarning(designer_, container_);

    run_started_ = std::chrono::steady_clock::now();
    run_changed_ = changed;
    run_succeeded_ = false;
    // FinishRun and the failed-pivot branch restore these saved values.
    previous_caption_ = caption_;
    previous_grid_message_ = grid_message_;
    const UiLanguage language = designer_.Language();
    caption_ = ByLanguage(language, "Creating Results", "Berechnung läuft");
    grid_message_ = ByLanguage(language, "The query is executed by the database-system",
                               "Die Anfrage wird vom Datenbank-System verarbeitet.");

    const PivotRequest pivot = AssemblePivotRequest(pivot_lists_, pivot_column_, pivot_number_, pivot_percent_,
                                                    changed, view_mode_ == kViewGrouped ? 1 : 0);
    // The pivot and grouped branches reuse rows already in the store and finish here through
    // ShowOutcome. Only the last branch leaves a run for PollRun.
    if (!pivot.Empty() && store_.Database()) {
        // A pivot that failed (reported) leaves the previous result shown.
        const std::optional<size_t> rows = BuildPivotView(grid_, store_, pivot, language);
        if (!rows) {
            grid_message_ = previous_grid_message_;
            return false;
        }
        ShowOutcome(*rows);
    } else if (view_mode_ == kViewGrouped && !changed && store_.Database()) {
        // The store holds this query's rows already.
        ShowOutcome(BuildGroupedView(grid_, store_, language,
                                     QueryNumberFormats(designer_.QueryTree(), container_.SqlDialect())));
    } else {
        StartDatabaseRun(format_request, view_mode_ == kViewGrouped);
    }
    return true;
}

void CQueryExecution::StartDatabaseRun(int format_request, bool grouped) {
    run_grouped_ = grouped;
    run_ = std::make_unique<CQueryRun>(
        database_, sql_text_, container_.SqlDialect(), grid_,
        PlanResultColumns(designer_, !typed_sql_.empty(), format_request != kNoViewRequest), !grouped);
}

// Zero while no run is held.
size_t CQueryExecution::RowsFetched() const { return run_ ? run_->Control().Rows() : 0; }

// True while the run is still going. When the run has finished, it calls FinishRun itself and
// returns false. The caption shows the fetched row count only during the fetching phase.
bool CQueryExecution::PollRun() {
    if (!run_) return false;
    if (run_->Finished()) {
        FinishRun();
        return false;
    }
    if (run_->Phase() == RunPhase::Fetching) caption_ = ProgressCaption(designer_.Language(), RowsFetched());
    return true;
}

void CQueryExecution::CancelRun() {
    if (run_) run_->Cancel();
}

bool CQueryExecution::FinishRun() {
    // With no run held, it reports the last outcome, so calling it again after PollRun has
    // finished returns the same result.
    if (!run_) return run_succeeded_;
    // The run is moved out first, so that `run_` is empty even when the run failed. `ended_runs_`
    // then takes it over.
    std::unique_ptr<CQueryRun> run = std::move(run_);
    // A cancelled run has nothing to show: the window need not wait for its worker.
    const bool cancelled = run->Phase() == RunPhase::Cancelled;
    const bool complete = !cancelled && run->SwapInto(grid_, store_);
    if (!cancelled) run->ShowMessages();
    const RunPhase outcome = run->Phase();
    ended_runs_.Dispose(std::move(run));
    if (!complete) {
        grid_message_ = previous_grid_message_;
        // A failed run keeps "Creating Results" under the previous result; a cancelled one its caption.
        if (outcome == RunPhase::Cancelled) caption_ = previous_caption_;
        return false;
    }
    const UiLanguage language = designer_.Language();
    const int dialect = container_.SqlDialect();
    if (run_grouped_) {
        ShowOutcome(BuildGroupedView(grid_, store_, language, QueryNumberFormats(designer_.QueryTree(), dialect)));
    } else {
        // Only a changed query rebuilds the pivot choice lists.
        if (run_changed_) pivot_lists_ = BuildPivotChoiceLists(designer_.QueryTree(), &store_, dialect, language);
        ShowOutcome(store_.RowCount());
    }
    return run_succeeded_;
}

void CQueryExecution::ShowOutcome(size_t rows) {
    const UiLanguage language = designer_.Language();
    result_rows_ = rows;
    grid_message_ = result_rows_ == 0 ? ByLanguage(language,
                                                   "This query does not return any result related with your filter "
                                                   "criterias",
                                                   "Diese Anfrage liefert für die angegebenen Filterkriterien keine "
                                                   "Ergebnisse")
                                      : "";
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - run_started_).count();
    caption_ = ResultCaption(language, result_rows_, seconds);
    // Clearing the flag makes a later StartRun without a view request skip the run.
    designer_.SetModified(false);
    run_succeeded_ = true;
}

// Only stores the choice. The next StartRun turns it into a pivot request.
void CQueryExecution::ChoosePivot(std::string column, std::string number, bool percent) {
    pivot_column_ = std::move(column);
    pivot_number_ = std::move(number);
    pivot_percent_ = percent;
}

}  // namespace kavelo
