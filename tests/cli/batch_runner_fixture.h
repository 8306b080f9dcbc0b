#pragma once
// kavelo-run driven as a test: a query saved by the designer, run through
// cli::RunBatch on a real database with its own settings file.

#include <memory>
#include <sstream>
#include <string>

#include "cli/batch_runner.h"
#include "query/query_fixture.h"
#include "saved/query_file.h"

namespace kavelo::test {

class BatchRunnerFixture : public QueryFixture {
protected:
    // Saves the designer's query as `query_file` and points the options at it.
    void SaveQuery(const std::string& main_table) {
        ASSERT_TRUE(SaveQueryFile(query_file, designer->QueryTree(), designer->FilterTree(), {false, main_table},
                                  UiLanguage::German));
        options.database = folder.File("target.db3");
        options.settings = settings.path;
        options.query_file = query_file;
    }

    int Run(std::string& output) {
        std::ostringstream out;
        const int status = cli::RunBatch(options, out);
        output = out.str();
        return status;
    }

    std::string query_file = folder.File("Umsatz je Land.kavelo");
    cli::RunOptions options;
};

// A small shop database of the project's own: 40 customers in four countries,
// 120 invoices every third day from December 2017 on (at ten o'clock), each
// with its own total. Countries and cities are few enough for the
// distinct-value box; companies, dates and totals are not, so they get the
// text, date and number boxes.
class ShopBatchRunner : public BatchRunnerFixture {
protected:
    void SetUp() override {
        const std::string source = folder.File("shop-source.db3");
        {
            CDBSQLite::CDatabase writer(source, false, true);
            for (const char* sql : {
                     "CREATE TABLE Customer (CustomerId INTEGER PRIMARY KEY, Company TEXT, Country TEXT, City TEXT)",
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
                     "INSERT INTO Customer SELECT i, printf('Firma %02d', i), CASE i % 4 WHEN 0 THEN 'Brazil' "
                     "WHEN 1 THEN 'Canada' WHEN 2 THEN 'Germany' ELSE 'France' END, printf('City %d', i % 8) FROM n",
                     "CREATE TABLE Invoice (InvoiceId INTEGER PRIMARY KEY, CustomerId INTEGER REFERENCES "
                     "Customer (CustomerId), InvoiceDate DATETIME, Total NUMERIC(10,2))",
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 120) "
                     "INSERT INTO Invoice SELECT i, 1 + i % 40, strftime('%Y-%m-%d 10:00:00', '2017-12-01', "
                     "'+' || (i * 3) || ' days'), round(i * 0.75 + 1, 2) FROM n",
                 }) {
                ASSERT_EQ(writer.ExecSQL(sql), 0) << sql;
            }
        }
        Open(source);
        Main("Invoice");
        Show("Invoice", "InvoiceId");
        Show("Customer", "Country");
        Show("Invoice", "Total");
        SaveQuery("Invoice");
        options.run = true;
    }

    // The rows kavelo-run printed: every line after the header.
    int PrintedRows() {
        std::string output;
        if (Run(output) != 0) return -1;
        int lines = 0;
        for (const char c : output) lines += c == '\n';
        return lines - 1;
    }

    int Count(const std::string& sql) { return database->ScalarQuery("%s", sql.c_str()); }
};

}  // namespace kavelo::test
