#pragma once
// kavelo-run's work: open a database, load a saved query, print or run it.

#include <ostream>

#include "cli/run_options.h"

namespace kavelo::cli {

// Exit status: 0 success, 1 the query or the database failed. Results go to
// `out`; messages go through the prompt (standard error on the command line).
int RunBatch(const RunOptions& options, std::ostream& out);

}  // namespace kavelo::cli
