#include "ui/grid/quick_list_model.h"

#include <QColor>
#include <QFont>
#include <algorithm>
#include <numeric>

#include "ui/qt_text.h"

namespace kavelo::ui {

QColor ToQColor(int colour) { return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)); }

CQuickListModel::CQuickListModel(CQuickList& list, QObject* parent) : QAbstractTableModel(parent), list_(list) {
    Refresh();
}

void CQuickListModel::Refresh() {
    beginResetModel();
    columns_.clear();
    for (int column = 0; column < list_.ColumnCount(); ++column) {
        if (list_.Column(column).width > 0) columns_.push_back(column);
    }
    list_.RecountVisibleRows();
    order_.clear();
    position_.clear();
    endResetModel();
    if (sort_column_ >= 0) SortBy(sort_column_, sort_ascending_);
}

bool CQuickListModel::SortBy(int column, bool ascending) {
    const int list_column = ListColumn(column);
    const int rows = list_.VisibleRowCount();
    if (list_column < 0 || list_.Style() != ListStyle::Flat) return false;
    sort_column_ = column;
    sort_ascending_ = ascending;
    const ColumnKind kind = list_.Column(list_column).Kind();
    std::vector<int> order(static_cast<size_t>(rows));
    std::iota(order.begin(), order.end(), 0);
    const auto text = [&](int row) { return list_.GetVisibleRow(row).item->Text(static_cast<size_t>(list_column)); };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int compared = CompareSortTexts(IsNumberKind(kind), kind == ColumnKind::Date, text(a), text(b));
        return ascending ? compared < 0 : compared > 0;
    });
    beginResetModel();
    order_ = std::move(order);
    position_.assign(order_.size(), 0);
    for (size_t row = 0; row < order_.size(); ++row) position_[static_cast<size_t>(order_[row])] = static_cast<int>(row);
    endResetModel();
    return true;
}

int CQuickListModel::RowOf(const CQuickListItem* item) const {
    const int row = list_.VisibleIndexOf(item);
    return row < 0 || position_.empty() ? row : position_[static_cast<size_t>(row)];
}

int CQuickListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : list_.VisibleRowCount();
}

int CQuickListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

int CQuickListModel::ListColumn(int column) const {
    return column >= 0 && column < static_cast<int>(columns_.size()) ? columns_[static_cast<size_t>(column)] : -1;
}

CQuickListItem* CQuickListModel::Item(int row) const {
    return row >= 0 && row < rowCount() ? list_.GetVisibleRow(CoreRow(row)).item : nullptr;
}

QVariant CQuickListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const int core_row = CoreRow(index.row());
    const VisibleRow row = list_.GetVisibleRow(core_row);
    const int column = ListColumn(index.column());
    if (!row.item || column < 0) return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
        case Qt::ToolTipRole: {
            const CellLayout layout = list_.DisplayLayout(*row.item, column);
            if (layout.hidden) return QString();
            QString text = ToQString(layout.text);
            if (!layout.spill.empty()) text += QLatin1Char(' ') + ToQString(layout.spill);
            if (!layout.right_text.empty()) text += QLatin1Char(' ') + ToQString(layout.right_text);
            return text;
        }
        case Qt::TextAlignmentRole: {
            const ColumnAlignment alignment = list_.Column(column).alignment;
            const Qt::Alignment horizontal = alignment == ColumnAlignment::Right    ? Qt::AlignRight
                                             : alignment == ColumnAlignment::Centre ? Qt::AlignHCenter
                                                                                    : Qt::AlignLeft;
            return QVariant::fromValue(horizontal | Qt::AlignVCenter);
        }
        case Qt::FontRole: {
            QFont font(ToQString(list_.FontFace()));
            font.setPixelSize(list_.FontHeight());
            const int kind = list_.CellFont(*row.item, column);
            font.setBold(IsBoldFont(kind));
            font.setItalic(IsItalicFont(kind));
            return font;
        }
        case Qt::BackgroundRole: return ToQColor(list_.CellBackColour(*row.item, index.row(), column));
        case Qt::ForegroundRole: return ToQColor(list_.CellTextColour(*row.item, index.row(), column));
        case DepthRole: return column == 0 ? row.depth : -1;
        case TreeRole: return list_.Style() != ListStyle::Flat;
        case HasChildrenRole: return row.item->HasChildren();
        case ExpandedRole: return row.item->Expanded();
        case CheckImageRole: return row.item->Attributes(static_cast<size_t>(column)).check_image;
        default: return {};
    }
}

QVariant CQuickListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) return {};
    const int column = ListColumn(section);
    return column < 0 ? QVariant() : QVariant(ToQString(list_.Column(column).caption));
}

}  // namespace kavelo::ui
