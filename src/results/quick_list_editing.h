#pragma once
// How typed cell entries are normalised before a grid cell takes them, and the
// template filling that row deletion uses.
//
//   NormaliseTimeEntry("830")        -> "08:30"
//   NormaliseNumberEntry("1.234,5")  -> "1234.5"
//   FillOneText("Delete %s?", "Ax")  -> "Delete Ax?"

#include <string>
#include <string_view>

namespace kavelo {

// An entry of an "hh:nn" column: "9:30" becomes "09:30"; an entry without ":"
// that starts with a digit is a number g: 60 to 99 become g + 40 (minutes over
// the hour), below 24 counts as full hours (x 100), and 2 to 2399 is written as
// "hh:nn" (8 -> "08:00", 830 -> "08:30", 75 -> "01:15"). Other entries stay.
std::string NormaliseTimeEntry(std::string_view entry);

// An entry of a number column: all "." are dropped when the first one is
// followed by three characters and then the end, "," or "." (thousands
// points), and every "," becomes ".". Entries beginning above "9" stay.
std::string NormaliseNumberEntry(std::string_view entry);

// `template_text` with its first "%s" replaced by `text` and "%%" by "%"; any
// other "%" stays as it is, so a template can never read a missing argument.
std::string FillOneText(std::string_view template_text, std::string_view text);

// The number of characters of UTF-8 text: every byte but the continuation bytes of a sequence.
size_t CountCharacters(std::string_view text);

}  // namespace kavelo
