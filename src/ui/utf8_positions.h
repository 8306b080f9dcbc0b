#pragma once
// The one place where caret positions cross between the core and Qt: the core
// counts UTF-8 bytes, Qt's edit controls count UTF-16 code units. In "Größe"
// the caret after "ö" is byte 4 but Qt position 3.

#include <cstddef>
#include <string_view>

namespace kavelo::ui {

// Qt's position of the caret that stands `byte_offset` bytes into `utf8`. An
// offset inside a character, or past the end, counts as after that character.
int QtPosition(std::string_view utf8, size_t byte_offset);

// The byte offset into `utf8` of the caret at Qt position `qt_position`.
size_t Utf8Offset(std::string_view utf8, int qt_position);

}  // namespace kavelo::ui
