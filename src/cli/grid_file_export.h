#pragma once
// kavelo-run's --export: the result grid of the run written as a file with the
// window's writers (CSV, XML, HTML, JSON, workbook).

#include <string>

#include "cli/run_options.h"
#include "results/quick_list.h"

namespace kavelo::cli {

// Writes `grid` to `path` whole or not at all. False, with the reason said
// through the prompt (standard error), when the format refuses the view (CSV
// of a grouped view), the result has no rows to write, or the file cannot be written.
bool ExportRunGrid(const CQuickList& grid, RunOptions::Export format, const std::string& path, UiLanguage language);

}  // namespace kavelo::cli
