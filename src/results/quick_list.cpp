#include "results/quick_list.h"

#include <algorithm>

#include "common/text.h"

namespace kavelo {

CQuickListItem::CQuickListItem(int identifier, size_t cell_count, int back_colour)
    : identifier_(identifier), back_colour_(back_colour), cells_(cell_count) {
    for (auto& cell : cells_) cell.back_colour = back_colour;
}

QuickListCell& CQuickListItem::Cell(size_t column) {
    if (column >= cells_.size()) {
        QuickListCell blank;
        blank.back_colour = back_colour_;
        cells_.resize(column + 1, blank);
    }
    return cells_[column];
}

const QuickListCell& CQuickListItem::Cell(size_t column) const {
    static const QuickListCell kAbsent;
    return column < cells_.size() ? cells_[column] : kAbsent;
}

const std::string& CQuickListItem::Text(size_t column) const { return Cell(column).text; }

int CQuickList::InsertColumn(int index, std::string_view caption, ColumnAlignment alignment, int width) {
    QuickListColumn column;
    column.caption = caption;
    column.alignment = alignment;
    column.width = std::max(width, 0);
    column.min_width = column.width;
    column.max_width = column.width;
    const auto position = index < 0 || index > ColumnCount() ? columns_.size() : static_cast<size_t>(index);
    columns_.insert(columns_.begin() + static_cast<std::ptrdiff_t>(position), std::move(column));
    return static_cast<int>(position);
}

int CQuickList::AddColumn(int index, std::string_view caption, std::string_view type_text, int width,
                          ColumnAlignment alignment) {
    const int column = InsertColumn(index, caption, alignment, width);
    columns_[static_cast<size_t>(column)].type_text = type_text;
    return column;
}

int CQuickList::FindColumnByCaption(std::string_view caption) const {
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (EqualsFolded(columns_[i].caption, caption)) return static_cast<int>(i);
    }
    return -1;
}

void CQuickList::ClearColumns() { columns_.clear(); }

std::unique_ptr<CQuickListItem> CQuickList::NewItem(int identifier, int back_colour) const {
    return std::make_unique<CQuickListItem>(identifier, columns_.size(), back_colour);
}

std::vector<std::unique_ptr<CQuickListItem>>& CQuickList::SiblingsOf(CQuickListItem* parent) {
    return parent ? parent->children_ : items_;
}

CQuickListItem* CQuickList::AppendItem(CQuickListItem* parent, std::unique_ptr<CQuickListItem> item) {
    item->parent_ = parent;
    auto& siblings = SiblingsOf(parent);
    auto position = siblings.end();
    if (sort_column_ >= kSortByIdentifier) {
        position = std::find_if(siblings.begin(), siblings.end(),
                                [&](const auto& sibling) { return sibling->Identifier() > item->Identifier(); });
    } else if (sort_column_ >= 0) {
        const std::string key = FoldUpper(item->Text(static_cast<size_t>(sort_column_)));
        position = std::find_if(siblings.begin(), siblings.end(), [&](const auto& sibling) {
            return FoldUpper(sibling->Text(static_cast<size_t>(sort_column_))) > key;
        });
    }
    return siblings.insert(position, std::move(item))->get();
}

void CQuickList::SetCellText(CQuickListItem* item, int column, std::string_view text) {
    if (!item || column < 0) return;
    QuickListCell& cell = item->Cell(static_cast<size_t>(column));
    cell.text = text;
    cell.has_text = true;
}

void CQuickList::RemoveItem(CQuickListItem* item) {
    if (!item) return;
    auto& siblings = SiblingsOf(item->Parent());
    std::erase_if(siblings, [&](const auto& sibling) { return sibling.get() == item; });
}

void CQuickList::ClearItems() { items_.clear(); }

CQuickListItem* CQuickList::FindTopLevelItem(int identifier) const {
    for (const auto& item : items_) {
        if (item->Identifier() == identifier) return item.get();
    }
    return nullptr;
}

}  // namespace kavelo
