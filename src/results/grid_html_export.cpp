// The HTML page of a grid. Texts are escaped and the page declares UTF-8, so
// any cell text shows as it is; a group row folds its shown children on click.

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/format.h"
#include "common/text.h"
#include "results/grid_text_export.h"

namespace kavelo {
namespace {

// Hue is kept in sixths of the colour circle (0 up to 6, not degrees); saturation and lightness
// run from 0 to 1.
struct Hsl {
    double hue = 0, saturation = 0, lightness = 0;
};

// Red (255,0,0) traces as: largest 1, smallest 0, lightness 0.5, range 1, saturation 1/(1-0) = 1,
// hue fmod(0+6,6) = 0.
Hsl ToHsl(int colour) {
    const double r = RedOf(colour) / 255.0, g = GreenOf(colour) / 255.0, b = BlueOf(colour) / 255.0;
    const double largest = std::max({r, g, b}), smallest = std::min({r, g, b});
    Hsl hsl;
    hsl.lightness = (largest + smallest) / 2;
    const double range = largest - smallest;
    // A grey has range 0, so it keeps saturation and hue at 0; this also avoids dividing by zero
    // when lightness is 0 or 1.
    if (range <= 0) return hsl;
    hsl.saturation = range / (1 - std::abs(2 * hsl.lightness - 1));
    // Adding 6 before fmod keeps the hue in [0,6) when g is below b.
    if (largest == r) hsl.hue = std::fmod((g - b) / range + 6, 6);
    else if (largest == g) hsl.hue = (b - r) / range + 2;
    else hsl.hue = (r - g) / range + 4;
    return hsl;
}

int FromHsl(const Hsl& hsl) {
    const double chroma = (1 - std::abs(2 * hsl.lightness - 1)) * hsl.saturation;
    const double x = chroma * (1 - std::abs(std::fmod(hsl.hue, 2) - 1));
    const double m = hsl.lightness - chroma / 2;
    double r = 0, g = 0, b = 0;
    // The whole part of the hue picks the sextant; the default case takes sextant 5 and any hue of
    // 6 or more.
    switch (static_cast<int>(hsl.hue)) {
        case 0: r = chroma, g = x; break;
        case 1: r = x, g = chroma; break;
        case 2: g = chroma, b = x; break;
        case 3: g = x, b = chroma; break;
        case 4: r = x, b = chroma; break;
        default: r = chroma, b = x; break;
    }
    const auto channel = [m](double value) { return std::clamp(static_cast<int>(std::lround((value + m) * 255)), 0, 255); };
    return Rgb(channel(r), channel(g), channel(b));
}

// Even rows without a colour of their own are drawn lighter on the page.
int Lightened(int colour) {
    // Black is first raised to 25,25,25 (lightness about 0.1), so it becomes a grey near 0.36
    // rather than 0.26.
    if (colour == kBlack) colour = Rgb(25, 25, 25);
    Hsl hsl = ToHsl(colour);
    // Example: lightness 0.5 becomes 0.76, 0.8 becomes 0.95, and 0.9 becomes 1.05, which the next
    // line turns into white.
    hsl.lightness += hsl.lightness > 0.71 ? 0.15 : 0.26;
    if (hsl.lightness > 0.99) return kWhite;
    return FromHsl(hsl);
}

std::string HtmlColour(int colour) { return FormatText("#%02X%02X%02X", RedOf(colour), GreenOf(colour), BlueOf(colour)); }

std::string EscapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

enum AlignmentCode { kLeft = 0, kCentre = 1, kRight = 2, kIndented = 10 };

// The cell styles of the page, numbered in order of first use.
class CStyleTable {
public:
    // try_emplace offers the next free number, and a key seen before keeps its own. Example: (red,
    // left) gets 0, (blue, right) gets 1, and (red, left) again gets 0.
    int Index(int colour, int alignment) {
        const auto [it, added] = index_.try_emplace({colour, alignment}, static_cast<int>(keys_.size()));
        if (added) keys_.push_back({colour, alignment});
        return it->second;
    }
    const std::vector<std::pair<int, int>>& Keys() const { return keys_; }

private:
    std::map<std::pair<int, int>, int> index_;
    // Keys in number order, so keys_[n] is the style of class cn.
    std::vector<std::pair<int, int>> keys_;
};

std::vector<int> VisibleColumns(const CQuickList& grid) {
    std::vector<int> columns;
    for (int column = 0; column < grid.ColumnCount(); ++column) {
        if (grid.Column(column).width != 0) columns.push_back(column);
    }
    return columns;
}

// Shown rows below `row`: the rows a click on it folds.
int ShownDescendants(const CQuickList& grid, int row) {
    const int depth = grid.GetVisibleRow(row).depth;
    int count = 0;
    // Counting stops at the first row at the same or a shallower depth. Example: depths 0,1,2,1,0
    // give row 0 three descendants.
    for (int next = row + 1; next < grid.VisibleRowCount() && grid.GetVisibleRow(next).depth > depth; ++next) ++count;
    return count;
}

void WriteHeader(std::ostream& out, const CQuickList& grid, const std::vector<int>& columns) {
    long long total_width = 0;
    for (const int column : columns) total_width += std::max(grid.Column(column).width, 0);
    for (const int column : columns) {
        const QuickListColumn& definition = grid.Column(column);
        // The header ends at the first empty caption: that column and every column after it get no
        // header cell.
        if (definition.caption.empty()) break;
        const long long share =
            total_width > 0 ? (std::max(definition.width, 0) * 100LL + total_width / 2) / total_width : 0;
        out << FormatText("<td class=h width=\"%lld%%\">", share)
            << ReplaceAll(EscapeHtml(definition.caption), "  ", "&nbsp;&nbsp;") << "</td>\r\n";
    }
    out << "</tr>\r\n";
}

void WriteCell(std::ostream& out, const CQuickList& grid, const VisibleRow& row, int index, int column,
               bool first_column, CStyleTable& styles) {
    const CQuickListItem& item = *row.item;
    int colour = grid.CellBackColour(item, index, column);
    // index counts visible rows from 0, so the first, third and every second row after them are
    // lightened when the cell has no colour of its own.
    if (index % 2 == 0 && item.Attributes(static_cast<size_t>(column)).back_colour == kNoColour) colour = Lightened(colour);
    int alignment = kLeft;
    if (row.depth > 0 && first_column) alignment = kIndented;
    else if (grid.Column(column).alignment == ColumnAlignment::Centre) alignment = kCentre;
    else if (grid.Column(column).alignment == ColumnAlignment::Right) alignment = kRight;
    out << FormatText("<td class=c%i>", styles.Index(colour, alignment));

    const std::string text = grid.DisplayText(item, column);
    if (!text.empty()) {
        const int text_colour = grid.CellTextColour(item, index, column);
        const bool bold = IsBoldFont(grid.CellFont(item, column));
        if (text_colour != kBlack) out << "<font color=" << HtmlColour(text_colour) << ">";
        if (bold) out << "<b>";
        out << EscapeHtml(text);
        if (bold) out << "</b>";
        if (text_colour != kBlack) out << "</font>";
    }
    out << "</td>\r\n";
}

void WriteStyleSheet(std::ostream& out, const CQuickList& grid, const CStyleTable& styles) {
    out << "<style type=\"text/css\">\r\n"
        << "table {font-size:14px; font-family:'Times New Roman' font-style:bold}\r\n";
    if (grid.Style() != ListStyle::Flat) {
        out << FormatText("th { background-color:%s; text-align:left; color:#FFFFFF; font-weight:bold}\r\n",
                          HtmlColour(grid.GroupColour()).c_str());
    }
    out << "td.h {color:RGB(255,255,255); text-align:center; font-style:italic; font-weight:bold}\r\n";
    const auto& keys = styles.Keys();
    for (size_t j = 0; j < keys.size(); ++j) {
        out << FormatText("td.c%zu {background-color:%s", j, HtmlColour(keys[j].first).c_str());
        switch (keys[j].second) {
            case kCentre: out << "; text-align:center}\r\n"; break;
            case kRight: out << "; text-align:right}\r\n"; break;
            case kIndented: out << "; text-align:left; text-indent: 18px}\r\n"; break;
            default: out << "; text-align:left}\r\n"; break;
        }
    }
    out << "</style>\r\n";
}

}  // namespace

void WriteHtml(std::ostream& out, const CQuickList& grid) {
    const bool tree = grid.Style() != ListStyle::Flat;
    out << "<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n</head>\r\n<script type=\"text/javascript\">\r\n";
    if (tree) {
        // The script hides or shows the next children rows together, taking the new state from the
        // row right below the clicked one; children is the count that ShownDescendants gives.
        out << "function toogle(me, children){\r\nvar row=me.parentNode.rows;\r\n"
               "var hide=row[me.rowIndex+1].style.display == '' ? 'none':'';\r\n"
               "for (i=1; i<=children; i++)\r\n row[me.rowIndex + i].style.display=hide;\r\n}\r\n";
    }
    out << "</script>\r\n<body link=#000080 vlink=#000080 >\r\n"
        << "<table cellpadding=2 cellspacing=2 border=0 width=\"100%\" >\r\n<tr bgColor=#111111>\r\n";

    const std::vector<int> columns = VisibleColumns(grid);
    WriteHeader(out, grid, columns);
    CStyleTable styles;
    for (int index = 0; index < grid.VisibleRowCount(); ++index) {
        const VisibleRow row = grid.GetVisibleRow(index);
        const int children = tree ? ShownDescendants(grid, index) : 0;
        out << (children > 0 ? FormatText("<tr onclick=\"toogle(this, %i)\">\r\n", children) : std::string("<tr>\r\n"));
        // columns.front() is reached only inside the loop, so a grid without visible columns
        // writes empty rows.
        for (const int column : columns) WriteCell(out, grid, row, index, column, column == columns.front(), styles);
        out << "</tr>\r\n";
    }
    out << "</table>\r\n";
    // The style sheet follows the table because the styles are numbered only as the cells are
    // written.
    WriteStyleSheet(out, grid, styles);
    out << "</body>\r\n</html>";
}

}  // namespace kavelo
