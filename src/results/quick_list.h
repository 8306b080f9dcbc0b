#pragma once
// The grid model used for every table of Kavelo: query results, the query's
// column and filter trees, the lists inside dialogs.
//
// A grid has columns and a tree of items (rows); each item has an identifier,
// one cell per column and child items. The display rules (number and date
// texts, colours) work on this model, so every view and export shares them.
//
//   CQuickList list;
//   list.AddColumn(-1, "Artikel", "", 120);
//   list.AddColumn(-1, "Preis", "double2", 80);
//   CQuickListItem* row = list.AppendItem(nullptr, list.NewItem(7));
//   list.SetCellText(row, 0, "Kölsch");

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kavelo {

inline constexpr int kNoColour = -1;
inline constexpr uint32_t kDefaultTextColour = 0xFF000000;
inline constexpr int kNoImage = -100;

struct QuickListCell {
    std::string text;
    bool has_text = false;  // a cell may be absent rather than empty
    int back_colour = kNoColour;
    uint32_t text_colour = kDefaultTextColour;
    int first_image = kNoImage;
    int second_image = kNoImage;
    int check_image = kNoImage;
    int font = 0;
};

class CQuickListItem {
public:
    CQuickListItem(int identifier, size_t cell_count, int back_colour);

    int Identifier() const { return identifier_; }
    void SetIdentifier(int identifier) { identifier_ = identifier; }

    size_t CellCount() const { return cells_.size(); }
    QuickListCell& Cell(size_t column);
    const QuickListCell& Cell(size_t column) const;
    // The cell's text; empty for a missing or absent cell.
    const std::string& Text(size_t column) const;

    CQuickListItem* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<CQuickListItem>>& Children() const { return children_; }
    bool Expanded() const { return expanded_; }
    void SetExpanded(bool expanded) { expanded_ = expanded; }

private:
    friend class CQuickList;

    int identifier_;
    int back_colour_;
    bool expanded_ = false;
    CQuickListItem* parent_ = nullptr;
    std::vector<QuickListCell> cells_;
    std::vector<std::unique_ptr<CQuickListItem>> children_;
};

enum class ColumnAlignment { Left = 0, Right = 1, Centre = 2 };

struct QuickListColumn {
    std::string caption;
    std::string type_text;  // as given to AddColumn
    int width = 0;          // 0: hidden
    int min_width = 0;
    int max_width = 0;
    ColumnAlignment alignment = ColumnAlignment::Left;
    bool tab_leaves = false;
    int back_colour = kNoColour;
    int filled_back_colour = kNoColour;
    uint32_t text_colour = kDefaultTextColour;
    int font = 0;
};

class CQuickList {
public:
    // Sort column value that sorts siblings by item identifier.
    static constexpr int kSortByIdentifier = 30000;
    static constexpr int kNoSort = -1;

    // Columns.
    int InsertColumn(int index, std::string_view caption, ColumnAlignment alignment, int width);
    int AddColumn(int index, std::string_view caption, std::string_view type_text, int width,
                  ColumnAlignment alignment = ColumnAlignment::Left);
    int FindColumnByCaption(std::string_view caption) const;
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    const QuickListColumn& Column(int index) const { return columns_.at(static_cast<size_t>(index)); }
    QuickListColumn& Column(int index) { return columns_.at(static_cast<size_t>(index)); }
    void ClearColumns();

    // Items.
    std::unique_ptr<CQuickListItem> NewItem(int identifier, int back_colour = kNoColour) const;
    // Appends under `parent` (nullptr: top level), in sorted position when a sort is set.
    CQuickListItem* AppendItem(CQuickListItem* parent, std::unique_ptr<CQuickListItem> item);
    void SetCellText(CQuickListItem* item, int column, std::string_view text);
    // Removes the item with its children.
    void RemoveItem(CQuickListItem* item);
    void ClearItems();
    const std::vector<std::unique_ptr<CQuickListItem>>& TopLevelItems() const { return items_; }
    // The first top-level item with that identifier, or nullptr.
    CQuickListItem* FindTopLevelItem(int identifier) const;

    void SetSortColumn(int column) { sort_column_ = column; }
    int SortColumn() const { return sort_column_; }

private:
    std::vector<std::unique_ptr<CQuickListItem>>& SiblingsOf(CQuickListItem* parent);

    std::vector<QuickListColumn> columns_;
    std::vector<std::unique_ptr<CQuickListItem>> items_;
    int sort_column_ = kNoSort;
};

}  // namespace kavelo
