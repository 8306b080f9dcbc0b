/*
 * Converts stored cell texts into what the grid shows: German number texts, interval ranges,
 * dates, check images and value-list texts, plus the sort order of two texts. SplitNumber's strict
 * reading of a plain number gates the number conversions, and texts it rejects pass through
 * unchanged. DisplayText chooses a conversion by column kind. DisplayLayout splits its result for
 * drawing, and EditorFor chooses the editor from the same column type.
 */
#include "results/quick_list_display.h"

#include <charconv>
#include <cmath>

#include "common/format.h"
#include "db/number_format.h"
#include "common/text.h"
#include "filters/date_library.h"
#include "results/quick_list.h"

namespace kavelo {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The parts of a plain number text: sign, integer digits, fraction digits.
struct NumberParts {
    bool negative = false;
    std::string_view integer;
    std::string_view fraction;
};

std::optional<NumberParts> SplitNumber(std::string_view text) {
    NumberParts parts;
    size_t pos = 0;
    // At most one leading sign is read; "+" is accepted, but only "-" sets negative.
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) parts.negative = text[pos++] == '-';
    const size_t integer_begin = pos;
    while (pos < text.size() && IsDigit(text[pos])) ++pos;
    parts.integer = text.substr(integer_begin, pos - integer_begin);
    if (pos < text.size() && text[pos] == '.') {
        const size_t fraction_begin = ++pos;
        while (pos < text.size() && IsDigit(text[pos])) ++pos;
        parts.fraction = text.substr(fraction_begin, pos - fraction_begin);
    }
    // Leftovers such as a second ".", an exponent or spaces reject the text, as does a lone sign
    // or "."; ".5" and "5." both pass.
    if (pos != text.size() || (parts.integer.empty() && parts.fraction.empty())) return std::nullopt;
    return parts;
}

std::string GroupThousands(std::string_view digits) {
    if (digits.empty()) return "0";
    // Only 4 to 9 digits are grouped: longer numbers are mostly codes.
    if (digits.size() < 4 || digits.size() > 9) return std::string(digits);
    std::string out;
    // Example: "1234567" has head 1 and gives "1.234.567", while "123456" has head 3 and gives
    // "123.456".
    const size_t head = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out.append(digits.substr(0, head));
    for (size_t pos = head; pos < digits.size(); pos += 3) out.append(".").append(digits.substr(pos, 3));
    return out;
}

// A computed value as a plain number text (no exponent for whole numbers).
std::string PlainNumberText(double value) {
    // Whole values below 9e15 print as integers, so 1e15 gives "1000000000000000" rather than the
    // "%.15g" form "1e+15".
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.0e15) {
        return FormatText("%lld", static_cast<long long>(value));
    }
    return FormatText("%.15g", value);
}

// The whole number a cell text stands for ("3" or "3.0"), for value lists.
std::optional<long long> WholeNumberOf(std::string_view text) {
    const auto number = ParseCellNumber(text);
    // Fractional or unparsable texts, or magnitudes above 9e15, have no whole number, so "3.5"
    // keeps its own text in a value-list column.
    if (!number || *number != std::trunc(*number) || std::fabs(*number) > 9.0e15) return std::nullopt;
    return static_cast<long long>(*number);
}

unsigned char FoldedByte(std::string_view text, size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
    // UTF-8 ä ö ü (C3 A4, C3 B6, C3 BC) fold to Ä Ö Ü (C3 84, C3 96, C3 9C).
    if (i > 0 && static_cast<unsigned char>(text[i - 1]) == 0xC3 && (c == 0xA4 || c == 0xB6 || c == 0xBC)) {
        return static_cast<unsigned char>(c - 0x20);
    }
    return c;
}

int CompareFolded(std::string_view a, std::string_view b) {
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const unsigned char x = FoldedByte(a, i);
        const unsigned char y = FoldedByte(b, i);
        if (x != y) return x < y ? -1 : 1;
    }
    return (a.size() > b.size()) - (a.size() < b.size());
}

template <typename T>
int CompareOptional(const std::optional<T>& a, const std::optional<T>& b) {
    if (a && b) return (*a > *b) - (*a < *b);
    if (a) return -1;  // values ahead of texts that are none
    if (b) return 1;
    return 0;
}

std::optional<int> SortDay(std::string_view text) {
    const int day = ParseDateText(text);
    if (day == 0 || day == -1) return std::nullopt;
    return day;
}

}  // namespace

std::optional<double> ParseCellNumber(std::string_view text) {
    if (!SplitNumber(text)) return std::nullopt;
    double value = 0;
    // SplitNumber has already shown that the text is not empty. A leading "+" is skipped because
    // std::from_chars does not accept one.
    const char* begin = text.data() + (text.front() == '+' ? 1 : 0);
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

namespace {

// A fraction with 13 to 17 significant digits is a double's text that may carry
// binary noise (SQLite writes 15 digits, others 17); shorter texts have none
// to lose, longer ones are exact decimals and stay as they are.
std::optional<std::string> WithoutFloatNoise(std::string_view text, const NumberParts& parts) {
    if (parts.fraction.empty()) return std::nullopt;
    const size_t leading = parts.integer.find_first_not_of('0');
    size_t significant = leading == std::string_view::npos ? 0 : parts.integer.size() - leading;
    if (significant == 0) {
        const size_t first = parts.fraction.find_first_not_of('0');
        significant = first == std::string_view::npos ? 0 : parts.fraction.size() - first;
    } else {
        significant += parts.fraction.size();
    }
    // Example: "4375.84999999988" has 4 integer and 11 fraction digits, 15 in all, so it is
    // rewritten. "0.001234" counts only 4 digits after its leading zeros and stays as it is.
    if (significant < 13 || significant > 17) return std::nullopt;
    const auto value = ParseCellNumber(text);
    if (!value) return std::nullopt;
    return FloatNumberText(*value);
}

}  // namespace

std::string GermanNumberText(std::string_view text, std::optional<int> decimals) {
    // A leading byte above "9" (letters, non-ASCII) returns at once, while "-", "+" and "." go on
    // to SplitNumber.
    if (text.empty() || static_cast<unsigned char>(text.front()) > '9') return std::string(text);
    auto parts = SplitNumber(text);
    if (!parts) return std::string(text);
    const std::optional<std::string> clean = WithoutFloatNoise(text, *parts);
    if (clean) parts = SplitNumber(*clean);
    std::string out = parts->negative ? "-" : "";
    out += GroupThousands(parts->integer);
    std::string fraction(parts->fraction);
    if (!decimals) {
        // No decimals: "1234.50" keeps fraction "5" and gives "1.234,5", while "12.000" loses the
        // whole fraction and gives "12".
        fraction.erase(fraction.find_last_not_of('0') + 1);
    } else {
        // The fraction is padded with zeros or cut, not rounded: "3.456" with 2 decimals gives
        // "3,45".
        fraction.resize(static_cast<size_t>(std::max(*decimals, 0)), '0');
    }
    if (!fraction.empty()) out += "," + fraction;
    return out;
}

std::string IntervalText(std::string_view value, long long width) {
    const auto number = ParseCellNumber(value);
    if (!number) return std::string(value);
    // Example: "1500" with width 500 gives upper 1999 and "1.500 - 1.999".
    const std::string upper = PlainNumberText(*number + static_cast<double>(width) - 1);
    return GermanNumberText(value, std::nullopt) + " - " + GermanNumberText(upper, std::nullopt);
}

std::string DateCellText(std::string_view value, std::string_view format) {
    if (value.empty()) return {};
    if (const auto fields = ParseSqlDateText(value)) {
        // Format codes starting with "r" get a day number computed from the parsed fields; other
        // codes format the fields directly.
        if (format.starts_with("r")) return FormatDateSerial(format, DayNumberOf(fields->day, fields->month, fields->year));
        return FormatDateFields(format, *fields);
    }
    // A plain number counts only its integer digits as the day, so "43125.75" uses day 43125 and
    // keeps its sign; ".5" falls through to ParseDateText.
    if (const auto parts = SplitNumber(value); parts && !parts->integer.empty()) {
        long long day = 0;
        std::from_chars(parts->integer.data(), parts->integer.data() + parts->integer.size(), day);
        return FormatDateSerial(format, static_cast<double>(parts->negative ? -day : day));
    }
    const int day = ParseDateText(value);
    if (day == -1 || day == 0) return std::string(value);
    return FormatDateSerial(format, day);
}

int CheckImageForValue(std::string_view value) {
    if (value == "0") return 0;
    if (value == "1") return 1;
    if (value == "-") return 20;
    if (value == "+") return 21;
    return -10;
}

int CompareSortTexts(bool numbers, bool dates, std::string_view a, std::string_view b) {
    if (numbers) {
        // An order of 0, as with two equal numbers or two non-numbers, falls through to the folded
        // text comparison, so "3" sorts before "3.0".
        if (const int order = CompareOptional(ParseCellNumber(a), ParseCellNumber(b))) return order;
    } else if (dates) {
        if (const int order = CompareOptional(SortDay(a), SortDay(b))) return order;
    }
    return CompareFolded(a, b);
}

// ---- CQuickList display rules ---------------------------------------------

int CQuickList::ResolveColumn(std::string_view name) const {
    // An all-digit name is an index, with out-of-range values giving -1; any other name, "1a"
    // included, is looked up by caption.
    if (!name.empty() && std::all_of(name.begin(), name.end(), IsDigit)) {
        int index = -1;
        std::from_chars(name.data(), name.data() + name.size(), index);
        return index < ColumnCount() ? index : -1;
    }
    return FindColumnByCaption(name);
}

std::string CQuickList::DisplayText(const CQuickListItem& item, int column, NumberFormatting numbers) const {
    const auto index = static_cast<size_t>(column);
    std::string text = item.Text(index);
    // Columns outside the grid return the raw text, with no value-list, %%count or number
    // handling.
    if (column < 0 || column >= ColumnCount()) return text;
    const QuickListColumn& definition = columns_[index];
    if (definition.type.has_value_list) {
        if (const auto value = WholeNumberOf(text)) {
            if (const std::string* listed = definition.ValueText(*value)) text = *listed;
        }
    }
    // Only the "%%count" token is replaced, by the item's number of children.
    if (text.find("%%") != std::string::npos) text = ReplaceAll(text, "%%count", std::to_string(item.Children().size()));
    // Skip still applies value-list and %%count substitution but leaves numbers in their stored
    // form.
    if (numbers == NumberFormatting::Skip) return text;

    switch (definition.Kind()) {
        case ColumnKind::Integer: return GermanNumberText(text, std::nullopt);
        case ColumnKind::Decimal: return GermanNumberText(text, definition.type.decimals);
        case ColumnKind::Ratio: {
            const int first = ResolveColumn(definition.type.ratio_first);
            const int second = ResolveColumn(definition.type.ratio_second);
            const auto dividend = first < 0 ? std::nullopt : ParseCellNumber(item.Text(static_cast<size_t>(first)));
            const auto divisor = second < 0 ? std::nullopt : ParseCellNumber(item.Text(static_cast<size_t>(second)));
            // An unknown or non-numeric source column shows the cell's own text with 2 decimals
            // instead.
            if (!dividend || !divisor) return GermanNumberText(text, 2);
            if (*divisor == 0) return "-";
            const double ratio = *dividend * (definition.type.ratio_percent ? 100.0 : 1.0) / *divisor;
            // Example: 3 and 4 with " %% " give 3 x 100 / 4 = 75, "%.2f" makes "75.00", and the
            // cell shows "75,00".
            return GermanNumberText(FormatText("%.2f", ratio), 2);
        }
        default: return text;
    }
}

CellLayout CQuickList::DisplayLayout(const CQuickListItem& item, int column) const {
    CellLayout layout;
    std::string text = DisplayText(item, column);
    // The 0xFE 0xFF prefix hides the whole cell before any spill or tab splitting.
    if (text.starts_with("\xFE\xFF")) {
        layout.hidden = true;
        return layout;
    }
    // Only column 0 is split, and a 0x01 takes precedence over a tab, so spill text keeps any tabs
    // it contains.
    if (column == 0) {
        if (const size_t spill = text.find('\x01'); spill != std::string::npos) {
            layout.spill = text.substr(spill + 1);
            text.resize(spill);
        } else if (const size_t tab = text.find('\t'); tab != std::string::npos) {
            layout.right_text = text.substr(tab + 1);
            layout.right_position = tab_position_;
            text.resize(tab);
        }
    }
    layout.text = std::move(text);
    return layout;
}

int CQuickList::CellFont(const CQuickListItem& item, int column) const {
    return item.Attributes(static_cast<size_t>(std::max(column, 0))).font;
}

EditorKind CQuickList::EditorFor(int column) const {
    if (column < 0 || column >= ColumnCount()) return EditorKind::Text;
    const QuickListColumn& definition = columns_[static_cast<size_t>(column)];
    if (definition.type.has_value_list) return EditorKind::Choice;
    // Value lists take precedence, and date columns get a date picker unless their format is
    // exactly "hh:nn".
    if (definition.Kind() == ColumnKind::Date && definition.type.format != "hh:nn") return EditorKind::DatePicker;
    return EditorKind::Text;
}

}  // namespace kavelo
