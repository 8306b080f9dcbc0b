#include "ui/design_view.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QSignalBlocker>
#include <QSplitter>
#include <QVBoxLayout>

#include "query/query_tree_ids.h"
#include "ui/qt_text.h"
#include "window_logic/ribbon_commands.h"

namespace kavelo::ui {
namespace {

QWidget* Column(QWidget* parent, std::initializer_list<QWidget*> widgets, int stretch_index) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    int index = 0;
    for (QWidget* widget : widgets) layout->addWidget(widget, index++ == stretch_index ? 1 : 0);
    return box;
}

}  // namespace

CDesignView::CDesignView(CMainWindowLogic& logic, QWidget* parent) : QWidget(parent), logic_(logic) {
    setObjectName(QStringLiteral("designView"));
    main_tables_ = new QComboBox(this);
    main_tables_->setObjectName(QStringLiteral("mainTableList"));
    tree_caption_ = new QLabel(this);
    tree_caption_->setObjectName(QStringLiteral("tableTreeCaption"));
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
    panel_area_->setFixedWidth(330);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("designSplitter"));
    splitter->addWidget(Column(splitter, {main_tables_, tree_caption_, table_tree_}, 2));
    splitter->addWidget(Column(splitter, {column_caption_, column_list_}, 1));
    auto* trees = new QSplitter(Qt::Vertical, splitter);
    trees->addWidget(Column(trees, {query_caption_, query_tree_}, 1));
    trees->addWidget(Column(trees, {filter_caption_, filter_tree_, ad_hoc_}, 1));
    splitter->addWidget(trees);
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 2);
    splitter->setStretchFactor(2, 4);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(splitter, 1);
    layout->addWidget(panel_area_);

    // The table index and the format kind are for the program; the user sees the rest.
    query_tree_->setColumnHidden(kCellTableIndex, true);
    query_tree_->setColumnHidden(kCellFormatKind, true);
    filter_tree_->setColumnHidden(kCellTableIndex, true);
    for (CQuickListView* tree : {query_tree_, filter_tree_}) tree->setColumnWidth(0, 210);

    connect(main_tables_, &QComboBox::activated, this, [this](int index) {
        if (logic_.ChooseMainTable(static_cast<uint16_t>(main_tables_->itemData(index).toInt()))) emit queryChanged();
    });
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
    name(ad_hoc_, ad_hoc_->text().remove(QLatin1Char('&')));
    apply_->setText(ToQString(ByLanguage(language, "Apply", "Übernehmen")));
    name(apply_, apply_->text());
    name(panel_host_, ToQString(ByLanguage(language, "Filter panel", "Filterbox")));
    name(formula_host_, ToQString(ByLanguage(language, "Formula panel", "Berechnungsfeld")));
    name(panel_area_, panel_host_->accessibleName());
    Refresh();
}

void CDesignView::FillMainTableList() {
    const QSignalBlocker blocker(main_tables_);
    main_tables_->clear();
    const auto names = logic_.MainTableNames();
    const auto& tables = logic_.Designer().MainTableList();
    for (size_t index = 0; index < names.size(); ++index) {
        main_tables_->addItem(ToQString(names[index]), tables[index]);
    }
    main_tables_->setCurrentIndex(main_tables_->findData(logic_.Designer().MainTable()));
}

void CDesignView::Refresh() {
    const bool list_shown = logic_.Designer().MainTableListShown();
    if (main_tables_->count() == 0) FillMainTableList();
    {
        const QSignalBlocker blocker(main_tables_);
        main_tables_->setCurrentIndex(main_tables_->findData(logic_.Designer().MainTable()));
    }
    main_tables_->setVisible(list_shown);
    tree_caption_->setText(ToQString(logic_.TableTreeCaption()));
    tree_caption_->setAccessibleName(tree_caption_->text());
    tree_caption_->setVisible(!list_shown);
    column_caption_->setText(ToQString(logic_.ColumnListCaption()));
    column_caption_->setAccessibleName(column_caption_->text());
    for (CQuickListView* view : {table_tree_, column_list_, query_tree_, filter_tree_}) view->Refresh();
    const QSignalBlocker blocker(ad_hoc_);
    ad_hoc_->setChecked(logic_.Designer().AdHoc());
}

void CDesignView::ShowPanelArea(bool filter_panel, bool formula_panel) {
    panel_area_->setVisible(filter_panel || formula_panel);
    panel_host_->setVisible(filter_panel);
    apply_->setVisible(filter_panel);
    formula_host_->setVisible(formula_panel);
    // A filter panel carries its own heading with the column's name.
    panel_heading_->setVisible(formula_panel && !filter_panel);
    panel_heading_->setText(ToQString(CommandLabel(66, logic_.Language())));
    panel_heading_->setAccessibleName(panel_heading_->text());
}

void CDesignView::ShowTreeMenu(QueryTreeKind tree, CQuickListItem* row, const QPoint& where) {
    if (!row || !row->Parent()) return;
    const UiLanguage language = logic_.Language();
    QMenu menu(this);
    menu.setAccessibleName(ToQString(ByLanguage(language, "Row menu", "Zeilenmenü")));
    QAction* remove = menu.addAction(ToQString(ByLanguage(language, "Remove row", "Zeile entfernen")));
    connect(remove, &QAction::triggered, this, [this, tree, row] {
        if (logic_.RemoveRow(tree, row)) emit queryChanged();
    });
    if (tree == QueryTreeKind::Filter && row->Identifier() == kFilterRow) {
        QMenu* groups = menu.addMenu(ToQString(ByLanguage(language, "Move to criterion group",
                                                          "In Kriteriengruppe verschieben")));
        for (const int node : CMainWindowLogic::CriterionGroups()) {
            QAction* move = groups->addAction(ToQString(logic_.CriterionGroupLabel(node)));
            move->setEnabled(row->Parent()->Identifier() != node);
            connect(move, &QAction::triggered, this, [this, row, node] {
                if (logic_.MoveFilterRow(row, node)) emit queryChanged();
            });
        }
    }
    menu.exec(where);
}

}  // namespace kavelo::ui
