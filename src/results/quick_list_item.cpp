/*
 * Keeps the cells of one grid row in one of three forms and switches between them on writes. A row
 * built by WithCells carries its cells in bytes directly after the item object: a varint code per
 * cell (0 for absent, otherwise length + 1), then all text bytes, then, if any were set, an entry
 * count and (column, packed attributes) entries. The first write calls Detach, which copies these
 * into a heap text block and a per-cell attribute array in Extras; every later text write rebuilds
 * that block. Mutable Cell access turns the item into a vector of QuickListCell for good, after
 * which cell_count_ stays 0.
 */
#include "results/quick_list_item.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

namespace kavelo {
namespace {

// The editable cell's attributes as one value, and back.
CellAttributes AttributesOf(const QuickListCell& cell) {
    return {cell.back_colour, cell.text_colour, cell.first_image, cell.second_image, cell.check_image, cell.font};
}

void ApplyAttributes(QuickListCell& cell, const CellAttributes& attributes) {
    cell.back_colour = attributes.back_colour;
    cell.text_colour = attributes.text_colour;
    cell.first_image = attributes.first_image;
    cell.second_image = attributes.second_image;
    cell.check_image = attributes.check_image;
    cell.font = attributes.font;
}

// Out-of-range values are clamped rather than wrapped: 40000 gives 32767.
int16_t ToInt16(int value) {
    return static_cast<int16_t>(std::clamp<int>(value, std::numeric_limits<int16_t>::min(),
                                                std::numeric_limits<int16_t>::max()));
}

// Base-128, low bits first: seven bits per byte, and a set high bit means another byte follows, so
// bytes 0xAC 0x02 read as 44 + 2 × 128 = 300. The pointer is left after the code; no end is
// checked, so the block must be well formed.
uint64_t ReadCode(const uint8_t*& pos) {
    uint64_t value = 0;
    for (int shift = 0;; shift += 7) {
        const uint8_t byte = *pos++;
        value |= static_cast<uint64_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) return value;
    }
}

// Writes the same form, 300 as 0xAC 0x02; 0 is the single byte 0x00, which is what AddAbsent
// appends directly.
void AppendCode(std::string& out, uint64_t value) {
    do {
        auto byte = static_cast<uint8_t>(value & 0x7F);
        value >>= 7;
        if (value != 0) byte |= 0x80;
        out += static_cast<char>(byte);
    } while (value != 0);
}

// A slot that is not present has empty text, unlike a present empty text, which is stored with
// code 1.
struct Slot {
    std::string_view text;
    bool present = false;
};

// The cell `column` of a text block of `count` cells; the bytes follow all codes.
Slot FindSlot(const uint8_t* block, size_t count, size_t column) {
    if (!block || column >= count) return {};
    const uint8_t* pos = block;
    size_t offset = 0;
    size_t slot_offset = 0;
    size_t slot_length = 0;
    bool present = false;
    // All codes are read even past `column`, since the text bytes start only after the last one;
    // the offset sums the lengths of earlier cells. Codes 3, 0, 2 mean lengths 2, 0 and 1, so
    // column 2 starts at byte offset 2.
    for (size_t i = 0; i < count; ++i) {
        const uint64_t code = ReadCode(pos);
        const size_t length = code == 0 ? 0 : static_cast<size_t>(code - 1);
        if (i == column) {
            slot_offset = offset;
            slot_length = length;
            present = code != 0;
        }
        offset += length;
    }
    return {std::string_view(reinterpret_cast<const char*>(pos) + slot_offset, slot_length), present};
}

// Every cell of a block, for rebuilding it.
std::vector<Slot> AllSlots(const uint8_t* block, size_t count) {
    // The views point into `block`, which must outlive the slots; a missing block yields only
    // absent cells.
    std::vector<Slot> slots(count);
    if (!block) return slots;
    const uint8_t* pos = block;
    std::vector<uint64_t> codes(count);
    for (uint64_t& code : codes) code = ReadCode(pos);
    const auto* bytes = reinterpret_cast<const char*>(pos);
    for (size_t i = 0; i < count; ++i) {
        const size_t length = codes[i] == 0 ? 0 : static_cast<size_t>(codes[i] - 1);
        slots[i] = {std::string_view(bytes, length), codes[i] != 0};
        bytes += length;
    }
    return slots;
}

std::unique_ptr<uint8_t[]> BuildBlock(const std::vector<Slot>& slots) {
    std::string codes;
    size_t total = 0;
    for (const Slot& slot : slots) {
        // A present cell codes its length + 1 and an absent one 0, so "" and absent stay apart
        // through a rebuild.
        AppendCode(codes, slot.present ? slot.text.size() + 1 : 0);
        total += slot.text.size();
    }
    // Left uninitialised, as every byte is written below.
    auto block = std::make_unique_for_overwrite<uint8_t[]>(codes.size() + total);
    std::memcpy(block.get(), codes.data(), codes.size());
    uint8_t* out = block.get() + codes.size();
    for (const Slot& slot : slots) {
        // The copy is skipped for empty texts, whose data pointer may be null.
        if (!slot.text.empty()) std::memcpy(out, slot.text.data(), slot.text.size());
        out += slot.text.size();
    }
    return block;
}

}  // namespace

// cell_count is narrowed to 32 bits; GrowTo refuses larger counts.
CQuickListItem::CQuickListItem(int identifier, size_t cell_count, int back_colour)
    : identifier_(identifier), back_colour_(back_colour), cell_count_(static_cast<uint32_t>(cell_count)) {}

CQuickListItem::~CQuickListItem() = default;

void CRowCells::Clear() {
    codes_.clear();
    bytes_.clear();
    attributes_.clear();
    count_ = 0;
    attribute_count_ = 0;
}

// Length + 1, so an empty text is still a present cell.
void CRowCells::Add(std::string_view text) {
    AppendCode(codes_, text.size() + 1);
    bytes_.append(text);
    ++count_;
}

void CRowCells::AddAbsent() {
    codes_ += '\0';
    ++count_;
}

// Entries are appended in call order as a column code followed by the packed bytes; WithCells
// writes their count in front of them.
void CRowCells::SetAttributes(size_t column, const CellAttributes& attributes) {
    AppendCode(attributes_, column);
    const CQuickListItem::PackedAttributes packed = CQuickListItem::Pack(attributes);
    attributes_.append(reinterpret_cast<const char*>(&packed), sizeof packed);
    ++attribute_count_;
}

std::unique_ptr<CQuickListItem> CQuickListItem::WithCells(int identifier, size_t cell_count, const CRowCells& cells) {
    // A row may hold fewer cells than the grid has columns; the rest are padded as absent cells,
    // zero codes placed right after the filled codes and before the bytes. With 3 columns and 2
    // cells added, one zero byte is padded.
    const size_t count = std::max(cell_count, cells.count_);
    const size_t absent = count - cells.count_;
    std::string attribute_count;
    // The count code is written only when there are entries, matching the kInlineAttributes flag
    // that tells readers it is there.
    if (cells.attribute_count_ > 0) AppendCode(attribute_count, cells.attribute_count_);
    const size_t tail_size = cells.codes_.size() + absent + cells.bytes_.size() + attribute_count.size() +
                             cells.attributes_.size();
    std::unique_ptr<CQuickListItem> item(new (TextTail{tail_size}) CQuickListItem(identifier, count, kNoColour));
    // The tail starts right after the item object, in the space requested through TextTail.
    auto* out = reinterpret_cast<uint8_t*>(item.get() + 1);
    const auto put = [&](std::string_view part) {
        if (!part.empty()) std::memcpy(out, part.data(), part.size());
        out += part.size();
    };
    put(cells.codes_);
    std::memset(out, 0, absent);  // cells the row did not fill
    out += absent;
    put(cells.bytes_);
    put(attribute_count);
    put(cells.attributes_);
    item->SetFlag(kInlineTexts, true);
    item->SetFlag(kInlineAttributes, cells.attribute_count_ > 0);
    return item;
}

// Null when the item has neither inline texts nor a heap block.
const uint8_t* CQuickListItem::TextBlock() const {
    if (flags_ & kInlineTexts) return reinterpret_cast<const uint8_t*>(this + 1);
    return extras_ ? extras_->texts.get() : nullptr;
}

const uint8_t* CQuickListItem::InlineAttributes() const {
    if ((flags_ & kInlineAttributes) == 0) return nullptr;
    // The attribute part has no stored offset: the text codes are skipped and their lengths summed
    // to find where it starts, at its entry count.
    const uint8_t* pos = reinterpret_cast<const uint8_t*>(this + 1);
    size_t total = 0;
    for (size_t i = 0; i < cell_count_; ++i) {
        const uint64_t code = ReadCode(pos);
        if (code != 0) total += static_cast<size_t>(code - 1);
    }
    return pos + total;
}

void CQuickListItem::Detach() {
    if ((flags_ & (kInlineTexts | kInlineAttributes)) == 0) return;
    if (flags_ & kInlineAttributes) {
        // Columns without an inline entry get plain attributes carrying the row's back colour.
        const CellAttributes plain{.back_colour = back_colour_};
        auto packed = std::make_unique<PackedAttributes[]>(cell_count_);
        std::fill_n(packed.get(), cell_count_, Pack(plain));
        const uint8_t* pos = InlineAttributes();
        for (uint64_t entries = ReadCode(pos); entries > 0; --entries) {
            const uint64_t column = ReadCode(pos);
            // Entries for columns beyond the cell count are skipped, but their bytes are still
            // stepped over.
            if (column < cell_count_) std::memcpy(&packed[column], pos, sizeof(PackedAttributes));
            pos += sizeof(PackedAttributes);
        }
        MutableExtras().attributes = std::move(packed);
    }
    if (flags_ & kInlineTexts) {
        // TextBlock still returns the inline bytes here because the flags are cleared only
        // afterwards; clearing them first would lose the texts.
        std::unique_ptr<uint8_t[]> block = BuildBlock(AllSlots(TextBlock(), cell_count_));
        MutableExtras().texts = std::move(block);
    }
    SetFlag(kInlineTexts, false);
    SetFlag(kInlineAttributes, false);
}

CQuickListItem::Extras& CQuickListItem::MutableExtras() {
    if (!extras_) extras_ = std::make_unique<Extras>();
    return *extras_;
}

CQuickListItem::PackedAttributes CQuickListItem::Pack(const CellAttributes& attributes) {
    // Images are clamped to 16 bits and the font to 0 to 3, so a font of 5 comes back as 3.
    return {attributes.back_colour, attributes.text_colour, ToInt16(attributes.first_image),
            ToInt16(attributes.second_image), ToInt16(attributes.check_image),
            static_cast<int8_t>(std::clamp(attributes.font, 0, 3))};
}

CellAttributes CQuickListItem::Unpack(const PackedAttributes& packed) {
    return {packed.back_colour, packed.text_colour, packed.first_image, packed.second_image, packed.check_image,
            packed.font};
}

// In full form cell_count_ is 0 and the vector holds the cells.
size_t CQuickListItem::CellCount() const { return IsFull() ? extras_->full->size() : cell_count_; }

CellText CQuickListItem::Text(size_t column) const {
    if (IsFull()) return column < extras_->full->size() ? CellText((*extras_->full)[column].text) : CellText();
    return CellText(FindSlot(TextBlock(), cell_count_, column).text);
}

bool CQuickListItem::HasText(size_t column) const {
    if (IsFull()) return column < extras_->full->size() && (*extras_->full)[column].has_text;
    return FindSlot(TextBlock(), cell_count_, column).present;
}

CellAttributes CQuickListItem::Attributes(size_t column) const {
    // Looked up in order: the full vector, the inline entries with the first match winning, the
    // heap array; a column with none of them gets plain attributes with the row's back colour.
    if (IsFull()) {
        if (column >= extras_->full->size()) return CellAttributes{.back_colour = back_colour_};
        return AttributesOf((*extras_->full)[column]);
    }
    if (const uint8_t* pos = InlineAttributes()) {
        for (uint64_t entries = ReadCode(pos); entries > 0; --entries) {
            const uint64_t entry_column = ReadCode(pos);
            if (entry_column == column) {
                PackedAttributes packed;
                std::memcpy(&packed, pos, sizeof packed);
                return Unpack(packed);
            }
            pos += sizeof(PackedAttributes);
        }
    }
    if (!extras_ || !extras_->attributes || column >= cell_count_) return CellAttributes{.back_colour = back_colour_};
    return Unpack(extras_->attributes[column]);
}

void CQuickListItem::SetText(size_t column, std::string_view text) {
    if (IsFull()) {
        QuickListCell& cell = Cell(column);
        cell.text = text;
        cell.has_text = true;
        return;
    }
    // Outside full form every text write rebuilds the whole block, so its cost grows with the
    // row's text.
    SetTextSlot(column, text, true);
}

void CQuickListItem::ClearText(size_t column) {
    if (IsFull()) {
        if (column >= extras_->full->size()) return;
        (*extras_->full)[column].text.clear();
        (*extras_->full)[column].has_text = false;
        return;
    }
    // An item without any text block has nothing to clear and stays without one.
    if (column < cell_count_ && TextBlock()) SetTextSlot(column, {}, false);
}

void CQuickListItem::SetAttributes(size_t column, const CellAttributes& attributes) {
    if (IsFull()) {
        ApplyAttributes(Cell(column), attributes);
        return;
    }
    // Inline attributes move to the heap array first, so the write below lands there.
    Detach();
    GrowTo(column + 1);
    if (!extras_ || !extras_->attributes) {
        const CellAttributes plain{.back_colour = back_colour_};
        if (attributes == plain) return;  // rows without colours stay without the block
        auto& packed = MutableExtras().attributes;
        packed = std::make_unique<PackedAttributes[]>(cell_count_);
        // The new array starts plain for every cell, so columns not set read as before.
        std::fill_n(packed.get(), cell_count_, Pack(plain));
    }
    extras_->attributes[column] = Pack(attributes);
}

QuickListCell& CQuickListItem::Cell(size_t column) {
    MakeFull();
    std::vector<QuickListCell>& cells = *extras_->full;
    // Columns past the end are added as blank cells with the row's back colour.
    if (column >= cells.size()) {
        QuickListCell blank;
        blank.back_colour = back_colour_;
        cells.resize(column + 1, blank);
    }
    return cells[column];
}

QuickListCell CQuickListItem::Cell(size_t column) const {
    QuickListCell cell;
    cell.text = Text(column);
    cell.has_text = HasText(column);
    ApplyAttributes(cell, Attributes(column));
    return cell;
}

const CQuickListItem::ChildList& CQuickListItem::Children() const {
    // A shared empty list, so the reference stays valid for items without Extras.
    static const ChildList kNone;
    return extras_ ? extras_->children : kNone;
}

bool CQuickListItem::IsDescendantOf(const CQuickListItem* ancestor) const {
    if (!ancestor) return false;
    // The walk starts at the parent, so an item is never its own descendant.
    for (const CQuickListItem* up = parent_; up; up = up->parent_) {
        if (up == ancestor) return true;
    }
    return false;
}

void CQuickListItem::SetTextSlot(size_t column, std::string_view text, bool present) {
    Detach();  // an inline block stays unused behind the item
    // GrowTo makes `column` a valid slot index for the assignment below.
    GrowTo(column + 1);
    std::vector<Slot> slots = AllSlots(TextBlock(), cell_count_);
    slots[column] = {text, present};
    // Built before the old block goes: `text` may view it.
    std::unique_ptr<uint8_t[]> block = BuildBlock(slots);
    MutableExtras().texts = std::move(block);
}

void CQuickListItem::GrowTo(size_t cell_count) {
    if (IsFull()) {
        if (cell_count > extras_->full->size()) Cell(cell_count - 1);
        return;
    }
    if (cell_count <= cell_count_) return;
    // cell_count_ holds 32 bits, so larger counts are refused with an exception.
    if (cell_count > std::numeric_limits<uint32_t>::max()) throw std::length_error("too many cells");
    // Detached first so the block read below is the heap one and the rebuild replaces it.
    Detach();
    const size_t old_count = cell_count_;
    if (const uint8_t* block = TextBlock()) {
        std::vector<Slot> slots = AllSlots(block, old_count);
        // Added slots are absent cells.
        slots.resize(cell_count);
        std::unique_ptr<uint8_t[]> grown = BuildBlock(slots);
        MutableExtras().texts = std::move(grown);
    }
    if (extras_ && extras_->attributes) {
        auto packed = std::make_unique<PackedAttributes[]>(cell_count);
        std::copy_n(extras_->attributes.get(), old_count, packed.get());
        std::fill(packed.get() + old_count, packed.get() + cell_count,
                  Pack(CellAttributes{.back_colour = back_colour_}));
        extras_->attributes = std::move(packed);
    }
    cell_count_ = static_cast<uint32_t>(cell_count);
}

void CQuickListItem::MakeFull() {
    if (IsFull()) return;
    auto cells = std::make_unique<std::vector<QuickListCell>>();
    cells->reserve(cell_count_);
    // Each cell is read through the const Cell from the current blocks, before those are reset
    // below.
    for (size_t column = 0; column < cell_count_; ++column) cells->push_back(std::as_const(*this).Cell(column));
    Extras& extras = MutableExtras();
    extras.texts.reset();
    extras.attributes.reset();
    SetFlag(kInlineTexts, false);
    SetFlag(kInlineAttributes, false);
    // In full form the vector is the only cell store and CellCount reads its size.
    cell_count_ = 0;
    extras.full = std::move(cells);
}

}  // namespace kavelo
