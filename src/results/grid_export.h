#pragma once
// The export commands of the result grid: CSV, XML, HTML and JSON files of
// what the grid shows, written whole or not at all.
//
//   if (ExportGridCommand(grid, GridExportFormat::Csv, UiLanguage::German)) ...
//   std::string error;
//   WriteGridExport(grid, GridExportFormat::Json, "/tmp/result.json", error);

#include <filesystem>
#include <string>

#include "common/ui_language.h"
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
// any existing file untouched, when it could not be written.
bool WriteGridExport(const CQuickList& grid, GridExportFormat format, const std::filesystem::path& path,
                     std::string& error);

// The ribbon command: refuses CSV of a grouped view, writes no CSV or XML file
// for a grid without rows, asks for the file, writes it and reports a failure.
// True when a file was written.
bool ExportGridCommand(const CQuickList& grid, GridExportFormat format, UiLanguage language);

}  // namespace kavelo
