/*
 * Checks text helpers on UTF-8 strings: upper-case folding limited to ASCII and the German
 * umlauts, and decoding that keeps valid UTF-8 and reads other bytes as Windows-1252. It also
 * checks strict UTF-8 validation, and plain replace and trim.
 */
#include "common/text.h"

#include <gtest/gtest.h>

namespace kavelo {
namespace {

// "ß" has no single-letter capital in this folding and stays. Accented letters other than umlauts,
// digits and punctuation also stay. EqualsFolded compares after folding, so "ss" and "ß" never
// match.
TEST(FoldUpper, FoldsAsciiAndGermanUmlautsOnly) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"tablename", "TABLENAME"},  {"größe", "GRÖßE"},       {"Größe", "GRÖßE"},
        {"äöü ÄÖÜ", "ÄÖÜ ÄÖÜ"},      {"é1_-", "é1_-"},          {"", ""},
        {"straße", "STRAßE"},        {"\xC3", "\xC3"},  // a lone lead byte at the end stays
    };
    for (const auto& c : cases) EXPECT_EQ(FoldUpper(c.in), c.out) << c.in;
    EXPECT_TRUE(EqualsFolded("Größe", "GRÖßE"));
    EXPECT_FALSE(EqualsFolded("Grösse", "GRÖßE"));
}

// Valid UTF-8 passes unchanged, and only the bytes that break it are decoded. The last check
// requires that any input, however broken, comes out as valid UTF-8.
TEST(DecodeLegacyText, KeepsUtf8AndReadsOtherBytesAsWindows1252) {
    EXPECT_EQ(DecodeLegacyText("Größe"), "Größe");
    EXPECT_EQ(DecodeLegacyText("Gr\xF6\xDF" "e"), "Größe");
    EXPECT_EQ(DecodeLegacyText("\x80 5"), "€ 5");
    EXPECT_EQ(DecodeLegacyText("M\xFCller \x84Zitat\x93"), "Müller „Zitat“");
    // A mixed file: the valid sequence stays, the stray byte is decoded.
    EXPECT_EQ(DecodeLegacyText("ä\xE4"), "ää");
    EXPECT_EQ(DecodeLegacyText("\x81"), "\xEF\xBF\xBD");  // undefined in Windows-1252
    EXPECT_TRUE(IsValidUtf8(DecodeLegacyText("\xC3\x28\xFF\xED\xA0\x80")));
}

// The validator must refuse every malformed form, not only bytes that can never appear, while real
// multi-byte letters, the euro sign and a four-byte emoji pass.
TEST(IsValidUtf8, RejectsOverlongSurrogatesAndTruncation) {
    EXPECT_TRUE(IsValidUtf8("plain ä € 😀"));
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));          // overlong "/"
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));      // surrogate
    EXPECT_FALSE(IsValidUtf8("\xE2\x82"));          // cut short
    EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80"));  // beyond U+10FFFF
}

// ReplaceAll scans left to right and does not reuse replaced text, so "aaa" with "aa" gives "ba".
// An empty pattern changes nothing instead of looping. Trim strips spaces, tabs, CR and LF at both
// ends, and an all-blank text becomes empty.
TEST(ReplaceAllAndTrim, Basics) {
    EXPECT_EQ(ReplaceAll("O'Hara's", "'", "''"), "O''Hara''s");
    EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(Trim(" \t x y \r\n"), "x y");
    EXPECT_EQ(Trim("   "), "");
}

}  // namespace
}  // namespace kavelo
