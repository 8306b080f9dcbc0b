#pragma once
// Writing the query model as a statement in Kavelo's portable notation.
//
// The statement begins with CSELECT and has no FROM clause: the translation
// finds the tables from the table.column names and writes the joins.
//
//   CSELECT Kunden.Ort AS Kunden_Ort
//   	,Sum(Bestellungen.Frachtkosten) AS Bestellungen_Frachtkosten_Summe
//   WHERE (Kunden.Land = 'Deutschland')
//   GROUP BY Kunden.Ort
//   ORDER BY Kunden.Ort

#include <string>
#include <vector>

#include "query/query_designer.h"

namespace kavelo {

// The portable statement of the designer's query; empty when there is nothing to show.
std::string BuildPortableStatement(const CQueryDesigner& designer, const CWorkContainer& container);

// The alias written for a select item: umlauts spelled out, every character
// that is not legal in a name replaced by "_", a letter before a leading digit.
std::string CleanAlias(std::string_view alias, int dialect);

// The aliases of the selected columns, in order, as the statement writes them:
// cleaned, and made unique regardless of letter case by appending "1"s.
std::vector<std::string> OutputAliases(const CQuickList& query_tree, int dialect);

// True for a filter row that counts rows (it belongs into HAVING).
bool IsRowCountCondition(std::string_view description, std::string_view condition);

}  // namespace kavelo
