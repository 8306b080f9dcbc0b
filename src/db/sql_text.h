#pragma once
// Putting text into SQL safely: values as string literals, names as quoted identifiers.
//
//   "WHERE name = " + SqlStringLiteral("O'Hara")   ->  WHERE name = 'O''Hara'
//   FormatText("... tablename='%s'", DoubleApostrophes(name).c_str())
//   "pragma table_info(" + QuoteSqlIdentifier("Order \"Details\"") + ")"
//   UnquoteSqlIdentifier("\"Order \"\"Details\"\"\"")   ->  Order "Details"

#include <string>
#include <string_view>

namespace kavelo {

// The text with every apostrophe doubled, for a '%s' place of a statement template.
std::string DoubleApostrophes(std::string_view text);

// The text as an SQL string literal: in apostrophes, inner apostrophes doubled.
std::string SqlStringLiteral(std::string_view text);

// The name in double quotes, inner double quotes doubled.
std::string QuoteSqlIdentifier(std::string_view name);

// A name written quoted ("…", […] or `…`) without its quotes; any other name as it is.
std::string UnquoteSqlIdentifier(std::string_view name);

}  // namespace kavelo
