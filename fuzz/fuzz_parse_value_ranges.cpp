// Fuzzes the value-range parser of the combined date filter with arbitrary typed text.
//
// Beyond not crashing, it checks what the parser promises: a rejected text
// leaves the output untouched, and an accepted one adds nothing but the column
// expression, the parser's own words and the characters of numbers and
// comparisons, so typed text can never reach the statement.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/text.h"
#include "common/user_prompt.h"
#include "filters/column_filter.h"
#include "silent_prompt.h"

namespace {


constexpr std::string_view kColumn = "strftime('%Y', ~fieldname~) * 1";
constexpr std::string_view kPrefix = "(kept) AND ";

bool OnlyParserCharacters(const std::string& added) {
    std::string rest = kavelo::ReplaceAll(added, kColumn, "");
    for (const std::string_view word : {" BETWEEN ", " AND ", " OR ", " IN "})
        rest = kavelo::ReplaceAll(rest, word, " ");
    return rest.find_first_not_of("0123456789.-=<> (),") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kavelo::fuzz::InstallSilentPrompt();

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string output(kPrefix);
    const bool accepted = kavelo::ParseValueRanges(input, output, " OR ", kColumn);

    if (output.compare(0, kPrefix.size(), kPrefix) != 0) __builtin_trap();
    const std::string added = output.substr(kPrefix.size());
    if (!accepted && !added.empty()) __builtin_trap();
    if (accepted && (added.empty() || !OnlyParserCharacters(added))) __builtin_trap();
    return 0;
}
