#pragma once
// A fresh SQLite file in a temporary folder, opened read-write, with the
// scripted user recording every message.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "db/sqlite_database.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"

namespace kavelo::test {

class SQLiteFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(db.Open(DatabaseFile(), false, true)); }

    std::string DatabaseFile() const { return folder.File("test.db3"); }

    // Runs a statement that must succeed.
    void Exec(const std::string& sql) { ASSERT_EQ(db.ExecSQL(sql), 0) << sql; }

    std::unique_ptr<CDBBasisclass::CRecordSet> Open(const std::string& sql) {
        auto rows = db.CreateRecordSet(sql);
        EXPECT_NE(rows, nullptr) << sql;
        return rows;
    }

    CTempFolder folder;
    CScriptedPrompt user;
    CDBSQLite::CDatabase db;
};

}  // namespace kavelo::test
