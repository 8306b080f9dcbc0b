/*
 * Parses the decoded text in one forward pass: CXmlParser finds the first ROOT start tag, then
 * dispatches on what follows each "<" and builds an XmlElement tree, with open_ holding the
 * elements still open. Text is appended to an element only while it is a leaf; its first child
 * element clears what it had gathered. Entities are decoded per text run and per attribute value
 * after the markup around them is located. Elements beyond kMaxXmlDepth are only counted in
 * skipped_depth_, and while that count is nonzero each end tag just lowers it.
 */
#include "saved/xml_reader.h"

#include <charconv>

#include "common/text.h"

namespace kavelo {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsNameStart(char c) {
    // Bytes of 0x80 and above count, so a name may begin with a multi-byte UTF-8 character.
    return IsAsciiLetter(c) || c == '_' || c == ':' || static_cast<unsigned char>(c) >= 0x80;
}

bool IsNameChar(char c) {
    // Anything but blanks and markup delimiters continues a name, so "a.b-c" or "x1" read as one
    // name.
    return !IsSpace(c) && c != '/' && c != '>' && c != '<' && c != '=' && c != '"' && c != '\'';
}

// The character of a numeric reference body ("#65", "#x41"), or 0 when it
// names none that a text may hold.
char32_t NumericReference(std::string_view body) {
    // The size check keeps body[0] valid after the "#" is removed; "#x" leaves an empty body that
    // from_chars rejects.
    if (body.size() < 2 || body[0] != '#') return 0;
    int base = 10;
    body.remove_prefix(1);
    if (body[0] == 'x' || body[0] == 'X') {
        base = 16;
        body.remove_prefix(1);
    }
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value, base);
    if (error != std::errc() || end != body.data() + body.size()) return 0;
    // Zero, values past the Unicode range and surrogate values give 0, which DecodeXmlEntities
    // treats as no reference, so "&#xD800;" stays as written.
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    return static_cast<char32_t>(value);
}

// Reads the structure from the first "<ROOT" on; see the header for the rules.
class CXmlParser {
public:
    explicit CXmlParser(std::string_view text) : text_(text) {}

    XmlReadResult Run();

private:
    struct StartTag {
        bool ok = false;  // false: the input ended inside the tag
        bool self_closing = false;
        std::string name;
        std::vector<std::pair<std::string, std::string>> attributes;
    };

    size_t FindRoot() const;
    bool StartsWith(std::string_view prefix) const { return text_.substr(pos_).starts_with(prefix); }
    void SkipSpaces() {
        while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
    }
    std::string_view ReadName() {
        const size_t start = pos_;
        while (pos_ < text_.size() && IsNameChar(text_[pos_])) ++pos_;
        return text_.substr(start, pos_ - start);
    }
    // Moves past the next `terminator`; false (at the end) when there is none.
    bool SkipPast(std::string_view terminator) {
        const size_t end = text_.find(terminator, pos_);
        // On a missing terminator the rest of the input is consumed, which ends the main loop.
        pos_ = end == std::string_view::npos ? text_.size() : end + terminator.size();
        return end != std::string_view::npos;
    }

    StartTag ReadStartTag();
    void OpenElement(StartTag tag);
    // True when the end tag closed the root.
    bool CloseElement(std::string_view name);
    void AddText(std::string_view decoded);

    std::string_view text_;
    size_t pos_ = 0;
    // Pointers into the tree; the root sits at index 0, so CloseElement knows the root closed when
    // it resizes to 0.
    std::vector<XmlElement*> open_;  // the root first
    size_t skipped_depth_ = 0;       // open elements beyond kMaxXmlDepth
};

size_t CXmlParser::FindRoot() const {
    for (size_t at = text_.find('<'); at != std::string_view::npos; at = text_.find('<', at + 1)) {
        // substr clamps near the end, and "</ROOT" never matches because the slash takes the
        // name's place; "<Root>" matches, "<ROOTS>" does not.
        const std::string_view name = text_.substr(at + 1, 4);
        const size_t after = at + 5;
        if (EqualsFolded(name, "ROOT") && (after >= text_.size() || !IsNameChar(text_[after]))) return at;
    }
    return std::string_view::npos;
}

// Expects pos_ just past the "<". ok stays false when the input ends inside the tag or inside an
// unclosed quoted value.
CXmlParser::StartTag CXmlParser::ReadStartTag() {
    StartTag tag;
    tag.name = ReadName();
    while (true) {
        SkipSpaces();
        if (pos_ >= text_.size()) return tag;
        const char c = text_[pos_];
        if (c == '>') {
            ++pos_;
            break;
        }
        if (c == '/') {
            ++pos_;
            if (pos_ < text_.size() && text_[pos_] == '>') {
                ++pos_;
                tag.self_closing = true;
                break;
            }
            // A slash not followed by ">" is dropped and the tag goes on.
            continue;
        }
        // A tag missing its ">": it ends where the next one begins.
        if (c == '<') break;
        const std::string_view name = ReadName();
        if (name.empty()) {
            ++pos_;  // a stray "=" or quote
            continue;
        }
        std::string_view value;
        SkipSpaces();
        // An attribute without "=" is kept with an empty value, so <field bold> yields ("bold",
        // "").
        if (pos_ < text_.size() && text_[pos_] == '=') {
            ++pos_;
            SkipSpaces();
            if (pos_ >= text_.size()) return tag;
            const char quote = text_[pos_];
            if (quote == '"' || quote == '\'') {
                const size_t end = text_.find(quote, pos_ + 1);
                if (end == std::string_view::npos) return tag;
                value = text_.substr(pos_ + 1, end - pos_ - 1);
                pos_ = end + 1;
            } else {
                const size_t start = pos_;
                while (pos_ < text_.size() && !IsSpace(text_[pos_]) && text_[pos_] != '>' &&
                       text_[pos_] != '<') {
                    ++pos_;
                }
                value = text_.substr(start, pos_ - start);
            }
        }
        // Duplicate attribute names are all kept in order; Attribute returns the first.
        tag.attributes.emplace_back(std::string(name), DecodeXmlEntities(value));
    }
    tag.ok = true;
    return tag;
}

void CXmlParser::OpenElement(StartTag tag) {
    // A self-closing tag beyond the depth limit is not counted, since no end tag will come to
    // lower the count.
    if (skipped_depth_ > 0 || open_.size() >= kMaxXmlDepth) {
        if (!tag.self_closing) ++skipped_depth_;
        return;
    }
    XmlElement* parent = open_.back();
    // Text gathered before the first child is dropped here; AddText then refuses more because
    // children is no longer empty.
    parent->text.clear();  // text beside child elements is layout
    XmlElement& element = parent->children.emplace_back();
    element.name = std::move(tag.name);
    element.attributes = std::move(tag.attributes);
    // Growing the parent's children moves only siblings, never an open element.
    if (!tag.self_closing) open_.push_back(&element);
}

bool CXmlParser::CloseElement(std::string_view name) {
    if (skipped_depth_ > 0) {
        --skipped_depth_;
        return false;
    }
    // Searched from the innermost outwards; with ROOT, row, field open, "</row>" matches index 1
    // and resize(1) closes row and field together.
    for (size_t i = open_.size(); i-- > 0;) {
        if (EqualsFolded(open_[i]->name, name)) {
            open_.resize(i);
            return i == 0;
        }
    }
    // An end tag matching no open element changes nothing.
    return false;
}

void CXmlParser::AddText(std::string_view decoded) {
    if (skipped_depth_ > 0) return;
    XmlElement* element = open_.back();
    // Text after a child element, such as the line ends between rows, is dropped.
    if (element->children.empty()) element->text.append(decoded);
}

XmlReadResult CXmlParser::Run() {
    XmlReadResult result;
    const size_t root_at = FindRoot();
    if (root_at == std::string_view::npos) return result;
    // pos_ now points at the name, which is where ReadStartTag begins.
    pos_ = root_at + 1;
    StartTag root_tag = ReadStartTag();
    // Set before the ok check: a root tag cut short still reports a root, with whatever name and
    // attributes were read.
    result.found_root = true;
    result.root.name = std::move(root_tag.name);
    result.root.attributes = std::move(root_tag.attributes);
    if (!root_tag.ok) return result;
    if (root_tag.self_closing) {
        result.complete = true;
        return result;
    }
    open_.push_back(&result.root);

    while (pos_ < text_.size()) {
        if (text_[pos_] != '<') {
            size_t end = text_.find('<', pos_);
            if (end == std::string_view::npos) end = text_.size();
            // The run is decoded on its own, so an "&lt;" in it can never open a tag.
            AddText(DecodeXmlEntities(text_.substr(pos_, end - pos_)));
            pos_ = end;
        } else if (StartsWith("<!--")) {
            pos_ += 4;
            SkipPast("-->");
        } else if (StartsWith("<![CDATA[")) {
            pos_ += 9;
            size_t end = text_.find("]]>", pos_);
            if (end == std::string_view::npos) end = text_.size();
            AddText(text_.substr(pos_, end - pos_));
            // An unclosed CDATA section takes the rest of the input as text.
            pos_ = end == text_.size() ? end : end + 3;
        } else if (StartsWith("<?")) {
            pos_ += 2;
            SkipPast("?>");
        } else if (StartsWith("<!")) {
            pos_ += 2;
            SkipPast(">");
        } else if (StartsWith("</")) {
            pos_ += 2;
            const std::string_view name = ReadName();
            // An end tag without ">" stops the parse with complete still false.
            if (!SkipPast(">")) break;
            if (CloseElement(name)) {
                result.complete = true;
                break;
            }
        } else if (pos_ + 1 < text_.size() && IsNameStart(text_[pos_ + 1])) {
            ++pos_;
            StartTag tag = ReadStartTag();
            // A start tag cut off by the end of input is not added.
            if (!tag.ok) break;
            OpenElement(std::move(tag));
        } else {
            AddText("<");  // a lone "<" in a hand-edited text
            ++pos_;
        }
    }
    return result;
}

}  // namespace

bool XmlElement::Is(std::string_view element_name) const { return EqualsFolded(name, element_name); }

const std::string* XmlElement::Attribute(std::string_view attribute_name) const {
    for (const auto& [key, value] : attributes) {
        if (EqualsFolded(key, attribute_name)) return &value;
    }
    return nullptr;
}

std::string DecodeXmlEntities(std::string_view text) {
    // Longest reference we decode: "&#x10FFFF;" and a few leading zeros.
    constexpr size_t kLongestReference = 12;
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        if (text[pos] != '&') {
            const size_t next = text.find('&', pos);
            const size_t end = next == std::string_view::npos ? text.size() : next;
            out.append(text.substr(pos, end - pos));
            pos = end;
            continue;
        }
        // The semicolon is searched only within 12 bytes of the "&", so a lone "&" followed by
        // prose is not read as a long reference. For "&amp;x" the semicolon is at 4, the body is
        // "amp" and pos advances by 5.
        const size_t semicolon = text.substr(pos, kLongestReference).find(';');
        if (semicolon != std::string_view::npos) {
            const std::string_view body = text.substr(pos + 1, semicolon - 1);
            char32_t cp = 0;
            if (body == "lt") {
                cp = '<';
            } else if (body == "gt") {
                cp = '>';
            } else if (body == "amp") {
                cp = '&';
            } else if (body == "quot") {
                cp = '"';
            } else if (body == "apos") {
                cp = '\'';
            } else {
                cp = NumericReference(body);
            }
            if (cp != 0) {
                AppendUtf8(out, cp);
                pos += semicolon + 1;
                continue;
            }
        }
        // An unknown or malformed reference keeps its "&" and the rest is copied as ordinary text.
        out += '&';
        ++pos;
    }
    return out;
}

XmlReadResult ReadXmlRoot(std::string_view bytes) {
    // Decoding first means the parser sees only UTF-8, whatever mix of encodings the file held.
    const std::string text = DecodeLegacyText(bytes);
    return CXmlParser(text).Run();
}

}  // namespace kavelo
