#pragma once
// Writes the rows of a grid as XML: the format of saved query files and of the
// XML export of a result grid.
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <ROOT>                                  or <ROOT controllHash="...">
//     <row id="90">                         "<row>" without identifiers
//       <field name="Caption" backcolor="255" images="1;2">cell text</field>
//       <children>  <row id="0">           child rows, each a row block
//       ...
//     </row>
//       </children>  </row>
//   </ROOT>
//
// Indentation is TABs, lines end with CR LF, "</ROOT>" has no line end. One
// field per column of the grid, in column order. Column captions and cell texts
// are escaped (" & ' < >); a cell text is cut before the first "%%count" it
// holds (the grid's marker for a child count, not data). With row identifiers,
// a row carries id, and a cell backcolor when it has a back colour and images
// when it shows an image.
//
//   std::ofstream out(path, std::ios::binary);
//   WriteXmlGridHead(out, {});
//   WriteXmlGridRows(out, grid, false);
//   WriteXmlGridTail(out);

#include <ostream>
#include <string>
#include <string_view>

#include "results/quick_list.h"

namespace kavelo {

struct XmlGridOptions {
    // The root carries controllHash="0000000000000000", to be stamped by
    // StampXmlControlHash once the whole text is written.
    bool control_hash = false;
    // A line written as TAB, the line and CR LF after the root element (as
    // given: the caller escapes what it puts in); empty: none.
    std::string extra_line;
};

inline constexpr std::string_view kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

void WriteXmlGridHead(std::ostream& out, const XmlGridOptions& options);
// Every top-level item of `grid` with its children.
void WriteXmlGridRows(std::ostream& out, const CQuickList& grid, bool row_identifiers);
void WriteXmlGridTail(std::ostream& out);

// " & ' < > as entities; every other byte as it is.
std::string EscapeXmlText(std::string_view text);

// The 16 upper-case hexadecimal digits of the control hash of `file_bytes`
// (written with the sixteen zeros in place): the SHA-256 of the file as 64
// upper-case digits followed by `control_text`, hashed again, first 8 bytes.
std::string XmlControlHash(std::string_view file_bytes, std::string_view control_text);

// Writes XmlControlHash over the sixteen zeros of the root element. False when
// the text does not begin with the head of WriteXmlGridHead with a control hash.
bool StampXmlControlHash(std::string& file_bytes, std::string_view control_text);

}  // namespace kavelo
