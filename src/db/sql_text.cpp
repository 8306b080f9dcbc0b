#include "db/sql_text.h"

#include "common/text.h"

namespace kavelo {

std::string DoubleApostrophes(std::string_view text) { return ReplaceAll(text, "'", "''"); }

std::string SqlStringLiteral(std::string_view text) { return "'" + DoubleApostrophes(text) + "'"; }

std::string QuoteSqlIdentifier(std::string_view name) { return "\"" + ReplaceAll(name, "\"", "\"\"") + "\""; }

std::string UnquoteSqlIdentifier(std::string_view name) {
    if (name.size() < 2) return std::string(name);
    const std::string_view inner = name.substr(1, name.size() - 2);
    switch (name.front()) {
        case '"': return name.back() == '"' ? ReplaceAll(inner, "\"\"", "\"") : std::string(name);
        case '`': return name.back() == '`' ? ReplaceAll(inner, "``", "`") : std::string(name);
        case '[': return name.back() == ']' ? std::string(inner) : std::string(name);
        default: return std::string(name);
    }
}

}  // namespace kavelo
