/*
 * Paints each cell entirely from the model's roles rather than the style: selected cells take the
 * selection colour roles, tree cells get an indent and, with children, a +/- mark, then the check
 * image and the first image are placed left to right, and the text is elided into the space left.
 * sizeHint adds the same indent so tree cells are wide enough.
 */
#include "ui/grid/quick_list_delegate.h"

#include <QPainter>

#include "ui/grid/quick_list_images.h"
#include "ui/grid/quick_list_model.h"

namespace kavelo::ui {

QRect CQuickListDelegate::MarkRect(const QRect& cell, int depth) {
    // For depth 2: left edge plus 3 plus 32, with the 9-pixel mark centred vertically in the cell.
    const int left = cell.left() + 3 + depth * kIndent;
    return QRect(left, cell.top() + (cell.height() - kMarkSize) / 2, kMarkSize, kMarkSize);
}

void CQuickListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    painter->save();
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const int back_role = selected ? int(CQuickListModel::SelectionBackRole) : int(Qt::BackgroundRole);
    const int text_role = selected ? int(CQuickListModel::SelectionTextRole) : int(Qt::ForegroundRole);
    const QColor back = index.data(back_role).value<QColor>();
    const QColor text = index.data(text_role).value<QColor>();
    painter->fillRect(option.rect, back);

    QRect area = option.rect.adjusted(3, 0, -3, 0);
    const int depth = index.data(CQuickListModel::DepthRole).toInt();
    // Negative depth or a non-tree cell gets no indent or mark.
    if (depth >= 0 && index.data(CQuickListModel::TreeRole).toBool()) {
        const QRect mark = MarkRect(option.rect, depth);
        if (index.data(CQuickListModel::HasChildrenRole).toBool()) {
            DrawTreeMark(*painter, mark, index.data(CQuickListModel::ExpandedRole).toBool(), text);
        }
        // The text starts after the mark's place even without children, so siblings line up.
        area.setLeft(mark.right() + 5);
    }
    for (const int role : {CQuickListModel::CheckImageRole, CQuickListModel::FirstImageRole}) {
        const int image = index.data(role).toInt();
        // Each valid image takes kImageSize plus a 4-pixel gap; an invalid one takes no space.
        if (!IsGridImage(image)) continue;
        const QRect box(area.left(), area.top() + (area.height() - kImageSize) / 2, kImageSize, kImageSize);
        DrawGridImage(*painter, box, image, text);
        area.setLeft(box.right() + 4);
    }
    painter->setFont(index.data(Qt::FontRole).value<QFont>());
    painter->setPen(text);
    const auto alignment = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
    const QString shown = painter->fontMetrics().elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                                            area.width());
    painter->drawText(area, alignment, shown);
    // The focus frame is dotted in the cell's text colour.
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
        // One indent more than the depth, e.g. a depth-0 cell gains 16 pixels.
        size.setWidth(size.width() + (depth + 1) * kIndent);
    }
    return size;
}

}  // namespace kavelo::ui
