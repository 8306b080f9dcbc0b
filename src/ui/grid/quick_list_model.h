#pragma once
// A flat Qt model over a CQuickList's visible rows. The core grid owns the
// tree and its expansion; the model only counts and reads visible rows, so a
// grid of a million rows costs nothing until rows are drawn.
//
//   CQuickListModel model(designer.QueryTree());
//   view->setModel(&model);
//   designer.AddQueryColumn("", "");
//   model.Refresh();   // after every change of the core grid

#include <QAbstractTableModel>
#include <vector>

#include "results/quick_list.h"

namespace kavelo::ui {

class CQuickListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // Roles beyond Qt's for the delegate.
    enum Role { DepthRole = Qt::UserRole + 1, TreeRole, HasChildrenRole, ExpandedRole, CheckImageRole };

    explicit CQuickListModel(CQuickList& list, QObject* parent = nullptr);

    CQuickList& List() { return list_; }
    // Rereads rows and columns after the core grid changed.
    void Refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    CQuickListItem* Item(int row) const;
    int RowOf(const CQuickListItem* item) const;
    // Shows the rows of a flat grid ordered by `column` (a header click); the
    // core grid keeps its order. Trees keep theirs: false.
    bool SortBy(int column, bool ascending);
    // The core grid's column behind a model column (hidden columns are left out).
    int ListColumn(int column) const;

private:
    int CoreRow(int row) const { return order_.empty() ? row : order_[static_cast<size_t>(row)]; }

    CQuickList& list_;
    std::vector<int> columns_;
    // View row -> core row while sorted by a header, and back; empty: the core's order.
    std::vector<int> order_;
    std::vector<int> position_;
    int sort_column_ = -1;
    bool sort_ascending_ = true;
};

// A core colour (red in the low byte) as Qt's.
QColor ToQColor(int colour);

}  // namespace kavelo::ui
