// Reads arbitrary bytes as a field macro file and expands statements with it.
// The input is the file's content, then, after the first NUL byte, a statement
// of its own; besides that, every macro read is called once. Besides crashes,
// stalls and runaway memory, checks that no expansion lengthens a statement
// beyond the bound.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "model/connection_fields.h"
#include "silent_prompt.h"

namespace {

void ExpandWithinBound(const kavelo::CConnectionFields& macros, const std::string& statement) {
    const std::string expanded = macros.ExpandConnectionFields(statement);
    if (expanded.size() > statement.size() + kavelo::CConnectionFields::kMaxWorkingText) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kavelo::fuzz::InstallSilentPrompt();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t separator = input.find('\0');
    kavelo::CConnectionFields macros;
    macros.ReadFileText(input.substr(0, separator));
    if (macros.Fields().size() > kavelo::CConnectionFields::kMaxFields ||
        macros.Replaces().size() > kavelo::CConnectionFields::kMaxReplaces) {
        std::abort();
    }

    if (separator != std::string_view::npos) ExpandWithinBound(macros, std::string(input.substr(separator + 1)));
    std::string calls = "SELECT ";
    for (const kavelo::ConnectionField& field : macros.Fields()) calls += field.name + "(A; 'B'; 1), ";
    ExpandWithinBound(macros, calls);
    return 0;
}
