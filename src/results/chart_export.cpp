/*
 * Exports a result grid as a chart script. WriteChartScript emits a setData(chart, seriesID)
 * function that sets the captions and adds one column series per charted number column. It also
 * writes one branch per data set, one for the top rows and one for each row with children, loading
 * that set's categories and values. ChartFolder prepares a writable copy of the installed chart
 * files, WriteChartData writes the script there as chartData.js through an atomic file, and
 * CreateChart then opens the chart page with the default application.
 */
#include "results/chart_export.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

#include "common/atomic_file.h"
#include "common/format.h"
#include "common/program_folder.h"
#include "common/user_prompt.h"
#include "results/grid_export.h"

namespace kavelo {
namespace {

// There are ten colours, and series beyond the tenth reuse them from the start (i % 10).
constexpr std::string_view kColours =
    "var colors = [ '#2f7ed8', '#0d233a', '#8bbc21', '#910000', '#1aadce', '#492970','#f28f43', '#77a1e5', "
    "'#c42525', '#a6c96a' ];\r\n";

// Text inside a script string of either quote: quotes, backslashes and
// control characters escaped, and "</" broken so no text can end the script.
std::string ScriptText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        // Example: "</b>" becomes "<\/b>", a newline becomes "\x0a", and a quote gets a backslash
        // before it.
        if (c == '\'' || c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '/' && i > 0 && text[i - 1] == '<') {
            out += "\\/";
        } else if (byte < 0x20) {
            out += FormatText("\\x%02x", byte);
        } else {
            out += c;
        }
    }
    return out;
}

// A stored value as a script number, or null.
std::string ScriptNumber(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    // The whole text must parse as a finite number; "12a", "inf" and empty texts give null, and a
    // valid text is copied as stored.
    if (text.empty() || error != std::errc() || ptr != end || !std::isfinite(value)) return "null";
    return std::string(text);
}

std::vector<int> SeriesColumns(const CQuickList& grid) {
    std::vector<int> columns;
    // Column 0 is skipped because it labels the top rows, and at most kMaxChartSeries number
    // columns are charted.
    for (int column = 1; column < grid.ColumnCount() && static_cast<int>(columns.size()) < kMaxChartSeries; ++column) {
        if (IsNumberKind(grid.Column(column).Kind())) columns.push_back(column);
    }
    return columns;
}

class CChartScriptWriter {
public:
    CChartScriptWriter(std::ostream& out, const CQuickList& grid) : out_(out), grid_(grid), series_(SeriesColumns(grid)) {}

    void Write(const ChartTexts& texts) {
        out_ << kColours << "\r\nfunction setData(chart, seriesID)\r\n{\r\n";
        out_ << "\tsetChartInfos(\"" << ScriptText(texts.title) << "\",\"" << ScriptText(texts.x_caption) << "\",\""
             << ScriptText(texts.y_caption) << "\");\r\n\r\n";
        for (size_t i = 0; i < series_.size(); ++i) {
            out_ << "\tchart.addSeries( {type:'column',name:'" << ScriptText(grid_.Column(series_[i]).caption)
                 << FormatText("',color:colors[%zu]} );\r\n\r\n", i % 10);
        }
        const auto& top = grid_.TopLevelItems();
        // Top row n has path 0_n and its child m has path 0_n_m; the top rows themselves form set
        // x, labelled by column 0.
        for (size_t row = 0; row < top.size(); ++row) WriteDrillDowns(*top[row], FormatText("0_%zu", row));
        WriteSet("x", top, 0);
        out_ << "}\r\n";
    }

private:
    // The sets of the descendants first, then the row's own.
    void WriteDrillDowns(const CQuickListItem& item, const std::string& path) {
        // Rows without children get no set of their own.
        if (!item.HasChildren()) return;
        const auto& children = item.Children();
        for (size_t child = 0; child < children.size(); ++child) {
            WriteDrillDowns(*children[child], FormatText("%s_%zu", path.c_str(), child));
        }
        WriteSet(path, children, CategoryColumn(item));
    }

    // Children show their own group value in the first cell the parent leaves empty.
    int CategoryColumn(const CQuickListItem& parent) const {
        for (int column = 0; column < grid_.ColumnCount(); ++column) {
            // Example: a parent with text in columns 0 and 1 and an empty column 2 labels its
            // children by column 2; if it has no empty cell, column 0 is used.
            if (parent.Text(static_cast<size_t>(column)).empty()) return column;
        }
        return 0;
    }

    void WriteSet(const std::string& path, const CQuickListItem::ChildList& rows, int category_column) {
        // Each set is one if-branch on seriesID: it holds the category array c, then the
        // [category, value] pairs for each series, taken from the row texts.
        out_ << "\tif (seriesID=='" << ScriptText(path) << "') {\r\n\t\tvar c=[";
        for (size_t row = 0; row < rows.size(); ++row) {
            out_ << (row ? ",'" : "'") << ScriptText(grid_.DisplayText(*rows[row], category_column)) << '\'';
        }
        out_ << "];\r\n\t\tchart.xAxis[0].setCategories(c);\r\n";
        for (size_t i = 0; i < series_.size(); ++i) {
            out_ << FormatText("\t\tchart.series[%zu].setData([", i);
            for (size_t row = 0; row < rows.size(); ++row) {
                out_ << (row ? "," : "") << FormatText("[c[%zu],", row)
                     << ScriptNumber(rows[row]->Text(static_cast<size_t>(series_[i]))) << ']';
            }
            out_ << "]);\r\n";
        }
        // Drill-down branches return 1, while the x branch returns nothing and runs on to the end
        // of the function.
        out_ << (path == "x" ? "\t}\r\n" : "\t\treturn 1;\r\n\t}\r\n");
    }

    std::ostream& out_;
    const CQuickList& grid_;
    std::vector<int> series_;
};

}  // namespace

void WriteChartScript(std::ostream& out, const CQuickList& grid, const ChartTexts& texts) {
    CChartScriptWriter(out, grid).Write(texts);
}

std::filesystem::path ChartFolder() {
    const std::filesystem::path installed = ProgramFolder() / "charts";
    const std::filesystem::path folder = WritableDataPath("charts");
    // When the writable location is the installed folder itself, nothing is created or copied.
    if (folder == installed) return folder;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error) {
        // update_existing replaces copies that are older than the installed files and keeps newer
        // ones. Any error from creating or copying yields an empty path.
        std::filesystem::copy(installed, folder,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::update_existing,
                              error);
    }
    return error ? std::filesystem::path() : folder;
}

bool WriteChartData(const CQuickList& grid, const ChartTexts& texts, UiLanguage language, std::string& error,
                    CWriteControl* control) {
    const std::filesystem::path folder = ChartFolder();
    if (folder.empty()) {
        error = ByLanguage(language, "The chart folder cannot be set up.", "Der Chart-Ordner kann nicht angelegt werden.");
        return false;
    }
    CAtomicFile file(folder / "chartData.js");
    if (!file.Open()) {
        error = file.Error();
        return false;
    }
    file.Watch(control);
    WriteChartScript(file.Stream(), grid, texts);
    if (!file.Commit()) {
        // A cancelled write leaves the error text empty, which tells a cancel apart from a
        // failure.
        error = control && control->Cancelled() ? std::string() : file.Error();
        return false;
    }
    return true;
}

bool OpenChartPage() {
    // The data file name is passed to the page as a query parameter.
    const std::string page = "file://" + (ChartFolder() / "chartTemplate.html").string() + "?dataFile=chartData.js";
    return Prompt().OpenWithDefaultApplication(page);
}

bool CreateChart(const CQuickList& grid, const ChartTexts& texts, UiLanguage language) {
    std::string error;
    if (!WriteChartData(grid, texts, language, error)) {
        ReportExportFailure(error, language);
        return false;
    }
    return OpenChartPage();
}

}  // namespace kavelo
