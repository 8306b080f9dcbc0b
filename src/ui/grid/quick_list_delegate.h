#pragma once
// Draws a grid cell by the core grid's display rules: its back and text
// colours (with the odd-row tint), its font, the tree depth and the +/- mark
// of a row with children in the first column, and check images.

#include <QStyledItemDelegate>

namespace kavelo::ui {

class CQuickListDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int kIndent = 16;
    static constexpr int kMarkSize = 9;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Where the +/- mark of the row at `depth` sits in a cell.
    static QRect MarkRect(const QRect& cell, int depth);
};

}  // namespace kavelo::ui
