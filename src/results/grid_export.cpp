/*
 * Runs the grid export commands. It first checks whether the grid may be exported in the chosen
 * format, then proposes a time-stamped name in the exports folder through a save dialog. It then
 * writes the file through CAtomicFile, whose Commit decides whether the write succeeded. DialogOf
 * supplies the name pattern, dialog titles and filter for each format, and WriteFormat picks the
 * writer. In the command, ChooseGridExportFile runs before WriteGridExport, and
 * ReportExportFailure stays silent for an empty error.
 */
#include "results/grid_export.h"

#include <algorithm>

#include "common/atomic_file.h"
#include "common/program_folder.h"
#include "common/text.h"
#include "common/user_prompt.h"
#include "filters/date_library.h"
#include "results/grid_text_export.h"
#include "saved/xml_grid_writer.h"

namespace kavelo {
namespace {

// Texts for the save dialog of one format; name holds the %now% placeholder that
// ProposedExportName replaces.
struct ExportDialog {
    const char* name;  // with %now%
    const char* english_title;
    const char* german_title;
    const char* filter;
};

ExportDialog DialogOf(GridExportFormat format) {
    switch (format) {
        case GridExportFormat::Csv: return {"CSV %now%.CSV", "Choose filename", "Dateinamen auswählen", "*.csv"};
        case GridExportFormat::Xml:
            return {"XML %now%.XML", "XML-Datei Speicherort auswählen", "XML-Datei Speicherort auswählen", "*.xml"};
        case GridExportFormat::Html: return {"HTML %now%.HTML", "Dateinamen auswählen", "Dateinamen auswählen", "*.html"};
        case GridExportFormat::Json: return {"JSON %now%.JSON", "Choose filename", "Dateinamen auswählen", "*.json"};
    }
    return {};
}

bool HasRows(const CQuickList& grid) { return !grid.TopLevelItems().empty(); }

// The XML rows are framed by the saved-query writer's head and tail; each of the other formats has
// a single writer.
void WriteFormat(std::ostream& out, const CQuickList& grid, GridExportFormat format) {
    switch (format) {
        case GridExportFormat::Csv: WriteCsv(out, grid); break;
        case GridExportFormat::Xml:
            WriteXmlGridHead(out, {});
            WriteXmlGridRows(out, grid, false);
            WriteXmlGridTail(out);
            break;
        case GridExportFormat::Html: WriteHtml(out, grid); break;
        case GridExportFormat::Json: WriteJson(out, grid); break;
    }
}

}  // namespace

std::filesystem::path ExportsFolder() {
    const std::filesystem::path folder = WritableDataPath("Gespeicherte Exporte");
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // When create_directories fails, the empty path is returned rather than a folder that may not
    // exist.
    return error ? std::filesystem::path() : folder;
}

std::string ProposedExportName(GridExportFormat format) {
    return ReplaceAll(DialogOf(format).name, "%now%", FormatDateFields("yyyymmdd hhnn"));
}

bool WriteGridExport(const CQuickList& grid, GridExportFormat format, const std::filesystem::path& path,
                     std::string& error, CWriteControl* control) {
    CAtomicFile file(path);
    if (!file.Open()) {
        error = file.Error();
        return false;
    }
    // Watch is set after Open succeeds and before any byte is written, so the whole stream passes
    // through control.
    file.Watch(control);
    WriteFormat(file.Stream(), grid, format);
    if (!file.Commit()) {
        // A cancelled write leaves error empty, which ReportExportFailure treats as nothing to
        // show.
        error = control && control->Cancelled() ? std::string() : file.Error();
        return false;
    }
    return true;
}

// Any group row marks the grouped view: its first group may have a single
// child, shown in the group's own row, and the CSV would lose the others.
std::string GridExportRefusal(const CQuickList& grid, GridExportFormat format, UiLanguage language) {
    const auto& rows = grid.TopLevelItems();
    // Only CSV can be refused; any other format, or a grid whose top-level rows all lack children,
    // gets the empty text.
    if (format != GridExportFormat::Csv ||
        std::none_of(rows.begin(), rows.end(), [](const auto& row) { return row->HasChildren(); })) {
        return {};
    }
    return ByLanguage(language, "CSV-export is only available in the list-view !",
                      "CSV-Export steht nur in der Listenansicht zur Verfügung !");
}

bool GridExportNeedsRows(GridExportFormat format) {
    return format == GridExportFormat::Csv || format == GridExportFormat::Xml;
}

std::optional<std::filesystem::path> ChooseGridExportFile(const CQuickList& grid, GridExportFormat format,
                                                          UiLanguage language) {
    // The row check runs first, so an empty CSV or XML grid ends the command silently, with no
    // refusal and no dialog.
    if (GridExportNeedsRows(format) && !HasRows(grid)) return std::nullopt;
    if (const std::string refusal = GridExportRefusal(grid, format, language); !refusal.empty()) {
        Prompt().Warning(refusal, "Error");
        return std::nullopt;
    }
    const ExportDialog dialog = DialogOf(format);
    const std::filesystem::path folder = ExportsFolder();
    // When ExportsFolder is empty, the proposal is just the file name.
    const std::string proposed = (folder / ProposedExportName(format)).string();
    // Example: the CSV filter reads "*.csv (*.csv)".
    const std::string filter = std::string(dialog.filter) + " (" + dialog.filter + ")";
    const auto path = Prompt().ChooseSaveFile(ByLanguage(language, dialog.english_title, dialog.german_title),
                                              filter, proposed);
    // A cancelled dialog and an empty chosen name both end the command.
    if (!path || path->empty()) return std::nullopt;
    return std::filesystem::path(*path);
}

void ReportExportFailure(const std::string& error, UiLanguage language) {
    if (!error.empty()) Prompt().Warning(error, ByLanguage(language, "Export failed", "Export fehlgeschlagen"));
}

bool ExportGridCommand(const CQuickList& grid, GridExportFormat format, UiLanguage language) {
    const auto path = ChooseGridExportFile(grid, format, language);
    if (!path) return false;
    std::string error;
    // No control is passed here, so this call never meets the cancelled case with its empty error.
    if (!WriteGridExport(grid, format, *path, error)) {
        ReportExportFailure(error, language);
        return false;
    }
    return true;
}

}  // namespace kavelo
