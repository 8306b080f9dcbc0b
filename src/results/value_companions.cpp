#include "results/value_companions.h"

#include "common/text.h"

namespace kavelo {
namespace {

constexpr std::string_view kExactPrefix = "~exact~";
constexpr std::string_view kOrderPrefix = "~order~";

bool StartsWithFolded(std::string_view name, std::string_view prefix) {
    return name.size() > prefix.size() && EqualsFolded(name.substr(0, prefix.size()), prefix);
}

}  // namespace

std::string CompanionAlias(CompanionKind kind, std::string_view alias) {
    std::string name(kind == CompanionKind::Exact ? kExactPrefix : kOrderPrefix);
    name += alias;
    return name;
}

std::optional<CompanionName> ParseCompanionName(std::string_view name) {
    if (StartsWithFolded(name, kExactPrefix)) return CompanionName{CompanionKind::Exact, name.substr(kExactPrefix.size())};
    if (StartsWithFolded(name, kOrderPrefix)) return CompanionName{CompanionKind::Order, name.substr(kOrderPrefix.size())};
    return std::nullopt;
}

}  // namespace kavelo
