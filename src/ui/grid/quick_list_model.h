#pragma once
// A flat Qt model over a CQuickList's visible rows. The core grid owns the
// tree and its expansion; the model only counts and reads visible rows, so a
// grid of a million rows costs nothing until rows are drawn.
//
//   CQuickListModel model(designer.QueryTree());
//   view->setModel(&model);
//   designer.AddQueryColumn("", "");
//   model.Refresh();   // after every change of the core grid's rows

#include <QAbstractTableModel>
#include <vector>

#include "results/quick_list.h"

namespace kavelo::ui {

class CQuickListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // Roles beyond Qt's for the delegate.
    enum Role {
        DepthRole = Qt::UserRole + 1,
        TreeRole,
        HasChildrenRole,
        ExpandedRole,
        CheckImageRole,
        FirstImageRole,
        SelectionBackRole,
        SelectionTextRole,
        // The cell's stored text, as an editor starts from it.
        EditTextRole,
    };

    explicit CQuickListModel(CQuickList& list, QObject* parent = nullptr);

    CQuickList& List() { return list_; }
    // Rereads rows and columns after the core grid changed.
    void Refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // An in-place edit: the grid's commit rules decide what the cell takes.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    CQuickListItem* Item(int row) const;
    int RowOf(const CQuickListItem* item) const { return list_.VisibleIndexOf(item); }
    // Orders the core grid's rows by `column` (a header click; trees sort each
    // level among its siblings).
    void SortBy(int column, bool ascending);
    // The core grid's column behind a model column (hidden columns are left
    // out), and back (-1 for a hidden or unknown column).
    int ListColumn(int column) const;
    int ModelColumn(int list_column) const;

private:
    // Drawing asks for many roles of each cell of a row: the row is looked up once.
    VisibleRow Row(int row) const;

    CQuickList& list_;
    std::vector<int> columns_;
    int rows_ = 0;
    mutable int cached_row_ = -1;
    mutable VisibleRow cached_;
};

// A core colour (red in the low byte) as Qt's.
QColor ToQColor(int colour);

}  // namespace kavelo::ui
