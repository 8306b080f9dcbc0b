#pragma once
// From the query model to the statement that runs.

#include <string>
#include <string_view>

#include "model/work_container.h"
#include "query/query_designer.h"

namespace kavelo {

// The SQL to run: a text the user typed beginning with "*" runs as typed (the
// "*" becomes a blank); otherwise the designer's query is built, translated
// and laid out. Empty when the query has nothing to show.
std::string BuildAndTranslate(const CQueryDesigner& designer, CWorkContainer& container, std::string_view typed_sql = {});

}  // namespace kavelo
