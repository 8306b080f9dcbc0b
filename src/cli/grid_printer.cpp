/*
 * Turns result grids into text lines. PrintGrid gathers the header and every row of a filled grid,
 * depth first with children indented, and pads them to column widths for the table format.
 * StreamList runs a statement and prints each row as soon as it is read, through a grid that holds
 * one source row at a time. Only columns with a width above zero are printed.
 */
#include "cli/grid_printer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "results/result_row_reader.h"

namespace kavelo::cli {
namespace {

using Line = std::vector<std::string>;

// The grid columns that are shown (width above 0).
std::vector<int> VisibleColumns(const CQuickList& grid) {
    std::vector<int> columns;
    for (int i = 0; i < grid.ColumnCount(); ++i) {
        if (grid.Column(i).width > 0) columns.push_back(i);
    }
    return columns;
}

Line HeaderLine(const CQuickList& grid, const std::vector<int>& columns) {
    Line header;
    for (const int column : columns) header.push_back(grid.Column(column).caption);
    return header;
}

Line RowLine(const CQuickList& grid, const CQuickListItem& item, int depth, const std::vector<int>& columns) {
    Line line;
    for (size_t i = 0; i < columns.size(); ++i) {
        std::string text = grid.DisplayText(item, columns[i]);
        // Only the first column is indented: depth 2 gives four blanks before its text.
        if (i == 0) text = std::string(static_cast<size_t>(depth) * 2, ' ') + text;
        line.push_back(std::move(text));
    }
    return line;
}

void CollectRows(const CQuickList& grid, const CQuickListItem& item, int depth, const std::vector<int>& columns,
                 std::vector<Line>& lines) {
    lines.push_back(RowLine(grid, item, depth, columns));
    // Children follow their parent depth first, each one level deeper.
    for (const auto& child : item.Children()) CollectRows(grid, *child, depth + 1, columns, lines);
}

// Characters as the terminal shows them: UTF-8 continuation bytes take no column.
size_t DisplayWidth(const std::string& text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        // A byte counts unless it is a continuation byte: "ä" is two bytes with one lead byte, so
        // "Bär" counts 3. A wide character still counts one.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// One line of text; `widths` pads every column but the last (empty: tab-separated).
void WriteLine(const Line& line, const std::vector<size_t>& widths, std::string& text, std::ostream& out) {
    // The buffer is reused across lines, so each line does not allocate anew.
    text.clear();
    for (size_t i = 0; i < line.size(); ++i) {
        if (widths.empty()) {
            if (i) text += '\t';
            text += line[i];
        } else {
            if (i) text += "  ";
            text += line[i];
            // The last column is not padded, so lines carry no trailing blanks. widths[i] is at
            // least this cell's width, so the subtraction cannot wrap. Example: widths {5,3} and
            // line {"ab","x"} give "ab", three blanks of padding, the two-blank gap, then "x".
            if (i + 1 < line.size()) text.append(widths[i] - DisplayWidth(line[i]), ' ');
        }
    }
    text += '\n';
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

void PrintGrid(const CQuickList& grid, RunOptions::Format format, std::ostream& out) {
    const std::vector<int> columns = VisibleColumns(grid);
    std::vector<Line> lines{HeaderLine(grid, columns)};
    for (const auto& item : grid.TopLevelItems()) CollectRows(grid, *item, 0, columns, lines);

    std::vector<size_t> widths;
    if (format == RunOptions::Format::Table) {
        widths.assign(columns.size(), 0);
        for (const Line& line : lines) {
            // The widths cover the header too, so a caption longer than every value sets its
            // column's width.
            for (size_t i = 0; i < line.size(); ++i) widths[i] = std::max(widths[i], DisplayWidth(line[i]));
        }
    }
    std::string text;
    for (const Line& line : lines) WriteLine(line, widths, text, out);
}

std::optional<size_t> StreamList(CDBBasisclass::CDatabase& database, const std::string& sql, int dialect,
                                 const ResultColumnPlan& columns, std::ostream& out) {
    auto rows = database.CreateRecordSet(sql);
    // A statement that cannot be prepared gives nothing, and no header is written then.
    if (!rows) return std::nullopt;
    // A one-row grid: each row is stored by its column's kind, printed, dropped.
    CQuickList grid;
    // The plan sets up the grid's columns from the record set, so DisplayText formats each value
    // as the full grid would.
    columns.Apply(grid, *rows);
    const std::vector<int> shown = VisibleColumns(grid);
    std::string text;
    // An empty widths vector selects the tab-separated form for the header.
    WriteLine(HeaderLine(grid, shown), {}, text, out);

    CResultRowReader reader(*rows, dialect);
    size_t printed = 0;
    CQuickList::CRowAppender appender(grid, 0);
    while (reader.Next()) {
        appender.Append(0, reader.Values());
        // A multiTextRow value has added a row for each further line.
        for (const auto& item : grid.TopLevelItems()) {
            text.clear();
            for (size_t i = 0; i < shown.size(); ++i) {
                if (i) text += '\t';
                text += grid.DisplayText(*item, shown[i]);
            }
            text += '\n';
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
        }
        // Clearing after each row keeps the grid at one source row. `printed` counts source rows,
        // not the extra lines a multi-line value added.
        grid.ClearItems();
        ++printed;
    }
    // A read failure after some rows gives nothing, though those rows are already written to
    // `out`.
    if (reader.Failed()) return std::nullopt;
    return printed;
}

}  // namespace kavelo::cli
