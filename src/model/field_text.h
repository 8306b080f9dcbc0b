#pragma once
// The lexical pieces shared by the field-file reader and the definition grammar.

#include <string_view>

namespace kavelo::field_text {

inline constexpr std::string_view kParamKey = "PARAM:";
inline constexpr const char* kMacroCaption = "Feldmakro";

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

inline bool IsWordChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_' ||
           u == '$' || u >= 0x80;
}

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

inline std::string_view SkipBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    return text;
}

inline std::string_view CutBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The whole word starting at `pos` (empty when `pos` does not start one).
inline std::string_view WordAt(std::string_view text, size_t pos) {
    if (pos > 0 && IsWordChar(text[pos - 1])) return {};
    size_t end = pos;
    while (end < text.size() && IsWordChar(text[end])) ++end;
    return text.substr(pos, end - pos);
}

// Follows the literals of a text between apostrophes or double quotes, one
// character at a time, so that scanners pass over what a literal holds.
class CLiterals {
public:
    // True when `c` belongs to a literal, its quotes included.
    bool Takes(char c) {
        if (quote_ != 0) {
            if (c == quote_) quote_ = 0;
            return true;
        }
        if (c != '\'' && c != '"') return false;
        quote_ = c;
        return true;
    }

private:
    char quote_ = 0;
};

}  // namespace kavelo::field_text
