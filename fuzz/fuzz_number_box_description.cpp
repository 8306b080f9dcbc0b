// Fuzzes the number filter box with arbitrary descriptions, as a saved query
// or a filter row may hand it.
//
// Beyond not crashing, it checks what the box promises: the description it
// writes reads back into a box that writes the same filter again, and the
// condition holds nothing but the box's own words and numbers in SQL's form.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/text.h"
#include "common/ui_language.h"
#include "common/user_prompt.h"
#include "filters/column_filter.h"
#include "filters/number_filter_box.h"
#include "silent_prompt.h"

namespace {

bool OnlyNumbersAndWords(const std::string& condition) {
    std::string rest = kavelo::ReplaceAll(condition, "~fieldname~", "");
    for (const std::string_view word : {"BETWEEN", "AND", "NOT", "IN", "OR"})
        rest = kavelo::ReplaceAll(rest, word, "");
    return rest.find_first_not_of("0123456789.-()<>=, \r\n") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kavelo::fuzz::InstallSilentPrompt();

    // No settings file: the examples are not what is fuzzed here.
    static kavelo::CNumberFilterBox box(kavelo::UiLanguage::German, "/nonexistent/Kavelo Settings.settings");

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (const kavelo::UiLanguage language : {kavelo::UiLanguage::German, kavelo::UiLanguage::English}) {
        box.SetLanguage(language);
        box.SetFromFilterRowDescription(input);
        const kavelo::ColumnFilter filter = box.GetFilter();
        if (!OnlyNumbersAndWords(filter.condition)) __builtin_trap();

        box.SetFromDescription(filter.description);
        const kavelo::ColumnFilter restored = box.GetFilter();
        if (restored.description != filter.description || restored.condition != filter.condition)
            __builtin_trap();
    }
    return 0;
}
