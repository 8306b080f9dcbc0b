#pragma once
// The query design view (view 2): the main-table list or, once the query has
// a column, the caption of the table tree; the table tree; the column list
// under its caption; the query tree and the filter tree with the ad-hoc check
// box; and, below them, the panel area where one filter panel or the formula
// panel shows, with the apply button.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QWidget>

#include "ui/grid/quick_list_view.h"
#include "window_logic/main_window_logic.h"

namespace kavelo::ui {

class CDesignView : public QWidget {
    Q_OBJECT

public:
    CDesignView(CMainWindowLogic& logic, QWidget* parent = nullptr);

    // Shows the logic's state: lists, captions, trees, check box, panel area.
    void Refresh();
    void Relabel();

    QComboBox* MainTableList() const { return main_tables_; }
    CQuickListView* TableTree() const { return table_tree_; }
    CQuickListView* ColumnList() const { return column_list_; }
    CQuickListView* QueryTree() const { return query_tree_; }
    CQuickListView* FilterTree() const { return filter_tree_; }
    QCheckBox* AdHoc() const { return ad_hoc_; }
    QPushButton* ApplyButton() const { return apply_; }
    QLabel* PanelHeading() const { return panel_heading_; }
    // Where the filter panel widgets go (one shown at a time).
    QStackedWidget* PanelHost() const { return panel_host_; }
    // Where the formula panel widget goes.
    QStackedWidget* FormulaHost() const { return formula_host_; }
    // Shows the filter panel area, or the formula area, or neither.
    void ShowPanelArea(bool filter_panel, bool formula_panel);

signals:
    void queryChanged();

private:
    void FillMainTableList();
    void ShowTreeMenu(QueryTreeKind tree, CQuickListItem* row, const QPoint& where);

    CMainWindowLogic& logic_;
    QComboBox* main_tables_;
    QLabel* tree_caption_;
    CQuickListView* table_tree_;
    QLabel* column_caption_;
    CQuickListView* column_list_;
    QLabel* query_caption_;
    CQuickListView* query_tree_;
    QLabel* filter_caption_;
    CQuickListView* filter_tree_;
    QCheckBox* ad_hoc_;
    QSplitter* panels_splitter_;
    QWidget* panel_area_;
    QLabel* panel_heading_;
    QStackedWidget* panel_host_;
    QStackedWidget* formula_host_;
    QPushButton* apply_;
};

}  // namespace kavelo::ui
