// Fuzzes the text filter box with arbitrary descriptions: read into the grids,
// then written as a filter again.
//
// Beyond not crashing, it checks what the box promises: every text reaches
// the condition inside well-formed string literals, the condition has the
// shape of the box's value list and pattern group, and a description the box
// wrote reads back into the same filter unless its texts hold the marks of
// the description itself.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/ui_language.h"
#include "filters/column_filter.h"
#include "filters/expression_table.h"
#include "filters/text_filter_box.h"
#include "silent_prompt.h"

namespace {

constexpr int kDialects[] = {kavelo::kDialectSQLite, kavelo::kDialectMySql, kavelo::kDialectAccess,
                             kavelo::kDialectSqlServer};

// Every apostrophe of the condition opens or closes a literal (doubled ones
// inside a literal close and reopen it), so their count is even.
bool LiteralsClosed(std::string_view condition) {
    size_t quotes = 0;
    for (const char c : condition) quotes += c == '\'';
    return quotes % 2 == 0;
}

bool WellShaped(std::string_view condition) {
    if (condition.empty()) return true;
    const bool values = condition.starts_with("(~fieldname~ IN (");
    const bool patterns = condition.starts_with("(\r\n( ~fieldname~ ");
    return (values || patterns) && (condition.ends_with(") )") || condition.ends_with(" )\r\n)"));
}

bool HoldsMarks(const kavelo::CTextFilterBox& box) {
    const auto marked = [](std::string_view text) {
        return text.find('\'') != std::string_view::npos || text.find("<>") != std::string_view::npos ||
               text.find(" ; ") != std::string_view::npos;
    };
    for (int row = 0; row < kavelo::CTextFilterBox::kValueRows; ++row) {
        if (marked(box.ValueRow(row).value)) return true;
    }
    for (int row = 0; row < kavelo::CTextFilterBox::kPatternRows; ++row) {
        const kavelo::TextPatternRow& pattern = box.PatternRow(row);
        if (marked(pattern.starts_with) || marked(pattern.contains) || marked(pattern.ends_with)) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kavelo::fuzz::InstallSilentPrompt();
    if (size == 0) return 0;

    const int dialect = kDialects[data[0] % 4];
    const auto language = data[0] & 4 ? kavelo::UiLanguage::English : kavelo::UiLanguage::German;
    const std::string_view description(reinterpret_cast<const char*>(data + 1), size - 1);

    kavelo::CTextFilterBox box(dialect, language);
    box.SetFromDescription(description);
    const kavelo::ColumnFilter first = box.GetFilter();
    if (!LiteralsClosed(first.condition) || !WellShaped(first.condition)) __builtin_trap();
    if (first.condition.empty() != first.description.empty()) __builtin_trap();

    // Texts holding the description's own marks ("'", "<>", " ; ") may read
    // back differently; every other description the box wrote reads back as it was.
    kavelo::CTextFilterBox reread(dialect, language);
    reread.SetFromDescription(first.description);
    if (HoldsMarks(reread)) return 0;
    const kavelo::ColumnFilter second = reread.GetFilter();
    kavelo::CTextFilterBox again(dialect, language);
    again.SetFromDescription(second.description);
    const kavelo::ColumnFilter third = again.GetFilter();
    if (third.description != second.description || third.condition != second.condition) __builtin_trap();
    return 0;
}
