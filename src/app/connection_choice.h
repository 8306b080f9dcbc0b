#pragma once
// What the connection chooser hands back to start-up, and the window title it yields.

#include <array>
#include <string>

#include "common/ui_language.h"

namespace kavelo {

// The kind of connection the chooser returns.
enum ConnectionKind : int {
    kConnectionNone = 0,
    kConnectionOracle = 1,
    kConnectionDb2 = 2,
    kConnectionMySql = 3,
    kConnectionSqlServer = 5,
    kConnectionSQLiteFile = 6,
    kConnectionOdbcFile = 9,
};

struct ConnectionChoice {
    int kind = kConnectionNone;
    std::string database_file;  // with the program folder in front of a relative name
    std::string user;
    std::string password;
    std::string host;
    std::string catalog;
    std::string odbc_driver;
    int port = 0;
    // The chosen row of the connection list: database system, access information, description.
    std::array<std::string, 3> row;
};

// "<system> <description>: <access information>"; the ": " part only with access information.
std::string MainWindowTitle(const ConnectionChoice& choice);

// The German demonstration database, as the chooser offers it in its first row.
ConnectionChoice GermanDemoConnection();

}  // namespace kavelo
