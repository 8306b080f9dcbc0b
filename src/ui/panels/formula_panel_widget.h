#pragma once
// The formula panel over CFormulaPanel: the name, the two modes, the formula
// with its function list, and the condition/value pairs of an if-then-else
// field. Every keystroke, caret move and focus change reaches the panel's
// logic at once, so that the main window's column list, the function list and
// the ribbon's save command always work on what the user sees. After the
// logic changed the fields (new, edit, a column chosen, save) Reload() shows
// them again.

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QWidget>
#include <array>
#include <vector>

#include "common/ui_language.h"
#include "window_logic/formula_panel.h"

class CFormulaPanelWidget : public QWidget {
    Q_OBJECT

public:
    CFormulaPanelWidget(kavelo::CFormulaPanel& panel, kavelo::UiLanguage language, QWidget* parent = nullptr);

    // Refills every field, the mode and the focus from the logic.
    void Reload();
    void SetLanguage(kavelo::UiLanguage language);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One edit control bound to one field of the logic.
    struct Binding {
        QWidget* edit;
        kavelo::FormulaPanelField field;
    };

    void Bind(QWidget* edit, kavelo::FormulaPanelField field);
    void Push(const Binding& binding);
    void Pull(const Binding& binding);
    const Binding* Find(QWidget* edit) const;
    // The control that shows `field` in the current mode.
    QWidget* Shown(kavelo::FormulaPanelField field) const;
    void OnModeChosen(kavelo::FormulaMode mode);
    void OnFunctionChosen(int row);
    void Retranslate();
    void ShowMode();

    kavelo::CFormulaPanel& panel_;
    QLabel* name_caption_;
    QLineEdit* name_;
    QRadioButton* formula_mode_;
    QRadioButton* if_then_else_mode_;
    QLabel* first_caption_;
    QStackedWidget* modes_;
    QPlainTextEdit* formula_;
    QListWidget* functions_;
    std::array<QLabel*, 4> condition_captions_{};
    std::array<QLabel*, 4> value_captions_{};
    QLineEdit* first_condition_;
    std::vector<Binding> bindings_;
    bool filling_ = false;
};
