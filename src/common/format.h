#pragma once
// Safe printf-style formatting into std::string.
//
// The system's messages and SQL texts are printf templates. Output always goes
// into a growing std::string, and the template is a fixed text of the program:
// user text is passed as an argument, never as the format.
//
// Numbers are written in the "C" locale whatever the process locale is, so
// FormatText("%f", 3.5) is "3.500000" under a German locale too.
//
//   std::string sql = FormatText("SELECT * FROM %s WHERE ID = %d", table, id);

#include <cstdarg>
#include <string>

namespace kavelo {

std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatTextV(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

}  // namespace kavelo
