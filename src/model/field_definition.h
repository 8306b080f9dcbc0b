#pragma once
// Expanding one call of a field macro by its definition's grammar (RETURN:,
// KRIT:, IF / THEN / ELSE / ";"); the grammar is described with examples in
// model/connection_fields.h.

#include <string>
#include <vector>

#include "model/connection_fields.h"

namespace kavelo {

// The text that replaces one call of `field` with `arguments`.
std::string ExpandFieldCall(const ConnectionField& field, const std::vector<std::string>& arguments);

}  // namespace kavelo
