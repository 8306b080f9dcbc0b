#pragma once
// The grid view every table of the window uses: a table view over a
// CQuickListModel with the delegate that draws the display rules.
//
// Keys go to the core grid (CQuickList::HandleKey), which moves the cursor,
// expands and collapses, edits, deletes and copies; the view then shows what
// changed. A click on a row's +/- mark toggles it; "+" / "-" expand and
// collapse a row with children in grids that do not edit. A header click
// sorts the rows when sorting is allowed (not for grids whose order means
// something, like the query tree). A right click shows the row menu, whose
// texts may name cells ("%%column2"), or copies the cell text without one.
// While the horizontal scroll bar is dragged, a caption shows "3 of 8".
//
//   CQuickListView view(designer.FilterTree(), "Filterbaum");
//   connect(&view, &CQuickListView::deleteRequested, ...);

#include <QTableView>
#include <string>
#include <vector>

#include "ui/grid/quick_list_model.h"

class QLabel;

namespace kavelo::ui {

struct GridMenuEntry {
    int command = 0;
    std::string text;  // row menus: "%%column" and a digit n stand for the row's text in column n
};

class CQuickListView : public QTableView {
    Q_OBJECT

public:
    CQuickListView(CQuickList& list, const QString& accessible_name, QWidget* parent = nullptr);

    CQuickListModel& Model() { return model_; }
    CQuickList& List() { return model_.List(); }
    // Rereads the core grid and keeps its current row selected.
    void Refresh();
    void SetHeaderSorting(bool on);
    // Forgets the header sort (a new result comes in its own order).
    void ClearSortIndicator();
    CQuickListItem* CurrentItem() const;
    // Makes `item` the current row (nullptr: none).
    void SetCurrentItem(CQuickListItem* item);
    // The visible row showing `text` in the first column, or -1.
    int FindRow(const QString& text) const;
    // The menus of a right click on a row and on the empty area.
    void SetRowMenu(std::vector<GridMenuEntry> entries) { row_menu_ = std::move(entries); }
    void SetEmptyAreaMenu(std::vector<GridMenuEntry> entries) { empty_menu_ = std::move(entries); }
    // Columns widen to fit rows that an expansion shows (result grids).
    void SetWidenOnExpand(bool on) { widen_on_expand_ = on; }
    // The caption shown while the horizontal scroll bar is dragged (hidden otherwise).
    QLabel* ScrollCaption() const { return scroll_caption_; }

signals:
    void currentItemChanged(CQuickListItem* item);
    void itemActivated(CQuickListItem* item);
    void deleteRequested(CQuickListItem* item);
    // For owners that build their own menu (no row menu set).
    void contextMenuRequested(CQuickListItem* item, const QPoint& global_position);
    // A command of the row menu (`item` set) or the empty-area menu.
    void contextCommand(int command, CQuickListItem* item);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    void SetExpanded(CQuickListItem* item, bool expanded);
    void SortByHeader(int section);
    // Shows the core grid's cursor, rows and selection after it handled a key.
    void ShowCoreState();
    void StartEdit(const std::string& typed);
    void ShowMenu(const std::vector<GridMenuEntry>& entries, CQuickListItem* item, const QPoint& global_position);
    void ShowScrollCaption();
    void AfterExpansion();

    CQuickListModel model_;
    bool header_sorting_ = false;
    bool widen_on_expand_ = false;
    bool refreshing_ = false;
    bool widths_set_ = false;
    int sort_section_ = -1;
    bool sort_ascending_ = true;
    std::vector<GridMenuEntry> row_menu_;
    std::vector<GridMenuEntry> empty_menu_;
    QLabel* scroll_caption_;
};

}  // namespace kavelo::ui
