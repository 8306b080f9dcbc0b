// The export commands of the main window: what the result grid shows as CSV,
// XML, HTML, JSON, a workbook or a chart page, and an XML export read back.

#include "common/format.h"
#include "common/user_prompt.h"
#include "results/grid_export.h"
#include "results/workbook_export.h"
#include "saved/xml_grid_reader.h"
#include "window_logic/main_window_logic.h"
#include "window_logic/ribbon_commands.h"

namespace kavelo {
namespace {

// Commands 43 to 46 are the four text exports written by WriteGridExport. Any other command yields
// nothing, so PrepareExport goes on to test the workbook and chart commands.
std::optional<GridExportFormat> TextFormatOf(int command) {
    switch (command) {
        case 43: return GridExportFormat::Csv;
        case 44: return GridExportFormat::Xml;
        case 45: return GridExportFormat::Html;
        case 46: return GridExportFormat::Json;
        default: return std::nullopt;
    }
}

// The workbook's texts go to the control's status, for the window to show.
ShowProgress StatusOf(CWriteControl& control) {
    // The lambda keeps a reference to control, so it must not outlive that CWriteControl; both
    // uses call it while the write or finish step holds the control.
    return [&control](const std::string& text) { control.SetStatus(text); };
}

}  // namespace

// 43 to 46 are text exports, 47 and 48 the workbook without and with opening it, and 76 the chart
// data: the same commands PrepareExport turns into tasks.
bool CMainWindowLogic::IsExportCommand(int command) { return (command >= 43 && command <= 48) || command == 76; }

std::optional<ExportTask> CMainWindowLogic::PrepareExport(int command) {
    // Rows are counted lazily; counted now, the writer and the window's drawing only read the grid.
    result_grid_.VisibleRowCount();
    // The write steps capture the grid by reference, so a task must run while this logic object
    // lives, with the grid left unchanged until finish.
    const CQuickList& grid = result_grid_;
    const UiLanguage language = language_;
    // Finish step shared by the text exports: reports a failure and does nothing more on success.
    const auto report = [language](bool written, const std::string& error, CWriteControl&) {
        if (!written) ReportExportFailure(error, language);
    };
    if (const auto format = TextFormatOf(command)) {
        const auto path = ChooseGridExportFile(grid, *format, language);
        // A cancelled file dialog yields no task, so the caller runs nothing.
        if (!path) return std::nullopt;
        // Format and path are copied into the write step, so later dialogs cannot change them.
        return ExportTask{[&grid, format = *format, path = *path](CWriteControl& control, std::string& error) {
                              return WriteGridExport(grid, format, path, error, &control);
                          },
                          report};
    }
    if (command == 47 || command == 48) {
        // 48 opens the workbook after writing it; 47 only writes it.
        const bool open = command == 48;
        const auto path = ChooseWorkbookTarget(open, language);
        if (!path) return std::nullopt;
        return ExportTask{[&grid, language, path = *path](CWriteControl& control, std::string& error) {
                              return WriteWorkbookShowingProgress(grid, path, language, StatusOf(control), &control,
                                                                  error);
                          },
                          [language, open, path = *path](bool written, const std::string& error,
                                                         CWriteControl& control) {
                              // Opening happens in finish, only after a successful write, and
                              // reports its progress through the same control's status.
                              if (!written) ReportExportFailure(error, language);
                              else if (open) OpenWorkbook(path, language, StatusOf(control));
                          }};
    }
    if (command == 76) {
        // chart_texts_ is copied when the task is prepared, so later changes to it do not reach
        // this write.
        return ExportTask{[&grid, language, texts = chart_texts_](CWriteControl& control, std::string& error) {
                              return WriteChartData(grid, texts, language, error, &control);
                          },
                          [language](bool written, const std::string& error, CWriteControl&) {
                              // The page shows the previous chart when the new data could not be written.
                              if (!written) ReportExportFailure(error, language);
                              else OpenChartPage();
                          }};
    }
    // A command outside the export set gives no task.
    return std::nullopt;
}

bool CMainWindowLogic::OpenXmlExport() {
    const auto chosen = Prompt().ChooseOpenFile("XML-Datei öffnen", "*.xml (*.xml)", ExportsFolder().string());
    // An empty chosen path counts as a cancelled dialog.
    if (!chosen || chosen->empty()) return false;
    const char* caption = ByLanguage(language_, "Open XML export", "XML-Export öffnen");
    const std::optional<std::string> bytes = ReadFileBytes(*chosen);
    // A file that cannot be read is treated as an unreadable export and gets the same warning.
    const XmlExportStatus status = bytes ? ReadXmlExport(*bytes, result_grid_) : XmlExportStatus::Unreadable;
    switch (status) {
        case XmlExportStatus::Read:
            // The grid shows the file now, not the query's result: the next view runs the query anew.
            designer_.SetModified(true);
            // Switching to the results view shows what was read.
            view_ = kViewResults;
            return true;
        case XmlExportStatus::Unreadable:
            Prompt().Warning(FormatText(ByLanguage(language_, "The file \"%s\" could not be read: it is missing or no XML export.",
                                                   "Die Datei \"%s\" konnte nicht gelesen werden: Sie fehlt oder ist kein XML-Export."),
                                        chosen->c_str()),
                             caption);
            return false;
        case XmlExportStatus::Damaged:
            // The warning says the result is unchanged; the view and the designer's modified flag
            // are left as they were.
            Prompt().Warning(FormatText(ByLanguage(language_, "The file \"%s\" is damaged: it ends before the export does.\r\n\r\nThe result is unchanged.",
                                                   "Die Datei \"%s\" ist beschädigt: Sie endet vor dem Ende des Exports.\r\n\r\nDas Ergebnis ist unverändert."),
                                        chosen->c_str()),
                             caption);
            return false;
    }
    // Reached only for a status value outside the three handled cases.
    return false;
}

}  // namespace kavelo
