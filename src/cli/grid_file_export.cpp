/*
 * Writes the run's result grid to a file, with the workbook writer for xlsx and the text writers
 * for the rest. Text formats pass two checks first: the format may refuse the grid's view, and
 * formats that need rows refuse an empty result. Every failure is reported through the prompt with
 * the kavelo-run caption and returns false.
 */
#include "cli/grid_file_export.h"

#include "common/format.h"
#include "common/user_prompt.h"
#include "results/grid_export.h"
#include "results/workbook_export.h"

namespace kavelo::cli {
namespace {

constexpr const char* kCaption = "kavelo-run";

GridExportFormat TextFormat(RunOptions::Export format) {
    switch (format) {
        case RunOptions::Export::Xml: return GridExportFormat::Xml;
        case RunOptions::Export::Html: return GridExportFormat::Html;
        case RunOptions::Export::Json: return GridExportFormat::Json;
        // Csv falls to the default branch; Xlsx is handled before this is called.
        default: return GridExportFormat::Csv;
    }
}

}  // namespace

bool ExportRunGrid(const CQuickList& grid, RunOptions::Export format, const std::string& path, UiLanguage language) {
    std::string error;
    if (format == RunOptions::Export::Xlsx) {
        // The workbook path skips both checks below, so an empty result still gets a workbook.
        if (WriteWorkbook(grid, path, {}, error)) return true;
        Prompt().Error(error, kCaption);
        return false;
    }
    const GridExportFormat text_format = TextFormat(format);
    if (const std::string refusal = GridExportRefusal(grid, text_format, language); !refusal.empty()) {
        Prompt().Error(refusal, kCaption);
        return false;
    }
    // The window writes no CSV or XML file for an empty result; a script is told so.
    if (GridExportNeedsRows(text_format) && grid.TopLevelItems().empty()) {
        Prompt().Error(FormatText(ByLanguage(language, "The result has no rows: %s was not written.",
                                             "Das Ergebnis hat keine Zeilen: %s wurde nicht geschrieben."),
                                  path.c_str()),
                       kCaption);
        return false;
    }
    if (WriteGridExport(grid, text_format, path, error)) return true;
    Prompt().Error(error, kCaption);
    return false;
}

}  // namespace kavelo::cli
