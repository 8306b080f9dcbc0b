#pragma once
// A small SQLite file written by the test itself: the fixture that shows one fault.
//
//   ASSERT_EQ(WriteSQLiteFile(folder.File("names.db3"), {"CREATE TABLE t(a)", "INSERT INTO t VALUES(1)"}), "");

#include <string>
#include <vector>

namespace kavelo::test {

// Creates the file and runs each statement on it. Empty on success, else the
// statement that failed (SQLite's message went to the scripted user).
std::string WriteSQLiteFile(const std::string& path, const std::vector<std::string>& statements);

}  // namespace kavelo::test
