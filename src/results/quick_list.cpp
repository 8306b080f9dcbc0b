/*
 * Implements the grid model's column set-up, item insertion in sort order, sorting, removal, and
 * the cursor and selection state. Items live in a tree of owning sibling lists: items_ at top
 * level, and the children inside each item. Every structural change goes through
 * MarkStructureChanged, so the visible rows and the cached current row are recomputed only when
 * next asked. AppendItem places a row through InsertPosition, which searches by halves only while
 * siblings_sorted_ holds; SetCellText, SetSortColumn and SortRows clear that flag when the order
 * may break. Selection changes reach the owner through NotifySelectionChanged.
 */
#include "results/quick_list.h"

#include <algorithm>

#include "common/text.h"

namespace kavelo {
namespace {

// Minimum width that InsertColumn gives a column when its min_width argument is 1.
constexpr int kNarrowMinimumWidth = 26;
// Width of a "rest of the window" column while the window's width is unknown.
constexpr int kFallbackFillWidth = 100;

}  // namespace

// ---- Set-up ---------------------------------------------------------------

void CQuickList::InitList(ListStyle style, int group_colour) {
    style_ = style;
    group_colour_ = group_colour;
    // Only the drop-down style changes the font, to Arial 10; other styles keep the current font.
    if (style == ListStyle::DropDown) SetFont("Arial", 10);
}

void CQuickList::SetFont(std::string_view face, int height) {
    font_face_ = face;
    font_height_ = height;
}

int CQuickList::RowHeight() const {
    constexpr int kMinimumRowHeight = 18;
    // Height 15 gives 17.7, truncated to 17, so the minimum of 18 applies; height 20 gives 23.
    return std::max(kMinimumRowHeight, static_cast<int>(font_height_ * 1.18));
}

void CQuickList::LoadImageList() { image_list_loaded_ = true; }

// ---- Columns --------------------------------------------------------------

int CQuickList::InsertColumn(int index, std::string_view caption, ColumnAlignment alignment, int width,
                             bool tab_leaves, int min_width, int max_width) {
    // A negative width takes what the existing columns leave of the window, e.g. window 500 with
    // columns of 120 and 80 gives 300. When the window width is unknown (0) or already used up,
    // the width is 100.
    if (width < 0) {
        int used = 0;
        for (const QuickListColumn& column : columns_) used += column.width;
        width = window_width_ - used > 0 ? window_width_ - used : kFallbackFillWidth;
    }
    QuickListColumn column;
    column.caption = caption;
    column.alignment = alignment;
    column.tab_leaves = tab_leaves;
    column.width = width;
    // min_width -1 copies the width, 1 means 26 pixels, and any other value is kept; max_width
    // only maps -1 to the width.
    column.min_width = min_width == -1 ? width : min_width == 1 ? kNarrowMinimumWidth : min_width;
    column.max_width = max_width == -1 ? width : max_width;
    // A negative or too large index appends. The returned value is the position actually used.
    const auto position = index < 0 || index > ColumnCount() ? columns_.size() : static_cast<size_t>(index);
    columns_.insert(columns_.begin() + static_cast<std::ptrdiff_t>(position), std::move(column));
    return static_cast<int>(position);
}

int CQuickList::AddColumn(int index, std::string_view caption, std::string_view type_text, int width,
                          ColumnAlignment alignment, bool tab_leaves, int min_width, int max_width) {
    const int column = InsertColumn(index, caption, alignment, width, tab_leaves, min_width, max_width);
    // The parsed type may override the alignment, so `alignment` is only a default.
    SetColumnType(column, type_text);
    return column;
}

void CQuickList::SetColumnType(int column, std::string_view type_text) {
    if (column < 0 || column >= ColumnCount()) return;
    QuickListColumn& target = columns_[static_cast<size_t>(column)];
    target.type_text = type_text;
    target.type = ParseColumnType(type_text);
    // The alignment changes only when the type text carries one.
    if (target.type.alignment) target.alignment = *target.type.alignment;
}

int CQuickList::FindColumnByCaption(std::string_view caption) const {
    for (size_t i = 0; i < columns_.size(); ++i) {
        // Case is ignored, and the first matching caption wins.
        if (EqualsFolded(columns_[i].caption, caption)) return static_cast<int>(i);
    }
    return -1;
}

void CQuickList::SetColumnColours(int column, int back_colour, uint32_t text_colour) {
    for (int i = 0; i < ColumnCount(); ++i) {
        // -1 matches every column.
        if (column != -1 && column != i) continue;
        columns_[static_cast<size_t>(i)].back_colour = back_colour;
        columns_[static_cast<size_t>(i)].text_colour = text_colour;
    }
}

void CQuickList::SetColumnFilledColour(int column, int colour) {
    if (column >= 0 && column < ColumnCount()) columns_[static_cast<size_t>(column)].filled_back_colour = colour;
}

void CQuickList::SetColumnFont(int column, int font) {
    // The font is clamped to 0..3, the four forms of the grid's font.
    if (column >= 0 && column < ColumnCount()) columns_[static_cast<size_t>(column)].font = std::clamp(font, 0, 3);
}

void CQuickList::ClearColumns() { columns_.clear(); }

void CQuickList::CopyColumnsFrom(const CQuickList& other) {
    // Rows, the current item and the selection of this grid are left as they were.
    columns_ = other.columns_;
    sort_column_ = other.sort_column_;
}

void CQuickList::SwapContents(CQuickList& other) {
    columns_.swap(other.columns_);
    items_.swap(other.items_);
    // The sorted flag describes the item lists, so it moves with them.
    std::swap(siblings_sorted_, other.siblings_sorted_);
    for (CQuickList* grid : {this, &other}) {
        // The current item now belongs to the other grid's rows, so it is dropped; a current
        // column beyond the new column count goes back to 0.
        grid->current_item_ = nullptr;
        if (grid->current_column_ >= grid->ColumnCount()) grid->current_column_ = 0;
        grid->MarkStructureChanged();
    }
}

// ---- Items ----------------------------------------------------------------

std::unique_ptr<CQuickListItem> CQuickList::NewItem(int identifier, int back_colour) const {
    // The item gets one cell per column existing now; columns added later do not add cells to it.
    return std::make_unique<CQuickListItem>(identifier, columns_.size(), back_colour);
}

CQuickList::ItemList& CQuickList::SiblingsOf(CQuickListItem* parent) {
    // A null parent means the top-level list.
    return parent ? parent->MutableChildren() : items_;
}

int CQuickList::CompareForSort(const CQuickListItem& a, const CQuickListItem& b) const {
    // Any sort column at or above kSortByIdentifier compares identifiers, giving -1, 0 or 1.
    if (sort_column_ >= kSortByIdentifier) return (a.Identifier() > b.Identifier()) - (a.Identifier() < b.Identifier());
    const auto column = static_cast<size_t>(sort_column_);
    const ColumnKind kind = sort_column_ < ColumnCount() ? columns_[column].Kind() : ColumnKind::Text;
    return CompareSortTexts(IsNumberKind(kind), kind == ColumnKind::Date, a.Text(column), b.Text(column));
}

size_t CQuickList::InsertPosition(const ItemList& siblings, const CQuickListItem& item) const {
    // Without a sort (negative column), the new item goes at the end.
    if (sort_column_ < 0) return siblings.size();
    // Siblings that sort equal stay in front, so equal items keep their insertion order: with sort
    // texts 1, 3, 3, 5, a new 3 goes to position 3.
    const auto not_greater = [&](const auto& sibling) { return CompareForSort(*sibling, item) <= 0; };
    // In front of the first sibling that sorts after the item; on ordered siblings
    // that is the partition point, found by halves (fills of many rows stay fast).
    const auto position = siblings_sorted_ ? std::partition_point(siblings.begin(), siblings.end(), not_greater)
                                           : std::find_if_not(siblings.begin(), siblings.end(), not_greater);
    return static_cast<size_t>(position - siblings.begin());
}

CQuickListItem* CQuickList::InsertAt(CQuickListItem* parent, size_t position, std::unique_ptr<CQuickListItem> item) {
    item->parent_ = parent;
    // kPlaced marks the item as being in the grid; SetCellText checks it.
    item->SetFlag(CQuickListItem::kPlaced, true);
    ItemList& siblings = SiblingsOf(parent);
    // The position is clamped to the sibling count.
    position = std::min(position, siblings.size());
    CQuickListItem* added = siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(position), std::move(item))->get();
    MarkStructureChanged();
    return added;
}

CQuickListItem* CQuickList::AppendItem(CQuickListItem* parent, std::unique_ptr<CQuickListItem> item) {
    // A null item inserts nothing and returns nullptr.
    if (!item) return nullptr;
    const size_t position = InsertPosition(SiblingsOf(parent), *item);
    return InsertAt(parent, position, std::move(item));
}

void CQuickList::SetCellText(CQuickListItem* item, int column, std::string_view text) {
    if (!item || column < 0) return;
    item->SetText(static_cast<size_t>(column), text);
    // A placed item whose sort text changes may now stand out of order.
    if (column == sort_column_ && (item->flags_ & CQuickListItem::kPlaced)) siblings_sorted_ = false;
}

void CQuickList::SetSortColumn(int column) {
    // An empty top-level list is ordered under any sort, so the flag is left as it is.
    if (column != sort_column_ && !items_.empty()) siblings_sorted_ = false;
    sort_column_ = column;
}

void CQuickList::SortRows(int column, bool ascending) {
    // A column out of range is ignored.
    if (column < 0 || column >= ColumnCount()) return;
    SortSiblings(items_, static_cast<size_t>(column), ascending);
    // Later insertions no longer find their place by halves unless the order is theirs.
    if (column != sort_column_) siblings_sorted_ = false;
    MarkStructureChanged();
}

void CQuickList::SortSiblings(ItemList& siblings, size_t column, bool ascending) {
    const ColumnKind kind = columns_[column].Kind();
    // Equal rows keep their order in both directions, because only the comparison is reversed.
    std::stable_sort(siblings.begin(), siblings.end(), [&](const auto& a, const auto& b) {
        const int order = CompareSortTexts(IsNumberKind(kind), kind == ColumnKind::Date, a->Text(column), b->Text(column));
        return ascending ? order < 0 : order > 0;
    });
    for (const auto& item : siblings) {
        // Each child list is sorted on its own, so groups stay under their parent.
        if (item->HasChildren()) SortSiblings(item->MutableChildren(), column, ascending);
    }
}

void CQuickList::RemoveItem(CQuickListItem* item) {
    if (!item) return;
    // The current item is dropped when it is the removed item or lies inside its subtree, because
    // the erase destroys both.
    if (current_item_ == item || (current_item_ && current_item_->IsDescendantOf(item))) current_item_ = nullptr;
    ItemList& siblings = SiblingsOf(item->Parent());
    // Erasing the owning pointer destroys the item together with all its children.
    std::erase_if(siblings, [&](const auto& sibling) { return sibling.get() == item; });
    MarkStructureChanged();
}

void CQuickList::ClearItems() {
    items_.clear();
    current_item_ = nullptr;
    // An empty grid is ordered under any sort, so insertion may search by halves again.
    siblings_sorted_ = true;
    MarkStructureChanged();
}

CQuickListItem* CQuickList::FindTopLevelItem(int identifier) const {
    for (const auto& item : items_) {
        if (item->Identifier() == identifier) return item.get();
    }
    return nullptr;
}

// ---- Cursor and selection -------------------------------------------------

void CQuickList::MarkStructureChanged() {
    // The next CurrentRow or visible-row query recounts the rows.
    visible_dirty_ = true;
    current_row_cache_ = -1;
}

int CQuickList::CurrentRow() const {
    if (!current_item_) return -1;
    // The row is recomputed when rows changed or it is unknown; the result is kept in a mutable
    // cache.
    if (visible_dirty_ || current_row_cache_ < 0) current_row_cache_ = VisibleIndexOf(current_item_);
    return current_row_cache_;
}

void CQuickList::SetCurrentRow(int row) {
    // An index outside the visible rows gives an empty row, which clears the current item.
    const VisibleRow visible = GetVisibleRow(row);
    const bool changed = visible.item != current_item_;
    current_item_ = visible.item;
    // The row was just resolved, so it is cached without a recount.
    current_row_cache_ = visible.item ? row : -1;
    if (changed) NotifySelectionChanged();
}

void CQuickList::SetCurrentItem(CQuickListItem* item) {
    const bool changed = item != current_item_;
    current_item_ = item;
    // The row stays unknown until CurrentRow looks it up.
    current_row_cache_ = -1;
    if (changed) NotifySelectionChanged();
}

void CQuickList::SetCurrentColumn(int column) {
    if (column >= 0 && column < ColumnCount()) current_column_ = column;
}

void CQuickList::SetSelected(CQuickListItem* item, bool selected) {
    // A null item or an unchanged flag returns without a notification.
    if (!item || item->Selected() == selected) return;
    item->SetFlag(CQuickListItem::kSelected, selected);
    NotifySelectionChanged();
}

void CQuickList::SelectAllRows() {
    const int count = VisibleRowCount();
    // Only visible rows are selected, so rows inside collapsed groups stay unselected; the owner
    // is notified once.
    for (int row = 0; row < count; ++row) GetVisibleRow(row).item->SetFlag(CQuickListItem::kSelected, true);
    NotifySelectionChanged();
}

void CQuickList::ClearSelection() {
    // The lambda passes itself in to recurse, so items at every depth are cleared, hidden ones
    // included. The owner is notified even when nothing was selected.
    const auto clear = [](const auto& self, const ItemList& items) -> void {
        for (const auto& item : items) {
            item->SetFlag(CQuickListItem::kSelected, false);
            self(self, item->Children());
        }
    };
    clear(clear, items_);
    NotifySelectionChanged();
}

std::vector<CQuickListItem*> CQuickList::SelectedItems() const {
    std::vector<CQuickListItem*> selected;
    // The walk goes depth-first: each parent comes before its children, and siblings come in list
    // order.
    const auto collect = [&](const auto& self, const ItemList& items) -> void {
        for (const auto& item : items) {
            if (item->Selected()) selected.push_back(item.get());
            self(self, item->Children());
        }
    };
    collect(collect, items_);
    return selected;
}

bool CQuickList::IsSelectedRow(const CQuickListItem& item) const {
    // Without multi-selection, only the current item counts, whatever its selected flag says.
    return multi_selection_ ? item.Selected() : &item == current_item_;
}

void CQuickList::NotifySelectionChanged() {
    // Without an owner, selection changes go unreported.
    if (owner_) owner_->SelectionChanged(*this);
}

}  // namespace kavelo
