#pragma once
// Which settings rows a connection uses: its ConnectionID.
//
// The two demonstration databases of the program folder keep the rows
// delivered for them: -1 for "DemoDB Deutsch.db3", -2 for "DemoDB English.db3".
// Any other database gets the positive ID of its LastConnections row, created
// the first time it is used, so that one database's virtual tables, captions
// and value lists never show on another.
//
//   const int id = ResolveConnectionID("~Kavelo Settings.settings", SQLiteFileIdentity(path));

#include <string>
#include <string_view>

#include "model/settings_database.h"

namespace kavelo {

inline constexpr int kGermanDemoConnectionID = -1;
inline constexpr int kEnglishDemoConnectionID = -2;
// No rows carry this ID: a connection whose ID could not be given works on
// the database's own catalog alone.
inline constexpr int kNoStoredSettingsID = 0;

// An SQLite file, by its full path (symbolic links and "." / ".." resolved).
ConnectionIdentity SQLiteFileIdentity(std::string_view path);

// The ID of the connection in the settings database at `settings_path`: a
// demonstration database's own, or its LastConnections row's (created now
// when it has none). kNoStoredSettingsID when the settings cannot be written;
// the database layer has then said why.
int ResolveConnectionID(const std::string& settings_path, const ConnectionIdentity& identity);

}  // namespace kavelo
