#include "results/grid_export.h"

#include "common/atomic_file.h"
#include "common/program_folder.h"
#include "common/text.h"
#include "common/user_prompt.h"
#include "filters/date_library.h"
#include "results/grid_text_export.h"
#include "saved/xml_grid_writer.h"

namespace kavelo {
namespace {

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
    return error ? std::filesystem::path() : folder;
}

std::string ProposedExportName(GridExportFormat format) {
    return ReplaceAll(DialogOf(format).name, "%now%", FormatDateFields("yyyymmdd hhnn"));
}

bool WriteGridExport(const CQuickList& grid, GridExportFormat format, const std::filesystem::path& path,
                     std::string& error) {
    CAtomicFile file(path);
    if (!file.Open()) {
        error = file.Error();
        return false;
    }
    WriteFormat(file.Stream(), grid, format);
    if (!file.Commit()) {
        error = file.Error();
        return false;
    }
    return true;
}

bool ExportGridCommand(const CQuickList& grid, GridExportFormat format, UiLanguage language) {
    const bool english = language == UiLanguage::English;
    const bool needs_rows = format == GridExportFormat::Csv || format == GridExportFormat::Xml;
    if (needs_rows && !HasRows(grid)) return false;
    if (format == GridExportFormat::Csv && grid.TopLevelItems().front()->HasChildren()) {
        Prompt().Warning(english ? "CSV-export is only available in the list-view !"
                                 : "CSV-Export steht nur in der Listenansicht zur Verfügung !",
                         "Error");
        return false;
    }
    const ExportDialog dialog = DialogOf(format);
    const std::filesystem::path folder = ExportsFolder();
    const std::string proposed = (folder / ProposedExportName(format)).string();
    const std::string filter = std::string(dialog.filter) + " (" + dialog.filter + ")";
    const auto path = Prompt().ChooseSaveFile(english ? dialog.english_title : dialog.german_title, filter, proposed);
    if (!path || path->empty()) return false;

    std::string error;
    if (!WriteGridExport(grid, format, *path, error)) {
        Prompt().Warning(error, english ? "Export failed" : "Export fehlgeschlagen");
        return false;
    }
    return true;
}

}  // namespace kavelo
