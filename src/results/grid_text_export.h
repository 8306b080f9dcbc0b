#pragma once
// The text exports of a result grid: CSV, HTML and JSON, written from what the
// grid shows (captions, cell texts, colours, tree), not from the result store.
// The XML export shares the saved-query writer (saved/xml_grid_writer.h).
//
//   std::ofstream out(path, std::ios::binary);
//   WriteCsv(out, grid);     // "Name;Ort\r\nMüller;Köln\r\n"

#include <ostream>

#include "results/quick_list.h"

namespace kavelo {

// Every column (hidden ones too) and every top-level row, stored texts, ";"
// between fields, CR LF after each line. A field holding ";", a double quote or
// a line break is quoted with its quotes doubled, so every text reads back as
// it was. An empty caption is written "Spalte n" (1-based).
void WriteCsv(std::ostream& out, const CQuickList& grid);

// A page with one table of the visible columns and visible rows in display
// texts and colours; group rows can be folded by a click on the page.
void WriteHtml(std::ostream& out, const CQuickList& grid);

// An array with one object per top-level row: captions as keys, numbers of
// number columns as JSON numbers, dates as ISO text where the shown date reads
// back exactly, empty cells as null, child rows in "children".
void WriteJson(std::ostream& out, const CQuickList& grid);

}  // namespace kavelo
