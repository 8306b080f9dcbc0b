/*
 * Builds the main window title from a chosen list row and gives the German demo connection's
 * choice.
 */
#include "app/connection_choice.h"

#include "common/program_folder.h"

namespace kavelo {

std::string MainWindowTitle(const ConnectionChoice& choice) {
    // For example, the row {"Deutsch", "DemoDB Deutsch.db3", "Demo-Datenbank"} gives "Deutsch
    // Demo-Datenbank: DemoDB Deutsch.db3".
    const auto& [system, access, description] = choice.row;
    std::string title = system + " " + description;
    if (!access.empty()) title += ": " + access;
    return title;
}

ConnectionChoice GermanDemoConnection() {
    ConnectionChoice choice;
    choice.kind = kConnectionSQLiteFile;
    choice.database_file = ResolveDatabaseFileName("DemoDB Deutsch.db3");
    choice.row = {"Deutsch", "DemoDB Deutsch.db3", "Demo-Datenbank"};
    return choice;
}

}  // namespace kavelo
