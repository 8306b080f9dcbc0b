/*
 * Builds a QTableView on a CQuickListModel while the core CQuickList keeps the state. Keys,
 * clicks, sorting and edits go to the core grid or the model, and the view then reads back the
 * core's current row, column and selection. During Refresh, refreshing_ stops currentChanged and
 * selectionChanged from writing the view's own index moves back into the core grid. Column widths
 * go from the core grid to the header once, then back to the core whenever a section is resized. A
 * right click uses the core's copy action, the owner's menu signal, or the view's own row or
 * empty-area menu.
 */
#include "ui/grid/quick_list_view.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaMethod>
#include <QScrollBar>

#include "ui/grid/quick_list_delegate.h"
#include "ui/grid/quick_list_keys.h"
#include "ui/qt_text.h"

namespace kavelo::ui {

CQuickListView::CQuickListView(CQuickList& list, const QString& accessible_name, QWidget* parent)
    : QTableView(parent), model_(list, this) {
    setModel(&model_);
    // The delegate gets the view as parent, so the view deletes it.
    setItemDelegate(new CQuickListDelegate(this));
    setAccessibleName(accessible_name);
    setObjectName(accessible_name);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Edits open only through StartEdit, from a key the core grid turns into StartEdit or from a
    // double click.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With tab-key navigation, Tab arrives in keyPressEvent and the core grid decides what it
    // does.
    setTabKeyNavigation(true);
    setShowGrid(false);
    setWordWrap(false);
    verticalHeader()->hide();
    // The row height also sets the page size that keyPressEvent reports to the core grid.
    verticalHeader()->setDefaultSectionSize(list.RowHeight());
    // The last section stretches, which is why Refresh copies widths into every column but the
    // last.
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &CQuickListView::SortByHeader);
    // The grid's widths follow what the user drags, so "Column-Widths" tells what is shown.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int width) {
        const int column = model_.ListColumn(section);
        // A width of 0 is not written back, because the model's Refresh would then drop the
        // column.
        if (column >= 0 && width > 0) List().Column(column).width = width;
    });

    // A child of the viewport, so it floats over the rows.
    scroll_caption_ = new QLabel(viewport());
    scroll_caption_->setObjectName(QStringLiteral("scrollCaption"));
    scroll_caption_->setAccessibleName(QStringLiteral("Scroll position"));
    scroll_caption_->setAutoFillBackground(true);
    scroll_caption_->setFrameShape(QFrame::Box);
    scroll_caption_->setMargin(3);
    scroll_caption_->hide();
    QScrollBar* bar = horizontalScrollBar();
    connect(bar, &QScrollBar::sliderPressed, this, &CQuickListView::ShowScrollCaption);
    connect(bar, &QScrollBar::valueChanged, this, [this] {
        // valueChanged also fires for wheel and key scrolling; the caption follows only while the
        // slider is held.
        if (horizontalScrollBar()->isSliderDown()) ShowScrollCaption();
    });
    connect(bar, &QScrollBar::sliderReleased, scroll_caption_, &QLabel::hide);
    // Fills the view and copies the core grid's column widths and current row.
    Refresh();
}

void CQuickListView::Refresh() {
    // The reset and the restored current row are no choice of the user: no signals.
    refreshing_ = true;
    // Read before the model reset, which clears the view's current index.
    CQuickListItem* current = List().CurrentItem();
    // Rechecked on every refresh, so a change of the core grid's selection setting takes effect
    // here.
    setSelectionMode(List().MultiSelection() ? QAbstractItemView::ExtendedSelection
                                             : QAbstractItemView::SingleSelection);
    model_.Refresh();
    // Widths come from the core grid until the user or the owner sets them.
    if (!widths_set_) {
        // With 3 model columns, only columns 0 and 1 are set, because the last one stretches.
        for (int column = 0; column + 1 < model_.columnCount(); ++column) {
            setColumnWidth(column, List().Column(model_.ListColumn(column)).width);
        }
        // Stays false while there are no columns, so a grid that gets its columns later still
        // takes the core widths once.
        widths_set_ = model_.columnCount() > 0;
    }
    // Done while refreshing_ is still set, so the restored row is not reported back or signalled.
    if (current) SetCurrentItem(current);
    refreshing_ = false;
}

void CQuickListView::SetHeaderSorting(bool on) {
    header_sorting_ = on;
    horizontalHeader()->setSectionsClickable(true);
}

void CQuickListView::ClearSortIndicator() {
    // With -1, the next click on any section sorts ascending.
    sort_section_ = -1;
    horizontalHeader()->setSortIndicatorShown(false);
}

CQuickListItem* CQuickListView::CurrentItem() const {
    const QModelIndex index = currentIndex();
    return index.isValid() ? model_.Item(index.row()) : nullptr;
}

void CQuickListView::SetCurrentItem(CQuickListItem* item) {
    // A nullptr or an item with a negative visible row clears the selection. The current index
    // itself is left where it was.
    const int row = item ? model_.RowOf(item) : -1;
    if (row < 0) {
        clearSelection();
        return;
    }
    // The core's current column if it is shown, otherwise the first model column.
    const int column = std::max(0, model_.ModelColumn(List().CurrentColumn()));
    setCurrentIndex(model_.index(row, column));
    scrollTo(model_.index(row, column));
}

int CQuickListView::FindRow(const QString& text) const {
    for (int row = 0; row < model_.rowCount(); ++row) {
        // Compares column 0's display text, including any joined spill and right text, for an
        // exact match. The first matching row wins after a scan of all visible rows.
        if (model_.index(row, 0).data().toString() == text) return row;
    }
    return -1;
}

void CQuickListView::SetExpanded(CQuickListItem* item, bool expanded) {
    // A nullptr, an item without children or one already in the wanted state changes nothing.
    if (!item || !item->HasChildren() || item->Expanded() == expanded) return;
    if (expanded) {
        List().Expand(item);
    } else {
        List().Collapse(item);
    }
    // Only the model is reread, so widths and selection mode stay. refreshing_ is not set here, so
    // restoring the item writes it back to the core grid and emits currentItemChanged.
    model_.Refresh();
    SetCurrentItem(item);
    AfterExpansion();
}

void CQuickListView::AfterExpansion() {
    if (!widen_on_expand_) return;
    for (int column = 0; column < model_.columnCount(); ++column) {
        // Columns only grow to their size hint; they never shrink.
        if (const int fitting = sizeHintForColumn(column); fitting > columnWidth(column)) setColumnWidth(column, fitting);
    }
}

void CQuickListView::SortByHeader(int section) {
    // Ignored when sorting is off or the section has no core column.
    if (!header_sorting_ || model_.ListColumn(section) < 0) return;
    // Clicking the same section toggles the order, and a new section starts ascending: column 2
    // sorts ascending, column 2 again descending, then column 1 ascending.
    const bool ascending = section == sort_section_ ? !sort_ascending_ : true;
    // Taken from the core grid, because the model reset drops the view's index.
    CQuickListItem* current = List().CurrentItem();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    model_.SortBy(section, ascending);
    QApplication::restoreOverrideCursor();
    sort_ascending_ = ascending;
    sort_section_ = section;
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(section, sort_ascending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
    // refreshing_ is not set, so the restored row is also written back and signalled.
    SetCurrentItem(current);
}

void CQuickListView::ShowCoreState() {
    // A changed row count means the key changed the rows (expand, collapse, delete), so the whole
    // view is reread and columns may widen.
    if (List().VisibleRowCount() != model_.rowCount()) {
        Refresh();
        AfterExpansion();
    }
    const int row = List().CurrentRow();
    if (row >= 0) {
        // The core's current row is a visible-row number, so it serves directly as the model row.
        const QModelIndex index = model_.index(row, std::max(0, model_.ModelColumn(List().CurrentColumn())));
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(index);
    }
    // Core changes that emit no model signal, such as the cursor or the selection, still need a
    // repaint.
    viewport()->update();
}

void CQuickListView::StartEdit(const std::string& typed) {
    const QModelIndex index = currentIndex();
    if (!index.isValid()) return;
    edit(index);
    // A non-empty typed text replaces the editor's starting text, so the typed character begins
    // the edit.
    if (auto* line = qobject_cast<QLineEdit*>(indexWidget(index)); line && !typed.empty()) {
        line->setText(ToQString(typed));
    }
}

void CQuickListView::keyPressEvent(QKeyEvent* event) {
    // Both are read before the core grid handles the key, so `item` is the row the key was pressed
    // on.
    const std::optional<GridKey> key = GridKeyOf(*event);
    CQuickListItem* item = CurrentItem();
    if (!key) return QTableView::keyPressEvent(event);
    // "+" and "-" open and close a row with children where typing does not edit.
    if (key->key == QuickListKey::Character && !List().EditingAllowed() && item && item->HasChildren() &&
        (key->typed == "+" || key->typed == "-")) {
        // Only "+" expands; "-" collapses.
        return SetExpanded(item, key->typed == "+");
    }
    // Without deletion rules in the grid, its owner decides what Delete does.
    if (key->key == QuickListKey::Delete && !List().DeletionAllowed()) {
        if (item) emit deleteRequested(item);
        // The key is consumed even when there is no current row.
        return;
    }
    // PgUp and PgDn move by the rows the view shows.
    List().SetPageRows(viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()));
    const KeyResult result = List().HandleKey(key->key, key->modifiers, key->typed);
    switch (result.action) {
        case KeyAction::NotHandled: QTableView::keyPressEvent(event); return;
        case KeyAction::Handled:
            ShowCoreState();
            // Enter activates the row it was pressed on, even if the core grid moved its cursor.
            if (key->key == QuickListKey::Enter && item) emit itemActivated(item);
            return;
        case KeyAction::StartEdit: StartEdit(result.text); return;
        // HideList hides this view itself.
        case KeyAction::HideList: hide(); return;
        // Past this view's own Tab handling, which would hand the key back to the grid.
        case KeyAction::NextControl: QWidget::focusNextPrevChild(true); return;
        case KeyAction::CopyToClipboard:
            QApplication::clipboard()->setText(ToQString(result.text));
            // Ctrl+A in a multi-selection grid also selects every row after copying.
            if (key->key == QuickListKey::A && List().MultiSelection()) selectAll();
            return;
    }
}

void CQuickListView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && index.column() == 0 && index.data(CQuickListModel::TreeRole).toBool()) {
        CQuickListItem* item = model_.Item(index.row());
        const QRect mark = CQuickListDelegate::MarkRect(visualRect(index), index.data(CQuickListModel::DepthRole).toInt())
                               .adjusted(-3, -3, 3, 3);
        if (item && item->HasChildren() && mark.contains(event->position().toPoint())) {
            SetExpanded(item, !item->Expanded());
            // The toggle consumes the press, so Qt's own press handling does not run.
            return;
        }
    }
    QTableView::mousePressEvent(event);
}

void CQuickListView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    // A double click off the rows is dropped without reaching Qt.
    if (!index.isValid()) return;
    setCurrentIndex(index);
    // Editing grids edit on double click instead of activating the row.
    if (List().EditingAllowed()) return StartEdit({});
    if (CQuickListItem* item = model_.Item(index.row())) emit itemActivated(item);
}

void CQuickListView::contextMenuEvent(QContextMenuEvent* event) {
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid()) {
        // An empty-area menu runs with no item; without one, nothing happens.
        if (!empty_menu_.empty()) ShowMenu(empty_menu_, nullptr, event->globalPos());
        return;
    }
    CQuickListItem* item = model_.Item(index.row());
    const bool owner_menu =
        row_menu_.empty() && isSignalConnected(QMetaMethod::fromSignal(&CQuickListView::contextMenuRequested));
    const KeyResult result =
        List().RightClickRow(item, model_.ListColumn(index.column()), owner_menu || !row_menu_.empty());
    // The right click may have moved the core grid's cursor.
    ShowCoreState();
    if (result.action == KeyAction::CopyToClipboard) {
        QApplication::clipboard()->setText(ToQString(result.text));
    } else if (owner_menu) {
        emit contextMenuRequested(item, event->globalPos());
    } else {
        ShowMenu(row_menu_, item, event->globalPos());
    }
}

void CQuickListView::ShowMenu(const std::vector<GridMenuEntry>& entries, CQuickListItem* item,
                              const QPoint& global_position) {
    QMenu menu(this);
    menu.setAccessibleName(accessibleName());
    for (const GridMenuEntry& entry : entries) {
        // Only row menus have cell names replaced with the row's texts; empty-area entries are
        // shown as they are.
        const std::string text = item ? List().RowMenuText(entry.text, *item) : entry.text;
        menu.addAction(ToQString(text))->setData(entry.command);
    }
    const QAction* chosen = menu.exec(global_position);
    // A dismissed menu does nothing.
    if (!chosen) return;
    const int command = chosen->data().toInt();
    // The core grid's owner runs the command first, then the signal goes out as well.
    if (CQuickListOwner* owner = List().Owner()) owner->ContextCommand(List(), command, item);
    emit contextCommand(command, item);
}

void CQuickListView::ShowScrollCaption() {
    // columnAt(0) is the leftmost shown model column, or -1 when there is none. Both -1 cases fall
    // back to column 0.
    const int first = model_.ListColumn(std::max(0, columnAt(0)));
    scroll_caption_->setText(ToQString(List().ScrollbarText(std::max(0, first))));
    scroll_caption_->adjustSize();
    const QRect area = viewport()->rect();
    // Centred horizontally and placed 4 pixels above the bottom of the viewport.
    scroll_caption_->move(area.center().x() - scroll_caption_->width() / 2, area.bottom() - scroll_caption_->height() - 4);
    scroll_caption_->show();
    scroll_caption_->raise();
}

void CQuickListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // The base class runs first, so Qt's own state is always updated.
    if (refreshing_) return;
    CQuickListItem* item = current.isValid() ? model_.Item(current.row()) : nullptr;
    List().SetCurrentItem(item);
    // The core's current column is changed only for a valid index.
    if (current.isValid()) List().SetCurrentColumn(model_.ListColumn(current.column()));
    emit currentItemChanged(item);
}

void CQuickListView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QTableView::selectionChanged(selected, deselected);
    // Selection reaches the core grid only in multi-selection grids.
    if (refreshing_ || !List().MultiSelection()) return;
    // Deselected ranges go first, so a row that is in both lists ends up selected.
    for (const auto& [ranges, on] : {std::pair{&deselected, false}, std::pair{&selected, true}}) {
        for (const QItemSelectionRange& range : *ranges) {
            for (int row = range.top(); row <= range.bottom(); ++row) List().SetSelected(model_.Item(row), on);
        }
    }
}

}  // namespace kavelo::ui
