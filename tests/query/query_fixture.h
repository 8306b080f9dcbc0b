#pragma once
// A real database, its metadata and a query designer, driven as a user would:
// pick the main table, a table of the tree and a column, then a command.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "db/sqlite_database.h"
#include "model/settings_database.h"
#include "query/build_and_translate.h"
#include "query/query_designer.h"
#include "results/value_companions.h"
#include "support/scripted_prompt.h"
#include "support/shared_data.h"
#include "support/temp_folder.h"

namespace kavelo::test {

using ResultRows = std::vector<std::vector<std::string>>;

class QueryFixture : public ::testing::Test {
protected:
    // Copies `database_file` and loads it with a fresh settings file; `settings_sql`
    // statements run on the settings first.
    void Open(const std::string& database_file, const std::vector<std::string>& settings_sql = {},
              UiLanguage language = UiLanguage::German) {
        std::filesystem::copy_file(database_file, folder.Path() / "target.db3");
        ASSERT_TRUE(CSettingsDatabase::CreateIfMissing(settings.path));
        {
            CDBSQLite::CDatabase writer(settings.path, false);
            for (const auto& sql : settings_sql) ASSERT_EQ(writer.ExecSQL(sql), 0) << sql;
        }
        database = std::make_unique<CDBSQLite::CDatabase>(folder.File("target.db3"), false);
        ASSERT_EQ(container.LoadFromSQLite(*database, settings), 1);
        designer = std::make_unique<CQueryDesigner>(container, language);
        designer->SetFormulaFields(CSettingsDatabase(settings).FormulaFields());
    }

    uint16_t Table(const std::string& name) {
        const uint16_t table = container.FindTable("", name);
        EXPECT_NE(table, kNoTable) << name;
        return table;
    }

    void Main(const std::string& table) { ASSERT_TRUE(designer->SelectMainTable(Table(table))) << table; }

    // Selects a column of a table of the tree.
    void Pick(const std::string& table, const std::string& column) {
        ASSERT_TRUE(designer->SelectTreeTable(Table(table))) << table << " is not in the table tree";
        ASSERT_TRUE(designer->SelectColumn(column)) << column;
    }

    void Show(const std::string& table, const std::string& column, const std::string& aggregate = "",
              const std::string& format = "") {
        Pick(table, column);
        designer->AddQueryColumn(aggregate, format);
    }

    void Filter(const std::string& table, const std::string& column, const std::string& description,
                const std::string& condition, int node = 100) {
        Pick(table, column);
        designer->AddColumnFilter(description, condition, node);
    }

    std::string Sql(std::string_view typed = {}) { return BuildAndTranslate(*designer, container, typed); }

    // The rows of `sql` as the list shows them: without companion columns.
    ResultRows Rows(const std::string& sql) {
        ResultRows rows;
        auto records = database->CreateRecordSet(sql);
        EXPECT_NE(records, nullptr) << sql;
        while (records && records->MoveNext() == 0) {
            std::vector<std::string> row;
            for (int i = 0; i < records->GetColumnCount(); ++i) {
                if (!ParseCompanionName(records->GetColumnName(i))) row.push_back(records->GetFieldText(i));
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

    // Runs the designer's statement and a hand-written reference; both must give the same rows.
    void ExpectSameRows(const std::string& reference, size_t at_least = 1) {
        const std::string sql = Sql();
        const ResultRows actual = Rows(sql);
        EXPECT_EQ(actual, Rows(reference)) << sql;
        EXPECT_GE(actual.size(), at_least) << sql;
        EXPECT_TRUE(user.Messages().empty()) << user.Messages().front().caption << ": "
                                             << user.Messages().front().text;
    }

    CTempFolder folder;
    CScriptedPrompt user;
    SettingsLocation settings{folder.File("Kavelo Settings.settings"), -1};
    std::unique_ptr<CDBSQLite::CDatabase> database;
    CWorkContainer container;
    std::unique_ptr<CQueryDesigner> designer;
};

}  // namespace kavelo::test
