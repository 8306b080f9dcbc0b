#include "db/sql_text.h"

#include "common/text.h"

namespace kavelo {

std::string DoubleApostrophes(std::string_view text) { return ReplaceAll(text, "'", "''"); }

std::string SqlStringLiteral(std::string_view text) { return "'" + DoubleApostrophes(text) + "'"; }

std::string QuoteSqlIdentifier(std::string_view name) { return "\"" + ReplaceAll(name, "\"", "\"\"") + "\""; }

}  // namespace kavelo
