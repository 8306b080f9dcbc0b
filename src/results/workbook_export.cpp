/*
 * Streams the grid's visible rows into an xlsx workbook through libxlsxwriter. WriteWorkbook
 * writes to a temporary path from CAtomicFile and commits it only after CWorkbookWriter has closed
 * the workbook without error. CWorkbookWriter walks the visible rows in order and starts a sheet
 * with a header row whenever the current one is full. For each cell it chooses a blank, number,
 * date or text cell, and it keeps one format per distinct look. It tracks the widest text per
 * column to set widths when each sheet ends. The outer functions choose the target, relay progress
 * texts and open the result.
 */
#include "results/workbook_export.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "common/atomic_file.h"
#include "common/format.h"
#include "common/text.h"
#include "common/user_prompt.h"
#include "filters/date_library.h"
#include "results/grid_export.h"

namespace kavelo {
namespace {

constexpr lxw_row_t kSheetRows = LXW_ROW_MAX;
// A workbook cell holds at most 32,767 characters; the library counts bytes.
constexpr size_t kMaxCellBytes = 32767;
// Width cap in the workbook's character units.
constexpr double kMaxColumnWidth = 80;

uint32_t LxwColour(int colour) {
    // Packs the colour as 0xRRGGBB, the form libxlsxwriter takes.
    return static_cast<uint32_t>(RedOf(colour) << 16 | GreenOf(colour) << 8 | BlueOf(colour));
}

// A number as the grid stores it: blanks, a sign, digits with "," ignored and
// "." as decimal point. Nothing when the text holds no digit.
std::optional<double> ReadStoredNumber(std::string_view text) {
    size_t pos = text.find_first_not_of(' ');
    if (pos == std::string_view::npos) return std::nullopt;
    std::string digits;
    // " -1,234.50 €" builds "-1234.50" and gives -1234.5; reading stops at the first other
    // character or at a second ".".
    if (text[pos] == '+' || text[pos] == '-') digits += text[pos++];
    bool any_digit = false;
    bool point = false;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c >= '0' && c <= '9') {
            digits += c;
            any_digit = true;
        } else if (c == '.' && !point) {
            digits += c;
            point = true;
        } else if (c != ',') {
            break;
        }
    }
    if (!any_digit) return std::nullopt;
    // `digits` holds only a sign, digits and at most one point, so strtod reads all of it.
    return std::strtod(digits.c_str(), nullptr);
}

// The grid's date format code in the workbook's notation ("nn" minutes is "mm" there).
std::string WorkbookDateFormat(std::string_view format) { return ReplaceAll(format, "nn", "mm"); }

// Cut at a character boundary to what a workbook cell holds.
std::string_view CellLimit(std::string_view text) {
    if (text.size() <= kMaxCellBytes) return text;
    size_t end = kMaxCellBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

size_t CharacterCount(std::string_view text) {
    // Counts only the lead bytes, giving the number of code points used as the column width.
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

struct CellLook {
    bool bold = false;
    bool italic = false;
    int back_colour = kWhite;
    int text_colour = kBlack;
    bool centred = false;
    std::string number_format;
    // Comparing the tied fields orders looks in the map, so cells that look alike share one
    // format.
    auto Key() const { return std::tie(bold, italic, back_colour, text_colour, centred, number_format); }
    bool operator<(const CellLook& other) const { return Key() < other.Key(); }
};

class CWorkbookWriter {
public:
    CWorkbookWriter(const CQuickList& grid, const std::string& path) : grid_(grid) {
        lxw_workbook_options options{};
        // Constant memory mode streams each row to disk, so rows must be written in rising order;
        // zip64 allows large files.
        options.constant_memory = LXW_TRUE;
        options.use_zip64 = LXW_TRUE;
        workbook_ = workbook_new_opt(path.c_str(), &options);
        for (int column = 0; column < grid.ColumnCount(); ++column) {
            // Columns of width 0 are hidden in the grid and left out; every kept column starts at
            // width 8.
            if (grid.Column(column).width != 0) columns_.push_back(column);
        }
        widths_.assign(columns_.size(), 8);
    }
    ~CWorkbookWriter() {
        // A workbook not closed by Close() is abandoned: closing it writes the
        // file, which the caller then removes.
        if (workbook_) workbook_close(workbook_);
    }

    bool Write(const WorkbookProgress& progress, std::string& error) {
        // workbook_new_opt gives null when the file cannot be created.
        if (!workbook_) {
            error = "cannot create the workbook";
            return false;
        }
        const int rows = grid_.VisibleRowCount();
        for (int index = 0; index < rows; ++index) {
            // A sheet is started before the first row and again when row_ reaches the library's
            // row limit. Row 0 holds the header, so each sheet takes one data row fewer than the
            // limit.
            if (!sheet_ || row_ >= kSheetRows) StartSheet();
            WriteRow(grid_.GetVisibleRow(index), index);
            // Returning on cancel leaves the workbook open for the destructor and `error` empty,
            // which WriteWorkbook reads as cancelled.
            if (progress && (index + 1) % 1000 == 0 && !progress(100.0 * (index + 1) / rows)) return false;
        }
        // An empty grid still gets one sheet with its header.
        if (!sheet_) StartSheet();
        FinishSheet();
        const lxw_error result = workbook_close(workbook_);
        // Cleared so the destructor does not close the workbook a second time.
        workbook_ = nullptr;
        if (result != LXW_NO_ERROR) {
            error = lxw_strerror(result);
            return false;
        }
        return true;
    }

private:
    void StartSheet() {
        // The sheet being left gets its widths first. widths_ is never reset, so a later sheet is
        // at least as wide as the one before.
        if (sheet_) FinishSheet();
        sheet_ = workbook_add_worksheet(workbook_, FormatText("Tabelle%i", ++sheet_count_).c_str());
        row_ = 0;
        CellLook header;
        header.italic = true;
        header.back_colour = Rgb(252, 250, 182);
        header.centred = true;
        lxw_format* format = Format(header);
        for (size_t i = 0; i < columns_.size(); ++i) {
            const std::string& caption = grid_.Column(columns_[i]).caption;
            // A column without caption is named by its position among the exported columns,
            // counted from 1.
            const std::string text = caption.empty() ? FormatText("Spalte %zu", i + 1) : caption;
            worksheet_write_string(sheet_, 0, static_cast<lxw_col_t>(i), std::string(CellLimit(text)).c_str(), format);
            Widen(i, text);
        }
        worksheet_freeze_panes(sheet_, 1, 0);
        row_ = 1;
    }

    void FinishSheet() {
        for (size_t i = 0; i < columns_.size(); ++i) {
            // Two characters of margin, capped at kMaxColumnWidth.
            worksheet_set_column(sheet_, static_cast<lxw_col_t>(i), static_cast<lxw_col_t>(i),
                                 std::min(widths_[i] + 2, kMaxColumnWidth), nullptr);
        }
    }

    void WriteRow(const VisibleRow& row, int index) {
        if (row.depth > 0) {
            lxw_row_col_options options{};
            // Outline levels stop at 7, the deepest the workbook allows.
            options.level = static_cast<uint8_t>(std::min(row.depth, 7));
            worksheet_set_row_opt(sheet_, row_, LXW_DEF_ROW_HEIGHT, nullptr, &options);
        }
        const CQuickListItem& item = *row.item;
        for (size_t i = 0; i < columns_.size(); ++i) {
            const int column = columns_[i];
            const QuickListColumn& definition = grid_.Column(column);
            CellLook look;
            look.bold = IsBoldFont(grid_.CellFont(item, column));
            look.back_colour = grid_.CellBackColour(item, index, column);
            look.text_colour = grid_.CellTextColour(item, index, column);
            look.centred = definition.alignment == ColumnAlignment::Centre;
            // The text without number formatting, so the stored number can be parsed; the
            // formatted text only sets the width.
            const std::string text = grid_.DisplayText(item, column, NumberFormatting::Skip);
            const auto cell = static_cast<lxw_col_t>(i);
            if (text.empty()) {
                worksheet_write_blank(sheet_, row_, cell, Format(look));
                continue;
            }
            if (IsNumberKind(definition.Kind())) {
                if (const auto number = ReadStoredNumber(text)) {
                    // Two decimals give "#,##0.00"; integer columns and zero decimals give
                    // "#,##0". Text that is not a number falls through to the date and text cases.
                    look.number_format = definition.Kind() == ColumnKind::Decimal && definition.type.decimals > 0
                                             ? "#,##0." + std::string(static_cast<size_t>(definition.type.decimals), '0')
                                             : "#,##0";
                    worksheet_write_number(sheet_, row_, cell, *number, Format(look));
                    Widen(i, grid_.DisplayText(item, column));
                    continue;
                }
            }
            if (definition.Kind() == ColumnKind::Date) {
                const int day = ParseDateText(text);
                // A date becomes a serial cell only when formatting the day back gives the same
                // text, so the cell shows what the grid showed; otherwise it stays text.
                if (day > 0 && FormatDateSerial(definition.type.format, day) == text) {
                    look.number_format = WorkbookDateFormat(definition.type.format);
                    worksheet_write_number(sheet_, row_, cell, day, Format(look));
                    Widen(i, text);
                    continue;
                }
            }
            // Text beyond the cell limit is cut, but the width is taken from the full text (itself
            // capped).
            worksheet_write_string(sheet_, row_, cell, std::string(CellLimit(text)).c_str(), Format(look));
            Widen(i, text);
        }
        ++row_;
    }

    void Widen(size_t column, std::string_view text) {
        widths_[column] = std::max(widths_[column], static_cast<double>(CharacterCount(text)));
    }

    lxw_format* Format(const CellLook& look) {
        // A placeholder is inserted first and filled below, so each distinct look creates one
        // library format.
        auto [it, added] = formats_.try_emplace(look, nullptr);
        if (!added) return it->second;
        lxw_format* format = workbook_add_format(workbook_);
        format_set_font_name(format, "Calibri");
        format_set_font_size(format, 11);
        if (look.bold) format_set_bold(format);
        if (look.italic) format_set_italic(format);
        format_set_pattern(format, LXW_PATTERN_SOLID);
        format_set_bg_color(format, LxwColour(look.back_colour));
        format_set_font_color(format, LxwColour(look.text_colour));
        format_set_align(format, look.centred ? LXW_ALIGN_CENTER : LXW_ALIGN_LEFT);
        format_set_top(format, LXW_BORDER_THIN);
        format_set_bottom(format, LXW_BORDER_THIN);
        format_set_top_color(format, LxwColour(Rgb(220, 220, 220)));
        format_set_bottom_color(format, LxwColour(Rgb(220, 220, 220)));
        if (!look.number_format.empty()) format_set_num_format(format, look.number_format.c_str());
        it->second = format;
        return format;
    }

    const CQuickList& grid_;
    lxw_workbook* workbook_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    int sheet_count_ = 0;
    lxw_row_t row_ = 0;
    std::vector<int> columns_;
    std::vector<double> widths_;
    std::map<CellLook, lxw_format*> formats_;
};

}  // namespace

bool WriteWorkbook(const CQuickList& grid, const std::filesystem::path& path, const WorkbookProgress& progress,
                   std::string& error) {
    CAtomicFile file(path);
    if (!file.OpenPath()) {
        error = file.Error();
        return false;
    }
    bool written = false;
    {
        // The writer lives in its own scope, so the workbook is closed before Commit moves the
        // temporary file into place.
        CWorkbookWriter writer(grid, file.TemporaryPath().string());
        written = writer.Write(progress, error);
    }
    if (!written) {
        // An empty error means the export was cancelled and stays empty.
        if (!error.empty()) error = "cannot write " + path.string() + ": " + error;
        return false;  // the temporary file goes with `file`
    }
    if (!file.Commit()) {
        error = file.Error();
        return false;
    }
    return true;
}

std::filesystem::path WorkbookFileName(const std::filesystem::path& chosen) {
    // The extension is compared in upper case. "report.XLS" becomes "report.XLSx", and "data.csv"
    // becomes "data.csv.xlsx".
    const std::string extension = FoldUpper(chosen.extension().string());
    if (extension == ".XLSX") return chosen;
    std::filesystem::path name = chosen;
    if (extension == ".XLS") return name += "x";
    return name += ".xlsx";
}

std::optional<std::filesystem::path> ChooseWorkbookTarget(bool open, UiLanguage language) {
    if (open) {
        std::error_code ignored;
        // The name comes from the current date and time. If the temporary directory cannot be
        // found, the error overload gives an empty path and the name stands alone, relative to the
        // working directory.
        return std::filesystem::temp_directory_path(ignored) / (FormatDateFields("yyyymmdd hhnnss") + ".xlsx");
    }
    const auto chosen = Prompt().ChooseSaveFile(ByLanguage(language, "Save excel to file", "Excel in Datei speichern"),
                                                "*.xlsx (*.xlsx)", "");
    if (!chosen || chosen->empty()) return std::nullopt;
    return WorkbookFileName(*chosen);
}

bool WriteWorkbookShowingProgress(const CQuickList& grid, const std::filesystem::path& path, UiLanguage language,
                                  const ShowProgress& show, const CWriteControl* control, std::string& error) {
    show(ByLanguage(language, "Start Excel", "Starte Excel"));
    const bool written = WriteWorkbook(
        grid, path,
        [&](double percent) {
            show(FormatText("%.2f %%", percent));
            // Without a control the export is never cancelled.
            return !(control && control->Cancelled());
        },
        error);
    show(ByLanguage(language, "Save XLS", "XLS speichern"));
    return written;
}

bool OpenWorkbook(const std::filesystem::path& path, UiLanguage language, const ShowProgress& show) {
    show(ByLanguage(language, "Open excel", "Excel öffnen"));
    if (Prompt().OpenWithDefaultApplication(path.string())) return true;
    Prompt().Warning(FormatText(ByLanguage(language, "No program is set up to open %s",
                                           "Kein Programm ist zum Öffnen von %s eingerichtet"),
                                path.c_str()),
                     ByLanguage(language, "Failed", "Fehlgeschlagen"));
    return false;
}

std::optional<std::filesystem::path> ExportToExcel(const CQuickList& grid, bool open, UiLanguage language,
                                                   const ShowProgress& show_progress) {
    // Wraps the callback so a caller may pass none.
    const ShowProgress show = [&](const std::string& text) {
        if (show_progress) show_progress(text);
    };
    const auto target = ChooseWorkbookTarget(open, language);
    if (!target) return std::nullopt;
    std::string error;
    // No control is passed, so this path always writes to the end.
    if (!WriteWorkbookShowingProgress(grid, *target, language, show, nullptr, error)) {
        ReportExportFailure(error, language);
        return std::nullopt;
    }
    // The path is returned even when no program opens it; OpenWorkbook has already warned.
    if (open) OpenWorkbook(*target, language, show);
    return target;
}

}  // namespace kavelo
