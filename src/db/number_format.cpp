#include "db/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace kavelo {
namespace {

constexpr std::string_view kDefaultFormat = "#,*";
constexpr std::string_view kGrouping = ".###";

struct NumberFormat {
    std::string_view prefix;
    bool grouped = false;
    bool all_decimals = false;
    int decimals = 0;
    double interval = 0;  // 0: no rounding to a multiple
    std::string_view suffix;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Moves past the characters at `pos` that `accept` takes and returns them.
std::string_view TakeRun(std::string_view text, size_t& pos, bool (*accept)(char)) {
    const size_t first = pos;
    while (pos < text.size() && accept(text[pos])) ++pos;
    return text.substr(first, pos - first);
}

NumberFormat ParseNumberFormat(std::string_view format) {
    NumberFormat parsed;
    size_t pos = format.find('#');
    parsed.prefix = format.substr(0, pos);
    ++pos;
    if (format.substr(pos, kGrouping.size()) == kGrouping) {
        parsed.grouped = true;
        pos += kGrouping.size();
    }
    if (pos < format.size() && format[pos] == ',') {
        ++pos;
        if (pos < format.size() && format[pos] == '*') {
            parsed.all_decimals = true;
            ++pos;
        } else {
            parsed.decimals = static_cast<int>(TakeRun(format, pos, [](char c) { return c == '0'; }).size());
        }
    } else if (pos < format.size() && format[pos] == '!') {
        ++pos;
        for (const char digit : TakeRun(format, pos, IsDigit)) {
            parsed.interval = parsed.interval * 10 + (digit - '0');
        }
    }
    parsed.suffix = format.substr(pos);
    return parsed;
}

// The magnitude of a number as decimal digits with the decimal point after
// `point` of them (point may lie before the first digit or after the last).
struct DecimalDigits {
    std::string digits;
    int point = 0;
};

// The shortest digits that read back as the same double.
DecimalDigits ShortestDigits(double magnitude) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific);
    const std::string_view scientific(text, static_cast<size_t>(result.ptr - text));
    const size_t exponent_at = scientific.find('e');
    DecimalDigits number;
    for (const char c : scientific.substr(0, exponent_at)) {
        if (IsDigit(c)) number.digits += c;
    }
    number.point = std::atoi(std::string(scientific.substr(exponent_at + 1)).c_str()) + 1;
    return number;
}

// Rounds half away from zero to `decimals` places; only the digits that are kept remain.
void RoundDigits(DecimalDigits& number, int decimals) {
    const long long keep = static_cast<long long>(number.point) + decimals;
    if (keep >= static_cast<long long>(number.digits.size())) return;
    if (keep < 0) {
        number = {"0", 1};
        return;
    }
    const bool round_up = number.digits[static_cast<size_t>(keep)] >= '5';
    number.digits.resize(static_cast<size_t>(keep));
    if (!round_up) return;
    for (auto digit = number.digits.rbegin(); digit != number.digits.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return;
        }
        *digit = '0';
    }
    // Every kept digit was a 9 (or none was kept): the carry adds a leading 1.
    number.digits.insert(number.digits.begin(), '1');
    ++number.point;
}

// The digit at `index`, counted from the first digit; zeros on either side.
char DigitAt(const DecimalDigits& number, long long index) {
    const bool inside = index >= 0 && index < static_cast<long long>(number.digits.size());
    return inside ? number.digits[static_cast<size_t>(index)] : '0';
}

// Shortest and rounded digits never begin with a zero, so only a magnitude below 1 needs its "0".
std::string IntegerPart(const DecimalDigits& number, bool grouped) {
    std::string text;
    for (long long i = 0; i < number.point; ++i) text += DigitAt(number, i);
    if (text.empty()) return "0";
    if (grouped) {
        for (long long at = static_cast<long long>(text.size()) - 3; at > 0; at -= 3) {
            text.insert(static_cast<size_t>(at), 1, '.');
        }
    }
    return text;
}

std::string FractionPart(const DecimalDigits& number, int decimals) {
    std::string text;
    for (int i = 0; i < decimals; ++i) text += DigitAt(number, static_cast<long long>(number.point) + i);
    return text;
}

// Sums of binary fractions carry noise in their last digits: 4375.84999999988
// for 4375.85. Digits that move the value by less than this share of it are
// taken for noise; no text has more significant digits than kMaxSignificant.
constexpr double kNoiseShare = 1e-12;
constexpr int kMaxSignificant = 15;

double ValueOf(const DecimalDigits& number) {
    const std::string text =
        number.digits + "e" + std::to_string(number.point - static_cast<int>(number.digits.size()));
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The fewest significant digits, at most kMaxSignificant, that stay within the
// noise share of the value.
// Whole numbers a double holds exactly keep every digit.
DecimalDigits CleanDigits(double magnitude) {
    DecimalDigits number = ShortestDigits(magnitude);
    if (magnitude == std::trunc(magnitude) && magnitude <= 9007199254740992.0) return number;
    const int digits = static_cast<int>(number.digits.size());
    for (int significant = 1; significant < std::min(digits, kMaxSignificant + 1); ++significant) {
        DecimalDigits rounded = number;
        RoundDigits(rounded, significant - number.point);
        if (std::fabs(ValueOf(rounded) - magnitude) <= kNoiseShare * magnitude) {
            number = std::move(rounded);
            break;
        }
    }
    if (static_cast<int>(number.digits.size()) > kMaxSignificant) RoundDigits(number, kMaxSignificant - number.point);
    const size_t last = number.digits.find_last_not_of('0');
    number.digits.resize(last == std::string::npos ? 1 : last + 1);
    return number;
}

std::string FormatFinite(double value, const NumberFormat& format) {
    if (format.interval > 0 && std::isfinite(format.interval)) {
        value = std::round(value / format.interval) * format.interval;
    }
    DecimalDigits number = CleanDigits(std::fabs(value));
    int decimals = format.decimals;
    if (format.all_decimals) {
        decimals = std::max(0, static_cast<int>(number.digits.size()) - number.point);
    } else {
        RoundDigits(number, decimals);
    }
    const std::string integer = IntegerPart(number, format.grouped);
    const std::string fraction = FractionPart(number, decimals);
    const bool is_zero = integer == "0" && fraction.find_first_not_of('0') == std::string::npos;
    std::string text = (value < 0 && !is_zero) ? "-" + integer : integer;
    if (!fraction.empty()) text += "," + fraction;
    return text;
}

}  // namespace

std::string FloatNumberText(double value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
    const DecimalDigits number = CleanDigits(std::fabs(value));
    const int decimals = std::max(0, static_cast<int>(number.digits.size()) - number.point);
    const std::string integer = IntegerPart(number, false);
    const std::string fraction = FractionPart(number, decimals);
    const bool is_zero = integer == "0" && fraction.find_first_not_of('0') == std::string::npos;
    std::string text = value < 0 && !is_zero ? "-" + integer : integer;
    if (!fraction.empty()) text += "." + fraction;
    return text;
}

std::string FormatNumberText(double value, std::string_view format) {
    if (format.find('#') == std::string_view::npos) format = kDefaultFormat;
    const NumberFormat parsed = ParseNumberFormat(format);
    std::string text(parsed.prefix);
    if (std::isfinite(value)) {
        text += FormatFinite(value, parsed);
    } else {
        text += std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
    }
    text += parsed.suffix;
    return text;
}

}  // namespace kavelo
