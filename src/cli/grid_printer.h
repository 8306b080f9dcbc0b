#pragma once
// Printing what a result grid shows: its visible columns and every row, a tree
// indented two blanks a level.

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>

#include "cli/run_options.h"
#include "db/database.h"
#include "query/query_run.h"
#include "results/quick_list.h"

namespace kavelo::cli {

void PrintGrid(const CQuickList& grid, RunOptions::Format format, std::ostream& out);

// Runs `sql` on `database` and prints the list it gives as tab-separated lines,
// each row as soon as it is read, with the texts the result grid would show
// (the columns as `columns` sets them up). Neither grid nor store nor the
// whole text is held. The rows printed, or nothing when the statement or a row
// failed (reported).
std::optional<size_t> StreamList(CDBBasisclass::CDatabase& database, const std::string& sql, int dialect,
                                 const ResultColumnPlan& columns, std::ostream& out);

}  // namespace kavelo::cli
