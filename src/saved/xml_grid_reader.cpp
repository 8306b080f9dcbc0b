/*
 * Reads file bytes and XML exports into a CQuickList grid. ReadXmlExport parses the bytes and
 * returns before touching the grid when the root is missing or never closed. Otherwise it clears
 * the grid and makes two passes: AddColumns adds a column for each FIELD name not yet present
 * anywhere in the tree, then AddRows builds items and fills their cells by name or position.
 * ReadFileBytes, ParseXmlNumber and ReadXmlCell are also used by the query-file reader.
 */
#include "saved/xml_grid_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

#include "common/text.h"

namespace kavelo {
namespace {

// The column a FIELD fills: its name's column, else the one after `previous`.
int FieldColumn(const CQuickList& grid, const XmlElement& field, int previous) {
    // A named field goes to the column with that caption, or to a negative column when none
    // matches, and its cell is then dropped. An unnamed field takes the next column and wraps to 0
    // past the last: with 3 columns and previous 2 it gives 0.
    const std::string* name = field.Attribute("name");
    if (name && !name->empty()) return grid.FindColumnByCaption(*name);
    const int next = previous + 1;
    return next < grid.ColumnCount() ? next : 0;
}

void AddColumns(CQuickList& grid, const XmlElement& element) {
    for (const XmlElement& child : element.children) {
        if (child.Is("FIELD")) {
            const std::string* name = child.Attribute("name");
            // A column is added only for a name not yet present, in first-seen order and with
            // width 120; unnamed fields add no column.
            if (name && !name->empty() && grid.FindColumnByCaption(*name) < 0) grid.AddColumn(-1, *name, "", 120);
        } else {
            AddColumns(grid, child);  // ROW, and the CHILDREN around nested rows
        }
    }
}

void AddRows(CQuickList& grid, CQuickListItem* parent, const XmlElement& element) {
    for (const XmlElement& row : element.children) {
        if (row.Is("CHILDREN")) {
            AddRows(grid, parent, row);
            continue;
        }
        if (!row.Is("ROW")) continue;
        const std::string* id = row.Attribute("id");
        // A missing or non-numeric id becomes 0 instead of dropping the row.
        std::unique_ptr<CQuickListItem> item = grid.NewItem(id ? ParseXmlNumber(*id).value_or(0) : 0);
        // Starting at -1 puts the first unnamed field in column 0; an unmatched named field also
        // resets to -1, so an unnamed field after it lands in column 0.
        int column = -1;
        for (const XmlElement& field : row.children) {
            if (!field.Is("FIELD")) continue;
            column = FieldColumn(grid, field, column);
            if (column >= 0) ReadXmlCell(item->Cell(static_cast<size_t>(column)), field);
        }
        // Cells first: a sorted grid places the item by its text.
        CQuickListItem* added = grid.AppendItem(parent, std::move(item));
        AddRows(grid, added, row);
        // A row with children gets the grid's group colour on each cell that has no back colour of
        // its own, and colours read from the file are kept.
        if (!added->Children().empty() && grid.GroupColour() != kNoColour) {
            for (size_t cell = 0; cell < static_cast<size_t>(grid.ColumnCount()); ++cell) {
                CellAttributes attributes = added->Attributes(cell);
                if (attributes.back_colour == kNoColour) attributes.back_colour = grid.GroupColour();
                added->SetAttributes(cell, attributes);
            }
        }
    }
}

}  // namespace

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
    // O_CLOEXEC keeps the descriptor out of child processes started meanwhile.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    std::string chunk(1 << 16, '\0');
    bool failed = false;
    while (true) {
        // Reads in 64 KiB chunks until end of file; a read interrupted by a signal is retried, and
        // any other error makes the whole result nothing.
        const ssize_t n = read(fd, chunk.data(), chunk.size());
        if (n > 0) {
            bytes.append(chunk.data(), static_cast<size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            failed = true;
            break;
        }
    }
    close(fd);
    if (failed) return std::nullopt;
    return bytes;
}

std::optional<int> ParseXmlNumber(std::string_view text) {
    text = Trim(text);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Rejects empty text, out-of-range values and trailing characters: "42px" and "+5" both give
    // nothing, since from_chars takes no plus sign.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void ReadXmlCell(QuickListCell& cell, const XmlElement& field) {
    cell.text = field.text;
    // The cell counts as having text even when the field's text is empty.
    cell.has_text = true;
    if (const std::string* colour = field.Attribute("backcolor")) {
        if (const auto value = ParseXmlNumber(*colour)) cell.back_colour = *value;
    }
    if (const std::string* images = field.Attribute("images")) {
        const std::string_view both = *images;
        // images must have the form "first;second" with two numbers, such as "3;7"; any other form
        // leaves both images as they were.
        const size_t semicolon = both.find(';');
        if (semicolon != std::string_view::npos) {
            const auto first = ParseXmlNumber(both.substr(0, semicolon));
            const auto second = ParseXmlNumber(both.substr(semicolon + 1));
            if (first && second) {
                cell.first_image = *first;
                cell.second_image = *second;
            }
        }
    }
    // Only the presence of the bold attribute matters; its value is never read.
    if (field.Attribute("bold")) cell.font = 1;
}

XmlExportStatus ReadXmlExport(std::string_view bytes, CQuickList& grid) {
    const XmlReadResult xml = ReadXmlRoot(bytes);
    if (!xml.found_root) return XmlExportStatus::Unreadable;
    if (!xml.complete) return XmlExportStatus::Damaged;
    // Items and columns are both cleared, so the columns come only from the file's FIELD names.
    grid.ClearItems();
    grid.ClearColumns();
    AddColumns(grid, xml.root);
    AddRows(grid, nullptr, xml.root);
    // Runs after all rows exist, so the visible count includes every added row.
    grid.RecountVisibleRows();
    return XmlExportStatus::Read;
}

}  // namespace kavelo
