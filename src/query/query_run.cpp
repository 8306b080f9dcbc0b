/*
 * Plans the grid's columns for a result and runs one statement on a worker thread that owns its
 * own connection. The constructor copies the shown grid's columns and starts Work. Work sends this
 * thread's prompts into messages_, lets a cancel interrupt the connection, and calls Execute,
 * which fills the run's private store and grid and returns the final phase. SwapInto and
 * ShowMessages both join the worker before they read anything, so the caller's grid and store
 * change only after the worker has ended.
 */
#include "query/query_run.h"

#include <algorithm>

#include "query/query_tree_ids.h"
#include "results/result_fill.h"
#include "results/value_companions.h"

namespace kavelo {
namespace {

constexpr std::string_view kRunCaption = "Kavelo";

}  // namespace

void ResultColumnPlan::Apply(CQuickList& grid, const CDBBasisclass::CRecordSet& rows) const {
    std::vector<std::string> names;
    for (int i = 0; i < rows.GetColumnCount(); ++i) names.push_back(rows.GetColumnName(i));
    // Companion columns carry values for the views; the grid shows the others.
    const std::vector<bool> companion = CompanionColumns(names);
    const auto shown = static_cast<size_t>(std::count(companion.begin(), companion.end(), false));
    // Without from_result, a grid whose column count already equals the shown count keeps its
    // columns and formats. For example, 4 result columns with 1 companion against a 3-column grid
    // return here.
    if (!from_result && static_cast<size_t>(grid.ColumnCount()) == shown) return;
    // Kinds are used only when the plan has exactly one per shown column. Otherwise, as with the
    // empty kinds of a typed statement, every column is Other.
    const bool known = kinds.size() == shown;
    grid.ClearColumns();
    size_t index = 0;
    for (int i = 0; i < rows.GetColumnCount(); ++i) {
        if (companion[static_cast<size_t>(i)]) continue;
        // index counts only the shown columns, so kinds[index] lines up with the non-companion
        // columns in order.
        const ColumnKindPlan kind = known ? kinds[index] : ColumnKindPlan::Other;
        ++index;
        const int column = grid.AddColumn(-1, rows.GetColumnLabel(i), kind == ColumnKindPlan::Number ? "number" : "", 100);
        // Formatted numbers keep their texts and are summed all the same.
        if (kind == ColumnKindPlan::FormattedNumber) grid.Column(column).type.summary = SummaryMode::Sum;
    }
}

ResultColumnPlan PlanResultColumns(const CQueryDesigner& designer, bool typed_sql, bool from_result) {
    ResultColumnPlan plan;
    plan.from_result = from_result;
    const CQuickListItem* node = designer.QueryTree().FindTopLevelItem(kSelectedColumnsNode);
    // A typed statement, or no selected-columns node, gives empty kinds, so Apply treats every
    // column as Other.
    if (typed_sql || !node) return plan;
    // Unformatted number columns of the query are number columns of the grid, so
    // that they show as numbers and the grouped view sums them.
    for (const auto& row : node->Children()) {
        // The format-kind cell holds kFormatNumber as text. An empty format cell then means an
        // unformatted number.
        const bool number = row->Text(kCellFormatKind) == "3";
        plan.kinds.push_back(!number                          ? ColumnKindPlan::Other
                             : row->Text(kCellFormat).empty() ? ColumnKindPlan::Number
                                                              : ColumnKindPlan::FormattedNumber);
    }
    return plan;
}

CQueryRun::CQueryRun(CDBBasisclass::CDatabase& database, std::string sql, int dialect, const CQuickList& shown,
                     ResultColumnPlan columns, bool fill_grid) {
    // The new grid starts from the shown grid's columns, which Apply may keep when the counts
    // match.
    grid_.CopyColumnsFrom(shown);
    // Opened here: the session's connection belongs to this thread.
    auto connection = database.OpenSecondConnection();
    // Without a second connection no worker starts. The phase is Failed at once, so Finished is
    // true and Wait returns immediately because worker_ is not joinable.
    if (!connection) {
        messages_.Warning("The database cannot be opened a second time to run the query beside the window.",
                          kRunCaption);
        control_.SetPhase(RunPhase::Failed);
        return;
    }
    // The thread starts last, after every member it touches is built, and takes ownership of the
    // connection.
    worker_ = std::thread(&CQueryRun::Work, this, std::move(connection), std::move(sql), dialect,
                          std::move(columns), fill_grid);
}

CQueryRun::~CQueryRun() {
    // Cancelling before the join keeps the destructor from waiting for the whole statement and
    // fetch.
    Cancel();
    Wait();
}

void CQueryRun::Wait() {
    if (worker_.joinable()) worker_.join();
}

void CQueryRun::Work(std::unique_ptr<CDBBasisclass::CDatabase> connection, const std::string& sql, int dialect,
                     const ResultColumnPlan& columns, bool fill_grid) {
    // Prompts raised on this thread collect in messages_. The previous prompt is put back before
    // the final phase is published.
    CUserPrompt* previous = InstallThreadPrompt(&messages_);
    CDBBasisclass::CDatabase* interrupted = connection.get();
    control_.SetInterrupter([interrupted] { interrupted->Interrupt(); });
    const RunPhase outcome = Execute(*connection, sql, dialect, columns, fill_grid);
    // The interrupter points at the connection, so it is cleared before the connection is closed.
    // A later cancel cannot reach a destroyed connection.
    control_.ClearInterrupter();
    connection.reset();
    // A half-filled result stays until the run goes: its owner lets it go beside the window.
    InstallThreadPrompt(previous);
    // The final phase is set last, so a caller that sees Finished finds the connection closed and
    // the prompt restored.
    control_.SetPhase(outcome);
}

RunPhase CQueryRun::Execute(CDBBasisclass::CDatabase& connection, const std::string& sql, int dialect,
                            const ResultColumnPlan& columns, bool fill_grid) {
    // A failure while cancelled counts as a cancel, so ShowMessages then drops the interrupted
    // statement's complaint.
    const auto cancelled_or = [this](RunPhase phase) { return control_.Cancelled() ? RunPhase::Cancelled : phase; };
    control_.SetPhase(RunPhase::Executing);
    // Checked before the statement is sent, so a cancel that came early never reaches the
    // database.
    if (control_.Cancelled()) return RunPhase::Cancelled;
    auto rows = connection.CreateRecordSet(sql);
    if (!rows) return cancelled_or(RunPhase::Failed);  // the back end has said why
    // A statement with no columns fails even if a cancel arrived meanwhile, so its warning is
    // shown.
    if (rows->GetColumnCount() == 0) {
        Prompt().Warning("The statement returns no columns to show.", kRunCaption);
        return RunPhase::Failed;
    }
    columns.Apply(grid_, *rows);
    control_.SetPhase(RunPhase::Fetching);
    // Without fill_grid only the store is written; grid_ keeps just the columns Apply set.
    switch (FillStoreAndGrid(*rows, dialect, store_, fill_grid ? &grid_ : nullptr, control_)) {
        case FillOutcome::Complete: return RunPhase::Complete;
        case FillOutcome::Cancelled: return RunPhase::Cancelled;
        case FillOutcome::Failed: return cancelled_or(RunPhase::Failed);
    }
    // Reached only by a FillOutcome value outside the three cases.
    return RunPhase::Failed;
}

bool CQueryRun::SwapInto(CQuickList& grid, CResultStore& store) {
    Wait();
    // A cancelled or failed run leaves the caller's grid and store untouched. After a swap, the
    // old store sits in store_ and goes away with the run.
    if (Phase() != RunPhase::Complete) return false;
    std::swap(store, store_);
    grid.SwapContents(grid_);
    return true;
}

void CQueryRun::ShowMessages() {
    Wait();
    if (Phase() != RunPhase::Cancelled) messages_.ShowAll(Prompt());
    // Cleared, so a second call shows nothing again.
    messages_.Clear();
}

}  // namespace kavelo
