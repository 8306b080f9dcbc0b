#pragma once
// The store and the grid of a run from one pass over its rows: each row is
// read once, written into the result store and appended to the grid with the
// texts the store gives back, so the grid is not filled by reading the store
// again.
//
//   CRunControl control;                       // shared with the caller's thread
//   CResultStore store;                        // a new store for this run
//   CQuickList grid;                           // with the run's columns
//   if (FillStoreAndGrid(*rows, dialect, store, &grid, control) == FillOutcome::Complete) ...

#include "common/run_control.h"
#include "db/record_set.h"
#include "results/quick_list.h"
#include "results/result_store.h"

namespace kavelo {

enum class FillOutcome { Complete, Cancelled, Failed };

// `rows`: an open record set before its first row. Replaces the store and
// appends to the grid (nullptr: the store only); counts each row in `control` and stops when it is
// cancelled. Failed when a row cannot be read or stored (reported).
FillOutcome FillStoreAndGrid(CDBBasisclass::CRecordSet& rows, int dialect, CResultStore& store, CQuickList* grid,
                             CRunControl& control);

}  // namespace kavelo
