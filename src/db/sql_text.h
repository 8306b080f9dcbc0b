#pragma once
// Putting text into SQL safely: values as string literals, names as quoted
// identifiers. Every name written into a statement goes through SqlIdentifier
// (or QuoteSqlIdentifier where it is always quoted), so that a name with a
// blank, a quote, a bracket or the spelling of a keyword stays one name.
//
//   "WHERE name = " + SqlStringLiteral("O'Hara")   ->  WHERE name = 'O''Hara'
//   FormatText("... tablename='%s'", DoubleApostrophes(name).c_str())
//   "pragma table_info(" + QuoteSqlIdentifier("Order \"Details\"") + ")"
//   SqlIdentifier("Orders")  ->  Orders        SqlIdentifier("Order")  ->  "Order"
//   SqlIdentifier("a]b", IdentifierQuotes::Brackets)  ->  [a]]b]
//   UnquoteSqlIdentifier("\"Order \"\"Details\"\"\"")   ->  Order "Details"

#include <string>
#include <string_view>

namespace kavelo {

// How a database system encloses a name: "…" (standard), […] (MS Access,
// SQL Server) or `…` (MySQL).
enum class IdentifierQuotes { Double, Brackets, Backticks };

// The text with every apostrophe doubled, for a '%s' place of a statement template.
std::string DoubleApostrophes(std::string_view text);

// The text as an SQL string literal: in apostrophes, inner apostrophes doubled.
std::string SqlStringLiteral(std::string_view text);

// The name enclosed in `quotes`, an inner closing character doubled.
std::string QuoteSqlIdentifier(std::string_view name, IdentifierQuotes quotes = IdentifierQuotes::Double);

// True when the name can stand bare in a statement: letters (any script),
// digits, "_" and "$", not beginning with a digit or "$", and no reserved word.
bool IsBareIdentifier(std::string_view name);

// True when the whole name is one quoted name ("…", […] or `…`).
bool IsQuotedIdentifier(std::string_view name);

// The name as it is when it may stand bare or is quoted already, else quoted.
std::string SqlIdentifier(std::string_view name, IdentifierQuotes quotes = IdentifierQuotes::Double);

// A name written quoted ("…", […] or `…`) without its quotes; any other name as it is.
std::string UnquoteSqlIdentifier(std::string_view name);

}  // namespace kavelo
