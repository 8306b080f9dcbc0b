#pragma once
// The grid model used for every table of Kavelo: query results, the query's
// column and filter trees, the lists inside dialogs.
//
// A grid has columns and a tree of items (rows); each item has an identifier,
// one cell per column and child items. The display rules (number and date
// texts, colours, fonts, tree expansion, keyboard) work on this model, so every
// view and export shares them; the Qt view only draws what they say.
//
//   CQuickList list;
//   list.AddColumn(-1, "Artikel", "", 120);
//   list.AddColumn(-1, "Preis", "double2", 80);
//   CQuickListItem* row = list.AppendItem(nullptr, list.NewItem(7));
//   list.SetCellText(row, 0, "Kölsch");
//   list.SetCellText(row, 1, "3.5");
//   list.DisplayText(*row, 1);   // "3,50"
//
// The implementation is split by job: quick_list.cpp (columns, items, sorted
// insertion), quick_list_display.cpp, quick_list_colours.cpp,
// quick_list_fill.cpp, quick_list_navigation.cpp, quick_list_editing.cpp.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/ui_language.h"
#include "results/quick_list_colours.h"
#include "results/quick_list_column.h"
#include "results/quick_list_display.h"
#include "results/quick_list_item.h"
#include "results/quick_list_navigation.h"
#include "results/quick_list_owner.h"

namespace CDBBasisclass {
class CDatabase;
class CRecordSet;
}  // namespace CDBBasisclass

namespace kavelo {

enum class ListStyle : int { Flat = 0, Tree = 1, DropDown = 3, GroupTree = 4 };

// A row as the grid shows it: the item and its depth in the tree (0 at top level).
struct VisibleRow {
    CQuickListItem* item = nullptr;
    int depth = 0;
};

// Which editor the view opens for a cell.
enum class EditorKind { Text, Choice, DatePicker };
// Display format of the date picker.
inline constexpr std::string_view kDatePickerFormat = "ddd, dd.mm.yy";

class CQuickList {
public:
    // Sort column value that sorts siblings by item identifier.
    static constexpr int kSortByIdentifier = 30000;
    static constexpr int kNoSort = -1;
    static constexpr int kMaxTextColourRules = 4;
    static constexpr int kDefaultPageRows = 20;

    // ---- Set-up -----------------------------------------------------------
    void InitList(ListStyle style, int group_colour);
    ListStyle Style() const { return style_; }
    int GroupColour() const { return group_colour_; }
    void SetLanguage(UiLanguage language) { language_ = language; }
    UiLanguage Language() const { return language_; }
    void SetBackColour(int colour) { back_colour_ = colour; }
    int BackColour() const { return back_colour_; }
    // The grid's font face and height in pixels; fonts 0 to 3 are its normal,
    // bold, italic and bold italic forms.
    void SetFont(std::string_view face, int height);
    const std::string& FontFace() const { return font_face_; }
    int FontHeight() const { return font_height_; }
    // The font height x 1.18, at least 18 pixels.
    int RowHeight() const;
    // Marks the image list (tree marks, check images, totals) as loaded.
    void LoadImageList();
    bool HasImageList() const { return image_list_loaded_; }
    void SetImageCount(int count) { image_count_ = count; }
    void SetMultiSelection(bool on) { multi_selection_ = on; }
    bool MultiSelection() const { return multi_selection_; }
    void SetEditingAllowed(bool on) { editing_allowed_ = on; }
    bool EditingAllowed() const { return editing_allowed_; }
    void SetOwner(CQuickListOwner* owner) { owner_ = owner; }
    CQuickListOwner* Owner() const { return owner_; }
    // Pixels available to the columns; a column added with width -1 takes the rest.
    void SetWindowWidth(int width) { window_width_ = width; }
    // Rows in a page, for PgUp and PgDn.
    void SetPageRows(int rows) { page_rows_ = rows > 0 ? rows : 1; }
    // Position of the text after a tab in the first column; -1 right-aligns it.
    void SetTabPosition(int position) { tab_position_ = position; }
    int TabPosition() const { return tab_position_; }

    // ---- Columns ----------------------------------------------------------
    // `width` -1 takes the rest of the window; `min_width` -1 is the width and
    // 1 means 26 pixels; `max_width` -1 is the width. Returns the index.
    // Columns are set up before rows: inserting in front of existing columns
    // does not move cell contents.
    int InsertColumn(int index, std::string_view caption, ColumnAlignment alignment, int width,
                     bool tab_leaves = false, int min_width = -1, int max_width = -1);
    // InsertColumn, then the kind from `type_text` (quick_list_column.h); number
    // columns are right-aligned, "mmmm" dates left-aligned, others take `alignment`.
    int AddColumn(int index, std::string_view caption, std::string_view type_text, int width,
                  ColumnAlignment alignment = ColumnAlignment::Left, bool tab_leaves = false, int min_width = -1,
                  int max_width = -1);
    void SetColumnType(int column, std::string_view type_text);
    // Index of the column with that caption (ignoring case), or -1.
    int FindColumnByCaption(std::string_view caption) const;
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    const QuickListColumn& Column(int index) const { return columns_.at(static_cast<size_t>(index)); }
    QuickListColumn& Column(int index) { return columns_.at(static_cast<size_t>(index)); }
    // `column` -1: every column. kNoColour / kDefaultTextColour unset a colour.
    void SetColumnColours(int column, int back_colour, uint32_t text_colour);
    void SetColumnFilledColour(int column, int colour);
    void SetColumnFont(int column, int font);
    void ClearColumns();

    // ---- Items ------------------------------------------------------------
    // A new item with one cell per column, not yet in the grid.
    std::unique_ptr<CQuickListItem> NewItem(int identifier, int back_colour = kNoColour) const;
    // Appends under `parent` (nullptr: top level), in sorted position when a
    // sort is set: in front of the first sibling whose sort text is greater
    // (number columns compare as numbers, date columns as dates, other texts
    // ignoring case), or whose identifier is greater with the identifier sort.
    CQuickListItem* AppendItem(CQuickListItem* parent, std::unique_ptr<CQuickListItem> item);
    void SetCellText(CQuickListItem* item, int column, std::string_view text);
    // Removes the item with its children (no questions, no notifications).
    void RemoveItem(CQuickListItem* item);
    void ClearItems();
    const std::vector<std::unique_ptr<CQuickListItem>>& TopLevelItems() const { return items_; }
    // The first top-level item with that identifier, or nullptr.
    CQuickListItem* FindTopLevelItem(int identifier) const;
    void SetSortColumn(int column);
    // Reorders the rows by `column` (a header click): every sibling list on
    // its own, so groups stay together; equal rows keep their order.
    void SortRows(int column, bool ascending);

    // Replaces all rows by the rows of `records` (read to the end). With
    // identifiers, record-set column 0 is each row's identifier and grid column
    // j takes record-set column j + 1. Cells are stored by their column's kind:
    // dates in the column's format, intervals as ranges, checkboxes as check
    // images, multiTextRow values as one row per line.
    void FillFromRecordSet(CDBBasisclass::CRecordSet& records, bool with_identifiers);

    // Appends rows of record-set texts at top level, each cell stored by its
    // column's kind as FillFromRecordSet stores it; `texts[j + offset]` fills
    // grid column j. Its buffers are reused from row to row; when it goes, the
    // grid has no current row and its visible rows are recounted.
    class CRowAppender {
    public:
        CRowAppender(CQuickList& grid, size_t offset);
        ~CRowAppender();
        CRowAppender(const CRowAppender&) = delete;
        CRowAppender& operator=(const CRowAppender&) = delete;
        void Append(int identifier, const std::vector<std::string>& texts);

    private:
        struct ExtraLines {
            size_t column;
            std::string text;  // the value; its lines after the first go into further rows
        };
        CQuickList& grid_;
        size_t offset_;
        CRowCells row_;
        std::vector<ExtraLines> extra_lines_;
    };

    // The columns and the sort of `other`, without rows: a grid to fill while
    // `other` still shows the previous result.
    void CopyColumnsFrom(const CQuickList& other);
    // Exchanges columns and rows with `other` in one step (settings, colours
    // and fonts stay); the grid then has no current row and no selection.
    void SwapContents(CQuickList& other);

    // ---- Tree and visible rows (quick_list_navigation.cpp) -----------------
    void Expand(CQuickListItem* item);
    void Collapse(CQuickListItem* item);
    void Toggle(CQuickListItem* item);
    void ExpandWithChildren(CQuickListItem* item);
    // Collapses every item below `item`.
    void CollapseChildren(CQuickListItem* item);
    void CollapseAll();
    // Ctrl with plus: expands the current group, and when it is expanded already, each of its children.
    void ExpandGroupStep(CQuickListItem* item);
    // Ctrl with minus: collapses the expanded children of the group, else the
    // group; on the first row, when it is collapsed, every top-level group.
    void CollapseGroupStep(CQuickListItem* item);
    // The row shown at `index`, or an empty row outside.
    VisibleRow GetVisibleRow(int index) const;
    int CountRows(bool visible_only) const;
    int VisibleRowCount() const;
    // Recounts after items were changed directly (CQuickListItem::SetExpanded).
    void RecountVisibleRows();
    // The visible index of the item, or -1 when it is hidden or not in the grid.
    int VisibleIndexOf(const CQuickListItem* item) const;

    // ---- Cursor and selection --------------------------------------------
    int CurrentRow() const;  // -1: none
    CQuickListItem* CurrentItem() const { return current_item_; }
    int CurrentColumn() const { return current_column_; }
    void SetCurrentRow(int row);
    void SetCurrentItem(CQuickListItem* item);
    void SetCurrentColumn(int column);
    void SetSelected(CQuickListItem* item, bool selected);
    void SelectAllRows();
    void ClearSelection();
    // Selected items in display order (multi-selection).
    std::vector<CQuickListItem*> SelectedItems() const;
    // The row drawn in the selection colours: the current row, or in
    // multi-selection every selected row.
    bool IsSelectedRow(const CQuickListItem& item) const;

    // ---- Display (quick_list_display.cpp) --------------------------------
    // What the grid shows for a cell: the value list text, "%%count" replaced by
    // the number of children, number columns in German number text, ratio
    // columns computed. Exports that want the stored numbers pass Skip.
    std::string DisplayText(const CQuickListItem& item, int column,
                            NumberFormatting numbers = NumberFormatting::Apply) const;
    // The display text split as drawn (0x01 spill, tab split, hidden texts).
    CellLayout DisplayLayout(const CQuickListItem& item, int column) const;
    int CellFont(const CQuickListItem& item, int column) const;
    EditorKind EditorFor(int column) const;

    // ---- Colours (quick_list_colours.cpp) --------------------------------
    // Colours of a cell on a row that is not selected; `visible_row` decides the odd-row tint.
    int CellBackColour(const CQuickListItem& item, int visible_row, int column) const;
    int CellTextColour(const CQuickListItem& item, int visible_row, int column) const;
    // Cells in the group colour whose text contains `text` take these colours
    // (at most kMaxTextColourRules; the first match wins). False when full.
    bool SetTextColourRule(std::string_view text, int back_colour, uint32_t text_colour);
    const std::vector<TextColourRule>& TextColourRules() const { return colour_rules_; }
    void SetSelectionColours(int back_colour, int text_colour);
    int SelectionBackColour() const { return selection_back_; }
    int SelectionTextColour() const { return selection_text_; }

    // ---- Editing, deletion, copying (quick_list_editing.cpp) --------------
    // Enables deletion; `question` (one "%s" for the first cell text) asks before
    // each delete when not empty. Refuses questions of 200 characters or more.
    bool AllowDeleteRows(std::string_view question);
    void DisallowDeleteRows() { delete_allowed_ = false; }
    bool DeletionAllowed() const { return delete_allowed_; }
    // A row whose text in this column is neither empty nor "0" is not deleted (-1: none).
    void SetDeleteGuardColumn(int column) { guard_column_ = column; }
    // Statement run on `database` for each deleted row: with "'%s'" it takes the
    // first cell text, otherwise one "%i"/"%d" takes the identifier. False (and
    // nothing set) for a template with other conversions.
    bool SetDeleteStatement(std::string_view statement, CDBBasisclass::CDatabase* database);
    // Deletes `item` following the deletion settings; true when it was removed.
    bool DeleteItem(CQuickListItem* item, bool ask, bool run_statement);
    // Ctrl+Delete: every row from the last to the first, asking, without statement.
    void DeleteAllRows();
    // Commits an in-place edit; true when the cell took a new text.
    bool CommitEdit(CQuickListItem* item, int column, std::string_view entered);
    // Backspace: empties the current cell unless the owner refuses.
    bool ClearCurrentCell();
    // Space on a cell: toggles its check image or steps the first image of an empty cell.
    bool StepCurrentCellImage();
    // Ctrl+C: the current row's identifier, or in multi-selection the selected
    // identifiers joined with "," ("0" when none). Empty without a current row.
    std::string CopyText() const;
    // Ctrl+Shift+W: " %i " for each column width.
    std::string ColumnWidthsText() const;
    void ShowColumnWidths() const;
    // Right click on a row: it becomes the current (and in multi-selection a
    // selected) row. Without a row menu the cell text is copied; with one the
    // view shows it, its texts passed through RowMenuText.
    KeyResult RightClickRow(CQuickListItem* item, int column, bool has_row_menu);
    // A row-menu text with each "%%column" and digit n replaced by the row's text in column n.
    std::string RowMenuText(std::string_view menu_text, const CQuickListItem& item) const;

    // ---- Keyboard (quick_list_navigation.cpp) ----------------------------
    KeyResult HandleKey(QuickListKey key, unsigned modifiers = kNoModifiers, std::string_view typed = {});
    // What the horizontal scroll bar shows while dragged, "3 of 8" / "3 von 8".
    std::string ScrollbarText(int first_visible_column) const;

private:
    using ItemList = std::vector<std::unique_ptr<CQuickListItem>>;

    ItemList& SiblingsOf(CQuickListItem* parent);
    // Where a new item goes among `siblings` under the current sort.
    size_t InsertPosition(const ItemList& siblings, const CQuickListItem& item) const;
    CQuickListItem* InsertAt(CQuickListItem* parent, size_t position, std::unique_ptr<CQuickListItem> item);
    int CompareForSort(const CQuickListItem& a, const CQuickListItem& b) const;
    void SortSiblings(ItemList& siblings, size_t column, bool ascending);
    void MarkStructureChanged();
    void RefreshVisibleCache() const;
    void NotifySelectionChanged();
    // Column indices of a ratio column's sources (-1 when unknown).
    int ResolveColumn(std::string_view name) const;
    // DeleteItem without the current-row bookkeeping.
    bool DeleteWithRules(CQuickListItem& item, bool ask, bool run_statement);
    const TextColourRule* MatchingRule(const CQuickListItem& item, int column, const CellAttributes& cell) const;
    int NextVisibleColumn(int column, int step) const;
    int FirstVisibleColumn() const;
    int LastVisibleColumn() const;
    void MoveRows(int delta);
    void MoveToSibling(int step);

    std::vector<QuickListColumn> columns_;
    ItemList items_;
    int sort_column_ = kNoSort;
    // Every sibling list is in the order of the current sort, so insertion may
    // search by halves; a change of sort column with rows present clears it.
    bool siblings_sorted_ = true;

    ListStyle style_ = ListStyle::Flat;
    int group_colour_ = kNoColour;
    UiLanguage language_ = UiLanguage::German;
    int back_colour_ = kWhite;
    std::string font_face_ = "Arial";
    int font_height_ = 15;
    bool image_list_loaded_ = false;
    int image_count_ = 22;
    bool multi_selection_ = false;
    bool editing_allowed_ = false;
    CQuickListOwner* owner_ = nullptr;
    int window_width_ = 0;
    int page_rows_ = kDefaultPageRows;
    int tab_position_ = -1;
    std::vector<TextColourRule> colour_rules_;
    int selection_back_ = kDefaultSelectionBack;
    int selection_text_ = kWhite;

    bool delete_allowed_ = false;
    std::string delete_question_;
    int guard_column_ = -1;
    std::string delete_statement_;
    CDBBasisclass::CDatabase* delete_database_ = nullptr;

    CQuickListItem* current_item_ = nullptr;
    int current_column_ = 0;

    // Visible rows, recounted on demand: the count, and for trees with an
    // expanded top-level item the first visible index of each top-level item.
    mutable bool visible_dirty_ = true;
    mutable int visible_count_ = 0;
    mutable std::vector<int> top_offsets_;
    mutable int current_row_cache_ = -1;
};

}  // namespace kavelo
