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
// CFormulaPanel is the logic of the panel that edits them: its fields with
// caret and selection, the function list, column references chosen in the
// main window, and save, edit and delete.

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

class CQueryDesigner;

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
    // The query designer offers the collection's fields in its column lists.
    void OfferTo(CQueryDesigner& designer) const;

    static bool IsNumber(const FormulaFieldRow& field) { return field.field_type == kFormulaNumber; }

  private:
    std::vector<FormulaFieldRow> fields_;
};

// An edit field: its text, and the selection with the caret at its end.
// Positions are byte offsets into the UTF-8 text.
struct FormulaEdit {
    std::string text;
    size_t selection_start = 0;
    size_t selection_end = 0;

    size_t Caret() const { return selection_end; }
    // Puts the caret at the end of the new text.
    void SetText(std::string value);
    void SetCaret(size_t position);
    void Select(size_t from, size_t to);
    // Replaces the selection (or inserts at the caret) and puts the caret after the inserted text.
    void ReplaceSelection(std::string_view inserted);
};

// The fields of the panel. `Formula` is the formula in formula mode and the
// first condition in if-then-else mode.
enum class FormulaPanelField { Name, Formula, Value1, Condition2, Value2, Condition3, Value3, ElseValue };

struct FormulaFunction {
    const char* german;
    const char* english;
    const char* inserted;
};

enum class FormulaSaveResult {
    Saved,
    MissingField,  // a required field is empty; the focus moved to it
    Refused,       // a new field, and the collection is full (the user was told)
    Failed,        // the settings database refused it (the user was told)
};

class CFormulaPanel {
  public:
    // `designer`, when given, is kept offering the collection's fields.
    CFormulaPanel(const CWorkContainer& container, SettingsLocation settings, UiLanguage language,
                  CFormulaCollection& collection, CQueryDesigner* designer = nullptr);

    // Captions.
    std::string NameCaption() const;
    std::string ModeCaption(FormulaMode mode) const;
    // Above the formula field: "Formel" or the if-then-else caption, by mode.
    std::string FirstFieldCaption() const;
    // The labels of the if-then-else pairs: pair 1 to 3, and 4 for the else value.
    std::string ConditionCaption(int pair) const;
    std::string ValueCaption(int pair) const;
    static const std::vector<FormulaFunction>& Functions();
    std::vector<std::string> FunctionCaptions() const;

    bool Shown() const { return shown_; }
    // An empty panel in formula mode, the focus on the name.
    void New();
    // The stored field of that name in the panel; false when there is none.
    bool Edit(std::string_view name);
    void Cancel() { shown_ = false; }

    FormulaMode Mode() const { return mode_; }
    void SetMode(FormulaMode mode) { mode_ = mode; }
    FormulaEdit& Field(FormulaPanelField field) { return fields_.at(static_cast<size_t>(field)); }
    const FormulaEdit& Field(FormulaPanelField field) const { return fields_.at(static_cast<size_t>(field)); }
    void Focus(FormulaPanelField field) { focus_ = field; }
    FormulaPanelField FocusedField() const { return focus_; }
    // What the fields hold now.
    FormulaDefinition Definition() const;

    // Inserts the function's text at the caret of the formula field, the caret
    // between the blanks inside its parentheses. Formula mode only.
    bool ChooseFunction(size_t index);
    // A column chosen in the main window's column list while the panel is
    // shown: "Table.Column " goes to the caret of the field that last had the
    // focus, unless that is the name field. True when the panel took the
    // choice (it is shown), so that the column is not added to the query.
    bool ChooseColumn(uint16_t table, std::string_view column);

    // Builds, stores and collects the formula field, then empties and hides the panel.
    FormulaSaveResult Save();
    // The stored name of the last field saved, to select it in the column list.
    const std::string& LastSavedName() const { return last_saved_; }
    // Asks, then removes the field from the collection and the settings.
    bool Delete(std::string_view name);

  private:
    void ClearFields();
    void Load(const FormulaDefinition& definition);
    void OfferToDesigner();

    const CWorkContainer& container_;
    SettingsLocation settings_;
    UiLanguage language_;
    CFormulaCollection& collection_;
    CQueryDesigner* designer_;
    bool shown_ = false;
    FormulaMode mode_ = FormulaMode::Formula;
    std::array<FormulaEdit, 8> fields_;
    FormulaPanelField focus_ = FormulaPanelField::Name;
    std::string last_saved_;
};

}  // namespace kavelo
