/*
 * Lays out the query designer: the main table picker or table tree caption, the table tree, the
 * column list, and the query and filter trees above a panel area for a filter or formula panel.
 * User actions go to CMainWindowLogic, and queryChanged is emitted when the logic reports a
 * change, or on every ad-hoc toggle; the view only reads state back in Refresh. Relabel sets the
 * language texts and ends with Refresh. Combo box and check box updates run under QSignalBlocker
 * so showing state never re-enters the logic.
 */
#include "ui/design_view.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QSignalBlocker>
#include <QSplitter>
#include <QVBoxLayout>

#include "query/query_tree_ids.h"
#include "ui/qt_text.h"
#include "window_logic/ribbon_commands.h"

namespace kavelo::ui {
namespace {

// Only the widget at stretch_index gets the spare height; for {main_tables_, tree_caption_,
// table_tree_} with 2, the tree grows and the other two keep their natural size.
QWidget* Column(QWidget* parent, std::initializer_list<QWidget*> widgets, int stretch_index) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    int index = 0;
    for (QWidget* widget : widgets) layout->addWidget(widget, index++ == stretch_index ? 1 : 0);
    return box;
}

// Each shown column as wide as its texts, within reason; the last one takes the rest.
void FitColumns(CQuickListView* tree) {
    constexpr int kWidest = 360;
    // With no columns last is -1 and nothing is sized; the last column is never resized here. A
    // column measuring 100 becomes 108, one measuring 400 is capped at 360.
    const int last = tree->model()->columnCount() - 1;
    for (int column = 0; column < last; ++column) {
        if (tree->isColumnHidden(column)) continue;
        tree->resizeColumnToContents(column);
        tree->setColumnWidth(column, std::min(tree->columnWidth(column) + 8, kWidest));
    }
}

}  // namespace

CDesignView::CDesignView(CMainWindowLogic& logic, QWidget* parent) : QWidget(parent), logic_(logic) {
    setObjectName(QStringLiteral("designView"));
    main_tables_ = new QComboBox(this);
    main_tables_->setObjectName(QStringLiteral("mainTableList"));
    tree_caption_ = new QLabel(this);
    tree_caption_->setObjectName(QStringLiteral("tableTreeCaption"));
    // The view shows the logic's list directly; the logic keeps owning the data.
    table_tree_ = new CQuickListView(logic.TableTreeList(), QStringLiteral("tableTree"), this);
    column_caption_ = new QLabel(this);
    column_caption_->setObjectName(QStringLiteral("columnListCaption"));
    column_list_ = new CQuickListView(logic.ColumnList(), QStringLiteral("columnList"), this);
    column_list_->SetHeaderSorting(true);
    query_caption_ = new QLabel(this);
    query_tree_ = new CQuickListView(logic.Designer().QueryTree(), QStringLiteral("queryTree"), this);
    filter_caption_ = new QLabel(this);
    filter_tree_ = new CQuickListView(logic.Designer().FilterTree(), QStringLiteral("filterTree"), this);
    ad_hoc_ = new QCheckBox(this);
    ad_hoc_->setObjectName(QStringLiteral("adHoc"));
    for (QLabel* caption : {tree_caption_, column_caption_, query_caption_, filter_caption_}) {
        caption->setStyleSheet(QStringLiteral("font-weight: bold;"));
    }
    // A long table name wraps instead of running under the next list.
    column_caption_->setWordWrap(true);

    panel_area_ = new QWidget(this);
    panel_area_->setObjectName(QStringLiteral("panelArea"));
    panel_heading_ = new QLabel(panel_area_);
    panel_heading_->setObjectName(QStringLiteral("panelHeading"));
    panel_heading_->setWordWrap(true);
    panel_heading_->setStyleSheet(QStringLiteral("font-weight: bold;"));
    // The filter panel widgets and the formula panel widget are put here when the window is assembled.
    panel_host_ = new QStackedWidget(panel_area_);
    panel_host_->setObjectName(QStringLiteral("panel_host_"));
    formula_host_ = new QStackedWidget(panel_area_);
    formula_host_->setObjectName(QStringLiteral("formula_host_"));
    apply_ = new QPushButton(panel_area_);
    apply_->setObjectName(QStringLiteral("apply"));
    auto* panel_layout = new QVBoxLayout(panel_area_);
    panel_layout->setContentsMargins(0, 0, 0, 0);
    panel_layout->addWidget(panel_heading_);
    panel_layout->addWidget(panel_host_, 1);
    panel_layout->addWidget(formula_host_, 1);
    panel_layout->addWidget(apply_, 0, Qt::AlignRight);

    // Created without a parent; adding it to panels_splitter_ below gives it one.
    auto* lists = new QSplitter(Qt::Horizontal);
    lists->setObjectName(QStringLiteral("designSplitter"));
    lists->addWidget(Column(lists, {main_tables_, tree_caption_, table_tree_}, 2));
    lists->addWidget(Column(lists, {column_caption_, column_list_}, 1));
    auto* trees = new QSplitter(Qt::Vertical, lists);
    trees->addWidget(Column(trees, {query_caption_, query_tree_}, 1));
    trees->addWidget(Column(trees, {filter_caption_, filter_tree_, ad_hoc_}, 1));
    lists->addWidget(trees);
    // Of the width, the table column gets 3 parts, the column list 2 and the trees 5.
    lists->setStretchFactor(0, 3);
    lists->setStretchFactor(1, 2);
    lists->setStretchFactor(2, 5);
    // The panels need the window's width (the date panel has four grids side by
    // side): they open below the lists.
    panels_splitter_ = new QSplitter(Qt::Vertical, this);
    panels_splitter_->setObjectName(QStringLiteral("panelSplitter"));
    panels_splitter_->addWidget(lists);
    panels_splitter_->addWidget(panel_area_);
    // Neither the lists nor the panel can be dragged away entirely.
    panels_splitter_->setChildrenCollapsible(false);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(panels_splitter_, 1);

    // The table index and the format kind are for the program; the user sees the rest.
    query_tree_->setColumnHidden(kCellTableIndex, true);
    query_tree_->setColumnHidden(kCellFormatKind, true);
    filter_tree_->setColumnHidden(kCellTableIndex, true);
    // The tables and columns take the list's width; "Detail" and the kind word need little.
    for (CQuickListView* list : {table_tree_, column_list_}) {
        list->horizontalHeader()->setStretchLastSection(false);
        list->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
        list->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    }

    connect(main_tables_, &QComboBox::activated, this, [this](int index) {
        // The item data holds the table number set in FillMainTableList; queryChanged follows only
        // when the logic accepts the choice.
        if (logic_.ChooseMainTable(static_cast<uint16_t>(main_tables_->itemData(index).toInt()))) emit queryChanged();
    });
    // toggled also fires on setChecked, which is why Refresh blocks this box's signals.
    connect(ad_hoc_, &QCheckBox::toggled, this, [this](bool on) {
        logic_.SetAdHoc(on);
        emit queryChanged();
    });
    connect(query_tree_, &CQuickListView::deleteRequested, this, [this](CQuickListItem* row) {
        if (logic_.RemoveRow(QueryTreeKind::Query, row)) emit queryChanged();
    });
    connect(filter_tree_, &CQuickListView::deleteRequested, this, [this](CQuickListItem* row) {
        if (logic_.RemoveRow(QueryTreeKind::Filter, row)) emit queryChanged();
    });
    connect(query_tree_, &CQuickListView::contextMenuRequested, this,
            [this](CQuickListItem* row, const QPoint& at) { ShowTreeMenu(QueryTreeKind::Query, row, at); });
    connect(filter_tree_, &CQuickListView::contextMenuRequested, this,
            [this](CQuickListItem* row, const QPoint& at) { ShowTreeMenu(QueryTreeKind::Filter, row, at); });
    // The panel area starts hidden; Relabel ends with Refresh, which fills the lists.
    ShowPanelArea(false, false);
    Relabel();
}

void CDesignView::Relabel() {
    const UiLanguage language = logic_.Language();
    const auto name = [](QWidget* widget, const QString& text) { widget->setAccessibleName(text); };
    name(main_tables_, ToQString(ByLanguage(language, "Main table", "Haupttabelle")));
    main_tables_->setPlaceholderText(ToQString(ByLanguage(language, "- choose the main table -",
                                                          "- Haupttabelle wählen -")));
    name(table_tree_, ToQString(ByLanguage(language, "Table tree", "Tabellenbaum")));
    name(column_list_, ToQString(ByLanguage(language, "Column list", "Spaltenliste")));
    query_caption_->setText(ToQString(ByLanguage(language, "Query", "Anfrage")));
    name(query_tree_, query_caption_->text());
    filter_caption_->setText(ToQString(ByLanguage(language, "Filters", "Filter")));
    name(filter_tree_, filter_caption_->text());
    ad_hoc_->setText(ToQString(ByLanguage(language, "&AD-HOC QUERY", "&ADHOC-ANFRAGE")));
    // The "&" marks the keyboard mnemonic and is removed for the accessible name.
    name(ad_hoc_, ad_hoc_->text().remove(QLatin1Char('&')));
    apply_->setText(ToQString(ByLanguage(language, "Apply", "Übernehmen")));
    name(apply_, apply_->text());
    name(panel_host_, ToQString(ByLanguage(language, "Filter panel", "Filterbox")));
    name(formula_host_, ToQString(ByLanguage(language, "Formula panel", "Berechnungsfeld")));
    // The panel area shares the filter panel's accessible name.
    name(panel_area_, panel_host_->accessibleName());
    // New and edited fields alike: the formula tab's caption.
    panel_heading_->setText(ToQString(TabCaption(RibbonTab::Formula, language)));
    name(panel_heading_, panel_heading_->text());
    Refresh();
}

void CDesignView::FillMainTableList() {
    // The blocker keeps the clear and refill from signalling index changes to any listener.
    const QSignalBlocker blocker(main_tables_);
    main_tables_->clear();
    const auto names = logic_.MainTableNames();
    const auto& tables = logic_.Designer().MainTableList();
    for (size_t index = 0; index < names.size(); ++index) {
        // names and tables are read by the same index, so tables must hold at least as many
        // entries as names.
        main_tables_->addItem(ToQString(names[index]), tables[index]);
    }
    // findData gives -1 when the main table is not listed, which clears the selection and shows
    // the placeholder.
    main_tables_->setCurrentIndex(main_tables_->findData(logic_.Designer().MainTable()));
}

void CDesignView::Refresh() {
    const bool list_shown = logic_.Designer().MainTableListShown();
    // Filled only once, when still empty; later calls only move the selection.
    if (main_tables_->count() == 0) FillMainTableList();
    {
        const QSignalBlocker blocker(main_tables_);
        main_tables_->setCurrentIndex(main_tables_->findData(logic_.Designer().MainTable()));
    }
    main_tables_->setVisible(list_shown);
    tree_caption_->setText(ToQString(logic_.TableTreeCaption()));
    tree_caption_->setAccessibleName(tree_caption_->text());
    // Exactly one of the two is shown: the picker while the list is offered, else the caption.
    tree_caption_->setVisible(!list_shown);
    column_caption_->setText(ToQString(logic_.ColumnListCaption()));
    column_caption_->setAccessibleName(column_caption_->text());
    for (CQuickListView* view : {table_tree_, column_list_, query_tree_, filter_tree_}) view->Refresh();
    // Run after the views refresh so the widths fit the new content.
    for (CQuickListView* tree : {query_tree_, filter_tree_}) FitColumns(tree);
    const QSignalBlocker blocker(ad_hoc_);
    ad_hoc_->setChecked(logic_.Designer().AdHoc());
}

void CDesignView::ShowPanelArea(bool filter_panel, bool formula_panel) {
    // isVisibleTo reads the area's own visibility even while the window is hidden; opening is true
    // only for a change from hidden to shown.
    const bool opening = !panel_area_->isVisibleTo(this) && (filter_panel || formula_panel);
    panel_area_->setVisible(filter_panel || formula_panel);
    // A panel opens on more than half the height (its grids need the rows),
    // leaving the lists a third at least; while it stays open the user's split stays.
    if (opening) {
        const int height = panels_splitter_->height();
        // For a 600 pixel splitter the bounds are 330 and 400, so a hint of 200 gives the panel
        // 330 and the lists 270.
        const int panel = std::clamp(panel_area_->sizeHint().height(), height * 11 / 20, height * 2 / 3);
        panels_splitter_->setSizes({height - panel, panel});
    }
    panel_host_->setVisible(filter_panel);
    apply_->setVisible(filter_panel);
    formula_host_->setVisible(formula_panel);
    // A filter panel carries its own heading with the column's name.
    panel_heading_->setVisible(formula_panel && !filter_panel);
}

void CDesignView::ShowTreeMenu(QueryTreeKind tree, CQuickListItem* row, const QPoint& where) {
    // Top-level rows, those without a parent, get no menu.
    if (!row || !row->Parent()) return;
    const UiLanguage language = logic_.Language();
    QMenu menu(this);
    menu.setAccessibleName(ToQString(ByLanguage(language, "Row menu", "Zeilenmenü")));
    QAction* remove = menu.addAction(ToQString(ByLanguage(language, "Remove row", "Zeile entfernen")));
    connect(remove, &QAction::triggered, this, [this, tree, row] {
        if (logic_.RemoveRow(tree, row)) emit queryChanged();
    });
    // Only filter rows in the filter tree can change criterion group.
    if (tree == QueryTreeKind::Filter && row->Identifier() == kFilterRow) {
        QMenu* groups = menu.addMenu(ToQString(ByLanguage(language, "Move to criterion group",
                                                          "In Kriteriengruppe verschieben")));
        for (const int node : CMainWindowLogic::CriterionGroups()) {
            QAction* move = groups->addAction(ToQString(logic_.CriterionGroupLabel(node)));
            // The group the row already belongs to is shown but disabled.
            move->setEnabled(row->Parent()->Identifier() != node);
            connect(move, &QAction::triggered, this, [this, row, node] {
                if (logic_.MoveFilterRow(row, node)) emit queryChanged();
            });
        }
    }
    // exec blocks until the menu closes, so a chosen action runs while the menu and row pointer
    // are still in use here.
    menu.exec(where);
}

}  // namespace kavelo::ui
