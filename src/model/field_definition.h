#pragma once
// Expanding one call of a field macro by its definition's grammar (RETURN:,
// KRIT:, IF / THEN / ELSE / ";"); the grammar is described with examples in
// model/connection_fields.h.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "model/connection_fields.h"

namespace kavelo {

// The text that replaces one call of `field` with `arguments`; nothing when
// writing it would take more than `max_size` characters (a definition that
// repeats a long argument thousands of times cannot exhaust the memory).
std::optional<std::string> ExpandFieldCall(const ConnectionField& field, const std::vector<std::string>& arguments,
                                           size_t max_size);

}  // namespace kavelo
