#pragma once
// Printing what a result grid shows: its visible columns and every row, a tree
// indented two blanks a level.

#include <ostream>

#include "cli/run_options.h"
#include "results/quick_list.h"

namespace kavelo::cli {

void PrintGrid(const CQuickList& grid, RunOptions::Format format, std::ostream& out);

}  // namespace kavelo::cli
