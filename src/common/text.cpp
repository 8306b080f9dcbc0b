/*
 * Provides upper-case folding, UTF-8 checking, decoding of legacy text and small string helpers.
 * FoldUpperInPlace and EqualsFolded apply the same rule: ASCII a-z become A-Z, and a byte right
 * after a 0xC3 lead has its lower-case umlaut trail swapped for the capital one.
 * ValidSequenceLength is the one UTF-8 check, used by both IsValidUtf8 and DecodeLegacyText.
 * DecodeLegacyText takes each byte that starts no valid sequence as Windows-1252 through
 * kCp1252High and writes it with AppendUtf8.
 */
#include "common/text.h"

#include <array>
#include <cstdint>

namespace kavelo {
namespace {

// UTF-8 forms of ä ö ü are C3 A4, C3 B6, C3 BC; their capitals C3 84, C3 96, C3 9C.
constexpr unsigned char kUtf8Lead = 0xC3;

// Folds only the trail byte, so the caller must already have seen the 0xC3 lead: 0xB6 (ö) becomes
// 0x96 (Ö). Every other trail is returned unchanged, so ß (C3 9F) stays as it is.
unsigned char FoldUmlautTrail(unsigned char trail) {
    switch (trail) {
        case 0xA4: return 0x84;
        case 0xB6: return 0x96;
        case 0xBC: return 0x9C;
        default: return trail;
    }
}

// Windows-1252 bytes 0x80-0x9F as Unicode code points (0 where undefined).
constexpr std::array<char32_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};


// Length of the valid UTF-8 sequence starting at text[pos], or 0 if none.
size_t ValidSequenceLength(std::string_view text, size_t pos) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) return 1;
    size_t length;
    char32_t min_value;
    char32_t cp;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, min_value = 0x80, cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, min_value = 0x800, cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, min_value = 0x10000, cp = lead & 0x07;
    } else {
        // A continuation byte (0x80-0xBF) or a lead of 0xF8 and above cannot start a sequence.
        return 0;
    }
    // A sequence cut off by the end of the text counts as invalid.
    if (pos + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(pos + i) & 0x3F);
    }
    // Rejects overlong forms, values above U+10FFFF and surrogates. For example, C0 80 decodes to
    // 0, which is below 0x80. For C3 A4, cp is 0x03, then (0x03 << 6) | 0x24 = 0xE4, which passes,
    // so the length is 2.
    if (cp < min_value || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

void FoldUpperInPlace(std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 'a' && c <= 'z') {
            text[i] = static_cast<char>(c - 'a' + 'A');
        } else if (c == kUtf8Lead && i + 1 < text.size()) {
            text[i + 1] = static_cast<char>(FoldUmlautTrail(static_cast<unsigned char>(text[i + 1])));
            // Skipping the trail keeps it from being read as a lead. In C3 C3 A4 only the second
            // byte is taken as a trail, so A4 stays unfolded.
            ++i;
        }
    }
}

std::string FoldUpper(std::string_view text) {
    std::string out(text);
    FoldUpperInPlace(out);
    return out;
}

bool EqualsFolded(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Byte by byte, without building the folded texts: lookups run this often.
    bool after_lead = false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto x = static_cast<unsigned char>(a[i]);
        auto y = static_cast<unsigned char>(b[i]);
        if (after_lead) {
            x = FoldUmlautTrail(x);
            y = FoldUmlautTrail(y);
        } else {
            if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 'a' + 'A');
            if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 'a' + 'A');
        }
        if (x != y) return false;
        // The !after_lead term stops a 0xC3 that was itself a trail from opening a new pair, which
        // matches the skip in FoldUpperInPlace. x equals y here, so testing x is enough.
        after_lead = x == kUtf8Lead && !after_lead;
    }
    return true;
}

bool IsValidUtf8(std::string_view bytes) {
    // An empty text counts as valid.
    for (size_t pos = 0; pos < bytes.size();) {
        const size_t length = ValidSequenceLength(bytes, pos);
        if (length == 0) return false;
        pos += length;
    }
    return true;
}

std::string DecodeLegacyText(std::string_view bytes) {
    std::string out;
    // The output is at least as long as the input, because each byte becomes one or more UTF-8
    // bytes.
    out.reserve(bytes.size());
    for (size_t pos = 0; pos < bytes.size();) {
        const size_t length = ValidSequenceLength(bytes, pos);
        if (length > 0) {
            out.append(bytes.substr(pos, length));
            pos += length;
            continue;
        }
        const auto c = static_cast<unsigned char>(bytes[pos++]);
        char32_t cp = c;
        // Bytes 0xA0-0xFF keep their own value as the code point, so a lone 0xE4 becomes U+00E4,
        // written as C3 A4. Undefined 0x80-0x9F entries become U+FFFD.
        if (c >= 0x80 && c < 0xA0) cp = kCp1252High[c - 0x80] ? kCp1252High[c - 0x80] : 0xFFFD;
        AppendUtf8(out, cp);
    }
    return out;
}

// The code point's range picks the byte count. For example, 0x20AC gives 0xE0|0x2, 0x80|0x02 and
// 0x80|0x2C, which is E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    // An empty `from` would match at every position, so the text is returned as it is.
    if (from.empty()) return std::string(text);
    size_t pos = 0;
    // The search resumes after the replaced match, so matches never overlap and `to` is never
    // searched again. Replacing "aa" in "aaa" gives to + "a".
    for (size_t hit; (hit = text.find(from, pos)) != std::string_view::npos; pos = hit + from.size()) {
        out.append(text.substr(pos, hit - pos));
        out.append(to);
    }
    out.append(text.substr(pos));
    return out;
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlank = " \t\r\n";
    const size_t first = text.find_first_not_of(kBlank);
    // An empty or all-blank text gives an empty view. Any result points into `text`, so that
    // text's storage must outlive it.
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(kBlank);
    return text.substr(first, last - first + 1);
}

}  // namespace kavelo
