#include "filters/formula_fields.h"

#include <algorithm>
#include <cstdlib>

#include "common/format.h"
#include "common/text.h"
#include "common/user_prompt.h"
#include "filters/expression_table.h"
#include "query/query_designer.h"
#include "query/sql_tokens.h"

namespace kavelo {
namespace {

constexpr std::string_view kJoinAccess = " & ' ' & ";
constexpr std::string_view kJoinOther = " || ' ' || ";
// Digits a typed percentage may have; more is no percentage anyone means.
constexpr size_t kMaxPercentDigits = 15;
// Names of fields left out of a full collection that a message lists.
constexpr size_t kListedNames = 20;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiAlnum(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsWordByte(char c) { return IsAsciiAlnum(c) || c == '_' || static_cast<unsigned char>(c) >= 0x80; }

// For each byte: whether it belongs to a quoted part ('text', "name" or [name]), quotes included.
std::vector<bool> QuotedBytes(std::string_view text) {
    std::vector<bool> quoted(text.size(), false);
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
    char opener = 0;  // the quote that opened the text being copied
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (opener == '\'') {
            result += c;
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
        if (QuotedBytes(text)[percent]) continue;
        size_t op = percent;
        while (op > 0 && std::string_view("+*-/'\"[]").find(text[op - 1]) == std::string_view::npos) --op;
        if (op == 0) continue;
        const char sign = text[--op];
        if (sign != '+' && sign != '*' && sign != '-' && sign != '/') continue;
        const std::string factor = PercentFactor(
            Trim(std::string_view(text).substr(op + 1, percent - op - 1)), sign == '+' || sign == '*');
        if (factor.empty()) continue;
        const std::string replacement = "* " + factor;
        text.replace(op, percent + 1 - op, replacement);
        from = op + replacement.size();
    }
    return text;
}

// A value part names a column that is neither a number nor a date:
// "Table.Column" (or "Table Column") with a known table and one of its columns.
bool NamesTextColumn(std::string_view text, const CWorkContainer& container) {
    const std::vector<SqlToken> tokens = TokenizeSql(text);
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
        if (next < tokens.size() && tokens[next].text == ".") ++next;
        if (next >= tokens.size()) continue;
        const std::string column_name = name_of(tokens[next]);
        if (column_name.empty()) continue;
        const uint16_t column = container.FindTableColumn(table, column_name, false);
        if (column == kNoColumn) continue;
        const ColumnCategory category = container.ColumnType(table, column);
        const bool numeric = category == kCategoryWholeNumber || category == kCategoryDate ||
                             category == kCategoryKey || category == kCategoryDecimal;
        if (table == 0 || !numeric) return true;
    }
    return false;
}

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
    return std::min({text.find(" WHEN ", from), text.find(" ELSE ", from), text.size()});
}

std::string Part(std::string_view text, size_t from, size_t to) {
    return std::string(Trim(text.substr(from, to - from)));
}

}  // namespace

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
        segment.text = Percentages(DecimalCommas(SpaceAfterParentheses(segment.text)));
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
    for (int pass = 0; pass < 2; ++pass) cleaned = ReplaceAll(cleaned, "__", "_");
    return cleaned;
}

FormulaDefinition ReadFormulaText(std::string_view stored) {
    std::string text(stored);
    if (text.starts_with(' ')) text.erase(0, 1);
    text = ReplaceAll(ReplaceAll(text, kJoinAccess, " + "), kJoinOther, " + ");

    FormulaDefinition definition;
    constexpr std::string_view kCase = "CASE WHEN ";
    if (!text.starts_with(kCase)) {
        definition.formula = text;
        return definition;
    }
    definition.mode = FormulaMode::IfThenElse;
    if (text.ends_with("END ")) {
        text.erase(text.size() - 4);
    } else if (text.ends_with("END")) {
        text.erase(text.size() - 3);
    }
    const std::string_view body(text);
    size_t position = kCase.size();
    for (size_t pair = 0; pair < 3; ++pair) {
        const size_t then = body.find(" THEN ", position);
        if (then == std::string_view::npos) {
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
    if (fields_.size() <= kCapacity) return;

    std::string left_out;
    for (size_t i = kCapacity; i < fields_.size() && i < kCapacity + kListedNames; ++i) {
        if (!left_out.empty()) left_out += ", ";
        left_out += fields_[i].name;
    }
    if (fields_.size() > kCapacity + kListedNames) left_out += ", ...";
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

const FormulaFieldRow* CFormulaCollection::Find(std::string_view name) const {
    const auto found =
        std::find_if(fields_.begin(), fields_.end(), [&](const auto& f) { return f.name == name; });
    return found == fields_.end() ? nullptr : &*found;
}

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
    if (found == fields_.end()) return false;
    fields_.erase(found);
    return true;
}

void CFormulaCollection::OfferTo(CQueryDesigner& designer) const { designer.SetFormulaFields(fields_); }

// ---- FormulaEdit ----

void FormulaEdit::SetText(std::string value) {
    text = std::move(value);
    selection_start = selection_end = text.size();
}

void FormulaEdit::SetCaret(size_t position) {
    selection_start = selection_end = std::min(position, text.size());
}

void FormulaEdit::Select(size_t from, size_t to) {
    selection_start = std::min(from, text.size());
    selection_end = std::min(to, text.size());
}

void FormulaEdit::ReplaceSelection(std::string_view inserted) {
    const size_t from = std::min({selection_start, selection_end, text.size()});
    const size_t to = std::min(std::max(selection_start, selection_end), text.size());
    text.replace(from, to - from, inserted);
    selection_start = selection_end = from + inserted.size();
}

// ---- CFormulaPanel ----

CFormulaPanel::CFormulaPanel(const CWorkContainer& container, SettingsLocation settings, UiLanguage language,
                             CFormulaCollection& collection, CQueryDesigner* designer)
    : container_(container),
      settings_(std::move(settings)),
      language_(language),
      collection_(collection),
      designer_(designer) {}

std::string CFormulaPanel::NameCaption() const {
    return ByLanguage(language_, "Name of the formula field", "Bezeichnung des Berechnungsfeldes");
}

std::string CFormulaPanel::ModeCaption(FormulaMode mode) const {
    return mode == FormulaMode::Formula ? ByLanguage(language_, "formula field", "Formelfeld")
                                        : ByLanguage(language_, "if-then-else field", "Wenn-Dann-Sonst-Feld");
}

std::string CFormulaPanel::FirstFieldCaption() const {
    return mode_ == FormulaMode::Formula ? ByLanguage(language_, "formula", "Formel")
                                         : ByLanguage(language_, "  if", "wenn diese Bedingung zutrifft");
}

std::string CFormulaPanel::ConditionCaption(int pair) const {
    if (pair >= 4)
        return ByLanguage(language_, "  if no condition is true (4)", "wenn keine Bedingung zutrifft (4)");
    return FormatText(
        ByLanguage(language_, "  if this condition is true (%i)", "wenn diese Bedingung zutrifft (%i)"),
        pair);
}

std::string CFormulaPanel::ValueCaption(int pair) const {
    if (pair >= 4)
        return ByLanguage(language_, "  this output this value (4)", "dann diesen Wert ausgeben (4)");
    return FormatText(
        ByLanguage(language_, "  then output this value (%i)", "dann diesen Wert ausgeben (%i)"), pair);
}

const std::vector<FormulaFunction>& CFormulaPanel::Functions() {
    static const std::vector<FormulaFunction> functions = {
        {"Wurzel von ()", "Square root of ()", "SQRT(  )"},
        {"3-te Wurzel von ()", "3-th root of ()", "POWER(  , 1 / 3)"},
        {"4-te Wurzel von ()", "4-th root of ()", "POWER(  , 1 / 4)"},
        {"() Hoch 2", "() power 2", "POWER(  , 2)"},
        {"() Hoch 3", "() power 3", "POWER(  , 3)"},
        {"() Hoch 4", "() power 4", "POWER(  , 4)"},
        {"Sinus von ()", "Sinus of ()", "SIN(  )"},
        {"Cosinus von ()", "Cosinus of ()", "COS(   )"},
        {"Tangens von ()", "Tangens of ()", "TAN(   )"},
        {"Logarithmus 2 von ()", "Logarithmn 2 of ()", "LOG2(  )"},
        {"Logarithmus 10 von ()", "Logarithmn 10 of ()", "LOG10(  )"},
    };
    return functions;
}

std::vector<std::string> CFormulaPanel::FunctionCaptions() const {
    std::vector<std::string> captions;
    for (const FormulaFunction& function : Functions()) {
        captions.emplace_back(ByLanguage(language_, function.english, function.german));
    }
    return captions;
}

void CFormulaPanel::ClearFields() {
    for (FormulaEdit& field : fields_) field = {};
    mode_ = FormulaMode::Formula;
    focus_ = FormulaPanelField::Name;
}

void CFormulaPanel::New() {
    ClearFields();
    shown_ = true;
}

void CFormulaPanel::Load(const FormulaDefinition& definition) {
    mode_ = definition.mode;
    Field(FormulaPanelField::Formula).SetText(definition.formula);
    Field(FormulaPanelField::Value1).SetText(definition.values[0]);
    Field(FormulaPanelField::Condition2).SetText(definition.conditions[0]);
    Field(FormulaPanelField::Value2).SetText(definition.values[1]);
    Field(FormulaPanelField::Condition3).SetText(definition.conditions[1]);
    Field(FormulaPanelField::Value3).SetText(definition.values[2]);
    Field(FormulaPanelField::ElseValue).SetText(definition.else_value);
}

bool CFormulaPanel::Edit(std::string_view name) {
    const FormulaFieldRow* field = collection_.Find(name);
    if (!field) return false;
    ClearFields();
    Field(FormulaPanelField::Name).SetText(field->name);
    Load(ReadFormulaText(field->formula));
    focus_ = FormulaPanelField::Formula;
    shown_ = true;
    return true;
}

FormulaDefinition CFormulaPanel::Definition() const {
    FormulaDefinition definition;
    definition.mode = mode_;
    definition.formula = Field(FormulaPanelField::Formula).text;
    definition.values = {Field(FormulaPanelField::Value1).text, Field(FormulaPanelField::Value2).text,
                         Field(FormulaPanelField::Value3).text};
    definition.conditions = {Field(FormulaPanelField::Condition2).text,
                             Field(FormulaPanelField::Condition3).text};
    definition.else_value = Field(FormulaPanelField::ElseValue).text;
    return definition;
}

bool CFormulaPanel::ChooseFunction(size_t index) {
    if (!shown_ || mode_ != FormulaMode::Formula || index >= Functions().size()) return false;
    const std::string_view inserted = Functions()[index].inserted;
    FormulaEdit& formula = Field(FormulaPanelField::Formula);
    formula.ReplaceSelection(inserted);
    const size_t start = formula.Caret() - inserted.size();
    formula.SetCaret(start + inserted.find('(') + 2);
    focus_ = FormulaPanelField::Formula;
    return true;
}

bool CFormulaPanel::ChooseColumn(uint16_t table, std::string_view column) {
    if (!shown_) return false;
    if (focus_ == FormulaPanelField::Name || table == kNoTable || table >= container_.TableCount())
        return true;
    const int dialect = container_.SqlDialect();
    std::string reference;
    if (column.find('.') != std::string_view::npos) {
        reference = column;
    } else if (container_.FindTableColumn(table, column, false) == kNoColumn) {
        return true;  // a formula field or the row count: nothing to refer to
    } else {
        std::string table_name = container_.Table(table).tablename;
        if (dialect == kDialectSqlServer && table_name.find('.') != std::string::npos) {
            table_name.erase(0, table_name.find('.') + 1);
        }
        // Names quoted where they must be, as the query designer writes them.
        reference = NameInSql(table_name, dialect) + "." + NameInSql(column, dialect);
    }
    FormulaEdit& field = Field(focus_);
    const size_t caret = std::min(field.selection_start, field.selection_end);
    if (caret > 0 && field.text[caret - 1] != ' ') reference.insert(0, " ");
    field.ReplaceSelection(reference + " ");
    return true;
}

void CFormulaPanel::OfferToDesigner() {
    if (designer_) collection_.OfferTo(*designer_);
}

FormulaSaveResult CFormulaPanel::Save() {
    const auto require = [&](FormulaPanelField field) {
        if (Filled(Field(field).text)) return true;
        focus_ = field;
        return false;
    };
    if (!require(FormulaPanelField::Name) || !require(FormulaPanelField::Formula)) {
        return FormulaSaveResult::MissingField;
    }
    if (mode_ == FormulaMode::IfThenElse && !require(FormulaPanelField::Value1)) {
        return FormulaSaveResult::MissingField;
    }

    const BuiltFormula built = BuildFormula(Definition(), container_);
    FormulaFieldRow field{CleanFormulaName(Field(FormulaPanelField::Name).text), built.text,
                          built.field_type};
    if (!collection_.Find(field.name) && collection_.Full()) {
        const int capacity = static_cast<int>(CFormulaCollection::kCapacity);
        if (language_ == UiLanguage::English) {
            Prompt().Warning(
                FormatText("The collection already holds %i formula fields.\r\n\r\nThe formula field '%s' "
                           "was not saved. Delete a formula field you no longer need first.",
                           capacity, field.name.c_str()),
                "Save formula field");
        } else {
            Prompt().Warning(
                FormatText("Die Sammlung enthält bereits %i Berechnungsfelder.\r\n\r\nDas Berechnungsfeld "
                           "'%s' wurde nicht gespeichert. Löschen Sie zuerst ein Berechnungsfeld, das Sie "
                           "nicht mehr brauchen.",
                           capacity, field.name.c_str()),
                "Berechnungsfeld speichern");
        }
        return FormulaSaveResult::Refused;
    }
    if (!CSettingsDatabase(settings_).SaveFormulaField(field)) return FormulaSaveResult::Failed;

    last_saved_ = field.name;
    collection_.Put(std::move(field));
    OfferToDesigner();
    ClearFields();
    shown_ = false;
    return FormulaSaveResult::Saved;
}

bool CFormulaPanel::Delete(std::string_view name) {
    const std::string quoted_name(name);
    const bool yes =
        language_ == UiLanguage::English
            ? Prompt().AskYesNo(
                  FormatText("Are you sure you want to delete the formula '%s' ?", quoted_name.c_str()),
                  "Delete formula", DefaultButton::No)
            : Prompt().AskYesNo(
                  FormatText("Das Berechnungsfeld '%s' aus der Sammlung löschen ?", quoted_name.c_str()),
                  "Berechnungsfeld löschen", DefaultButton::No);
    if (!yes) return false;
    if (!CSettingsDatabase(settings_).DeleteFormulaField(name)) return false;
    collection_.Remove(name);
    OfferToDesigner();
    return true;
}

}  // namespace kavelo
