#include "ui/utf8_positions.h"

namespace kavelo::ui {
namespace {

// Bytes of the UTF-8 sequence that starts with `lead`; a stray byte counts as one.
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Characters beyond the basic plane take two UTF-16 code units (a surrogate pair).
int Utf16Units(size_t sequence_length) { return sequence_length == 4 ? 2 : 1; }

}  // namespace

int QtPosition(std::string_view utf8, size_t byte_offset) {
    int position = 0;
    for (size_t i = 0; i < utf8.size() && i < byte_offset;) {
        const size_t length = SequenceLength(static_cast<unsigned char>(utf8[i]));
        position += Utf16Units(length);
        i += length;
    }
    return position;
}

size_t Utf8Offset(std::string_view utf8, int qt_position) {
    size_t offset = 0;
    for (int position = 0; offset < utf8.size() && position < qt_position;) {
        const size_t length = SequenceLength(static_cast<unsigned char>(utf8[offset]));
        position += Utf16Units(length);
        offset += length;
    }
    return offset < utf8.size() ? offset : utf8.size();
}

}  // namespace kavelo::ui
