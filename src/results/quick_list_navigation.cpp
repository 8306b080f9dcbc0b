// Tree expansion, visible rows and the keyboard of the grid.

#include "results/quick_list_navigation.h"

#include <algorithm>

#include "common/format.h"
#include "results/quick_list.h"

namespace kavelo {
namespace {

// Counts the item's own row plus, only when it is expanded, the visible rows of each child; a
// collapsed item counts 1 however many descendants it has. Example: an expanded item with two
// collapsed children gives 3.
int VisibleSize(const CQuickListItem& item) {
    int size = 1;
    if (item.Expanded()) {
        for (const auto& child : item.Children()) size += VisibleSize(*child);
    }
    return size;
}

// Counts the item and every descendant whatever their expansion, so CountRows(false) includes rows
// hidden under collapsed groups.
int TotalSize(const CQuickListItem& item) {
    int size = 1;
    for (const auto& child : item.Children()) size += TotalSize(*child);
    return size;
}

// The row `offset` rows below `item` inside its visible subtree.
VisibleRow Descend(CQuickListItem& item, int offset, int depth) {
    // Offset 0 is the item itself; otherwise one is taken off for its own row, and whole children
    // are skipped by their visible size until the offset falls inside one. Example: offset 5 with
    // child sizes 3 and 2 becomes 4, then 1 after the first child, so the result is the first
    // child of the second child.
    if (offset == 0) return {&item, depth};
    --offset;
    // A collapsed item shows nothing below it, so any positive offset gives an empty row.
    if (!item.Expanded()) return {};
    for (const auto& child : item.Children()) {
        const int size = VisibleSize(*child);
        if (offset < size) return Descend(*child, offset, depth + 1);
        offset -= size;
    }
    // An offset beyond the visible subtree also gives an empty row.
    return {};
}

// Sets the flag on every descendant but not on `item` itself; callers set the item separately when
// they need to.
void SetExpandedBelow(CQuickListItem& item, bool expanded) {
    for (const auto& child : item.Children()) {
        child->SetExpanded(expanded);
        SetExpandedBelow(*child, expanded);
    }
}

// The group a row belongs to: the row itself when it has children, else its parent.
CQuickListItem* GroupOf(CQuickListItem* item) {
    // A null item has no group.
    if (!item) return nullptr;
    return item->HasChildren() ? item : item->Parent();
}

}  // namespace

// ---- Visible rows ---------------------------------------------------------

void CQuickList::RefreshVisibleCache() const {
    // Does nothing until visible_dirty_ is set again, so repeated calls between structure changes
    // cost nothing.
    if (!visible_dirty_) return;
    top_offsets_.clear();
    // Only top-level items need checking: a deeper row can be visible only through an expanded
    // top-level item with children.
    const bool tree = std::any_of(items_.begin(), items_.end(),
                                  [](const auto& item) { return item->Expanded() && item->HasChildren(); });
    if (!tree) {
        // A flat list (or a tree with every group collapsed): row i is item i.
        visible_count_ = static_cast<int>(items_.size());
    } else {
        // top_offsets_[i] is the visible row of top-level item i. Example: visible sizes 1, 3 and
        // 1 give offsets 0, 1 and 4 and a count of 5. An empty top_offsets_ marks the flat case
        // for GetVisibleRow and VisibleIndexOf.
        top_offsets_.reserve(items_.size());
        int total = 0;
        for (const auto& item : items_) {
            top_offsets_.push_back(total);
            total += VisibleSize(*item);
        }
        visible_count_ = total;
    }
    visible_dirty_ = false;
}

// For callers that set the Expanded flag directly: marks the structure changed and rebuilds the
// cache at once.
void CQuickList::RecountVisibleRows() {
    MarkStructureChanged();
    RefreshVisibleCache();
}

int CQuickList::VisibleRowCount() const {
    RefreshVisibleCache();
    return visible_count_;
}

// With visible_only false, rows under collapsed groups are counted too.
int CQuickList::CountRows(bool visible_only) const {
    if (visible_only) return VisibleRowCount();
    int total = 0;
    for (const auto& item : items_) total += TotalSize(*item);
    return total;
}

VisibleRow CQuickList::GetVisibleRow(int index) const {
    RefreshVisibleCache();
    // An index outside the visible rows gives an empty row.
    if (index < 0 || index >= visible_count_) return {};
    if (top_offsets_.empty()) return {items_[static_cast<size_t>(index)].get(), 0};
    // upper_bound finds the first top-level item starting after the index, so the one before it
    // holds the row. Example: offsets 0, 1, 4 and index 3 give top item 1 and offset 2 inside it.
    // Because offset 0 is always 0, top never goes below 0.
    const auto after = std::upper_bound(top_offsets_.begin(), top_offsets_.end(), index);
    const auto top = static_cast<size_t>(after - top_offsets_.begin() - 1);
    return Descend(*items_[top], index - top_offsets_[top], 0);
}

int CQuickList::VisibleIndexOf(const CQuickListItem* item) const {
    // Walks from the item up to its top-level ancestor and gives -1 when any ancestor is
    // collapsed; the item itself may be collapsed. path runs from the item to its top ancestor.
    if (!item) return -1;
    std::vector<const CQuickListItem*> path;
    for (const CQuickListItem* up = item; up; up = up->Parent()) {
        if (up != item && !up->Expanded()) return -1;
        path.push_back(up);
    }
    const auto top = std::find_if(items_.begin(), items_.end(), [&](const auto& entry) { return entry.get() == path.back(); });
    // A top ancestor that is not one of items_ gives -1.
    if (top == items_.end()) return -1;
    RefreshVisibleCache();
    const auto top_index = static_cast<size_t>(top - items_.begin());
    // In the flat case the visible row of a top-level item is its index.
    int index = top_offsets_.empty() ? static_cast<int>(top_index) : top_offsets_[top_index];
    // Each level down the path adds one for the parent's row and the visible sizes of the siblings
    // before the next item on the path. Example: a top item at row 4 whose first child shows 3
    // rows puts its second child at 4 + 1 + 3 = 8.
    for (size_t level = path.size() - 1; level > 0; --level) {
        ++index;  // the parent's own row
        for (const auto& sibling : path[level]->Children()) {
            if (sibling.get() == path[level - 1]) break;
            index += VisibleSize(*sibling);
        }
    }
    return index;
}

// ---- Expansion ------------------------------------------------------------

void CQuickList::Expand(CQuickListItem* item) {
    // Only the flag changes and the cache is marked stale; the cursor stays where it is.
    if (!item) return;
    item->SetExpanded(true);
    MarkStructureChanged();
}

void CQuickList::Collapse(CQuickListItem* item) {
    if (!item) return;
    item->SetExpanded(false);
    MarkStructureChanged();
    // A cursor under the collapsed item would sit on a hidden row, so it moves to the item itself.
    if (current_item_ && current_item_->IsDescendantOf(item)) SetCurrentItem(item);
}

void CQuickList::Toggle(CQuickListItem* item) {
    if (!item) return;
    if (item->Expanded()) {
        Collapse(item);
    } else {
        Expand(item);
    }
}

// Opens the item and its whole subtree.
void CQuickList::ExpandWithChildren(CQuickListItem* item) {
    if (!item) return;
    item->SetExpanded(true);
    SetExpandedBelow(*item, true);
    MarkStructureChanged();
}

// The item itself stays expanded; every descendant closes.
void CQuickList::CollapseChildren(CQuickListItem* item) {
    if (!item) return;
    SetExpandedBelow(*item, false);
    MarkStructureChanged();
    // The cursor moves up to the row that now shows it.
    if (current_item_ && current_item_->IsDescendantOf(item)) {
        CQuickListItem* shown = current_item_;
        // Every descendant is now collapsed, so the ancestor just below `item` is the one still
        // shown. Example: a cursor on grandchild G of child C moves to C. A direct child of `item`
        // stays where it is.
        for (CQuickListItem* up = current_item_->Parent(); up && up != item; up = up->Parent()) {
            if (!up->Expanded()) shown = up;
        }
        SetCurrentItem(shown);
    }
}

// Collapses every item at every depth, then moves the cursor to its top-level ancestor, the only
// level still shown.
void CQuickList::CollapseAll() {
    for (const auto& item : items_) {
        item->SetExpanded(false);
        SetExpandedBelow(*item, false);
    }
    MarkStructureChanged();
    if (current_item_) {
        CQuickListItem* top = current_item_;
        while (top->Parent()) top = top->Parent();
        SetCurrentItem(top);
    }
}

void CQuickList::ExpandGroupStep(CQuickListItem* item) {
    // Works on the row's group. The first step opens the group; the next step opens each direct
    // child of the group but nothing deeper. A childless top-level row has no group, so nothing
    // happens.
    CQuickListItem* group = GroupOf(item);
    if (!group) return;
    if (!group->Expanded()) {
        Expand(group);
        return;
    }
    for (const auto& child : group->Children()) child->SetExpanded(true);
    MarkStructureChanged();
}

void CQuickList::CollapseGroupStep(CQuickListItem* item) {
    if (!item) return;
    // A collapsed item in the first visible row is the final step. It closes all top-level items,
    // leaving deeper flags as they are, and moves a cursor below top level to its top ancestor.
    if (!item->Expanded() && VisibleIndexOf(item) == 0) {
        for (const auto& top : items_) top->SetExpanded(false);
        MarkStructureChanged();
        if (current_item_ && current_item_->Parent()) {
            CQuickListItem* top = current_item_;
            while (top->Parent()) top = top->Parent();
            SetCurrentItem(top);
        }
        return;
    }
    CQuickListItem* group = GroupOf(item);
    if (!group) return;
    // Otherwise the group's open child groups close first, and the cursor moves out of any of
    // them. Only when none was open does the group itself collapse, through Collapse, which also
    // moves the cursor.
    bool collapsed_child = false;
    for (const auto& child : group->Children()) {
        if (!child->Expanded() || !child->HasChildren()) continue;  // only open groups show a change
        child->SetExpanded(false);
        collapsed_child = true;
        if (current_item_ && current_item_->IsDescendantOf(child.get())) SetCurrentItem(child.get());
    }
    if (collapsed_child) {
        MarkStructureChanged();
    } else {
        Collapse(group);
    }
}

// ---- Keyboard -------------------------------------------------------------

int CQuickList::NextVisibleColumn(int column, int step) const {
    // Steps from `column` in the direction of `step`, skipping zero-width columns; the start
    // column itself is never returned. A start of -1 or ColumnCount() scans from an edge, and -1
    // means none was found.
    for (int next = column + step; next >= 0 && next < ColumnCount(); next += step) {
        if (columns_[static_cast<size_t>(next)].width != 0) return next;
    }
    return -1;
}

// The max with 0 gives column 0 when no column has a width.
int CQuickList::FirstVisibleColumn() const { return std::max(NextVisibleColumn(-1, 1), 0); }

int CQuickList::LastVisibleColumn() const { return std::max(NextVisibleColumn(ColumnCount(), -1), 0); }

void CQuickList::MoveRows(int delta) {
    // Moves by `delta` visible rows, clamped to the first and last row. Without a current row it
    // goes to row 0 whatever delta is. Example: row 2 with delta -20 gives row 0.
    const int count = VisibleRowCount();
    if (count == 0) return;
    const int row = CurrentRow();
    SetCurrentRow(row < 0 ? 0 : std::clamp(row + delta, 0, count - 1));
}

void CQuickList::MoveToSibling(int step) {
    if (!current_item_) return;
    const ItemList& siblings = SiblingsOf(current_item_->Parent());
    const auto at = std::find_if(siblings.begin(), siblings.end(),
                                 [&](const auto& sibling) { return sibling.get() == current_item_; });
    // The index is only used after the check that the item was found; at the first or last sibling
    // the cursor stays put.
    const auto index = (at - siblings.begin()) + step;
    if (at != siblings.end() && index >= 0 && index < static_cast<std::ptrdiff_t>(siblings.size())) {
        SetCurrentItem(siblings[static_cast<size_t>(index)].get());
    }
}

KeyResult CQuickList::HandleKey(QuickListKey key, unsigned modifiers, std::string_view typed) {
    // Keys that need a modifier or a permission that is absent return the default KeyResult,
    // NotHandled. first_column is taken once, before any cursor move.
    const bool control = (modifiers & kControl) != 0;
    const bool shift = (modifiers & kShift) != 0;
    const KeyResult handled{KeyAction::Handled, {}};
    const bool first_column = current_column_ == FirstVisibleColumn();
    switch (key) {
        case QuickListKey::Up:
        case QuickListKey::Down: {
            const int step = key == QuickListKey::Up ? -1 : 1;
            if (control) {
                MoveToSibling(step);
            } else {
                MoveRows(step);
            }
            return handled;
        }
        case QuickListKey::PageUp: MoveRows(-page_rows_); return handled;
        case QuickListKey::PageDown: MoveRows(page_rows_); return handled;
        // Ctrl+Left collapses only from the first visible column. Plain Left in the first column
        // climbs to the parent; otherwise it moves one visible column left.
        case QuickListKey::Left:
            if (control) {
                if (first_column) Collapse(current_item_);
            } else if (first_column && current_item_ && current_item_->Parent()) {
                SetCurrentItem(current_item_->Parent());
            } else if (const int previous = NextVisibleColumn(current_column_, -1); previous >= 0) {
                current_column_ = previous;
            }
            return handled;
        case QuickListKey::Right:
            // Ctrl+Right expands only from the first visible column; otherwise the cursor moves
            // one visible column right.
            if (control) {
                if (first_column) Expand(current_item_);
            } else if (const int next = NextVisibleColumn(current_column_, 1); next >= 0) {
                current_column_ = next;
            }
            return handled;
        case QuickListKey::Home:
            // With Ctrl, Home and End go to the first and last visible row; without it they change
            // only the column.
            if (control) {
                SetCurrentRow(0);
            } else {
                current_column_ = FirstVisibleColumn();
            }
            return handled;
        case QuickListKey::End:
            if (control) {
                SetCurrentRow(VisibleRowCount() - 1);
            } else {
                current_column_ = LastVisibleColumn();
            }
            return handled;
        case QuickListKey::Tab: {
            // A column marked tab_leaves hands focus on. Otherwise Tab moves right, wraps to the
            // first visible column of the next row after the last column, and stays put in the
            // last cell of the last row.
            if (current_column_ < ColumnCount() && columns_[static_cast<size_t>(current_column_)].tab_leaves) {
                return {KeyAction::NextControl, {}};
            }
            if (const int next = NextVisibleColumn(current_column_, 1); next >= 0) {
                current_column_ = next;
            } else if (const int row = CurrentRow(); row >= 0 && row + 1 < VisibleRowCount()) {
                SetCurrentRow(row + 1);
                current_column_ = FirstVisibleColumn();
            }
            return handled;
        }
        case QuickListKey::Enter:
            // An editing grid opens the editor; otherwise the owner is told, and a drop-down list
            // then closes.
            if (editing_allowed_ && current_item_) return {KeyAction::StartEdit, {}};
            if (owner_) owner_->EnterPressed(*this, current_item_, current_column_);
            return style_ == ListStyle::DropDown ? KeyResult{KeyAction::HideList, {}} : handled;
        case QuickListKey::F2:
            if (editing_allowed_ && current_item_) return {KeyAction::StartEdit, {}};
            return {};
        case QuickListKey::Backspace:
            if (!editing_allowed_) return {};
            ClearCurrentCell();
            return handled;
        case QuickListKey::Space:
            // A row with children toggles. Otherwise plain Space steps the cell's image, and
            // Ctrl+Space on a leaf changes nothing but still counts as handled.
            if (current_item_ && current_item_->HasChildren()) {
                Toggle(current_item_);
            } else if (!control) {
                StepCurrentCellImage();
            }
            return handled;
        case QuickListKey::Delete:
            if (!delete_allowed_) return {};
            // Ctrl+Delete removes every row; plain Delete removes the current item.
            if (control) {
                DeleteAllRows();
            } else if (current_item_) {
                DeleteItem(current_item_, true, true);
            }
            return handled;
        case QuickListKey::Plus:
            if (!control) return {};
            ExpandGroupStep(current_item_);
            return handled;
        case QuickListKey::Minus:
            if (!control) return {};
            CollapseGroupStep(current_item_);
            return handled;
        case QuickListKey::A:
            if (!control) return {};
            // Only a multi-selection grid selects all rows, but the copy text is returned either
            // way.
            if (multi_selection_) SelectAllRows();
            return {KeyAction::CopyToClipboard, CopyText()};
        case QuickListKey::C:
            if (!control) return {};
            return {KeyAction::CopyToClipboard, CopyText()};
        case QuickListKey::W:
            // Needs both Ctrl and Shift.
            if (!control || !shift) return {};
            ShowColumnWidths();
            return handled;
        case QuickListKey::Character:
            // An editing grid starts the editor with the typed text; otherwise the owner receives
            // it.
            if (editing_allowed_ && current_item_) return {KeyAction::StartEdit, std::string(typed)};
            if (owner_) owner_->CharacterTyped(*this, typed);
            return handled;
    }
    // Reached only by a key value outside the enumeration.
    return {};
}

std::string CQuickList::ScrollbarText(int first_visible_column) const {
    // Shows a one-based position: first_visible_column 0 of 12 columns gives "1 of 12". Every
    // language other than English gets the German text.
    return language_ == UiLanguage::English ? FormatText("%i of %i", first_visible_column + 1, ColumnCount())
                                            : FormatText("%i von %i", first_visible_column + 1, ColumnCount());
}

}  // namespace kavelo
