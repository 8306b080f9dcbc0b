/*
 * Lays out a CNumberFilterBox as four controls in one row: a grid of exact values, a grid of
 * minimum and maximum ranges, a rounding table and an output-format table. Each cell edit goes to
 * the box at once, and the cell is then rewritten with the text the box kept. Rounding and format
 * choices go through the box's Select calls. A rounding change rebuilds the format table, and both
 * kinds of choice emit OutputFormatChosen. filling_ is held while the tables are filled, so their
 * currentCellChanged signals are not taken as user choices.
 */
#include "ui/panels/number_panel.h"

#include <QHBoxLayout>

#include "ui/panels/panel_lists.h"
#include "ui/qt_text.h"

namespace kavelo::ui {
namespace {

// In the range grid, text column 0 is the minimum and 1 the maximum.
constexpr int kMinimumColumn = 0;
// The output-format row a table row shows; group headings carry none.
constexpr int kFormatRole = Qt::UserRole;

}  // namespace

CNumberPanel::CNumberPanel(CNumberFilterBox& box, QWidget* parent)
    : CFilterPanelPage(parent),
      box_(box),
      values_(new CPanelGrid(CNumberFilterBox::kValueRows, true, 1, this)),
      ranges_(new CPanelGrid(CNumberFilterBox::kRangeRows, true, 2, this)),
      rounding_group_(new QGroupBox(this)),
      rounding_(NewChoiceTable(1, rounding_group_)),
      output_group_(new QGroupBox(this)),
      output_formats_(NewChoiceTable(2, output_group_)) {
    auto* row = new QHBoxLayout;
    row->addWidget(values_, 2);
    row->addWidget(ranges_, 3);
    (new QVBoxLayout(rounding_group_))->addWidget(rounding_);
    (new QVBoxLayout(output_group_))->addWidget(output_formats_);
    row->addWidget(rounding_group_, 2);
    row->addWidget(output_group_, 3);
    Body()->addLayout(row, 1);

    connect(values_, &CPanelGrid::TextEdited, this, [this](int row, int, const QString& text) {
        box_.SetValue(row, ToStdString(text));  // a refused text leaves the cell as it was
        values_->SetCellText(row, 0, box_.Value(row));
    });
    // A checked box negates that exact value in the box.
    connect(values_, &CPanelGrid::CheckToggled, this, [this](int row, bool on) { box_.SetValueNegated(row, on); });
    connect(ranges_, &CPanelGrid::TextEdited, this, &CNumberPanel::OnRangeEdited);
    connect(ranges_, &CPanelGrid::CheckToggled, this, [this](int row, bool on) { box_.SetRangeNegated(row, on); });
    // currentCellChanged passes the new row first, and the lambda takes only that.
    connect(rounding_, &QTableWidget::currentCellChanged, this, [this](int row) { OnRoundingChosen(row); });
    connect(output_formats_, &QTableWidget::currentCellChanged, this,
            [this](int row) { OnOutputFormatChosen(row); });
    Retranslate();
    Refresh();
}

void CNumberPanel::Retranslate() {
    std::vector<std::string> row_labels;
    for (int row = 0; row < CNumberFilterBox::kValueRows; ++row) row_labels.push_back(CNumberFilterBox::RowLabel(row));
    const std::vector<std::string> value_captions = box_.ValueColumnCaptions();
    // SetCaptions uses caption 0 as the tooltip and the rest as headers, so the value grid is
    // named after its last caption and the range grid after captions 2 and 3, joined by " / ".
    values_->SetCaptions(value_captions, ToQString(value_captions.back()));
    values_->SetRowLabels(row_labels);
    const std::vector<std::string> range_captions = box_.RangeColumnCaptions();
    ranges_->SetCaptions(range_captions, ToQString(range_captions[2] + " / " + range_captions[3]));
    ranges_->SetRowLabels(row_labels);
    rounding_group_->setTitle(ToQString(box_.RoundingCaption()));
    rounding_->setAccessibleName(ToQString(box_.RoundingCaption()));
    SetHeaderCaptions(rounding_, {box_.RoundingColumnCaption()});
    output_group_->setTitle(ToQString(box_.OutputFormatCaption()));
    output_formats_->setAccessibleName(ToQString(box_.OutputFormatCaption()));
    SetHeaderCaptions(output_formats_, box_.OutputFormatColumnCaptions());
    // The table rows' texts come from the box too, so both tables are refilled in the new
    // language.
    FillRounding();
    FillOutputFormats();
}

void CNumberPanel::FillRounding() {
    filling_ = true;
    const std::vector<RoundingRow> rows = box_.RoundingRows();
    rounding_->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        SetChoiceRow(rounding_, row, {rows[row].text}, !rows[row].heading);
    }
    // The current cell is set under filling_, so OnRoundingChosen does not take the restored row
    // as a user choice.
    rounding_->setCurrentCell(box_.SelectedRounding(), 0);
    filling_ = false;
}

void CNumberPanel::FillOutputFormats() {
    filling_ = true;
    // The table is rebuilt from zero, because heading rows shift table rows away from format
    // indices. Formats f0 in group A, f1 with no group and f2 in group B give the rows: heading A,
    // f0, f1, heading B, f2.
    output_formats_->setRowCount(0);
    const std::vector<NumberOutputFormatRow>& formats = box_.OutputFormatRows();
    for (int format = 0; format < static_cast<int>(formats.size()); ++format) {
        if (!formats[format].group.empty()) {
            const int heading = output_formats_->rowCount();
            output_formats_->insertRow(heading);
            SetChoiceRow(output_formats_, heading, {formats[format].group}, false);
            // A heading row spans every column.
            output_formats_->setSpan(heading, 0, 1, output_formats_->columnCount());
        }
        const int row = output_formats_->rowCount();
        output_formats_->insertRow(row);
        SetChoiceRow(output_formats_, row, {formats[format].format, formats[format].example});
        // The index lets a clicked row be mapped back to its format despite the headings.
        output_formats_->item(row, 0)->setData(kFormatRole, format);
    }
    filling_ = false;
    // Called after filling_ is cleared, because ShowChosenOutputFormat sets and clears the flag
    // itself.
    ShowChosenOutputFormat();
}

void CNumberPanel::ShowChosenOutputFormat() {
    filling_ = true;
    for (int row = 0; row < output_formats_->rowCount(); ++row) {
        const QVariant format = output_formats_->item(row, 0)->data(kFormatRole);
        // Heading rows are skipped by their invalid data. If no row matches, the current cell
        // stays where it was.
        if (format.isValid() && format.toInt() == box_.SelectedOutputFormat()) output_formats_->setCurrentCell(row, 0);
    }
    filling_ = false;
}

void CNumberPanel::Refresh() {
    // CPanelGrid writes these texts and checks without emitting, so Refresh sends nothing back to
    // the box.
    for (int row = 0; row < CNumberFilterBox::kValueRows; ++row) {
        values_->SetCellText(row, 0, box_.Value(row));
        values_->SetChecked(row, box_.ValueNegated(row));
    }
    for (int row = 0; row < CNumberFilterBox::kRangeRows; ++row) {
        ranges_->SetCellText(row, kMinimumColumn, box_.RangeMinimum(row));
        ranges_->SetCellText(row, kMinimumColumn + 1, box_.RangeMaximum(row));
        ranges_->SetChecked(row, box_.RangeNegated(row));
    }
    FillRounding();
    FillOutputFormats();
}

void CNumberPanel::Commit() {
    // An open editor's text arrives through TextEdited, like any finished edit.
    values_->CommitOpenEditor();
    ranges_->CommitOpenEditor();
}

void CNumberPanel::OnRangeEdited(int row, int column, const QString& text) {
    // column is the text column CPanelGrid reports, with the check column already taken off.
    if (column == kMinimumColumn) {
        box_.SetRangeMinimum(row, ToStdString(text));
        ranges_->SetCellText(row, column, box_.RangeMinimum(row));
    } else {
        box_.SetRangeMaximum(row, ToStdString(text));
        ranges_->SetCellText(row, column, box_.RangeMaximum(row));
    }
}

void CNumberPanel::OnRoundingChosen(int row) {
    // A negative row comes when the table has no current cell.
    if (filling_ || row < 0) return;
    // A heading passes the choice to the row below it; the format examples follow the rounding.
    if (!box_.SelectRounding(row)) return;
    filling_ = true;
    // The current row follows the box's choice, which is the row below when a heading passed the
    // choice down.
    rounding_->setCurrentCell(box_.SelectedRounding(), 0);
    filling_ = false;
    // The format examples depend on the rounding, so the table is rebuilt, which also restores its
    // current row.
    FillOutputFormats();
    // The rounding is part of the output format: the column follows it.
    emit OutputFormatChosen();
}

void CNumberPanel::OnOutputFormatChosen(int table_row) {
    if (filling_ || table_row < 0) return;
    // The stored index maps the table row back to the box's format list.
    const QVariant format = output_formats_->item(table_row, 0)->data(kFormatRole);
    if (!format.isValid()) {
        ShowChosenOutputFormat();  // a group heading: the choice stays where it was
        return;
    }
    // Emitted only when the box takes the format.
    if (box_.SelectOutputFormat(format.toInt())) emit OutputFormatChosen();
}

}  // namespace kavelo::ui
