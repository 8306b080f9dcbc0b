#pragma once
// Text helpers for Kavelo's UTF-8 strings.

#include <string>
#include <string_view>

namespace kavelo {

// The system's upper-case folding for names and comparisons: a-z to A-Z and
// the UTF-8 letters ä ö ü to Ä Ö Ü. Every other byte stays as it is (ß too).
std::string FoldUpper(std::string_view text);
void FoldUpperInPlace(std::string& text);

// True when both texts are equal after FoldUpper.
bool EqualsFolded(std::string_view a, std::string_view b);

// Reads text that may come from the Windows program: valid UTF-8 sequences are
// kept, every other byte is taken as Windows-1252 and written as UTF-8.
std::string DecodeLegacyText(std::string_view bytes);

// Appends the UTF-8 form of the code point `cp`.
void AppendUtf8(std::string& out, char32_t cp);

// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view bytes);

// Every occurrence of `from` replaced by `to`.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// Leading and trailing blanks, tabs, CR and LF removed.
std::string_view Trim(std::string_view text);

}  // namespace kavelo
