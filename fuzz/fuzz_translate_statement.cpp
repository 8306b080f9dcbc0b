// Translates arbitrary text as a portable statement against a small schema of
// related tables (virtual table, caption, names with blanks), then lays it out.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "db/sqlite_database.h"
#include "model/settings_database.h"
#include "model/work_container.h"
#include "query/statement_translation.h"
#include "silent_prompt.h"

namespace {

// Builds the container once per process, on the first call. The lambda installs the silent prompt,
// creates three related tables in an in-memory SQLite database and loads the container from them.
// One table's name and one column's name hold a blank and need quoting.
kavelo::CWorkContainer& Container() {
    static kavelo::CWorkContainer container = [] {
        kavelo::fuzz::InstallSilentPrompt();
        CDBSQLite::CDatabase db(":memory:");
        for (const char* sql : {
                 "CREATE TABLE Kunden (KundenNr INTEGER PRIMARY KEY, Firma TEXT, Ort TEXT)",
                 "CREATE TABLE Bestellungen (BestellNr INTEGER PRIMARY KEY, KundenNr INTEGER REFERENCES "
                 "Kunden(KundenNr), Datum DATETIME)",
                 "CREATE TABLE \"Order Details\" (Nr INTEGER REFERENCES Bestellungen(BestellNr), \"Unit Price\" REAL)",
             }) {
            db.ExecSQL(sql);
        }
        kavelo::CWorkContainer loaded;
        loaded.LoadFromSQLite(db, {"/nonexistent/kavelo-fuzz.settings", -1});
        return loaded;
    }();
    return container;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kavelo::CWorkContainer& container = Container();
    kavelo::TranslationRequest request;
    request.statement.assign(reinterpret_cast<const char*>(data), size);
    // The main table is Kunden, looked up with an empty first argument.
    request.main_table = container.FindTable("", "Kunden");
    const std::string translated = kavelo::TranslateStatement(container, request);
    const std::string finished = kavelo::FinishStatement(translated);
    // Returning -1 keeps the input out of libFuzzer's corpus. For example, a 100-character
    // translation whose finished form is longer than 464 characters is rejected.
    return finished.size() > translated.size() * 4 + 64 ? -1 : 0;
}
