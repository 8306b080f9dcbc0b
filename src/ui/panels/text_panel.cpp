/*
 * Binds a CTextFilterBox to two CPanelGrid grids, one row per exact value and one per pattern,
 * each row with a "(not)" check. Edits and toggles that the grids report are written straight into
 * the box's rows. Refresh copies the box's rows back into the grids. Commit closes an open cell
 * editor so that its text reaches the box as a normal edit.
 */
#include "ui/panels/text_panel.h"

#include <QHBoxLayout>

#include "ui/qt_text.h"

namespace kavelo::ui {
namespace {

// These values are the pattern grid's text column indexes 0, 1 and 2.
enum PatternColumn { kStartsWith, kContains, kEndsWith };

std::vector<std::string> RowLabels(int rows) {
    std::vector<std::string> labels;
    for (int row = 0; row < rows; ++row) labels.push_back(CTextFilterBox::RowLabel(row));
    return labels;
}

}  // namespace

CTextPanel::CTextPanel(CTextFilterBox& box, QWidget* parent)
    : CFilterPanelPage(parent),
      box_(box),
      values_(new CPanelGrid(CTextFilterBox::kValueRows, true, 1, this)),
      patterns_(new CPanelGrid(CTextFilterBox::kPatternRows, true, 3, this)) {
    // The value grid gets 2 parts of the width and the pattern grid gets 5.
    auto* grids = new QHBoxLayout;
    grids->addWidget(values_, 2);
    grids->addWidget(patterns_, 5);
    Body()->addLayout(grids, 1);

    connect(values_, &CPanelGrid::TextEdited, this,
            [this](int row, int, const QString& text) { box_.ValueRow(row).value = ToStdString(text); });
    connect(values_, &CPanelGrid::CheckToggled, this,
            [this](int row, bool on) { box_.ValueRow(row).negated = on; });
    connect(patterns_, &CPanelGrid::TextEdited, this, &CTextPanel::OnPatternEdited);
    connect(patterns_, &CPanelGrid::CheckToggled, this,
            [this](int row, bool on) { box_.PatternRow(row).negated = on; });
    Retranslate();
    Refresh();
}

void CTextPanel::Retranslate() {
    const std::vector<std::string> value_captions = box_.ValueGridCaptions();
    values_->SetCaptions(value_captions, ToQString(value_captions.back()));
    values_->SetRowLabels(RowLabels(CTextFilterBox::kValueRows));
    const std::vector<std::string> pattern_captions = box_.PatternGridCaptions();
    // In the order SetCaptions takes, caption indexes 2 and 4 are the first and last text columns,
    // so this needs at least five captions.
    patterns_->SetCaptions(pattern_captions, ToQString(pattern_captions[2] + " / " + pattern_captions[4]));
    patterns_->SetRowLabels(RowLabels(CTextFilterBox::kPatternRows));
}

// SetCellText and SetChecked report nothing, so refilling the grids does not write back into the
// box.
void CTextPanel::Refresh() {
    for (int row = 0; row < CTextFilterBox::kValueRows; ++row) {
        values_->SetCellText(row, 0, box_.ValueRow(row).value);
        values_->SetChecked(row, box_.ValueRow(row).negated);
    }
    for (int row = 0; row < CTextFilterBox::kPatternRows; ++row) {
        const TextPatternRow& pattern = box_.PatternRow(row);
        patterns_->SetCellText(row, kStartsWith, pattern.starts_with);
        patterns_->SetCellText(row, kContains, pattern.contains);
        patterns_->SetCellText(row, kEndsWith, pattern.ends_with);
        patterns_->SetChecked(row, pattern.negated);
    }
}

void CTextPanel::Commit() {
    values_->CommitOpenEditor();
    patterns_->CommitOpenEditor();
}

void CTextPanel::OnPatternEdited(int row, int column, const QString& text) {
    TextPatternRow& pattern = box_.PatternRow(row);
    // Column 0 picks starts_with and column 1 picks contains; any other number, such as 2, picks
    // ends_with.
    std::string& cell = column == kStartsWith ? pattern.starts_with
                        : column == kContains ? pattern.contains
                                              : pattern.ends_with;
    cell = ToStdString(text);
}

}  // namespace kavelo::ui
