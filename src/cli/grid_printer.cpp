#include "cli/grid_printer.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kavelo::cli {
namespace {

using Line = std::vector<std::string>;

void CollectRows(const CQuickList& grid, const CQuickListItem& item, int depth, const std::vector<int>& columns,
                 std::vector<Line>& lines) {
    Line line;
    for (size_t i = 0; i < columns.size(); ++i) {
        std::string text = grid.DisplayText(item, columns[i]);
        if (i == 0) text = std::string(static_cast<size_t>(depth) * 2, ' ') + text;
        line.push_back(std::move(text));
    }
    lines.push_back(std::move(line));
    for (const auto& child : item.Children()) CollectRows(grid, *child, depth + 1, columns, lines);
}

// Characters as the terminal shows them: UTF-8 continuation bytes take no column.
size_t DisplayWidth(const std::string& text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace

void PrintGrid(const CQuickList& grid, RunOptions::Format format, std::ostream& out) {
    std::vector<int> columns;
    for (int i = 0; i < grid.ColumnCount(); ++i) {
        if (grid.Column(i).width > 0) columns.push_back(i);
    }
    std::vector<Line> lines;
    Line header;
    for (const int column : columns) header.push_back(grid.Column(column).caption);
    lines.push_back(std::move(header));
    for (const auto& item : grid.TopLevelItems()) CollectRows(grid, *item, 0, columns, lines);

    std::vector<size_t> widths(columns.size(), 0);
    if (format == RunOptions::Format::Table) {
        for (const Line& line : lines) {
            for (size_t i = 0; i < line.size(); ++i) widths[i] = std::max(widths[i], DisplayWidth(line[i]));
        }
    }
    for (const Line& line : lines) {
        std::string text;
        for (size_t i = 0; i < line.size(); ++i) {
            if (format == RunOptions::Format::Tsv) {
                text += (i ? "\t" : "") + line[i];
            } else {
                text += (i ? "  " : "") + line[i];
                if (i + 1 < line.size()) text += std::string(widths[i] - DisplayWidth(line[i]), ' ');
            }
        }
        out << text << '\n';
    }
}

}  // namespace kavelo::cli
