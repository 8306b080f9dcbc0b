/*
 * Writes a grid as XML in three calls that must come in order (head, rows, tail) and, for a file
 * begun with a control hash, stamps that hash over the placeholder once the whole text exists.
 * CXmlRowWriter builds one field prefix per column from the escaped captions and then writes each
 * row recursively, nested rows inside a children block. The hash covers the complete file with
 * zeros still in the placeholder, so stamping must follow the tail; a second stamp finds the zeros
 * gone and returns false.
 */
#include "saved/xml_grid_writer.h"

#include <vector>

#include "common/checksum.h"
#include "common/format.h"

namespace kavelo {
namespace {

constexpr std::string_view kControlHashRoot = "<ROOT controllHash=\"0000000000000000\">\r\n";
constexpr std::string_view kHashPlaceholder = "0000000000000000";
// Where the sixteen zeros begin in a file with a control hash.
constexpr size_t kHashOffset = kXmlDeclaration.size() + kControlHashRoot.find(kHashPlaceholder);

constexpr std::string_view kCountMarker = "%%count";

std::string UpperHex(std::string hex) {
    for (char& c : hex) {
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    }
    return hex;
}

class CXmlRowWriter {
public:
    // The prefix vector also fixes the field count: every row writes exactly ColumnCount fields,
    // in column order.
    CXmlRowWriter(std::ostream& out, const CQuickList& grid, bool row_identifiers)
        : out_(out), row_identifiers_(row_identifiers) {
        // Built once: every row repeats them.
        prefixes_.reserve(static_cast<size_t>(grid.ColumnCount()));
        for (int column = 0; column < grid.ColumnCount(); ++column) {
            prefixes_.push_back("\t\t<field name=\"" + EscapeXmlText(grid.Column(column).caption) + "\"");
        }
    }

    void WriteRow(const CQuickListItem& item) {
        // Without identifiers a row carries no id, and the cell attributes below are left out too.
        out_ << (row_identifiers_ ? FormatText("\t<row id=\"%i\">\r\n", item.Identifier()) : "\t<row>\r\n");
        for (size_t column = 0; column < prefixes_.size(); ++column) {
            const CellAttributes cell = item.Attributes(column);
            out_ << prefixes_[column];
            if (row_identifiers_ && cell.back_colour != kNoColour) {
                out_ << FormatText(" backcolor=\"%i\"", cell.back_colour);
            }
            if (row_identifiers_ && cell.first_image != kNoImage) {
                out_ << FormatText(" images=\"%i;%i\"", cell.first_image, cell.second_image);
            }
            std::string_view text = item.Text(column);
            // find gives npos when the marker is absent, and substr(0, npos) keeps the whole text;
            // "Orders %%count 3" becomes "Orders ".
            text = text.substr(0, text.find(kCountMarker));
            out_ << '>' << EscapeXmlText(text) << "</field>\r\n";
        }
        if (!item.Children().empty()) {
            out_ << "\t\t<children>";
            // Recursion depth equals the grid's nesting depth.
            for (const auto& child : item.Children()) WriteRow(*child);
            out_ << "\t\t</children>";
        }
        out_ << "\t</row>\r\n";
    }

private:
    std::ostream& out_;
    bool row_identifiers_;
    std::vector<std::string> prefixes_;
};

}  // namespace

void WriteXmlGridHead(std::ostream& out, const XmlGridOptions& options) {
    // The placeholder root is written here; StampXmlControlHash later finds it at a fixed offset.
    out << kXmlDeclaration << (options.control_hash ? kControlHashRoot : std::string_view("<ROOT>\r\n"));
    if (!options.extra_line.empty()) out << '\t' << options.extra_line << "\r\n";
}

void WriteXmlGridRows(std::ostream& out, const CQuickList& grid, bool row_identifiers) {
    CXmlRowWriter writer(out, grid, row_identifiers);
    for (const auto& item : grid.TopLevelItems()) writer.WriteRow(*item);
}

void WriteXmlGridTail(std::ostream& out) { out << "</ROOT>"; }

std::string EscapeXmlText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "&quot;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '\'':
                out += "&apos;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string XmlControlHash(std::string_view file_bytes, std::string_view control_text) {
    const std::string inner = UpperHex(Sha256Hex(file_bytes)) + std::string(control_text);
    // Sixteen hex digits are the first 8 bytes of the second digest; both digests are forced to
    // upper case so the hashed text and the stamp do not depend on Sha256Hex's letter case.
    return UpperHex(Sha256Hex(inner).substr(0, kHashPlaceholder.size()));
}

bool StampXmlControlHash(std::string& file_bytes, std::string_view control_text) {
    // substr clamps on a short file, so a text shorter than the head fails the comparison below
    // rather than reading past its end.
    const std::string_view head =
        std::string_view(file_bytes).substr(0, kXmlDeclaration.size() + kControlHashRoot.size());
    if (head.substr(0, kXmlDeclaration.size()) != kXmlDeclaration ||
        head.substr(kXmlDeclaration.size()) != kControlHashRoot) {
        return false;
    }
    // The declaration is 40 bytes and the zeros start 20 bytes into the root, so the 16 digits
    // land at offsets 60 to 75; the file length never changes.
    file_bytes.replace(kHashOffset, kHashPlaceholder.size(), XmlControlHash(file_bytes, control_text));
    return true;
}

}  // namespace kavelo
