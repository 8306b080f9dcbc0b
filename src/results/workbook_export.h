#pragma once
// The result grid as an Excel workbook (.xlsx), written as the grid shows it:
// a header row, then one row per shown row in display order.
//
// Sheet "Tabelle1" holds the header (italic on pale yellow, centred) and the
// rows in Calibri 11 with the grid's colours and bold cells, thin grey lines
// above and below each cell. Number columns become number cells with the
// grid's decimals, dates become date cells in the grid's date format, group
// rows of the grouped view become outline levels. The header row is frozen and
// each column is as wide as its widest text. Rows beyond the sheet's limit
// continue on "Tabelle2" and so on, each with its header. Rows are streamed
// to disk, so memory does not grow with the result.
//
//   std::string error;
//   WriteWorkbook(grid, "/home/anna/report.xlsx", {}, error);

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "common/ui_language.h"
#include "common/write_control.h"
#include "results/quick_list.h"

namespace kavelo {

// Called with the share of rows written (0 to 100) every 1,000 rows; false cancels.
using WorkbookProgress = std::function<bool(double percent)>;

// Writes the workbook whole or not at all. False with the reason in `error`
// (empty when cancelled); an existing file of that name is then untouched.
bool WriteWorkbook(const CQuickList& grid, const std::filesystem::path& path, const WorkbookProgress& progress,
                   std::string& error);

// The name actually written for a chosen name: ".xls" and names without an
// extension become ".xlsx", the format Kavelo writes.
std::filesystem::path WorkbookFileName(const std::filesystem::path& chosen);

// What the focused control shows while the workbook is written.
using ShowProgress = std::function<void(const std::string&)>;

// Where a ribbon command writes: `open` false asks for the file ("Save excel
// to file"; a ".xls" name becomes ".xlsx"), true names a temporary workbook.
// Nothing when the user cancelled.
std::optional<std::filesystem::path> ChooseWorkbookTarget(bool open, UiLanguage language);

// WriteWorkbook with the command's progress texts passed to `show`: "Start
// Excel", the share written ("12.00 %") every 1,000 rows, "Save XLS". A
// cancelled `control` stops it (false, `error` empty).
bool WriteWorkbookShowingProgress(const CQuickList& grid, const std::filesystem::path& path, UiLanguage language,
                                  const ShowProgress& show, const CWriteControl* control, std::string& error);

// Opens the written workbook with the desktop's spreadsheet program ("Open
// excel"); says so when no program is set up for it.
bool OpenWorkbook(const std::filesystem::path& path, UiLanguage language, const ShowProgress& show);

// The two ribbon commands at once. `open` false asks for the file; true writes
// a temporary workbook and opens it with the desktop's spreadsheet program.
// `show_progress` receives the texts the focused control shows meanwhile
// ("Start Excel", "12.00 %", "Save XLS", "Open excel").
// Returns the path written, nothing when cancelled or failed (failures are reported).
std::optional<std::filesystem::path> ExportToExcel(const CQuickList& grid, bool open, UiLanguage language,
                                                   const ShowProgress& show_progress = {});

}  // namespace kavelo
