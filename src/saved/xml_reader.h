#pragma once
// A tolerant reader for the XML files Kavelo writes itself: saved query files
// and the XML export of a result grid.
//
// The files may be hand-edited, cut short by a full disk, or written by the
// Windows program (Windows-1252 bytes beside UTF-8), so the reader never
// rejects a file: it reads from the first "<ROOT" element on, keeps what it can
// make sense of and says whether the root was closed properly.
//
//   XmlReadResult xml = ReadXmlRoot(bytes);
//   if (!xml.found_root) return;              // not one of our files
//   for (const XmlElement& row : xml.root.children)
//       if (row.Is("ROW")) ... row.Attribute("id") ...
//
// Rules:
// - Bytes are decoded first: valid UTF-8 stays, any other byte is Windows-1252.
// - Element and attribute names compare without regard to case (Is, Attribute).
// - Entities (&lt; &gt; &amp; &quot; &apos;, &#n; and &#xh;) are decoded in each
//   text and attribute value after the structure is parsed, so an escaped "<"
//   in a text never becomes markup. Unknown entities stay as written.
// - An element with child elements has no text: the blanks, tabs and line ends
//   between elements are layout. A leaf element keeps its text exactly, tabs
//   and line ends included.
// - An end tag closes the innermost open element of that name (and any left
//   open inside it); an end tag matching no open element is ignored. Input
//   after "</ROOT>" is ignored.
// - Comments, processing instructions and declarations are skipped; CDATA is
//   text taken as written.
// - Elements nested deeper than kMaxXmlDepth are skipped with their content,
//   which bounds the recursion of every consumer.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kavelo {

struct XmlElement {
    std::string name;  // as written
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;  // decoded; empty when the element has child elements
    std::vector<XmlElement> children;

    // True when the element's name equals `element_name`, ignoring case.
    bool Is(std::string_view element_name) const;
    // The value of the first attribute of that name (ignoring case), or nullptr.
    const std::string* Attribute(std::string_view attribute_name) const;
};

struct XmlReadResult {
    bool found_root = false;  // the input has a ROOT element; `root` holds it
    bool complete = false;    // the root was closed; false when the input ends early
    XmlElement root;
};

// Elements deeper than this (the root is level 1) are skipped.
inline constexpr size_t kMaxXmlDepth = 256;

XmlReadResult ReadXmlRoot(std::string_view bytes);

// The text with XML entities replaced by their characters.
std::string DecodeXmlEntities(std::string_view text);

}  // namespace kavelo
