#pragma once
// The way Kavelo joins a table of the table tree to the main table, in words
// for the status bar: "InvoiceLine → Track → Genre".

#include <cstddef>
#include <string>
#include <vector>

#include "model/work_container.h"
#include "query/query_designer.h"

namespace kavelo {

// The tables from the main table down to the tree's row `row`; a row's parent
// is the closest row above it one level up. Empty for a row outside the tree.
std::string JoinPathText(const std::vector<TableTreeEntry>& tree, const CWorkContainer& container, size_t row);

}  // namespace kavelo
