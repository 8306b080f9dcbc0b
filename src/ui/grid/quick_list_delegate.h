#pragma once
// Draws a grid cell by the core grid's display rules: its back and text
// colours (with the odd-row tint), its font, the tree depth and the +/- mark
// of a row with children in the first column, and the grid's images. Opens
// the cell's in-place editor (quick_list_editors.cpp): a line edit, a choice
// list for value-list columns, a date picker for date columns.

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

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    // Where the +/- mark of the row at `depth` sits in a cell.
    static QRect MarkRect(const QRect& cell, int depth);
};

}  // namespace kavelo::ui
