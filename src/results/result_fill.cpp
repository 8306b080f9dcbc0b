/*
 * Reads a record set once through a CResultRowReader, writes each row into the result store and,
 * when a grid is given, appends the same texts to it. It then commits the store and reports
 * whether the run completed, was cancelled or failed.
 */
#include "results/result_fill.h"

#include <optional>

#include "results/result_row_reader.h"

namespace kavelo {

FillOutcome FillStoreAndGrid(CDBBasisclass::CRecordSet& rows, int dialect, CResultStore& store, CQuickList* grid,
                             CRunControl& control) {
    CResultRowReader reader(rows, dialect);
    bool written = store.Begin(rows, reader.DeclaredTypes());
    {
        // The appender lives only inside this block, so it is destroyed, ending the grid's append,
        // before the store is committed.
        std::optional<CQuickList::CRowAppender> appender;
        if (grid) appender.emplace(*grid, 0);
        // The loop stops after the first failed store write, but the grid still receives the row
        // whose write failed.
        while (written && !control.Cancelled() && reader.Next()) {
            written = store.AddRow(reader.Values());
            if (appender) appender->Append(0, reader.Values());
            control.CountRow();
        }
    }
    // A cancelled run returns without committing the store.
    if (control.Cancelled()) return FillOutcome::Cancelled;
    // Commit is called first so it runs even when a row already failed.
    written = store.Commit() && written;
    return written && !reader.Failed() ? FillOutcome::Complete : FillOutcome::Failed;
}

}  // namespace kavelo
