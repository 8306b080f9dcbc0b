#pragma once
// The logic of the panel that edits formula fields: its fields with caret and
// selection, the function list, column references chosen in the main window,
// and save, edit and delete. It binds the formula collection to the query
// designer, which offers every saved field in its column lists at once.
//
//   CFormulaPanel panel(container, settings, UiLanguage::German, collection, &designer);
//   panel.New();
//   panel.Field(FormulaPanelField::Name).SetText("Marge");
//   panel.Focus(FormulaPanelField::Formula);
//   panel.ChooseColumn(artikel, "Preis");      // "Artikel.Preis " at the caret
//   panel.ChooseFunction(0);                   // "SQRT(  )", the caret between the blanks
//   panel.Save();

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/ui_language.h"
#include "filters/formula_fields.h"
#include "model/settings_database.h"
#include "model/work_container.h"

namespace kavelo {

class CQueryDesigner;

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

    // The captions follow the language from the next call on.
    UiLanguage Language() const { return language_; }
    void SetLanguage(UiLanguage language) { language_ = language; }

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
