/*
 * Edits the formula panel's fields. FormulaEdit keeps one field's text and a selection whose
 * offsets are clamped to that text. CFormulaPanel holds eight such fields indexed by
 * FormulaPanelField, along with a mode, the focused field and a shown flag. New and Edit fill the
 * panel and show it. ChooseFunction and ChooseColumn insert text at a field's selection, and only
 * while the panel is shown. Save checks the required fields, builds the formula from Definition(),
 * writes it to the settings database, puts it into the collection and hands the collection's
 * fields to the designer; Delete asks first and then does the same removal.
 */
#include "window_logic/formula_panel.h"

#include <algorithm>

#include "common/format.h"
#include "common/text.h"
#include "common/user_prompt.h"
#include "model/sql_dialect.h"
#include "query/query_designer.h"

namespace kavelo {
namespace {

// A name made only of characters that Trim removes counts as empty, so Save treats a name of
// blanks as missing.
bool Filled(std::string_view text) { return !Trim(text).empty(); }

}  // namespace

// ---- FormulaEdit ----

void FormulaEdit::SetText(std::string value) {
    text = std::move(value);
    // The selection collapses to the end of the new text; for example, "abc" gives 3..3.
    selection_start = selection_end = text.size();
}

void FormulaEdit::SetCaret(size_t position) {
    // Clamped so the caret never passes the end: SetCaret(10) on "abc" puts it at 3.
    selection_start = selection_end = std::min(position, text.size());
}

void FormulaEdit::Select(size_t from, size_t to) {
    // The two ends keep the order they are given, so from may be greater than to for a backward
    // selection; ReplaceSelection sorts them.
    selection_start = std::min(from, text.size());
    selection_end = std::min(to, text.size());
}

void FormulaEdit::ReplaceSelection(std::string_view inserted) {
    // The lower end is also clamped, so stale offsets beyond the text cannot make replace throw.
    // For example, with "a+b" and a selection of 3..1, from is 1 and to is 3; inserting "*c" then
    // gives "a*c" with the caret at 3.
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
    // Pair 4 and above give the else caption without a formatted number; a lower pair goes into
    // %i, so pair 2 gives "(2)".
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
    // Built once on first use. Each entry is {german, english, inserted}, in the struct's field
    // order. ChooseFunction and FunctionCaptions share this index, so reordering the entries
    // changes what each list row inserts.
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
    // Captions come in Functions() order, so a list row's index can be passed straight to
    // ChooseFunction.
    for (const FormulaFunction& function : Functions()) {
        captions.emplace_back(ByLanguage(language_, function.english, function.german));
    }
    return captions;
}

void CFormulaPanel::ClearFields() {
    // All eight fields become empty with their selections at 0. shown_ and last_saved_ are left as
    // they are.
    for (FormulaEdit& field : fields_) field = {};
    mode_ = FormulaMode::Formula;
    focus_ = FormulaPanelField::Name;
}

void CFormulaPanel::New() {
    ClearFields();
    shown_ = true;
}

// Mirrors Definition(): values[0..2] go to Value1..3 and conditions[0..1] to Condition2..3, while
// the first condition lives in the Formula field. The name and the focus are not touched, and each
// field's caret ends at the end of its text.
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
    // An unknown name returns false and leaves the panel unchanged.
    const FormulaFieldRow* field = collection_.Find(name);
    if (!field) return false;
    // Cleared first so that any field Load does not set stays empty. The name comes from the
    // stored row, not from the argument.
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
    // Returns false without changing anything when the panel is hidden, when it is in if-then-else
    // mode, or when the index is past the list.
    if (!shown_ || mode_ != FormulaMode::Formula || index >= Functions().size()) return false;
    const std::string_view inserted = Functions()[index].inserted;
    FormulaEdit& formula = Field(FormulaPanelField::Formula);
    formula.ReplaceSelection(inserted);
    // ReplaceSelection leaves the caret just past the insert, so subtracting the insert's length
    // gives where it started. For index 0 in an empty field, start is 0, '(' is at 4 and the caret
    // goes to 6, between the two blanks of "SQRT(  )".
    const size_t start = formula.Caret() - inserted.size();
    formula.SetCaret(start + inserted.find('(') + 2);
    focus_ = FormulaPanelField::Formula;
    return true;
}

bool CFormulaPanel::ChooseColumn(uint16_t table, std::string_view column) {
    if (!shown_) return false;
    // Still returns true in these cases, so a shown panel always takes the click even when nothing
    // is inserted.
    if (focus_ == FormulaPanelField::Name || table == kNoTable || table >= container_.TableCount())
        return true;
    const int dialect = container_.SqlDialect();
    std::string reference;
    // A column name that contains a dot is treated as a complete reference and inserted as given.
    if (column.find('.') != std::string_view::npos) {
        reference = column;
    } else if (container_.FindTableColumn(table, column, false) == kNoColumn) {
        return true;  // a formula field or the row count: nothing to refer to
    } else {
        std::string table_name = container_.Table(table).tablename;
        // For the SQL Server dialect, everything up to and including the first dot is dropped from
        // the table name: "x.Orders" becomes "Orders".
        if (dialect == kDialectSqlServer && table_name.find('.') != std::string::npos) {
            table_name.erase(0, table_name.find('.') + 1);
        }
        // Names quoted where they must be, as the query designer writes them.
        reference = NameInSql(table_name, dialect) + "." + NameInSql(column, dialect);
    }
    FormulaEdit& field = Field(focus_);
    const size_t caret = std::min(field.selection_start, field.selection_end);
    // A blank is added in front unless the character before the selection is already a blank, and
    // a blank always follows. For example, "Preis*" with the caret at 6 receives " T.C ".
    if (caret > 0 && field.text[caret - 1] != ' ') reference.insert(0, " ");
    field.ReplaceSelection(reference + " ");
    return true;
}

void CFormulaPanel::OfferToDesigner() {
    // Without a designer, nothing is offered.
    if (designer_) designer_->SetFormulaFields(collection_.Fields());
}

FormulaSaveResult CFormulaPanel::Save() {
    // Moves the focus to the first empty field it checks. Because of short-circuiting, an empty
    // name wins over an empty formula.
    const auto require = [&](FormulaPanelField field) {
        if (Filled(Field(field).text)) return true;
        focus_ = field;
        return false;
    };
    if (!require(FormulaPanelField::Name) || !require(FormulaPanelField::Formula)) {
        return FormulaSaveResult::MissingField;
    }
    // In if-then-else mode the Formula field holds the first condition, so its value (Value1) is
    // required as well; the other pairs are optional.
    if (mode_ == FormulaMode::IfThenElse && !require(FormulaPanelField::Value1)) {
        return FormulaSaveResult::MissingField;
    }

    const BuiltFormula built = BuildFormula(Definition(), container_);
    FormulaFieldRow field{CleanFormulaName(Field(FormulaPanelField::Name).text), built.text,
                          built.field_type};
    // Only a new name is refused when the collection is full; saving under an existing name still
    // goes through, since it replaces the stored one.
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
    // The settings write happens before anything else changes, so if it fails the collection and
    // the panel (still shown, fields kept) stay as they were.
    if (!CSettingsDatabase(settings_).SaveFormulaField(field)) return FormulaSaveResult::Failed;

    // Records the cleaned name, which may differ from what was typed.
    last_saved_ = field.name;
    collection_.Put(std::move(field));
    OfferToDesigner();
    ClearFields();
    shown_ = false;
    return FormulaSaveResult::Saved;
}

bool CFormulaPanel::Delete(std::string_view name) {
    // Copied into a std::string so that c_str() gives FormatText a terminated string.
    const std::string quoted_name(name);
    const bool yes =
        language_ == UiLanguage::English
            ? Prompt().AskYesNo(
                  FormatText("Are you sure you want to delete the formula '%s' ?", quoted_name.c_str()),
                  "Delete formula", DefaultButton::No)
            : Prompt().AskYesNo(
                  FormatText("Das Berechnungsfeld '%s' aus der Sammlung löschen ?", quoted_name.c_str()),
                  "Berechnungsfeld löschen", DefaultButton::No);
    // The default button is No; declining changes nothing.
    if (!yes) return false;
    if (!CSettingsDatabase(settings_).DeleteFormulaField(name)) return false;
    // The field is removed from the collection only after the settings database has deleted it.
    collection_.Remove(name);
    OfferToDesigner();
    return true;
}

}  // namespace kavelo
