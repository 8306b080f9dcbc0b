#pragma once
// One row of the grid: identifier, cells, child rows.
//
// A result grid may hold a million rows, so an item keeps its cells compact:
// a row filled from a record set is one allocation holding the item, its cell
// texts (a length code per cell, then the bytes) and the attributes known at
// fill time. Later changes, children and the full form live in a block that
// exists only for rows that need it. Rows of small trees that are edited field
// by field through Cell() switch to a plain vector of QuickListCell; both forms
// answer the same readers.
//
//   auto item = list.NewItem(7);
//   item->SetText(0, "Kölsch");           // compact
//   item->Cell(1).back_colour = 0x00FF00;  // switches this item to the full form
//   std::string_view name = item->Text(0);

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace kavelo {

inline constexpr int kNoColour = -1;
inline constexpr uint32_t kDefaultTextColour = 0xFF000000;
inline constexpr int kNoImage = -100;

// A cell's text. It views the item's storage and stays valid until a cell of
// that item changes; it converts to std::string for callers that keep it.
class CellText : public std::string_view {
public:
    constexpr CellText() = default;
    constexpr explicit CellText(std::string_view text) : std::string_view(text) {}
    operator std::string() const { return std::string(data(), size()); }
};

inline std::string operator+(CellText a, std::string_view b) { return std::string(a).append(b); }
inline std::string operator+(const std::string& a, CellText b) { return std::string(a).append(b); }
inline std::string operator+(const char* a, CellText b) { return std::string(a).append(b); }
inline std::string operator+(CellText a, const char* b) { return std::string(a).append(b); }

// Colours, images and font of one cell.
struct CellAttributes {
    int back_colour = kNoColour;
    uint32_t text_colour = kDefaultTextColour;
    int first_image = kNoImage;
    int second_image = kNoImage;
    int check_image = kNoImage;
    int font = 0;  // 0 normal, 1 bold, 2 italic, 3 bold italic

    bool operator==(const CellAttributes&) const = default;
};

inline bool IsBoldFont(int font) { return font == 1 || font == 3; }
inline bool IsItalicFont(int font) { return font == 2 || font == 3; }

// A cell in its full, editable form.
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

// The cells of one row, gathered before its item is built (texts in column
// order, attributes for the cells that have any); the buffers are reused row
// after row.
class CRowCells {
public:
    void Clear();
    void Add(std::string_view text);
    void AddAbsent();
    void SetAttributes(size_t column, const CellAttributes& attributes);

private:
    friend class CQuickListItem;
    std::string codes_;
    std::string bytes_;
    std::string attributes_;
    size_t count_ = 0;
    size_t attribute_count_ = 0;
};

class CQuickListItem {
public:
    using ChildList = std::vector<std::unique_ptr<CQuickListItem>>;

    CQuickListItem(int identifier, size_t cell_count, int back_colour);
    ~CQuickListItem();
    CQuickListItem(const CQuickListItem&) = delete;
    CQuickListItem& operator=(const CQuickListItem&) = delete;

    // Items filled from a record set carry their texts in the same allocation.
    static void* operator new(std::size_t size) { return ::operator new(size); }
    static void operator delete(void* memory) { ::operator delete(memory); }

    int Identifier() const { return identifier_; }
    void SetIdentifier(int identifier) { identifier_ = identifier; }
    // The back colour the item was created with; cells without their own start with it.
    int BackColour() const { return back_colour_; }

    size_t CellCount() const;
    // The cell's text; empty for an absent cell or a column beyond the cells.
    CellText Text(size_t column) const;
    bool HasText(size_t column) const;
    CellAttributes Attributes(size_t column) const;

    // Setters; a column beyond the cells adds cells up to it.
    void SetText(size_t column, std::string_view text);
    void ClearText(size_t column);  // the cell becomes absent
    void SetAttributes(size_t column, const CellAttributes& attributes);

    // The cell in its full form, for field-by-field editing. Switches the item
    // to the full form (use the setters above for large grids).
    QuickListCell& Cell(size_t column);
    // A copy of the cell.
    QuickListCell Cell(size_t column) const;

    CQuickListItem* Parent() const { return parent_; }
    const ChildList& Children() const;
    bool HasChildren() const { return extras_ && !extras_->children.empty(); }
    // Use CQuickList's Expand and Collapse; after setting the flag directly call
    // CQuickList::RecountVisibleRows.
    bool Expanded() const { return (flags_ & kExpanded) != 0; }
    void SetExpanded(bool expanded) { SetFlag(kExpanded, expanded); }
    bool Selected() const { return (flags_ & kSelected) != 0; }

    // True when the item lies under `ancestor` (at any depth).
    bool IsDescendantOf(const CQuickListItem* ancestor) const;

private:
    friend class CQuickList;

    enum Flag : uint8_t { kExpanded = 1, kSelected = 2, kInlineTexts = 4, kInlineAttributes = 8, kPlaced = 16 };

    // Colours, images and font as stored: 16 bytes a cell.
    struct PackedAttributes {
        int32_t back_colour;
        uint32_t text_colour;
        int16_t first_image;
        int16_t second_image;
        int16_t check_image;
        int8_t font;
    };
    // What most rows of a result never need.
    struct Extras {
        ChildList children;
        std::unique_ptr<uint8_t[]> texts;  // texts set after creation
        std::unique_ptr<PackedAttributes[]> attributes;
        std::unique_ptr<std::vector<QuickListCell>> full;
    };
    struct TextTail {
        size_t bytes;
    };

    // An item whose texts (a text block, see TextBlock) and attributes sit behind it in one allocation.
    static std::unique_ptr<CQuickListItem> WithCells(int identifier, size_t cell_count, const CRowCells& cells);
    static void* operator new(std::size_t size, TextTail tail) { return ::operator new(size + tail.bytes); }
    static void operator delete(void* memory, TextTail) { ::operator delete(memory); }

    friend class CRowCells;
    static PackedAttributes Pack(const CellAttributes& attributes);
    static CellAttributes Unpack(const PackedAttributes& packed);

    void SetFlag(Flag flag, bool on) { flags_ = on ? (flags_ | flag) : (flags_ & ~flag); }
    // The texts of a compact item: one length code per cell (length + 1 in
    // 7-bit groups, low group first; 0 for an absent cell), then the bytes of
    // all texts. Null when every cell is absent.
    const uint8_t* TextBlock() const;
    // Inline attributes follow the inline text block: their count, then per
    // entry the column (length code form) and the packed attributes.
    const uint8_t* InlineAttributes() const;
    // Moves what sits behind the item into its extras before a change.
    void Detach();
    void SetTextSlot(size_t column, std::string_view text, bool present);
    void GrowTo(size_t cell_count);
    void MakeFull();
    Extras& MutableExtras();
    ChildList& MutableChildren() { return MutableExtras().children; }
    bool IsFull() const { return extras_ && extras_->full; }

    int identifier_;
    int back_colour_;
    uint32_t cell_count_ = 0;  // of the compact form
    uint8_t flags_ = 0;
    CQuickListItem* parent_ = nullptr;
    std::unique_ptr<Extras> extras_;
};

}  // namespace kavelo
