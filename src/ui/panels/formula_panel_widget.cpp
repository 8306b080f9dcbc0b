/*
 * Mirrors a CFormulaPanel in Qt controls: a name line, two mode radio buttons, and a stacked area.
 * One page holds the formula editor and the function list, the other a grid of condition and value
 * lines. Bind registers each edit control as a Binding to one panel field. Push copies a control's
 * text and selection into its field on every change, and Pull copies a field back into its
 * control. filling_ is held during every Pull and through Reload, so the signals those writes
 * raise are not pushed back. The event filter reports focus moves to the panel and turns Enter in
 * the function list into a function choice.
 */
#include "ui/panels/formula_panel_widget.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "ui/qt_text.h"
#include "ui/utf8_positions.h"

using kavelo::FormulaMode;
using kavelo::FormulaPanelField;
using kavelo::ui::QtPosition;
using kavelo::ui::ToQString;
using kavelo::ui::ToStdString;
using kavelo::ui::Utf8Offset;

namespace {

// The pairs of the if-then-else mode, in screen order; pair 1's condition is the formula field.
constexpr FormulaPanelField kConditions[] = {FormulaPanelField::Formula, FormulaPanelField::Condition2,
                                             FormulaPanelField::Condition3};
// There are four values against three conditions: the else value has a caption but no condition
// line.
constexpr FormulaPanelField kValues[] = {FormulaPanelField::Value1, FormulaPanelField::Value2,
                                         FormulaPanelField::Value3, FormulaPanelField::ElseValue};

}  // namespace

CFormulaPanelWidget::CFormulaPanelWidget(kavelo::CFormulaPanel& panel, kavelo::UiLanguage language,
                                         QWidget* parent)
    : QWidget(parent),
      panel_(panel),
      name_caption_(new QLabel(this)),
      name_(new QLineEdit(this)),
      formula_mode_(new QRadioButton(this)),
      if_then_else_mode_(new QRadioButton(this)),
      first_caption_(new QLabel(this)),
      modes_(new QStackedWidget(this)),
      formula_(new QPlainTextEdit(modes_)),
      functions_(new QListWidget(modes_)),
      first_condition_(new QLineEdit(modes_)) {
    // The panel takes the language before Retranslate below reads its captions.
    panel_.SetLanguage(language);
    auto* layout = new QVBoxLayout(this);
    auto* name_row = new QHBoxLayout;
    name_row->addWidget(name_caption_);
    name_row->addWidget(name_, 1);
    layout->addLayout(name_row);
    auto* mode_row = new QHBoxLayout;
    mode_row->addWidget(formula_mode_);
    mode_row->addWidget(if_then_else_mode_);
    mode_row->addStretch(1);
    layout->addLayout(mode_row);
    layout->addWidget(first_caption_);
    layout->addWidget(modes_, 1);

    // This is page 0 of modes_, the formula mode; ShowMode relies on this order.
    auto* formula_page = new QWidget(modes_);
    auto* formula_layout = new QHBoxLayout(formula_page);
    formula_layout->setContentsMargins(0, 0, 0, 0);
    formula_layout->addWidget(formula_, 3);
    formula_layout->addWidget(functions_, 1);
    modes_->addWidget(formula_page);

    // This is page 1, the if-then-else pairs. Each pair takes two grid rows, with the condition on
    // the even row and the value on the odd row below it.
    auto* pairs_page = new QWidget(modes_);
    auto* pairs = new QGridLayout(pairs_page);
    pairs->setContentsMargins(0, 0, 0, 0);
    for (int pair = 0; pair < 4; ++pair) {
        condition_captions_[pair] = new QLabel(pairs_page);
        value_captions_[pair] = new QLabel(pairs_page);
        pairs->addWidget(condition_captions_[pair], 2 * pair, 0);
        pairs->addWidget(value_captions_[pair], 2 * pair + 1, 0);
        if (pair < 3) {
            // Pair 0 uses first_condition_, built in the initializer list, so Shown and
            // OnModeChosen can reach it by member.
            QLineEdit* condition = pair == 0 ? first_condition_ : new QLineEdit(pairs_page);
            pairs->addWidget(condition, 2 * pair, 1);
            // first_condition_ and, further down, formula_ both bind to
            // FormulaPanelField::Formula. Find tells them apart by widget and Shown by mode.
            Bind(condition, kConditions[pair]);
        }
        auto* value = new QLineEdit(pairs_page);
        pairs->addWidget(value, 2 * pair + 1, 1);
        Bind(value, kValues[pair]);
    }
    // Row 8 lies past the last pair's rows 6 and 7 and takes the spare height, keeping the pairs
    // at the top.
    pairs->setRowStretch(8, 1);
    modes_->addWidget(pairs_page);

    Bind(name_, FormulaPanelField::Name);
    Bind(formula_, FormulaPanelField::Formula);
    connect(formula_mode_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) OnModeChosen(FormulaMode::Formula);
    });
    connect(if_then_else_mode_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) OnModeChosen(FormulaMode::IfThenElse);
    });
    connect(functions_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { OnFunctionChosen(functions_->row(item)); });
    // The function list has no Binding, so its focus events change nothing; the filter acts only
    // on its Enter key.
    functions_->installEventFilter(this);
    Retranslate();
    // Retranslate fills the captions and the function list first, then Reload, with every Binding
    // in place, shows each field in its control.
    Reload();
}

void CFormulaPanelWidget::Bind(QWidget* edit, FormulaPanelField field) {
    // The Binding is stored before any signal is connected, so Find succeeds from the first change
    // on.
    bindings_.push_back({edit, field});
    edit->installEventFilter(this);
    // The lambda looks the Binding up by widget on each signal instead of capturing its address,
    // which would dangle once push_back grows the vector.
    const auto push = [this, edit] {
        if (const Binding* binding = Find(edit)) Push(*binding);
    };
    if (auto* line = qobject_cast<QLineEdit*>(edit)) {
        connect(line, &QLineEdit::textChanged, this, push);
        // Caret and selection moves are pushed as well as text, so the panel's selection matches
        // the control even when the text stays the same.
        connect(line, &QLineEdit::cursorPositionChanged, this, push);
        connect(line, &QLineEdit::selectionChanged, this, push);
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(edit)) {
        connect(text, &QPlainTextEdit::textChanged, this, push);
        connect(text, &QPlainTextEdit::cursorPositionChanged, this, push);
        connect(text, &QPlainTextEdit::selectionChanged, this, push);
    }
}

const CFormulaPanelWidget::Binding* CFormulaPanelWidget::Find(QWidget* edit) const {
    for (const Binding& binding : bindings_) {
        if (binding.edit == edit) return &binding;
    }
    return nullptr;
}

void CFormulaPanelWidget::Push(const Binding& binding) {
    // Set while Pull or Reload writes into a control, whose change signals would otherwise push a
    // half-written state.
    if (filling_) return;
    QString text;
    int anchor = 0;
    int caret = 0;
    if (auto* line = qobject_cast<QLineEdit*>(binding.edit)) {
        text = line->text();
        caret = line->cursorPosition();
        // QLineEdit gives only the selection start and the caret, so the anchor is taken as the
        // opposite end. For "abcdef" with "cde" selected and the caret at 2, the anchor is 2 + 3 =
        // 5; with the caret at 5, the anchor is 2.
        anchor = caret;
        if (line->hasSelectedText()) {
            const int start = line->selectionStart();
            anchor = caret == start ? start + static_cast<int>(line->selectedText().size()) : start;
        }
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(binding.edit)) {
        text = plain->toPlainText();
        // QPlainTextEdit's cursor gives anchor and position directly, in either direction.
        anchor = plain->textCursor().anchor();
        caret = plain->textCursor().position();
    }
    kavelo::FormulaEdit& field = panel_.Field(binding.field);
    field.text = ToStdString(text);
    // Qt positions count UTF-16 units while the field holds UTF-8, so both ends are converted
    // against the new text. The anchor may lie after the caret for a backward selection.
    field.Select(Utf8Offset(field.text, anchor), Utf8Offset(field.text, caret));
}

void CFormulaPanelWidget::Pull(const Binding& binding) {
    const kavelo::FormulaEdit& field = panel_.Field(binding.field);
    // The selection goes back from UTF-8 offsets to Qt positions, with selection_start as the
    // anchor and selection_end as the caret, in Push's order.
    const int anchor = QtPosition(field.text, field.selection_start);
    const int caret = QtPosition(field.text, field.selection_end);
    // The previous flag is restored rather than cleared, because Reload calls Pull with filling_
    // already set.
    const bool was_filling = filling_;
    filling_ = true;
    if (auto* line = qobject_cast<QLineEdit*>(binding.edit)) {
        line->setText(ToQString(field.text));
        if (anchor == caret) {
            line->setCursorPosition(caret);
        } else {
            // caret - anchor is negative for a backward selection, so the selection runs from the
            // anchor back to the caret.
            line->setSelection(anchor, caret - anchor);
        }
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(binding.edit)) {
        plain->setPlainText(ToQString(field.text));
        QTextCursor cursor = plain->textCursor();
        // Moving to the anchor and then to the caret with KeepAnchor rebuilds the selection with
        // its direction.
        cursor.setPosition(anchor);
        cursor.setPosition(caret, QTextCursor::KeepAnchor);
        plain->setTextCursor(cursor);
    }
    filling_ = was_filling;
}

QWidget* CFormulaPanelWidget::Shown(FormulaPanelField field) const {
    // Formula is bound to two controls, and the mode picks the formula editor or the first
    // condition line.
    if (field == FormulaPanelField::Formula) {
        return panel_.Mode() == FormulaMode::Formula ? static_cast<QWidget*>(formula_) : first_condition_;
    }
    // Every other field has one Binding, so the first match is its control.
    for (const Binding& binding : bindings_) {
        if (binding.field == field) return binding.edit;
    }
    return nullptr;
}

void CFormulaPanelWidget::Reload() {
    filling_ = true;
    (panel_.Mode() == FormulaMode::Formula ? formula_mode_ : if_then_else_mode_)->setChecked(true);
    for (const Binding& binding : bindings_) Pull(binding);
    filling_ = false;
    ShowMode();
    // Focus comes last, after ShowMode has raised the right page, so it lands on a visible
    // control. Its FocusIn reports to the panel the field it already has focused.
    if (QWidget* focused = Shown(panel_.FocusedField())) focused->setFocus();
}

void CFormulaPanelWidget::SetLanguage(kavelo::UiLanguage language) {
    panel_.SetLanguage(language);
    Retranslate();
}

void CFormulaPanelWidget::Retranslate() {
    name_caption_->setText(ToQString(panel_.NameCaption()));
    name_->setAccessibleName(name_caption_->text());
    formula_mode_->setText(ToQString(panel_.ModeCaption(FormulaMode::Formula)));
    formula_mode_->setAccessibleName(formula_mode_->text());
    if_then_else_mode_->setText(ToQString(panel_.ModeCaption(FormulaMode::IfThenElse)));
    if_then_else_mode_->setAccessibleName(if_then_else_mode_->text());
    for (int pair = 0; pair < 4; ++pair) {
        condition_captions_[pair]->setText(ToQString(panel_.ConditionCaption(pair + 1)));
        value_captions_[pair]->setText(ToQString(panel_.ValueCaption(pair + 1)));
        // Accessible names use the captions without surrounding spaces.
        Shown(kValues[pair])->setAccessibleName(value_captions_[pair]->text().trimmed());
    }
    // Pair 0's condition is named separately below, because Shown(Formula) returns the formula
    // editor in formula mode.
    for (int pair = 1; pair < 3; ++pair) {
        Shown(kConditions[pair])->setAccessibleName(condition_captions_[pair]->text().trimmed());
    }
    first_condition_->setAccessibleName(condition_captions_[0]->text().trimmed());
    // clear() drops the current row, so it is read first and set back on the refilled list.
    const int chosen = functions_->currentRow();
    functions_->clear();
    for (const std::string& caption : panel_.FunctionCaptions()) functions_->addItem(ToQString(caption));
    functions_->setCurrentRow(chosen);
    functions_->setAccessibleName(QString::fromUtf8(ByLanguage(panel_.Language(), "functions", "Funktionen")));
    ShowMode();
}

void CFormulaPanelWidget::ShowMode() {
    const bool formula = panel_.Mode() == FormulaMode::Formula;
    // Index 0 is the formula page and 1 the pairs page, in the order the constructor added them.
    modes_->setCurrentIndex(formula ? 0 : 1);
    first_caption_->setText(ToQString(panel_.FirstFieldCaption()));
    formula_->setAccessibleName(ToQString(panel_.FirstFieldCaption()).trimmed());
}

void CFormulaPanelWidget::OnModeChosen(FormulaMode mode) {
    // Ignores the toggled signal that Reload raises when it checks a button.
    if (filling_) return;
    panel_.SetMode(mode);
    // The formula of one mode is the first condition of the other: both show the same field.
    Pull({mode == FormulaMode::Formula ? static_cast<QWidget*>(formula_) : first_condition_,
          FormulaPanelField::Formula});
    ShowMode();
}

void CFormulaPanelWidget::OnFunctionChosen(int row) {
    // A negative row, meaning no current item, or a function the panel refuses leaves the formula
    // as it is. Otherwise Pull shows the panel's new text and selection, and focus returns to the
    // editor.
    if (row < 0 || !panel_.ChooseFunction(static_cast<size_t>(row))) return;
    Pull({formula_, FormulaPanelField::Formula});
    formula_->setFocus();
}

bool CFormulaPanelWidget::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // A bound control that gains focus tells the panel which field is active; unbound widgets
        // have no Binding and are ignored.
        if (const Binding* binding = Find(qobject_cast<QWidget*>(watched))) panel_.Focus(binding->field);
    } else if (watched == functions_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OnFunctionChosen(functions_->currentRow());
            // Returning true consumes the key, so the list does not handle Enter itself.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
