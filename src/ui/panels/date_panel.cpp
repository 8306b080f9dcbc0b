/*
 * Shows a CDateFilterBox as editable widgets and writes each edit straight back into the box,
 * which holds all the state. A cell edit goes to the box's setter, and the cell is then rewritten
 * from what the box kept, so a refused text springs back. Refresh copies the box into the widgets,
 * Retranslate relabels and refills the choice lists, and Commit ends any cell editor still open.
 * filling_ is set while the code itself fills or selects in the combos and the output table, so
 * the handlers pass only the user's choices to the box.
 */
#include "ui/panels/date_panel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>

#include "ui/panels/panel_lists.h"
#include "ui/qt_text.h"

namespace kavelo::ui {
namespace {

// Column of the range grid that holds the minimum. OnRangeEdited treats any other column as the
// maximum.
constexpr int kMinimumColumn = 0;

}  // namespace

// Members are initialised in declaration order. Each group box is declared before the widgets it
// parents, so it already exists when it is passed as their parent; reordering the header would
// break this.
CDatePanel::CDatePanel(CDateFilterBox& box, QWidget* parent)
    : CFilterPanelPage(parent),
      box_(box),
      exact_(new CPanelGrid(CDateFilterBox::kExactRows, true, 1, this)),
      ranges_(new CPanelGrid(CDateFilterBox::kRangeRows, true, 2, this)),
      relative_group_(new QGroupBox(this)),
      quick_period_(new QComboBox(relative_group_)),
      first_count_(new QLineEdit(relative_group_)),
      count_join_(new QLabel(relative_group_)),
      second_count_(new QLineEdit(relative_group_)),
      unit_(new QComboBox(relative_group_)),
      combined_group_(new QGroupBox(this)),
      combined_(new CPanelGrid(CDateFilterBox::kCombinedRows, false, CDateFilterBox::kCombinedColumns,
                               combined_group_)),
      output_group_(new QGroupBox(this)),
      output_formats_(NewChoiceTable(3, output_group_)) {
    // Stretch factors 2:3:3 divide the width between exact dates, ranges and output formats.
    auto* grids = new QHBoxLayout;
    grids->addWidget(exact_, 2);
    grids->addWidget(ranges_, 3);
    auto* output_layout = new QVBoxLayout(output_group_);
    output_layout->addWidget(output_formats_);
    grids->addWidget(output_group_, 3);
    Body()->addLayout(grids, 1);

    auto* relative_layout = new QHBoxLayout(relative_group_);
    relative_layout->addWidget(quick_period_, 2);
    for (QLineEdit* count : {first_count_, second_count_}) {
        // Each count field accepts at most kCountFieldLength characters. It is about five digits
        // wide, plus 16 pixels for frame and margin.
        count->setMaxLength(static_cast<int>(CDateFilterBox::kCountFieldLength));
        count->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    }
    relative_layout->addWidget(first_count_);
    relative_layout->addWidget(count_join_);
    relative_layout->addWidget(second_count_);
    relative_layout->addWidget(unit_, 2);
    relative_layout->addStretch(1);
    auto* combined_layout = new QVBoxLayout(combined_group_);
    combined_layout->addWidget(combined_);
    // Fixes the height to the header, plus kCombinedRows rows, plus 4 pixels, so every row shows
    // without spare space. Example: a 24-pixel header and 3 rows of 30 give 118.
    combined_->setFixedHeight(combined_->horizontalHeader()->sizeHint().height() +
                              CDateFilterBox::kCombinedRows * combined_->verticalHeader()->defaultSectionSize() + 4);
    auto* lower = new QHBoxLayout;
    lower->addWidget(relative_group_, 2);
    lower->addWidget(combined_group_, 3);
    Body()->addLayout(lower);

    connect(exact_, &CPanelGrid::TextEdited, this,
            [this](int row, int, const QString& text) { OnExactEdited(row, text); });
    // A toggled check box sets that row's negation in the box directly; no refresh is needed.
    connect(exact_, &CPanelGrid::CheckToggled, this, [this](int row, bool on) { box_.SetExactNegated(row, on); });
    connect(ranges_, &CPanelGrid::TextEdited, this, &CDatePanel::OnRangeEdited);
    connect(ranges_, &CPanelGrid::CheckToggled, this, [this](int row, bool on) { box_.SetRangeNegated(row, on); });
    connect(combined_, &CPanelGrid::TextEdited, this, &CDatePanel::OnCombinedEdited);
    connect(quick_period_, &QComboBox::activated, this, &CDatePanel::OnQuickPeriodChosen);
    connect(first_count_, &QLineEdit::textEdited, this, [this] { OnCountEdited(first_count_, true); });
    connect(second_count_, &QLineEdit::textEdited, this, [this] { OnCountEdited(second_count_, false); });
    connect(unit_, &QComboBox::activated, this, &CDatePanel::OnUnitChosen);
    // Only a user's row choice that the box accepts is reported; changes of the current row made
    // while filling are ignored.
    connect(output_formats_, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (filling_ || !box_.SelectOutputFormat(row)) return;
        emit OutputFormatChosen();
    });
    // Retranslate must fill the captions and choice lists first, because Refresh selects combo
    // items by data and needs the items to exist.
    Retranslate();
    Refresh();
}

void CDatePanel::Retranslate() {
    std::vector<std::string> row_labels;
    // Row labels are built once from RowLabel and then given to both the exact grid and the range
    // grid.
    for (int row = 0; row < CDateFilterBox::kRangeRows; ++row) row_labels.push_back(CDateFilterBox::RowLabel(row));
    const std::vector<std::string> exact_captions = box_.ExactColumnCaptions();
    // The exact grid's extra caption is its last column caption. The range grid joins captions 2
    // and 3 with a slash, so RangeColumnCaptions must return at least four entries.
    exact_->SetCaptions(exact_captions, ToQString(exact_captions.back()));
    exact_->SetRowLabels(row_labels);
    const std::vector<std::string> range_captions = box_.RangeColumnCaptions();
    ranges_->SetCaptions(range_captions, ToQString(range_captions[2] + " / " + range_captions[3]));
    ranges_->SetRowLabels(row_labels);

    relative_group_->setTitle(ToQString(box_.RelativeCaption()));
    quick_period_->setAccessibleName(ToQString(box_.RelativeCaption()));
    count_join_->setText(ToQString(box_.CountJoinCaption()));
    const QString counts = ToQString(box_.RelativeCaption());
    first_count_->setAccessibleName(counts + QStringLiteral(" (1)"));
    second_count_->setAccessibleName(counts + QStringLiteral(" (2)"));
    unit_->setAccessibleName(counts + QStringLiteral(": ") +
                             QString::fromUtf8(ByLanguage(box_.Language(), "unit", "Einheit")));

    combined_group_->setTitle(ToQString(box_.CombinedCaption()));
    combined_->SetCaptions(box_.CombinedColumnCaptions(), ToQString(box_.CombinedCaption()));
    std::vector<std::string> combined_labels;
    for (int row = 0; row < CDateFilterBox::kCombinedRows; ++row) combined_labels.push_back(box_.CombinedRowLabel(row));
    combined_->SetRowLabels(combined_labels);

    output_group_->setTitle(ToQString(box_.OutputFormatCaption()));
    output_formats_->setAccessibleName(ToQString(box_.OutputFormatCaption()));
    SetHeaderCaptions(output_formats_, box_.OutputFormatColumnCaptions());
    FillChoiceLists();
    FillOutputFormats();
}

// Choices carry their ids as item data, and the current item is found by id, so a relabel keeps
// the choice. If the box's id is not in the list, findData gives -1 and nothing is selected.
void CDatePanel::FillChoiceLists() {
    filling_ = true;
    quick_period_->clear();
    for (const QuickPeriodChoice& choice : box_.QuickPeriodChoices()) {
        quick_period_->addItem(ToQString(choice.text), choice.id);
    }
    quick_period_->setCurrentIndex(quick_period_->findData(box_.QuickPeriod()));
    unit_->clear();
    for (const PeriodUnitChoice& unit : box_.PeriodUnits()) unit_->addItem(ToQString(unit.text), unit.id);
    unit_->setCurrentIndex(unit_->findData(box_.PeriodUnit()));
    filling_ = false;
}

// Adds one row per format, holding its code, name and example. The box's selected index becomes
// the current cell in the first column.
void CDatePanel::FillOutputFormats() {
    filling_ = true;
    const std::vector<DateOutputFormatRow> rows = box_.OutputFormatRows();
    output_formats_->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        SetChoiceRow(output_formats_, row, {rows[row].code, rows[row].name, rows[row].example});
    }
    output_formats_->setCurrentCell(box_.SelectedOutputFormat(), 0);
    filling_ = false;
}

void CDatePanel::Refresh() {
    for (int row = 0; row < CDateFilterBox::kExactRows; ++row) {
        exact_->SetCellText(row, 0, box_.ExactDate(row));
        exact_->SetChecked(row, box_.ExactNegated(row));
    }
    for (int row = 0; row < CDateFilterBox::kRangeRows; ++row) {
        ranges_->SetCellText(row, kMinimumColumn, box_.RangeMinimum(row));
        ranges_->SetCellText(row, kMinimumColumn + 1, box_.RangeMaximum(row));
        ranges_->SetChecked(row, box_.RangeNegated(row));
    }
    for (int row = 0; row < CDateFilterBox::kCombinedRows; ++row) {
        for (int column = 0; column < CDateFilterBox::kCombinedColumns; ++column) {
            combined_->SetCellText(row, column, box_.CombinedCell(row, column));
        }
    }
    filling_ = true;
    quick_period_->setCurrentIndex(quick_period_->findData(box_.QuickPeriod()));
    unit_->setCurrentIndex(unit_->findData(box_.PeriodUnit()));
    // setText does not emit textEdited, so writing the counts here does not call OnCountEdited.
    first_count_->setText(ToQString(box_.FirstCount()));
    second_count_->setText(ToQString(box_.SecondCount()));
    output_formats_->setCurrentCell(box_.SelectedOutputFormat(), 0);
    filling_ = false;
    // The count fields appear only when the box says the chosen period needs them.
    ShowCountsIfNeeded();
}

void CDatePanel::Commit() {
    // Each of the three grids ends any cell editor still open.
    for (CPanelGrid* grid : {exact_, ranges_, combined_}) grid->CommitOpenEditor();
}

void CDatePanel::OnExactEdited(int row, const QString& text) {
    box_.SetExactDate(row, ToStdString(text));  // a refused text leaves the cell as it was
    // Rewrites the cell from the box, so it shows what the box kept.
    exact_->SetCellText(row, 0, box_.ExactDate(row));
}

void CDatePanel::OnRangeEdited(int row, int column, const QString& text) {
    // An edit in column kMinimumColumn sets the minimum and any other column sets the maximum.
    // Either way, the cell then shows what the box kept.
    if (column == kMinimumColumn) {
        box_.SetRangeMinimum(row, ToStdString(text));
        ranges_->SetCellText(row, column, box_.RangeMinimum(row));
    } else {
        box_.SetRangeMaximum(row, ToStdString(text));
        ranges_->SetCellText(row, column, box_.RangeMaximum(row));
    }
}

void CDatePanel::OnCombinedEdited(int row, int column, const QString& text) {
    box_.SetCombinedCell(row, column, ToStdString(text));
    combined_->SetCellText(row, column, box_.CombinedCell(row, column));
}

void CDatePanel::OnQuickPeriodChosen(int index) {
    if (filling_) return;
    // index is a position in the combo; the period id is read from that item's data. A new period
    // may show or hide the count fields.
    box_.SelectQuickPeriod(quick_period_->itemData(index).toInt());
    ShowCountsIfNeeded();
}

void CDatePanel::OnCountEdited(QLineEdit* field, bool first) {
    const std::string typed = ToStdString(field->text());
    if (first) {
        box_.SetFirstCount(typed);
    } else {
        box_.SetSecondCount(typed);
    }
    // kept is read from the box after the setter has run. The field is reset only when kept
    // differs from the typed text, so ordinary typing keeps the cursor. Example: if the box keeps
    // 12 after 12a is typed, the field shows 12.
    const std::string& kept = first ? box_.FirstCount() : box_.SecondCount();
    if (kept != typed) field->setText(ToQString(kept));
}

void CDatePanel::OnUnitChosen(int index) {
    if (!filling_) box_.SelectPeriodUnit(unit_->itemData(index).toInt());
}

void CDatePanel::ShowCountsIfNeeded() {
    const bool shown = box_.CountsVisible();
    // The two count fields, the joining label and the unit combo are shown or hidden together.
    for (QWidget* part : std::initializer_list<QWidget*>{first_count_, count_join_, second_count_, unit_}) {
        part->setVisible(shown);
    }
}

}  // namespace kavelo::ui
