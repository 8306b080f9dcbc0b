#include "ui/grid/quick_list_view.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>

#include "ui/grid/quick_list_delegate.h"

namespace kavelo::ui {

CQuickListView::CQuickListView(CQuickList& list, const QString& accessible_name, QWidget* parent)
    : QTableView(parent), model_(list, this) {
    setModel(&model_);
    setItemDelegate(new CQuickListDelegate(this));
    setAccessibleName(accessible_name);
    setObjectName(accessible_name);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(list.RowHeight());
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &CQuickListView::SortByHeader);
    Refresh();
}

void CQuickListView::Refresh() {
    // The reset and the restored current row are no choice of the user: no signals.
    refreshing_ = true;
    CQuickListItem* current = List().CurrentItem();
    model_.Refresh();
    // Widths come from the core grid until the user or the owner sets them.
    if (!widths_set_) {
        for (int column = 0; column + 1 < model_.columnCount(); ++column) {
            setColumnWidth(column, List().Column(model_.ListColumn(column)).width);
        }
        widths_set_ = model_.columnCount() > 0;
    }
    if (current) SetCurrentItem(current);
    refreshing_ = false;
}

void CQuickListView::SetHeaderSorting(bool on) {
    header_sorting_ = on;
    horizontalHeader()->setSectionsClickable(true);
}

CQuickListItem* CQuickListView::CurrentItem() const {
    const QModelIndex index = currentIndex();
    return index.isValid() ? model_.Item(index.row()) : nullptr;
}

void CQuickListView::SetCurrentItem(CQuickListItem* item) {
    const int row = item ? model_.RowOf(item) : -1;
    if (row < 0) {
        clearSelection();
        return;
    }
    setCurrentIndex(model_.index(row, 0));
    scrollTo(model_.index(row, 0));
}

int CQuickListView::FindRow(const QString& text) const {
    for (int row = 0; row < model_.rowCount(); ++row) {
        if (model_.index(row, 0).data().toString() == text) return row;
    }
    return -1;
}

void CQuickListView::SetExpanded(CQuickListItem* item, bool expanded) {
    if (!item || !item->HasChildren() || item->Expanded() == expanded) return;
    if (expanded) {
        List().Expand(item);
    } else {
        List().Collapse(item);
    }
    model_.Refresh();
    SetCurrentItem(item);
}

void CQuickListView::SortByHeader(int section) {
    if (!header_sorting_) return;
    const bool ascending = section == sort_section_ ? !sort_ascending_ : true;
    if (!model_.SortBy(section, ascending)) return;
    sort_ascending_ = ascending;
    sort_section_ = section;
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(section, sort_ascending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void CQuickListView::keyPressEvent(QKeyEvent* event) {
    CQuickListItem* item = CurrentItem();
    switch (event->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Right:
            if (item && item->HasChildren()) return SetExpanded(item, true);
            break;
        case Qt::Key_Minus:
        case Qt::Key_Left:
            if (item && item->HasChildren() && item->Expanded()) return SetExpanded(item, false);
            // Left on a child row goes to its parent.
            if (event->key() == Qt::Key_Left && item && item->Parent()) return SetCurrentItem(item->Parent());
            break;
        case Qt::Key_Delete:
            if (item) emit deleteRequested(item);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (item) emit itemActivated(item);
            return;
        default: break;
    }
    QTableView::keyPressEvent(event);
}

void CQuickListView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && index.column() == 0 && index.data(CQuickListModel::TreeRole).toBool()) {
        CQuickListItem* item = model_.Item(index.row());
        const QRect mark = CQuickListDelegate::MarkRect(visualRect(index), index.data(CQuickListModel::DepthRole).toInt())
                               .adjusted(-3, -3, 3, 3);
        if (item && item->HasChildren() && mark.contains(event->position().toPoint())) {
            SetExpanded(item, !item->Expanded());
            return;
        }
    }
    QTableView::mousePressEvent(event);
}

void CQuickListView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid()) return;
    setCurrentIndex(model_.index(index.row(), 0));
    if (CQuickListItem* item = model_.Item(index.row())) emit itemActivated(item);
}

void CQuickListView::contextMenuEvent(QContextMenuEvent* event) {
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid()) return;
    setCurrentIndex(model_.index(index.row(), 0));
    emit contextMenuRequested(model_.Item(index.row()), event->globalPos());
}

void CQuickListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (refreshing_) return;
    CQuickListItem* item = current.isValid() ? model_.Item(current.row()) : nullptr;
    List().SetCurrentItem(item);
    emit currentItemChanged(item);
}

}  // namespace kavelo::ui
