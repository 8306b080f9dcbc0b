#pragma once
// Reading grids back from the XML that xml_grid_writer.h writes: the cells of
// saved query files, and the XML export of a result grid as a grid of its own.
//
//   std::optional<std::string> bytes = ReadFileBytes(path);
//   if (bytes && ReadXmlExport(*bytes, grid) == XmlExportStatus::Read) ... grid shows the file

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "results/quick_list.h"
#include "saved/xml_reader.h"

namespace kavelo {

// The file's bytes, or nothing when it cannot be read (missing, a folder, an I/O error).
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

// A whole number with blanks around it, or nothing.
std::optional<int> ParseXmlNumber(std::string_view text);

// A FIELD element into a cell: its text, and the back colour ("backcolor"),
// the two images ("images", "first;second") and the bold font ("bold") it carries.
void ReadXmlCell(QuickListCell& cell, const XmlElement& field);

enum class XmlExportStatus {
    Read,        // the grid holds the file's rows
    Unreadable,  // no XML export (no ROOT element); the grid is unchanged
    Damaged,     // cut short: its ROOT is never closed; the grid is unchanged
};

// Replaces the grid's columns and rows by those of an XML export: one column
// per field name in the order they first appear (a field without a name
// fills the column after the previous one), one item per ROW with its id,
// nested rows as children. Rows with children get the grid's group colour,
// as the grouped view shows them.
XmlExportStatus ReadXmlExport(std::string_view bytes, CQuickList& grid);

}  // namespace kavelo
