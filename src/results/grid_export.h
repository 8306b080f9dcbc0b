#pragma once
// The export commands of the result grid: CSV, XML, HTML and JSON files of
// what the grid shows, written whole or not at all.
//
//   if (ExportGridCommand(grid, GridExportFormat::Csv, UiLanguage::German)) ...
//   std::string error;
//   WriteGridExport(grid, GridExportFormat::Json, "/tmp/result.json", error);

#include <filesystem>
#include <string>

#include <optional>

#include "common/ui_language.h"
#include "common/write_control.h"
#include "results/quick_list.h"

namespace kavelo {

enum class GridExportFormat { Csv, Xml, Html, Json };

// "Gespeicherte Exporte" (both languages) where the program may write, created
// when missing. Empty when it cannot be created.
std::filesystem::path ExportsFolder();

// The proposed file name: "CSV %now%.CSV" and its kin, %now% being the local
// date and time as "yyyymmdd  hhnn".
std::string ProposedExportName(GridExportFormat format);

// Writes the grid to `path` (no dialog). False, with the reason in `error` and
// any existing file untouched, when it could not be written; `control`, when
// given, counts the bytes and stops the writing when cancelled (`error` empty).
bool WriteGridExport(const CQuickList& grid, GridExportFormat format, const std::filesystem::path& path,
                     std::string& error, CWriteControl* control = nullptr);

// Why the grid cannot be exported in that format: CSV of the grouped view
// ("CSV-export is only available in the list-view !"). Empty when it can.
std::string GridExportRefusal(const CQuickList& grid, GridExportFormat format, UiLanguage language);
// CSV and XML files are written only for a grid with rows.
bool GridExportNeedsRows(GridExportFormat format);

// The ribbon command up to the writing: the refusal (shown), nothing for a CSV
// or XML of a grid without rows, then the save dialog. The chosen file, or
// nothing when the command ends here.
std::optional<std::filesystem::path> ChooseGridExportFile(const CQuickList& grid, GridExportFormat format,
                                                          UiLanguage language);

// Shows why an export failed ("Export failed"); a cancelled one (empty `error`) says nothing.
void ReportExportFailure(const std::string& error, UiLanguage language);

// The whole ribbon command at once: ChooseGridExportFile, WriteGridExport and
// the report of a failure. True when a file was written.
bool ExportGridCommand(const CQuickList& grid, GridExportFormat format, UiLanguage language);

}  // namespace kavelo
