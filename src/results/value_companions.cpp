/*
 * Builds companion column names, a shown alias behind a fixed prefix, and tells which columns of a
 * result are companions. Prefix checks and name lookups ignore letter case, so upper-cased names
 * still match.
 */
#include "results/value_companions.h"

#include <algorithm>

#include "common/text.h"

namespace kavelo {
namespace {

constexpr std::string_view kExactPrefix = "~exact~";
constexpr std::string_view kOrderPrefix = "~order~";

bool StartsWithFolded(std::string_view name, std::string_view prefix) {
    // The name must be strictly longer than the prefix: "~EXACT~" alone names no shown column and
    // is not a companion.
    return name.size() > prefix.size() && EqualsFolded(name.substr(0, prefix.size()), prefix);
}

}  // namespace

std::string CompanionAlias(CompanionKind kind, std::string_view alias) {
    std::string name(kind == CompanionKind::Exact ? kExactPrefix : kOrderPrefix);
    name += alias;
    return name;
}

std::optional<CompanionName> ParseCompanionName(std::string_view name) {
    // `shown` views the caller's `name`, so it is valid only while that string lives.
    if (StartsWithFolded(name, kExactPrefix)) return CompanionName{CompanionKind::Exact, name.substr(kExactPrefix.size())};
    if (StartsWithFolded(name, kOrderPrefix)) return CompanionName{CompanionKind::Order, name.substr(kOrderPrefix.size())};
    return std::nullopt;
}

int FindFolded(const std::vector<std::string>& names, std::string_view name) {
    const auto found = std::find_if(names.begin(), names.end(), [&](const auto& n) { return EqualsFolded(n, name); });
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

// Plain names are gathered first, so a companion counts only when its shown column is present. For
// example, {"A", "~exact~a", "~order~B"} gives {false, true, false}, because no "B" is shown.
std::vector<bool> CompanionColumns(const std::vector<std::string>& names) {
    std::vector<std::string> plain;
    for (const std::string& name : names) {
        if (!ParseCompanionName(name)) plain.push_back(name);
    }
    std::vector<bool> companion;
    for (const std::string& name : names) {
        const auto parsed = ParseCompanionName(name);
        companion.push_back(parsed && FindFolded(plain, parsed->shown) >= 0);
    }
    return companion;
}

}  // namespace kavelo
