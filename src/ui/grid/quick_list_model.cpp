/*
 * Adapts a CQuickList to Qt's flat table model by exposing only its visible rows and its columns
 * of positive width. Model column numbers index columns_, which holds core column numbers, and
 * model rows are the core grid's visible-row numbers. Refresh and SortBy each rebuild inside a
 * model reset, make the core grid recount its visible rows and drop the one-row cache. rows_
 * changes only there, so every change to the core rows must be followed by one of them. data
 * answers every role from the core grid's display rules through the cached VisibleRow.
 */
#include "ui/grid/quick_list_model.h"

#include <QColor>
#include <QFont>
#include <algorithm>

#include "ui/qt_text.h"

namespace kavelo::ui {

// Channels come from the core's RedOf, GreenOf and BlueOf; alpha stays opaque.
QColor ToQColor(int colour) { return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)); }

CQuickListModel::CQuickListModel(CQuickList& list, QObject* parent) : QAbstractTableModel(parent), list_(list) {
    // Filled at once so the counts are valid before any view attaches.
    Refresh();
}

void CQuickListModel::Refresh() {
    beginResetModel();
    columns_.clear();
    for (int column = 0; column < list_.ColumnCount(); ++column) {
        // Columns of width 0 are hidden: widths 80, 0 and 40 give columns_ {0, 2}, so model column
        // 1 is core column 2.
        if (list_.Column(column).width > 0) columns_.push_back(column);
    }
    // The core grid must recount first, or VisibleRowCount would report the old tree.
    list_.RecountVisibleRows();
    rows_ = list_.VisibleRowCount();
    // Row numbers may now name other items, so the cached row is dropped.
    cached_row_ = -1;
    endResetModel();
}

void CQuickListModel::SortBy(int column, bool ascending) {
    beginResetModel();
    list_.SortRows(ListColumn(column), ascending);
    list_.RecountVisibleRows();
    rows_ = list_.VisibleRowCount();
    cached_row_ = -1;
    endResetModel();
}

// The model is flat: a valid parent never has children.
int CQuickListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int CQuickListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

int CQuickListModel::ListColumn(int column) const {
    // Out-of-range model columns give -1.
    return column >= 0 && column < static_cast<int>(columns_.size()) ? columns_[static_cast<size_t>(column)] : -1;
}

int CQuickListModel::ModelColumn(int list_column) const {
    const auto found = std::find(columns_.begin(), columns_.end(), list_column);
    // A linear search, which also returns -1 for a core column that is hidden by width 0.
    return found == columns_.end() ? -1 : static_cast<int>(found - columns_.begin());
}

VisibleRow CQuickListModel::Row(int row) const {
    // Out of range gives an empty VisibleRow, which data and Item treat as no row.
    if (row < 0 || row >= rows_) return {};
    // Drawing asks for many roles of the same row in a row, so this hit avoids repeated
    // GetVisibleRow calls. The members are mutable because data is const.
    if (row != cached_row_) {
        cached_ = list_.GetVisibleRow(row);
        cached_row_ = row;
    }
    return cached_;
}

CQuickListItem* CQuickListModel::Item(int row) const { return Row(row).item; }

Qt::ItemFlags CQuickListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Every valid cell is marked editable while the core grid allows editing; a refusal for a
    // particular cell is left to CommitEdit.
    if (index.isValid() && list_.EditingAllowed()) flags |= Qt::ItemIsEditable;
    return flags;
}

bool CQuickListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    CQuickListItem* item = Item(index.row());
    if (role != Qt::EditRole || !item) return false;
    // A rejected commit emits nothing, so the view keeps showing the old text.
    if (!list_.CommitEdit(item, ListColumn(index.column()), ToStdString(value.toString()))) return false;
    emit dataChanged(index, index);
    return true;
}

QVariant CQuickListModel::data(const QModelIndex& index, int role) const {
    const VisibleRow row = Row(index.row());
    const int column = ListColumn(index.column());
    // Row and ListColumn both range-check, so calling them before this test is harmless for an
    // invalid index.
    if (!index.isValid() || !row.item || column < 0) return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
        case Qt::ToolTipRole: {
            const CellLayout layout = list_.DisplayLayout(*row.item, column);
            // A hidden cell gives an empty string, which blanks the display, accessible text and
            // tooltip alike.
            if (layout.hidden) return QString();
            QString text = ToQString(layout.text);
            // The parts are joined by single spaces, so text "Total" with right text "12" reads
            // "Total 12".
            if (!layout.spill.empty()) text += QLatin1Char(' ') + ToQString(layout.spill);
            if (!layout.right_text.empty()) text += QLatin1Char(' ') + ToQString(layout.right_text);
            return text;
        }
        // Editors start from the stored cell text, not from the display layout.
        case EditTextRole: return ToQString(std::string(row.item->Text(static_cast<size_t>(column))));
        case Qt::TextAlignmentRole: {
            const ColumnAlignment alignment = list_.Column(column).alignment;
            const Qt::Alignment horizontal = alignment == ColumnAlignment::Right    ? Qt::AlignRight
                                             : alignment == ColumnAlignment::Centre ? Qt::AlignHCenter
                                                                                    : Qt::AlignLeft;
            // Cells are always centred vertically; only the horizontal part follows the column.
            return QVariant::fromValue(horizontal | Qt::AlignVCenter);
        }
        case Qt::FontRole: {
            // A new font is built on each call from the core's face and pixel height, then made
            // bold or italic by the cell's font kind.
            QFont font(ToQString(list_.FontFace()));
            font.setPixelSize(list_.FontHeight());
            const int kind = list_.CellFont(*row.item, column);
            font.setBold(IsBoldFont(kind));
            font.setItalic(IsItalicFont(kind));
            return font;
        }
        // The visible row number is passed so the core grid can colour by row position.
        case Qt::BackgroundRole: return ToQColor(list_.CellBackColour(*row.item, index.row(), column));
        case Qt::ForegroundRole: return ToQColor(list_.CellTextColour(*row.item, index.row(), column));
        case SelectionBackRole: return ToQColor(list_.SelectionBackColour());
        case SelectionTextRole: return ToQColor(list_.SelectionTextColour());
        // Only the first column carries a depth; every other column gives -1.
        case DepthRole: return column == 0 ? row.depth : -1;
        // Any style but Flat counts as a tree.
        case TreeRole: return list_.Style() != ListStyle::Flat;
        case HasChildrenRole: return row.item->HasChildren();
        case ExpandedRole: return row.item->Expanded();
        case CheckImageRole: return row.item->Attributes(static_cast<size_t>(column)).check_image;
        case FirstImageRole: return row.item->Attributes(static_cast<size_t>(column)).first_image;
        default: return {};
    }
}

QVariant CQuickListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal headers answer, and only for display and accessible text.
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) return {};
    const int column = ListColumn(section);
    return column < 0 ? QVariant() : QVariant(ToQString(list_.Column(column).caption));
}

}  // namespace kavelo::ui
