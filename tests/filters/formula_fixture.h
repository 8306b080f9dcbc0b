#pragma once
// Formula fields on the German demonstration database with its delivered settings.

#include <filesystem>
#include <string>

#include "common/program_folder.h"
#include "filters/column_filter.h"
#include "filters/expression_table.h"
#include "filters/formula_fields.h"
#include "query/query_fixture.h"

namespace kavelo::test {

// The German demonstration database with its delivered settings: Artikel has
// number columns (Preis, Einkaufspreis), Kunden text columns (Vorname,
// Nachname), "Offene Bestellungen" is a virtual table with captions.
class FormulaFields : public QueryFixture {
  protected:
    void SetUp() override {
        std::filesystem::copy_file(ProgramFolder() / "Kavelo Settings.settings", settings.path);
        Open((ProgramFolder() / "DemoDB Deutsch.db3").string());
    }

    BuiltFormula Build(const std::string& formula) {
        FormulaDefinition definition;
        definition.formula = formula;
        return BuildFormula(definition, container);
    }

    int StoredRows(const std::string& name) {
        CDBSQLite::CDatabase db(settings.path, true);
        return db.ScalarQuery(
            "SELECT count(*) FROM Connection_Formulafields WHERE connectionID = -1 AND "
            "FormulaName = %s",
            SqlTextLiteral(name, kDialectSQLite).c_str());
    }
};
}  // namespace kavelo::test
