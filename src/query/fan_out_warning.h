#pragma once
// Warns when a sum or count adds rows of one table more than once.
//
// Joining a table from the "one" side of a relation (an invoice to its lines)
// repeats each invoice once per line; a sum over the invoices' own column is
// then too large, silently. The warning names both tables, in one line:
//
//   BuildAndTranslate(designer, container);
//   FanOutWarning(designer, container)
//     -> "Sums of Invoice repeat each row once per InvoiceLine row"

#include <string>

#include "model/work_container.h"
#include "query/query_designer.h"

namespace kavelo {

// The warning for the designer's query as last translated by BuildAndTranslate
// (the joins of the container's outermost statement), in the designer's
// language; empty when nothing repeats. Counts of distinct rows repeat nothing.
std::string FanOutWarning(const CQueryDesigner& designer, const CWorkContainer& container);

}  // namespace kavelo
