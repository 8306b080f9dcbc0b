#pragma once
// The grid view every table of the window uses: a table view over a
// CQuickListModel with the delegate that draws the display rules.
//
// A click on a row's +/- mark, "+" / "-" and Right / Left expand and collapse
// it; a header click sorts a flat grid when sorting is allowed (not for grids
// whose order means something, like the query tree). Delete and the context menu are
// offered as signals; the owner decides what they do.
//
//   CQuickListView view(designer.FilterTree(), "Filterbaum");
//   connect(&view, &CQuickListView::deleteRequested, ...);

#include <QTableView>

#include "ui/grid/quick_list_model.h"

namespace kavelo::ui {

class CQuickListView : public QTableView {
    Q_OBJECT

public:
    CQuickListView(CQuickList& list, const QString& accessible_name, QWidget* parent = nullptr);

    CQuickListModel& Model() { return model_; }
    CQuickList& List() { return model_.List(); }
    // Rereads the core grid and keeps its current row selected.
    void Refresh();
    void SetHeaderSorting(bool on);
    CQuickListItem* CurrentItem() const;
    // Makes `item` the current row (nullptr: none).
    void SetCurrentItem(CQuickListItem* item);
    // The visible row showing `text` in the first column, or -1.
    int FindRow(const QString& text) const;

signals:
    void currentItemChanged(CQuickListItem* item);
    void itemActivated(CQuickListItem* item);
    void deleteRequested(CQuickListItem* item);
    void contextMenuRequested(CQuickListItem* item, const QPoint& global_position);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void SetExpanded(CQuickListItem* item, bool expanded);
    void SortByHeader(int section);

    CQuickListModel model_;
    bool header_sorting_ = false;
    bool refreshing_ = false;
    bool widths_set_ = false;
    int sort_section_ = -1;
    bool sort_ascending_ = true;
};

}  // namespace kavelo::ui
