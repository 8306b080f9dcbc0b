/*
 * Turns a column's type text into a ColumnType by testing, in order: keywords, "double" with one
 * digit, "interval" with a width, a ratio of two columns and a braced value list. Any other
 * non-empty text becomes a date column that uses the text as its format. ValueText then looks
 * values up in the parsed list.
 */
#include "results/quick_list_column.h"

#include <cctype>
#include <charconv>

#include "common/text.h"

namespace kavelo {
namespace {

std::optional<long long> WholeNumber(std::string_view text) {
    text = Trim(text);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Only a trimmed text that is wholly a base-10 integer counts; "12a", an empty text or an
    // out-of-range number give nothing.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// "{1:ja;0:nein}": entries "index:text" separated by ";".
std::vector<ColumnValueText> ParseValueList(std::string_view list) {
    std::vector<ColumnValueText> values;
    while (!list.empty()) {
        const size_t semicolon = list.find(';');
        const std::string_view entry = list.substr(0, semicolon);
        list = semicolon == std::string_view::npos ? std::string_view() : list.substr(semicolon + 1);
        const size_t colon = entry.find(':');
        // Entries without a colon or with a non-integer index are skipped, so "1:ja;x:y;0:nein"
        // keeps only the entries for 1 and 0.
        if (colon == std::string_view::npos) continue;
        if (const auto value = WholeNumber(entry.substr(0, colon))) {
            values.push_back({*value, std::string(entry.substr(colon + 1))});
        }
    }
    return values;
}

bool ParseRatio(std::string_view text, ColumnType& type) {
    if (!text.starts_with(": ")) return false;
    text.remove_prefix(2);
    // " // " is tried before " %% ", so ": A // B" gives sources "A" and "B" without percent.
    for (const auto& [marker, percent] : {std::pair{std::string_view(" // "), false}, std::pair{std::string_view(" %% "), true}}) {
        const size_t at = text.find(marker);
        if (at == std::string_view::npos) continue;
        type.kind = ColumnKind::Ratio;
        type.ratio_first = Trim(text.substr(0, at));
        type.ratio_second = Trim(text.substr(at + marker.size()));
        type.ratio_percent = percent;
        return true;
    }
    return false;
}

}  // namespace

ColumnType ParseColumnType(std::string_view text) {
    ColumnType type;
    if (text.empty()) return type;
    if (text == "checkbox") {
        type.kind = ColumnKind::Checkbox;
    } else if (text == "number") {
        type.kind = ColumnKind::Integer;
        type.alignment = ColumnAlignment::Right;
        type.summary = SummaryMode::Sum;
    } else if (text.size() == 7 && text.starts_with("double") && std::isdigit(static_cast<unsigned char>(text[6]))) {
        type.kind = ColumnKind::Decimal;
        type.decimals = text[6] - '0';
        type.alignment = ColumnAlignment::Right;
        type.summary = SummaryMode::Sum;
    } else if (text.starts_with("interval") && text.size() > 9) {
        // "interval", one separator character, the width.
        const auto width = WholeNumber(text.substr(9));
        // A missing, non-numeric, zero or negative width leaves the column plain Text.
        if (width && *width > 0) {
            type.kind = ColumnKind::Interval;
            type.interval_width = *width;
        }
    } else if (text == "multiTextRow") {
        type.kind = ColumnKind::MultiTextRow;
    } else if (ParseRatio(text, type)) {
        // kind and sources set
    } else if (text.front() == '{' && text.back() == '}') {
        type.has_value_list = true;
        type.value_list = ParseValueList(text.substr(1, text.size() - 2));
    } else {
        type.kind = ColumnKind::Date;
        type.format = text;
        // Only formats containing "mmmm" impose an alignment; all other date formats leave the
        // caller's alignment.
        if (text.find("mmmm") != std::string_view::npos) type.alignment = ColumnAlignment::Left;
    }
    return type;
}

const std::string* QuickListColumn::ValueText(long long value) const {
    for (const ColumnValueText& entry : type.value_list) {
        if (entry.value == value) return &entry.text;
    }
    return nullptr;
}

}  // namespace kavelo
