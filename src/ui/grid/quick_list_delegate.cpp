#include "ui/grid/quick_list_delegate.h"

#include <QPainter>

#include "ui/grid/quick_list_model.h"

namespace kavelo::ui {
namespace {

void DrawTreeMark(QPainter& painter, const QRect& box, bool expanded, const QColor& colour) {
    painter.setPen(colour);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    const int middle_y = box.top() + box.height() / 2;
    const int middle_x = box.left() + box.width() / 2;
    painter.drawLine(box.left() + 2, middle_y, box.right() - 2, middle_y);
    if (!expanded) painter.drawLine(middle_x, box.top() + 2, middle_x, box.bottom() - 2);
}

// Check images: 0 unchecked, 1 checked, 20 "-" and 21 "+" marks.
void DrawCheckImage(QPainter& painter, const QRect& box, int image, const QColor& colour) {
    painter.setPen(colour);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    const QRect inner = box.adjusted(3, 3, -3, -3);
    if (image == 1) {
        painter.drawLine(inner.left(), inner.center().y(), inner.center().x() - 1, inner.bottom());
        painter.drawLine(inner.center().x() - 1, inner.bottom(), inner.right(), inner.top());
    } else if (image == 20 || image == 21) {
        painter.drawLine(inner.left(), inner.center().y(), inner.right(), inner.center().y());
        if (image == 21) painter.drawLine(inner.center().x(), inner.top(), inner.center().x(), inner.bottom());
    }
}

}  // namespace

QRect CQuickListDelegate::MarkRect(const QRect& cell, int depth) {
    const int left = cell.left() + 3 + depth * kIndent;
    return QRect(left, cell.top() + (cell.height() - kMarkSize) / 2, kMarkSize, kMarkSize);
}

void CQuickListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    painter->save();
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QColor back = selected ? option.palette.highlight().color() : index.data(Qt::BackgroundRole).value<QColor>();
    const QColor text = selected ? option.palette.highlightedText().color()
                                 : index.data(Qt::ForegroundRole).value<QColor>();
    painter->fillRect(option.rect, back);

    QRect area = option.rect.adjusted(3, 0, -3, 0);
    const int depth = index.data(CQuickListModel::DepthRole).toInt();
    if (depth >= 0 && index.data(CQuickListModel::TreeRole).toBool()) {
        const QRect mark = MarkRect(option.rect, depth);
        if (index.data(CQuickListModel::HasChildrenRole).toBool()) {
            DrawTreeMark(*painter, mark, index.data(CQuickListModel::ExpandedRole).toBool(), text);
        }
        area.setLeft(mark.right() + 5);
    }
    const int check = index.data(CQuickListModel::CheckImageRole).toInt();
    if (check >= 0) {
        const QRect box(area.left(), area.top() + (area.height() - 13) / 2, 13, 13);
        DrawCheckImage(*painter, box, check, text);
        area.setLeft(box.right() + 4);
    }
    painter->setFont(index.data(Qt::FontRole).value<QFont>());
    painter->setPen(text);
    const auto alignment = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
    const QString shown = painter->fontMetrics().elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                                            area.width());
    painter->drawText(area, alignment, shown);
    if (option.state.testFlag(QStyle::State_HasFocus)) {
        painter->setPen(QPen(text, 1, Qt::DotLine));
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

QSize CQuickListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const int depth = index.data(CQuickListModel::DepthRole).toInt();
    if (depth >= 0 && index.data(CQuickListModel::TreeRole).toBool()) {
        size.setWidth(size.width() + (depth + 1) * kIndent);
    }
    return size;
}

}  // namespace kavelo::ui
