#pragma once
// Expanding the field macro calls of one statement and applying the text
// replacements (the format is described in model/connection_fields.h), within
// bounds that no definition can break:
//
// - a call of a macro that is being expanded already, directly or through
//   other macros, is recursion: it stays as written and is reported;
// - an argument longer than CConnectionFields::kMaxArgumentLength characters
//   leaves its call as written;
// - no expansion makes a text longer than CConnectionFields::kMaxWorkingText
//   characters (the statement: its own length plus that many), and no
//   replacement makes the statement longer than that;
// - the expansions of one statement read and write at most
//   CConnectionFields::kMaxExpansionWork characters in all, so calls that fan
//   out into thousands of further calls end, and so does a text of a thousand
//   unclosed calls.
// Each refusal is reported once per statement through the prompt.

#include <string>
#include <vector>

#include "model/connection_fields.h"

namespace kavelo {

// Every macro call of `statement` expanded, then every replacement applied:
// see CConnectionFields::ExpandConnectionFields.
std::string ExpandStatement(const std::vector<ConnectionField>& fields,
                            const std::vector<ConnectionReplace>& replaces, std::string statement);

}  // namespace kavelo
