/*
 * Turns the text a user types for a formula field into the SQL text that is stored, turns stored
 * text back into the panel's parts, and keeps the session's list of formula fields. BuildFormula
 * splits a definition into fixed keyword segments and condition or value segments. It passes each
 * non-keyword segment through one chain of rewrites, decides from the value segments whether the
 * field is text, and only then joins the text values. Every rewrite consults QuotedBytes so it
 * leaves quoted parts alone. ReadFormulaText undoes the joins and the CASE frame that BuildFormula
 * writes, and CFormulaCollection holds at most kCapacity rows read from the settings database.
 */
#include "filters/formula_fields.h"

#include <algorithm>
#include <cstdlib>

#include "common/format.h"
#include "common/text.h"
#include "common/user_prompt.h"
#include "db/sql_tokens.h"
#include "filters/expression_table.h"

namespace kavelo {
namespace {

// ReadFormulaText replaces exactly these two strings with " + ", so any change here must match
// what JoinTexts writes.
constexpr std::string_view kJoinAccess = " & ' ' & ";
constexpr std::string_view kJoinOther = " || ' ' || ";
// Digits a typed percentage may have; more is no percentage anyone means.
constexpr size_t kMaxPercentDigits = 15;
// Names of fields left out of a full collection that a message lists.
constexpr size_t kListedNames = 20;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiAlnum(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// Bytes 0x80 and above count as word bytes, so a UTF-8 letter such as an umlaut before "1,5" marks
// it as part of a name, not a decimal number.
bool IsWordByte(char c) { return IsAsciiAlnum(c) || c == '_' || static_cast<unsigned char>(c) >= 0x80; }

// For each byte: whether it belongs to a quoted part ('text', "name" or [name]), quotes included.
std::vector<bool> QuotedBytes(std::string_view text) {
    std::vector<bool> quoted(text.size(), false);
    // Zero outside a quoted part, otherwise the byte that ends it; an unclosed quote marks
    // everything up to the end of the text as quoted.
    char closer = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (closer) {
            quoted[i] = true;
            if (c != closer) continue;
            if (closer == '\'' && i + 1 < text.size() && text[i + 1] == '\'') {
                quoted[++i] = true;  // a doubled apostrophe stays inside the text
            } else {
                closer = 0;
            }
        } else if (c == '\'' || c == '"' || c == '[') {
            closer = c == '[' ? ']' : c;
            quoted[i] = true;
        }
    }
    return quoted;
}

bool NamesTableOrColumn(const CWorkContainer& container, std::string_view name) {
    if (name.empty()) return false;
    // A name counts when it is a table, or when it equals a column's columnname or sqlfieldname
    // under EqualsFolded; the loop starts at 1, so table 0's columns are not searched.
    if (container.FindTable("", name) != kNoTable) return true;
    for (uint16_t table = 1; table < container.TableCount(); ++table) {
        for (const ColumnEntry& column : container.Table(table).columns) {
            if (EqualsFolded(column.columnname, name) || EqualsFolded(column.sqlfieldname, name)) return true;
        }
    }
    return false;
}

// Users write texts in double quotes; SQL wants single ones. A double-quoted
// name of the connection (as a column reference with a blank is inserted) stays.
std::string SingleQuoteTexts(std::string_view text, const CWorkContainer& container) {
    std::string result;
    // Zero while copying plain text, otherwise the apostrophe or double quote that opened the
    // current text.
    char opener = 0;  // the quote that opened the text being copied
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (opener == '\'') {
            result += c;
            // In 'it''s' the first doubled apostrophe closes the text and the second reopens it at
            // the branch below, so the text is copied unchanged.
            if (c == '\'') opener = 0;  // a doubled apostrophe closes and reopens
        } else if (opener == '"') {
            if (c == '"') {
                result += '\'';
                opener = 0;
            } else {
                result += c;
                if (c == '\'') result += '\'';  // "O'Hara" is 'O''Hara'
            }
        } else if (c == '\'') {
            result += c;
            opener = c;
        } else if (c == '"') {
            // "Kunden" naming a known table is copied with its double quotes; "Hallo" is not a
            // name, so it opens a text that is written as 'Hallo'.
            const size_t closing = text.find('"', i + 1);
            if (closing != std::string_view::npos &&
                NamesTableOrColumn(container, text.substr(i + 1, closing - i - 1))) {
                result += text.substr(i, closing - i + 1);
                i = closing;
            } else {
                result += '\'';
                opener = c;
            }
        } else {
            result += c;
        }
    }
    return result;
}

std::string SpaceAfterParentheses(std::string_view text) {
    const std::vector<bool> quoted = QuotedBytes(text);
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        result += text[i];
        if (text[i] == '(' && !quoted[i]) result += ' ';
    }
    return result;
}

// "1,5" is a German decimal number. Not a decimal comma: "1, 5" (a blank),
// "Tel1,Tel2" (a name), "1.000,5" (the number has a point), "f(x,1,3)" and
// "IN (1,2,3)" (a list of numbers).
std::string DecimalCommas(std::string text) {
    const std::vector<bool> quoted = QuotedBytes(text);
    // DecimalCommas changes one byte for one, so the quoted flags computed beforehand stay
    // aligned. Traces: "1,5" has start 0 and no point, so it becomes "1.5". In "x1,5" the byte
    // before start is 'x', so it is skipped. In "1,2,3" the first comma has a comma after its
    // number, and the second has a comma before its number.
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        if (text[i] != ',' || quoted[i] || !IsDigit(text[i - 1]) || !IsDigit(text[i + 1])) continue;
        size_t start = i;
        while (start > 0 && (IsDigit(text[start - 1]) || text[start - 1] == '.')) --start;
        if (text.substr(start, i - start).find('.') != std::string::npos) continue;
        if (start > 0 && (IsWordByte(text[start - 1]) || text[start - 1] == ',')) continue;
        size_t end = i + 1;
        while (end < text.size() && IsDigit(text[end])) ++end;
        if (end < text.size() && (text[end] == ',' || text[end] == '.')) continue;
        text[i] = '.';
    }
    return text;
}

// (100 + n) / 100 or (100 - n) / 100 for the typed number n ("10", "2.5"),
// with at least two decimals: "1.10", "1.025", "0.80". Empty when n is no number.
std::string PercentFactor(std::string_view number, bool adds) {
    // Worked examples: "2.5" with adds gives scale 10, n 25, hundred 1000 and factor 1025, which
    // is written with three decimals as "1.025". "10" without adds gives 90, padded to "090", so
    // "0.90". "5.50" gives 10550, "1.0550", trimmed to "1.055".
    const size_t point = number.find('.');
    const std::string_view whole = number.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : number.substr(point + 1);
    const auto digits_only = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), IsDigit);
    };
    if (whole.empty() || !digits_only(whole) || !digits_only(fraction) ||
        (point != std::string_view::npos && fraction.empty()) ||
        whole.size() + fraction.size() > kMaxPercentDigits) {
        return {};
    }
    long long scale = 1;
    for (size_t i = 0; i < fraction.size(); ++i) scale *= 10;
    const long long n = std::atoll((std::string(whole) + std::string(fraction)).c_str());
    const long long hundred = 100 * scale;
    const long long factor = adds ? hundred + n : hundred - n;  // in units of 1 / (100 * scale)

    // A factor below zero, as "150" after "-" gives (-50), is written from its absolute value and
    // then signed: "-0.50".
    std::string digits = std::to_string(factor < 0 ? -factor : factor);
    const size_t decimals = fraction.size() + 2;
    if (digits.size() <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
    std::string result =
        digits.substr(0, digits.size() - decimals) + "." + digits.substr(digits.size() - decimals);
    while (result.size() - result.find('.') > 3 && result.back() == '0') result.pop_back();
    return (factor < 0 ? "-" : "") + result;
}

// "Preis + 10%" gives "Preis * 1.10", "Preis - 10%" "Preis * 0.90". A "%"
// that does not follow "operator number" (a modulo, a LIKE pattern) stays.
std::string Percentages(std::string text) {
    size_t from = 0;
    for (size_t percent; (percent = text.find('%', from)) != std::string::npos;) {
        from = percent + 1;
        // The flags are recomputed for each percent sign because every replacement changes the
        // length of the text.
        if (QuotedBytes(text)[percent]) continue;
        size_t op = percent;
        while (op > 0 && std::string_view("+*-/'\"[]").find(text[op - 1]) == std::string_view::npos) --op;
        if (op == 0) continue;
        const char sign = text[--op];
        // "*" is treated like "+" and "/" like "-", so "Preis * 10%" also becomes "Preis * 1.10".
        if (sign != '+' && sign != '*' && sign != '-' && sign != '/') continue;
        const std::string factor = PercentFactor(
            Trim(std::string_view(text).substr(op + 1, percent - op - 1)), sign == '+' || sign == '*');
        if (factor.empty()) continue;
        const std::string replacement = "* " + factor;
        // Everything from the operator through the "%" is replaced: "Preis + 10%" becomes "Preis *
        // 1.10". The search then resumes after the inserted text.
        text.replace(op, percent + 1 - op, replacement);
        from = op + replacement.size();
    }
    return text;
}

// A value part names a column that is neither a number nor a date:
// "Table.Column" (or "Table Column") with a known table and one of its columns.
bool NamesTextColumn(std::string_view text, const CWorkContainer& container) {
    const std::vector<SqlToken> tokens = TokenizeSql(text);
    // A word or the inside of a double-quoted or bracketed token is a name; an apostrophe token is
    // a text and gives nothing.
    const auto name_of = [](const SqlToken& token) -> std::string {
        if (token.kind == SqlToken::Kind::Word) return token.text;
        if (token.kind == SqlToken::Kind::Quoted && token.text.size() >= 2 && token.text.front() != '\'') {
            return token.text.substr(1, token.text.size() - 2);
        }
        return {};
    };
    for (size_t i = 0; i < tokens.size(); ++i) {
        const std::string table_name = name_of(tokens[i]);
        if (table_name.empty()) continue;
        const uint16_t table = container.FindTable("", table_name);
        if (table == kNoTable) continue;
        size_t next = i + 1;
        // The dot is optional, so "Kunden Name" is read like "Kunden.Name".
        if (next < tokens.size() && tokens[next].text == ".") ++next;
        if (next >= tokens.size()) continue;
        const std::string column_name = name_of(tokens[next]);
        if (column_name.empty()) continue;
        const uint16_t column = container.FindTableColumn(table, column_name, false);
        if (column == kNoColumn) continue;
        const ColumnCategory category = container.ColumnType(table, column);
        const bool numeric = category == kCategoryWholeNumber || category == kCategoryDate ||
                             category == kCategoryKey || category == kCategoryDecimal;
        // Any column of table 0 counts as text whatever its category; for other tables only the
        // whole-number, date, key and decimal categories count as numeric.
        if (table == 0 || !numeric) return true;
    }
    return false;
}

// Each unquoted operator byte is replaced by the join, and the blanks the user typed around it are
// kept. That is why "A + B" gives "A  || ' ' ||  B" with doubled blanks.
std::string JoinTexts(std::string_view text, int dialect) {
    const std::vector<bool> quoted = QuotedBytes(text);
    const std::string_view join = dialect == kDialectAccess ? kJoinAccess : kJoinOther;
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!quoted[i] && std::string_view("+-*/").find(text[i]) != std::string_view::npos) {
            result += join;
        } else {
            result += text[i];
        }
    }
    return result;
}

bool Filled(std::string_view text) { return !Trim(text).empty(); }

// The next of " WHEN " and " ELSE " from `from`, or the end.
size_t NextPart(std::string_view text, size_t from) {
    // std::string_view::npos is larger than any size, so a missing marker never wins over the
    // text's end.
    return std::min({text.find(" WHEN ", from), text.find(" ELSE ", from), text.size()});
}

std::string Part(std::string_view text, size_t from, size_t to) {
    return std::string(Trim(text.substr(from, to - from)));
}

}  // namespace

// In if-then-else mode the first value is always written, even when empty; pairs 2 and 3 need both
// their condition and their value filled. values[pair + 1] belongs to conditions[pair].
BuiltFormula BuildFormula(const FormulaDefinition& definition, const CWorkContainer& container) {
    struct Segment {
        std::string text;
        bool keyword = false;  // the frame written here, never rewritten
        bool value = false;
    };
    std::vector<Segment> segments;
    const auto keyword = [&](const char* text) { segments.push_back({text, true, false}); };
    const auto condition = [&](const std::string& text) { segments.push_back({text, false, false}); };
    const auto value = [&](const std::string& text) { segments.push_back({text, false, true}); };

    if (definition.mode == FormulaMode::Formula) {
        keyword(" ");
        value(definition.formula);
    } else {
        keyword(" CASE WHEN ");
        condition(definition.formula);
        keyword(" THEN ");
        value(definition.values[0]);
        for (size_t pair = 0; pair < definition.conditions.size(); ++pair) {
            if (!Filled(definition.conditions[pair]) || !Filled(definition.values[pair + 1])) continue;
            keyword(" WHEN ");
            condition(definition.conditions[pair]);
            keyword(" THEN ");
            value(definition.values[pair + 1]);
        }
        if (Filled(definition.else_value)) {
            keyword(" ELSE ");
            value(definition.else_value);
        }
        keyword(" END ");
    }

    bool text = false;
    for (Segment& segment : segments) {
        if (segment.keyword) continue;
        segment.text = SingleQuoteTexts(segment.text, container);
        // The order matters: single quotes come first so later steps treat "texts" as quoted, and
        // decimal commas come before percentages so "2,5%" reaches PercentFactor as "2.5".
        segment.text = Percentages(DecimalCommas(SpaceAfterParentheses(segment.text)));
        // One text value in any segment makes the whole field text, and then every value segment
        // is joined, not only the one that named the column.
        if (segment.value) text = text || NamesTextColumn(segment.text, container);
    }
    BuiltFormula built;
    built.field_type = text ? kFormulaText : kFormulaNumber;
    for (const Segment& segment : segments) {
        // Conditions stay as they are: a "-" there is arithmetic, not a join.
        built.text += text && segment.value ? JoinTexts(segment.text, container.SqlDialect()) : segment.text;
    }
    return built;
}

std::string CleanFormulaName(std::string_view name) {
    std::string cleaned(name);
    for (char& c : cleaned) {
        if (!IsAsciiAlnum(c)) c = '_';
    }
    // Two passes collapse a run of up to four "_" to one: "a____b" gives "a__b" and then "a_b". A
    // run of five still leaves "__".
    for (int pass = 0; pass < 2; ++pass) cleaned = ReplaceAll(cleaned, "__", "_");
    return cleaned;
}

FormulaDefinition ReadFormulaText(std::string_view stored) {
    std::string text(stored);
    // The stored text starts with the blank of BuildFormula's first keyword; removing it lets
    // "CASE WHEN " match at the start.
    if (text.starts_with(' ')) text.erase(0, 1);
    text = ReplaceAll(ReplaceAll(text, kJoinAccess, " + "), kJoinOther, " + ");

    FormulaDefinition definition;
    constexpr std::string_view kCase = "CASE WHEN ";
    if (!text.starts_with(kCase)) {
        definition.formula = text;
        return definition;
    }
    definition.mode = FormulaMode::IfThenElse;
    // BuildFormula ends with " END ", and a missing trailing blank is accepted too.
    if (text.ends_with("END ")) {
        text.erase(text.size() - 4);
    } else if (text.ends_with("END")) {
        text.erase(text.size() - 3);
    }
    const std::string_view body(text);
    size_t position = kCase.size();
    // At most three pairs are read. The first condition goes to formula, the later ones to
    // conditions[pair - 1], and 6 is the length of both " THEN " and " WHEN ". Trace: "CASE WHEN
    // a>1 THEN 'x' ELSE 'y' " gives formula "a>1", values[0] "'x'" and else_value "'y'".
    for (size_t pair = 0; pair < 3; ++pair) {
        const size_t then = body.find(" THEN ", position);
        if (then == std::string_view::npos) {
            // Without any " THEN " everything after "CASE WHEN " becomes the first condition, and
            // no value is set.
            if (pair == 0) definition.formula = Part(body, position, body.size());
            return definition;
        }
        const size_t end = NextPart(body, then + 6);
        (pair == 0 ? definition.formula : definition.conditions[pair - 1]) = Part(body, position, then);
        definition.values[pair] = Part(body, then + 6, end);
        position = end;
        if (!body.substr(position).starts_with(" WHEN ")) break;
        position += 6;
    }
    const size_t otherwise = body.find(" ELSE ", position);
    if (otherwise != std::string_view::npos) definition.else_value = Part(body, otherwise + 6, body.size());
    return definition;
}

// ---- CFormulaCollection ----

void CFormulaCollection::Load(const SettingsLocation& settings, UiLanguage language) {
    fields_ = CSettingsDatabase(settings).FormulaFields();
    // Example: with 425 stored fields, the names of fields 401 to 420 are listed, followed by ",
    // ...", and 425 is reported before the list is cut to 400.
    if (fields_.size() <= kCapacity) return;

    std::string left_out;
    for (size_t i = kCapacity; i < fields_.size() && i < kCapacity + kListedNames; ++i) {
        if (!left_out.empty()) left_out += ", ";
        left_out += fields_[i].name;
    }
    if (fields_.size() > kCapacity + kListedNames) left_out += ", ...";
    // The count is taken before the resize so the message reports every stored field.
    const int count = static_cast<int>(fields_.size());
    fields_.resize(kCapacity);
    if (language == UiLanguage::English) {
        Prompt().Warning(
            FormatText("The connection has %i formula fields; only the first %i were loaded.\r\n\r\n"
                       "Not loaded: %s",
                       count, static_cast<int>(kCapacity), left_out.c_str()),
            "Load formula fields");
    } else {
        Prompt().Warning(
            FormatText("Die Verbindung hat %i Berechnungsfelder; nur die ersten %i wurden geladen."
                       "\r\n\r\nNicht geladen: %s",
                       count, static_cast<int>(kCapacity), left_out.c_str()),
            "Berechnungsfelder laden");
    }
}

// The pointer points into fields_ and may dangle after any Put, Remove, Load or Clear.
const FormulaFieldRow* CFormulaCollection::Find(std::string_view name) const {
    const auto found =
        std::find_if(fields_.begin(), fields_.end(), [&](const auto& f) { return f.name == name; });
    return found == fields_.end() ? nullptr : &*found;
}

// A field whose name already exists is replaced even when the collection is full; only a new name
// is refused at capacity.
bool CFormulaCollection::Put(FormulaFieldRow field) {
    for (FormulaFieldRow& existing : fields_) {
        if (existing.name == field.name) {
            existing = std::move(field);
            return true;
        }
    }
    if (Full()) return false;
    fields_.push_back(std::move(field));
    return true;
}

bool CFormulaCollection::Remove(std::string_view name) {
    const auto found =
        std::find_if(fields_.begin(), fields_.end(), [&](const auto& f) { return f.name == name; });
    // Only the first field with that exact name is removed; false when there is none.
    if (found == fields_.end()) return false;
    fields_.erase(found);
    return true;
}

}  // namespace kavelo
