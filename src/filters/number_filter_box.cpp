/*
 * Keeps the state of a number column's filter panel and turns it into a ColumnFilter whose
 * condition lists exact values in an IN list and adds one comparison per range row. Cells store
 * numbers as the user typed them, after SqlNumber has accepted them; GetFilter converts them again
 * to SQL's form with the interface language set at that moment. Choosing a rounding rebuilds the
 * output-format list, whose format texts join the rounding's decimals part with each format
 * template. Each format's example comes from a query on the settings database. SetFromDescription
 * reads a description that GetFilter wrote back into the grids.
 */
#include "filters/number_filter_box.h"

#include <algorithm>
#include <limits>

#include "common/format.h"
#include "common/program_folder.h"
#include "common/text.h"
#include "common/user_prompt.h"
#include "db/sqlite_database.h"
#include "filters/expression_table.h"

namespace kavelo {
namespace {

// Marks the rows of kRoundings that are headings. They are shown in the list but cannot be
// selected.
constexpr int kHeadingPlaces = std::numeric_limits<int>::max();

struct RoundingEntry {
    const char* german;
    const char* english;
    const char* decimals;
    int places;
};

// Row order matches the panel's list. Rows 1 and 7 are headings, and the last row is not, so
// SelectRounding can always step from a heading to the row below it. `decimals` is put into every
// output format, and `places` is negative for the interval rows.
constexpr RoundingEntry kRoundings[CNumberFilterBox::kRoundingRows] = {
    {"ungerundet", "not rounded", ",*", 999},
    {"Kommastellen", "decimal places", "", kHeadingPlaces},
    {"0 Kommastellen", "0 decimal places", "", 0},
    {"1 Kommastelle", "1 decimal place", ",0", 1},
    {"2 Kommastellen", "2 decimal places", ",00", 2},
    {"3 Kommastellen", "3 decimal places", ",000", 3},
    {"4 Kommastellen", "4 decimal places", ",0000", 4},
    {"Intervall", "interval", "", kHeadingPlaces},
    {"10-er", "10-th", "!10", -10},
    {"100-er", "100-th", "!100", -100},
    {"1.000-er", "1.000-th", "!1000", -1000},
    {"10.000-er", "10.000-th", "!10000", -10000},
    {"100.000-er", "100.000-th", "!100000", -100000},
    {"1.000.000-er", "1.000.000-th", "!1000000", -1000000},
};

struct OutputFormatEntry {
    const char* group_german;
    const char* group_english;
    const char* format_template;  // decimals part, then suffix
    const char* suffix;
};

// Each template takes two %s: first the selected rounding's decimals, then the suffix. For
// example, row 3 with the "2 decimal places" rounding gives "#.###" + ",00" + " EUR" = "#.###,00
// EUR".
constexpr OutputFormatEntry kOutputFormats[CNumberFilterBox::kOutputFormatRows] = {
    {"", "", "#%s%s", ""},
    {"", "", "#.###%s%s", ""},
    {"Währungsformate", "currency formats", "€ #.###%s%s", ""},
    {"", "", "#.###%s%s", " EUR"},
    {"", "", "$ #.###%s%s", ""},
    {"", "", "£ #.###%s%s", ""},
    {"", "", "¥ #.###%s%s", ""},
    {"Längeneinheiten", "units of length", "#.###%s%s", " cm"},
    {"", "", "#.###%s%s", " Meter"},
    {"", "", "#.###%s%s", " km"},
};


bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(std::string_view text) { return std::all_of(text.begin(), text.end(), IsDigit); }

// "1.234.567": a first group of one to three digits that does not begin with
// 0, then groups of exactly three digits, joined by ".".
bool GroupsThousands(std::string_view text) {
    size_t start = 0;
    bool first = true;
    while (true) {
        const size_t dot = text.find('.', start);
        // The last group has no dot after it, and a substr length of npos takes the rest of the
        // text.
        const std::string_view group = text.substr(start, dot == std::string_view::npos ? dot : dot - start);
        if (!AllDigits(group)) return false;
        // Examples: "1.234.567" passes; "1.23" fails on its second group; "01.234" and an empty
        // text fail on the first group; "1234.567" fails because its first group is longer than
        // three digits.
        if (first ? (group.empty() || group.size() > 3 || group[0] == '0') : group.size() != 3) return false;
        if (dot == std::string_view::npos) return true;
        first = false;
        start = dot + 1;
    }
}

// The message quotes the text as the user typed it, outer blanks included.
void WarnNotANumber(std::string_view text, UiLanguage language) {
    const std::string typed = "'" + std::string(text) + "'";
    if (language == UiLanguage::English) {
        Prompt().Warning(typed +
                             " is not a number.\r\n\r\nA number may have a sign, a decimal comma or point "
                             "and thousands points, for example -1.234,5 or 1234.5.",
                         "Invalid number");
    } else {
        Prompt().Warning(typed +
                             " ist keine Zahl.\r\n\r\nErlaubt sind Ziffern mit Vorzeichen, Dezimalkomma "
                             "oder Dezimalpunkt und Tausenderpunkten, zum Beispiel -1.234,5 oder 1234.5.",
                         "Ungültige Zahl");
    }
}

}  // namespace

// Builds the format list at once, so OutputFormatRows and GetOutputFormat have all
// kOutputFormatRows entries from the start. Rounding row 0 (",*") is selected by default.
CNumberFilterBox::CNumberFilterBox(UiLanguage language, std::string settings_path)
    : language_(language), settings_path_(std::move(settings_path)) {
    BuildOutputFormats();
}

std::string CNumberFilterBox::DefaultSettingsPath() {
    return ResolveProgramPath("~Kavelo Settings.settings");
}

// Only the group labels depend on the language. Format texts and examples are kept.
void CNumberFilterBox::SetLanguage(UiLanguage language) {
    language_ = language;
    for (int row = 0; row < kOutputFormatRows; ++row) {
        output_formats_[row].group =
            ByLanguage(language_, kOutputFormats[row].group_english, kOutputFormats[row].group_german);
    }
}

std::string CNumberFilterBox::Heading() const {
    return ByLanguage(language_, "Filterbox for number: ", "Filterbox für Zahl: ") + column_caption_;
}

std::string CNumberFilterBox::RowLabel(int row) { return FormatText("%d.", row + 1); }

std::vector<std::string> CNumberFilterBox::ValueColumnCaptions() const {
    return {"", ByLanguage(language_, "(not)", "(nicht)"), ByLanguage(language_, "equal", "genau")};
}

std::vector<std::string> CNumberFilterBox::RangeColumnCaptions() const {
    return {"", ByLanguage(language_, "(not)", "(nicht)"), ByLanguage(language_, "minimum", "von"),
            ByLanguage(language_, "maximum", "bis")};
}

std::string CNumberFilterBox::RoundingCaption() const { return ByLanguage(language_, "rounding", "Rundung"); }

std::string CNumberFilterBox::RoundingColumnCaption() const {
    return ByLanguage(language_, "output", "Ausgabe");
}

std::string CNumberFilterBox::OutputFormatCaption() const {
    return ByLanguage(language_, "output format", "Ausgabeformat");
}

std::vector<std::string> CNumberFilterBox::OutputFormatColumnCaptions() const {
    return {ByLanguage(language_, "format", "Format"), ByLanguage(language_, "example", "Beispiel")};
}

// ---- Values and ranges ----

const std::string& CNumberFilterBox::Value(int row) const {
    // A row outside the grid yields the shared text NoCellText returns, not a cell.
    return ValidGridRow(row, kValueRows) ? values_[row] : NoCellText();
}

bool CNumberFilterBox::SetValue(int row, std::string_view text) {
    return ValidGridRow(row, kValueRows) && SetNumberCell(values_[row], text);
}

bool CNumberFilterBox::ValueNegated(int row) const {
    return ValidGridRow(row, kValueRows) && value_negated_[row];
}

void CNumberFilterBox::SetValueNegated(int row, bool negated) {
    if (ValidGridRow(row, kValueRows)) value_negated_[row] = negated;
}

const std::string& CNumberFilterBox::RangeMinimum(int row) const {
    return ValidGridRow(row, kRangeRows) ? ranges_[row].minimum : NoCellText();
}

const std::string& CNumberFilterBox::RangeMaximum(int row) const {
    return ValidGridRow(row, kRangeRows) ? ranges_[row].maximum : NoCellText();
}

bool CNumberFilterBox::SetRangeMinimum(int row, std::string_view text) {
    return ValidGridRow(row, kRangeRows) && SetNumberCell(ranges_[row].minimum, text);
}

bool CNumberFilterBox::SetRangeMaximum(int row, std::string_view text) {
    return ValidGridRow(row, kRangeRows) && SetNumberCell(ranges_[row].maximum, text);
}

bool CNumberFilterBox::RangeNegated(int row) const {
    return ValidGridRow(row, kRangeRows) && ranges_[row].negated;
}

void CNumberFilterBox::SetRangeNegated(int row, bool negated) {
    if (ValidGridRow(row, kRangeRows)) ranges_[row].negated = negated;
}

// Empty or blank input empties the cell and counts as success. Input that SqlNumber refuses shows
// a warning and leaves the cell as it was. Accepted input is stored trimmed, in its typed form,
// not in SQL's form.
bool CNumberFilterBox::SetNumberCell(std::string& cell, std::string_view text) {
    const std::string_view trimmed = Trim(text);
    if (trimmed.empty()) {
        cell.clear();
        return true;
    }
    if (!SqlNumber(trimmed, language_)) {
        WarnNotANumber(text, language_);
        return false;
    }
    cell = trimmed;
    return true;
}

// Traces: "-1.234,5" becomes "-1234.5", and "1.234" becomes "1234" in German but "1.234" in
// English. "12.3456" becomes "12.3456" in both languages, because its last group has four digits.
// ",5" becomes "0.5", and "-0,00" becomes "0.00".
std::optional<std::string> CNumberFilterBox::SqlNumber(std::string_view typed, UiLanguage language) {
    std::string_view body = Trim(typed);
    bool negative = false;
    // At most one sign is taken, so "+-5" keeps "-5" in the body and is refused at the next check.
    if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    // Blanks inside the number, exponents and letters are all refused here.
    if (body.find_first_not_of("0123456789.,") != std::string_view::npos) return std::nullopt;

    std::string_view whole = body;
    std::string_view fraction;
    bool grouped = false;
    // The first comma is the decimal mark. Any second comma or dot after it lands in `fraction`
    // and fails the digit check below.
    const size_t comma = body.find(',');
    if (comma != std::string_view::npos) {
        whole = body.substr(0, comma);
        fraction = body.substr(comma + 1);
        // Without a dot before the comma ("1234,5"), the whole part is not checked for grouping.
        grouped = whole.find('.') != std::string_view::npos;
    } else if (const size_t dots = std::count(body.begin(), body.end(), '.'); dots > 1) {
        grouped = true;
    } else if (dots == 1) {
        // "1.234" groups thousands for a German reader and is a decimal number for an English one.
        grouped = language == UiLanguage::German && GroupsThousands(body);
        // The English interface, or a German text that does not group by three ("0.125", "1.5"),
        // reads the single dot as the decimal point.
        if (!grouped) {
            const size_t dot = body.find('.');
            whole = body.substr(0, dot);
            fraction = body.substr(dot + 1);
        }
    }
    // The whole part may hold dots here only when they were read as thousands points.
    if (grouped && !GroupsThousands(whole)) return std::nullopt;
    std::string digits = ReplaceAll(whole, ".", "");
    // A lone "," or "." leaves both parts empty and is refused. A text such as "5," keeps an empty
    // fraction and becomes "5".
    if (!AllDigits(digits) || !AllDigits(fraction) || (digits.empty() && fraction.empty()))
        return std::nullopt;

    // Strips leading zeros: "007" becomes "7". For "000", find_first_not_of gives npos, so the min
    // erases everything, and the next line restores "0".
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.empty()) digits = "0";
    std::string number = digits;
    if (!fraction.empty()) number += "." + std::string(fraction);
    // A value that is zero, such as "-0" or "-0,00", loses its sign.
    const bool zero = digits == "0" && fraction.find_first_not_of('0') == std::string_view::npos;
    return negative && !zero ? "-" + number : number;
}

// ---- Rounding and output format ----

std::vector<RoundingRow> CNumberFilterBox::RoundingRows() const {
    std::vector<RoundingRow> rows;
    for (const RoundingEntry& entry : kRoundings) {
        rows.push_back({ByLanguage(language_, entry.english, entry.german), entry.decimals, entry.places,
                        entry.places == kHeadingPlaces});
    }
    return rows;
}

bool CNumberFilterBox::SelectRounding(int row) {
    if (!ValidGridRow(row, kRoundingRows)) return false;
    // A heading is not a choice: the row below it is. No heading is last.
    if (kRoundings[row].places == kHeadingPlaces) ++row;
    // Only the rounding changes. `selected_output_format_` keeps its row in the rebuilt list.
    selected_rounding_ = row;
    BuildOutputFormats();
    return true;
}

bool CNumberFilterBox::SelectOutputFormat(int row) {
    if (!ValidGridRow(row, kOutputFormatRows)) return false;
    selected_output_format_ = row;
    return true;
}

// BuildOutputFormats pushes every row before it can return early, so the selected index is within
// the list.
std::string CNumberFilterBox::GetOutputFormat() const {
    return output_formats_[selected_output_format_].format;
}

void CNumberFilterBox::BuildOutputFormats() {
    // Takes the decimals of the selected rounding, e.g. ",00" for "2 decimal places" or "!100" for
    // "100-th".
    const char* decimals = kRoundings[selected_rounding_].decimals;
    output_formats_.clear();
    for (const OutputFormatEntry& entry : kOutputFormats) {
        output_formats_.push_back({ByLanguage(language_, entry.group_english, entry.group_german),
                                   FormatText(entry.format_template, decimals, entry.suffix), ""});
    }
    // The examples come from the SQL function the statements use, so they show
    // exactly what a result column will show. The connection lives only while
    // the list is built.
    CDBSQLite::CDatabase settings(settings_path_, true);
    // If the settings database does not open, every example stays empty, while the formats are
    // still built.
    if (!settings.IsOpen()) return;
    for (NumberOutputFormatRow& row : output_formats_) {
        // Each format goes in as an SQLite text literal, so quotes in a format cannot break the
        // statement.
        row.example = settings.QueryText("SELECT numberFormated(1234.56789, %s) a",
                                         SqlTextLiteral(row.format, kDialectSQLite).c_str());
    }
}

// ---- Filter ----

ColumnFilter CNumberFilterBox::GetFilter() const {
    // Value cells form an IN list with their SQL numbers. The description keeps each number as
    // typed.
    ColumnFilter filter;
    std::vector<std::string> sql_values;
    for (const std::string& value : values_) {
        const std::optional<std::string> number = SqlNumber(value, language_);
        if (value.empty() || !number) continue;
        filter.AddDescription(value);
        sql_values.push_back(*number);
    }
    // ValueNegated is not read here, so exact values are never negated in the condition.
    if (!sql_values.empty()) filter.condition = ValueListCondition(sql_values);

    // All range rows share one group: it is opened before the first row that has a number, each
    // later row is joined with kJointGridRows, and the group is closed once at the end.
    bool group_opened = false;
    for (const RangeRow& row : ranges_) {
        const std::optional<std::string> minimum = SqlNumber(row.minimum, language_);
        const std::optional<std::string> maximum = SqlNumber(row.maximum, language_);
        // A row with neither bound adds nothing. A row with one bound becomes a one-sided
        // comparison.
        if (!minimum && !maximum) continue;
        std::string row_condition;
        std::string row_description;
        if (minimum && maximum) {
            // Both bounds are in SQL's form. BETWEEN includes both ends, so "5" to "10" matches 5
            // and 10.
            row_condition = FormatText("~fieldname~ BETWEEN %s AND %s", minimum->c_str(), maximum->c_str());
            row_description = FormatText(ByLanguage(language_, "between %s and %s", "zwischen %s und %s"),
                                         row.minimum.c_str(), row.maximum.c_str());
        } else if (minimum) {
            row_condition = "~fieldname~ >= " + *minimum;
            row_description = ">= " + row.minimum;
        } else {
            row_condition = "~fieldname~ <= " + *maximum;
            row_description = "<= " + row.maximum;
        }
        // RowGroupOpening receives the value-list condition built so far, which may be empty.
        filter.condition += group_opened ? kJointGridRows : RowGroupOpening(filter.condition);
        group_opened = true;
        filter.condition += ComparisonRow(row.negated, row_condition);
        filter.AddDescription(std::string(row.negated ? NegatedDescriptionPrefix(language_) : "") +
                              row_description);
    }
    if (group_opened) filter.condition += kRowGroupClosing;
    return filter;
}

// Only the value and range grids are reset. Caption, rounding and output format stay.
void CNumberFilterBox::Clear() {
    for (std::string& value : values_) value.clear();
    value_negated_.fill(false);
    ranges_.fill(RangeRow{});
}

void CNumberFilterBox::SetFromFilterRowDescription(std::string_view cell_text) {
    const std::string prefix = column_caption_ + ": ";
    // The caption is stripped only when one is set. Otherwise, or when the text starts with
    // another caption, everything up to the first ": " is dropped, and a text without ": " is read
    // whole.
    if (!column_caption_.empty() && cell_text.starts_with(prefix)) {
        cell_text.remove_prefix(prefix.size());
    } else if (const size_t colon = cell_text.find(": "); colon != std::string_view::npos) {
        cell_text.remove_prefix(colon + 2);
    }
    SetFromDescription(cell_text);
}

void CNumberFilterBox::SetFromDescription(std::string_view description) {
    // Starts from empty grids, so entries fill rows from 0 in the order they appear.
    Clear();
    int value_row = 0;
    int range_row = 0;
    // Entries that are neither ranges nor numbers are skipped, so a foreign or partly broken
    // description still yields its readable entries.
    for (const std::string_view raw_entry : SplitDescriptionEntries(description)) {
        std::string_view entry = Trim(raw_entry);
        if (entry.empty()) continue;
        // Only a range row can be negated; "nicht " stands before its description.
        const bool negated = entry.starts_with("nicht ") || entry.starts_with("not ");
        // Drops the negation word and everything up to its first blank.
        if (negated) entry = Trim(entry.substr(entry.find(' ') + 1));
        RangeRow range;
        // Range entries are tried first. Once a range is recognised, it is never read as a value,
        // even when the range grid is full.
        if (ReadRangeEntry(entry, range)) {
            if (range_row < kRangeRows) {
                range.negated = negated;
                ranges_[range_row++] = std::move(range);
            }
            continue;
        }
        // A negated entry that is not a range has no place in the value grid and is dropped.
        // Values beyond the kValueRows-th are also dropped.
        if (negated || value_row >= kValueRows || !SqlNumber(entry, language_)) continue;
        values_[value_row++] = entry;
    }
}

bool CNumberFilterBox::ReadRangeEntry(std::string_view entry, RangeRow& row) const {
    // Returns the trimmed text as typed, not SqlNumber's output, so the cell shows what the user
    // wrote.
    const auto number = [this](std::string_view text) -> std::optional<std::string> {
        const std::string_view trimmed = Trim(text);
        if (!SqlNumber(trimmed, language_)) return std::nullopt;
        return std::string(trimmed);
    };
    // A one-sided entry fills only one bound. The other stays empty from the default RangeRow.
    if (entry.starts_with(">= ") || entry.starts_with("<= ")) {
        const std::optional<std::string> value = number(entry.substr(3));
        if (!value) return false;
        (entry[0] == '>' ? row.minimum : row.maximum) = *value;
        return true;
    }
    // Both languages' words are tried whatever the current language, so a description written in
    // either can be read back.
    for (const auto& [opening, joint] :
         {std::pair<std::string_view, std::string_view>{"zwischen ", " und "},
          std::pair<std::string_view, std::string_view>{"between ", " and "}}) {
        if (!entry.starts_with(opening)) continue;
        const std::string_view values = entry.substr(opening.size());
        // Numbers contain no blanks, so the first joint found is the one between the two bounds:
        // "zwischen 1 und 5" splits into "1" and "5".
        const size_t split = values.find(joint);
        if (split == std::string_view::npos) return false;
        const std::optional<std::string> minimum = number(values.substr(0, split));
        const std::optional<std::string> maximum = number(values.substr(split + joint.size()));
        if (!minimum || !maximum) return false;
        row.minimum = *minimum;
        row.maximum = *maximum;
        return true;
    }
    return false;
}

}  // namespace kavelo
