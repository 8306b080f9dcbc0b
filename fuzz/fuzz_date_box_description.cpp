// Fuzzes the date filter box with arbitrary descriptions, as a saved query or
// a filter row may hand it.
//
// Beyond not crashing, it checks what the box promises: the description it
// writes reads back into a box that writes the same filter again, and the
// condition holds no string literal but the date parts' format letters and the
// dates the box writes itself, so typed text can never reach the statement.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/ui_language.h"
#include "common/user_prompt.h"
#include "filters/column_filter.h"
#include "filters/date_filter_box.h"
#include "filters/expression_table.h"
#include "silent_prompt.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "'yyyy-mm-dd'" at `pos`.
bool DateLiteralAt(std::string_view text, size_t pos) {
    const std::string_view literal = text.substr(pos, 12);
    if (literal.size() != 12 || literal[0] != '\'' || literal[11] != '\'') return false;
    for (const size_t digit : {1u, 2u, 3u, 4u, 6u, 7u, 9u, 10u}) {
        if (!IsDigit(literal[digit])) return false;
    }
    return literal[5] == '-' && literal[8] == '-';
}

// Every string literal is one the box writes, and nothing else stands outside
// the characters of its expressions, numbers and placeholders.
bool OnlyOwnLiterals(std::string_view condition) {
    for (size_t pos = 0; pos < condition.size(); ++pos) {
        const char c = condition[pos];
        if (c == '\'') {
            const std::string_view part = condition.substr(pos, 4);
            if (part == "'%Y'" || part == "'%m'" || part == "'%d'" || part == "'%w'") {
                pos += 3;
            } else if (DateLiteralAt(condition, pos)) {
                pos += 11;
            } else {
                return false;
            }
        } else if (std::string_view("~&()<>=.,*-_ \r\n").find(c) == std::string_view::npos && !IsDigit(c) &&
                   !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kavelo::fuzz::InstallSilentPrompt();

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (const kavelo::UiLanguage language : {kavelo::UiLanguage::German, kavelo::UiLanguage::English}) {
        kavelo::CDateFilterBox box(language);
        box.SetFromFilterRowDescription(input);
        const kavelo::ColumnFilter filter = box.GetFilter(kavelo::kDialectSQLite);
        if (!OnlyOwnLiterals(filter.condition)) __builtin_trap();

        kavelo::CDateFilterBox again(language);
        again.SetFromDescription(filter.description);
        const kavelo::ColumnFilter restored = again.GetFilter(kavelo::kDialectSQLite);
        if (restored.description != filter.description || restored.condition != filter.condition)
            __builtin_trap();
    }
    return 0;
}
