#pragma once
// Formula fields: named, computed columns a user defines once per connection.
//
// A formula field is either a free SQL expression over the connection's
// columns ("Artikel.Menge * Artikel.Preis") or an if-then-else field built
// from up to three condition/value pairs and an else value. The definitions
// live in the settings database and, for the session, in a CFormulaCollection
// that the query designer offers in every column list. In a query a formula
// field stands as "!Formula!name\x01", replaced by its text when the statement
// is assembled.
//
// The text is made friendlier to type than SQL: "text" in double quotes is a
// text, "1,5" a decimal number, "Preis + 10%" adds ten percent, and "+"
// between text columns joins them with a blank:
//
//   FormulaDefinition definition;
//   definition.formula = "Kunden.Vorname + Kunden.Nachname";
//   BuildFormula(definition, container).text;  // " Kunden.Vorname  || ' ' ||  Kunden.Nachname"
//
// The panel that edits them is CFormulaPanel (window_logic/formula_panel.h).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/ui_language.h"
#include "model/settings_database.h"
#include "model/work_container.h"

namespace kavelo {

enum class FormulaMode { Formula, IfThenElse };

// What the user typed into the panel. In if-then-else mode `formula` is the first condition.
struct FormulaDefinition {
    FormulaMode mode = FormulaMode::Formula;
    std::string formula;
    std::array<std::string, 3> values;      // value 1 to 3
    std::array<std::string, 2> conditions;  // conditions 2 and 3
    std::string else_value;

    bool operator==(const FormulaDefinition&) const = default;
};

// Field types as the settings store them.
inline constexpr int kFormulaText = 1;
inline constexpr int kFormulaNumber = 3;

struct BuiltFormula {
    std::string text;
    int field_type = kFormulaNumber;
};

// The formula text to store, and whether it is numeric:
// - a formula field is " " and the formula; an if-then-else field
//   " CASE WHEN c1 THEN v1 [WHEN c THEN v]... [ELSE e] END ", pairs 2 and 3
//   only when condition and value are both filled;
// - outside quotes: a text in double quotes becomes a text in single quotes
//   (a double-quoted table or column name of the connection stays a name);
//   "(" becomes "( "; a decimal comma between two digits ("1,5") becomes a
//   point, unless the number has a point already or stands in a list
//   ("SUBSTR(x,1,3)", "IN (1,2,3)"); "n%" after "+" or "*" becomes
//   "* (100 + n) / 100", after "-" or "/" "* (100 - n) / 100", written out
//   ("Preis + 2,5%" gives "Preis * 1.025");
// - it is text when a value part names a column ("Table.Column") that is not
//   a number or date column; then in the value parts, outside quotes, every
//   "+", "-", "*" and "/" joins texts: " || ' ' || " (" & ' ' & " on MS Access).
// Unknown columns and unbalanced parentheses are kept as typed: the database
// reports them when a query uses the field.
BuiltFormula BuildFormula(const FormulaDefinition& definition, const CWorkContainer& container);

// The name as stored: every character other than an ASCII letter or digit
// becomes "_", then "__" becomes "_", twice over ("Umsatz (netto)" gives "Umsatz_netto_").
std::string CleanFormulaName(std::string_view name);

// A stored formula as the panel shows it: the leading blank and the text
// joins undone, an if-then-else field split into its pairs.
FormulaDefinition ReadFormulaText(std::string_view stored);

// The formula fields of the current connection, in the order loaded or added.
class CFormulaCollection {
  public:
    static constexpr size_t kCapacity = 400;

    // Empties the collection and reads the connection's formula fields. Fields
    // beyond the capacity stay in the settings and are named to the user.
    void Load(const SettingsLocation& settings, UiLanguage language);

    const std::vector<FormulaFieldRow>& Fields() const { return fields_; }
    size_t Size() const { return fields_.size(); }
    bool Full() const { return fields_.size() >= kCapacity; }
    // By exact name; nullptr when there is none.
    const FormulaFieldRow* Find(std::string_view name) const;
    // Replaces the field of that name or appends it; false when a new field finds the collection full.
    bool Put(FormulaFieldRow field);
    bool Remove(std::string_view name);
    void Clear() { fields_.clear(); }

    static bool IsNumber(const FormulaFieldRow& field) { return field.field_type == kFormulaNumber; }

  private:
    std::vector<FormulaFieldRow> fields_;
};

}  // namespace kavelo
