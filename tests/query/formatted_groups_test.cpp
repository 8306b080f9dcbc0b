// A column shown through an output format groups by what it shows (a date by
// month, a number rounded) and its groups keep the order of their values.

#include <sstream>

#include "common/format.h"
#include "common/text.h"
#include "db/sql_text.h"
#include "query/query_execution.h"
#include "query/query_fixture.h"
#include "query/small_databases.h"
#include "results/grid_text_export.h"
#include "support/sqlite_file.h"

namespace kavelo::test {
namespace {

// Each test gets a fresh SQLite file built from kSalesDatabase, with Sales as its main table.
class FormattedGroups : public QueryFixture {
protected:
    void SetUp() override {
        const std::string file = folder.File("sales.db3");
        // An empty string from WriteSQLiteFile means the file was written.
        ASSERT_EQ(WriteSQLiteFile(file, kSalesDatabase), "");
        Open(file);
        Main("Sales");
    }
};

// Each case starts a new query, so no shown column carries over from the one before.
TEST_F(FormattedGroups, ADateShownByMonthGivesOneRowPerMonthInCalendarOrder) {
    struct Case {
        const char* format;
        bool descending;  // sorted by the date column, newest first
        ResultRows expected;
    };
    const Case cases[] = {
        {"yyyy / mm", false, {{"2017 / 11", "19.3"}, {"2017 / 12", "9.4"}, {"2018 / 01", "3.0"}, {"2018 / 02", "4.0"}}},
        // As text "01 2018" would come first.
        {"mm yyyy", false, {{"11 2017", "19.3"}, {"12 2017", "9.4"}, {"01 2018", "3.0"}, {"02 2018", "4.0"}}},
        {"mm yyyy", true, {{"02 2018", "4.0"}, {"01 2018", "3.0"}, {"12 2017", "9.4"}, {"11 2017", "19.3"}}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(designer->NewQuery(false));
        Main("Sales");
        Show("Sales", "day", "", c.format);
        Show("Sales", "amount", "Summe");
        // Picking the day column and adding a sort column with false sorts it newest first, which
        // reverses the month order.
        if (c.descending) {
            Pick("Sales", "day");
            designer->AddSortColumn(false);
        }
        const std::string sql = Sql();
        EXPECT_EQ(Rows(sql), c.expected) << sql;
    }
    EXPECT_TRUE(user.Messages().empty());
}

// The "#" format rounds each amount, and the groups follow the numbers: 9 comes before 10.
TEST_F(FormattedGroups, ARoundedNumberGroupsByItsShownValueInNumberOrder) {
    Show("Sales", "amount", "", "#");
    Show("Sales", "day", "Anzahl");
    const std::string sql = Sql();
    // 9.2 and 9.4 show as 9; as text "10" would come before "9".
    EXPECT_EQ(Rows(sql), (ResultRows{{"1", "1"}, {"2", "1"}, {"4", "1"}, {"9", "2"}, {"10", "1"}})) << sql;
}

// Behind every formatted column the statement selects its value, after the
// shown columns: the value itself, or a group's first value where the
// statement groups by the shown text. The list, and so every export, shows
// only the shown columns.
TEST_F(FormattedGroups, ValuesBehindFormattedColumnsStayOutOfTheList) {
    struct Case {
        const char* aggregate;  // of the amount
        std::vector<std::string> names;
        std::vector<std::string> first_row;
    };
    const Case cases[] = {
        {"",
         {"SALES_DAY_MMYYYY", "SALES_AMOUNT", "~EXACT~SALES_DAY_MMYYYY", "~EXACT~SALES_AMOUNT"},
         {"11 2017", "9", "2017-11-03", "9.2"}},
        {"Summe",
         {"SALES_DAY_MMYYYY", "SALES_AMOUNT_SUMME", "~ORDER~SALES_DAY_MMYYYY", "~EXACT~SALES_AMOUNT_SUMME"},
         {"11 2017", "19", "2017-11-03", "19.3"}},
    };
    // Every case checks the statement's raw column names and first row, then the list built from
    // the same statement.
    for (const Case& c : cases) {
        ASSERT_TRUE(designer->NewQuery(false));
        Main("Sales");
        Show("Sales", "day", "", "mm yyyy");
        Show("Sales", "amount", c.aggregate, "#.###");
        const std::string sql = Sql();
        auto records = database->CreateRecordSet(sql);
        ASSERT_NE(records, nullptr) << sql;
        // A return of 0 from MoveNext means a first row was read.
        ASSERT_EQ(records->MoveNext(), 0) << sql;
        std::vector<std::string> names;
        std::vector<std::string> first_row;
        for (int i = 0; i < records->GetColumnCount(); ++i) {
            names.push_back(records->GetColumnName(i));
            first_row.push_back(records->GetFieldText(i));
        }
        EXPECT_EQ(names, c.names) << sql;
        EXPECT_EQ(first_row, c.first_row) << sql;

        CQuickList grid;
        CResultStore store;
        CQueryExecution execution(*designer, container, *database, grid, store);
        ASSERT_TRUE(execution.RunQuery(-1, kViewList));
        // The list keeps only the two shown columns, even though the statement selects four.
        ASSERT_EQ(grid.ColumnCount(), 2);
        EXPECT_EQ(grid.Column(1).caption, c.aggregate[0] ? "Sales_amount_Summe" : "Sales_amount");
        ResultRows shown;
        for (const auto& item : grid.TopLevelItems()) {
            shown.push_back({std::string(item->Text(0)), std::string(item->Text(1))});
        }
        EXPECT_EQ(shown, Rows(sql));
        std::ostringstream csv;
        WriteCsv(csv, grid);
        // The CSV header, cut at the first '\r', holds only the two shown captions.
        EXPECT_EQ(csv.str().substr(0, csv.str().find('\r')), "Sales_day_mmyyyy;" + grid.Column(1).caption);
    }
    EXPECT_TRUE(user.Messages().empty());
}

// Without an aggregate, none of the six rows is merged, and they run from November 2017 to
// February 2018.
TEST_F(FormattedGroups, WithoutAnAggregateEveryRowStaysInDateOrder) {
    Show("Sales", "day", "", "mm yyyy");
    Show("Sales", "amount");
    const ResultRows rows = Rows(Sql());
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows.front()[0], "11 2017");
    EXPECT_EQ(rows.back()[0], "02 2018");
}

// The grouped view of the stored rows keeps months in date order at every
// level, whether the statement groups by the shown month or not.
class GroupedMonths : public QueryFixture {
protected:
    // A different database with regions; the execution is made after Open and Main and keeps
    // references to the fixture's designer, container, database, grid and store.
    void SetUp() override {
        const std::string file = folder.File("regions.db3");
        ASSERT_EQ(WriteSQLiteFile(file, kRegionSalesDatabase), "");
        Open(file);
        Main("Sales");
        execution = std::make_unique<CQueryExecution>(*designer, container, *database, grid, store);
    }

    CQuickList grid;
    CResultStore store;
    std::unique_ptr<CQueryExecution> execution;
};

TEST_F(GroupedMonths, InDateOrderAtEveryLevel) {
    struct Case {
        bool by_region;          // the region first, the months a level below
        const char* format;
        const char* aggregate;   // of the amount
    };
    const Case cases[] = {
        {true, "mm yyyy", ""}, {true, "mm yyyy", "Summe"}, {true, "mmmm yyyy", "Summe"}, {false, "mm yyyy", ""},
    };
    // Each case is run as a grouped view and then compared with SQL that orders months by their
    // earliest day.
    for (const Case& c : cases) {
        ASSERT_TRUE(designer->NewQuery(false));
        Main("Sales");
        if (c.by_region) Show("Sales", "region");
        Show("Sales", "day", "", c.format);
        Show("Sales", "amount", c.aggregate);
        ASSERT_TRUE(execution->RunQuery(-1, kViewGrouped)) << c.format;
        // The reference query groups by the shown month text and sorts by min(day), so the months
        // come out in calendar order and not in text order.
        const std::string months = FormatText("SELECT dateFormated(day, '%s') FROM Sales ", c.format);
        if (!c.by_region) {
            ResultRows shown;
            for (const auto& item : grid.TopLevelItems()) shown.push_back({std::string(item->Text(0))});
            EXPECT_EQ(shown, Rows(months + "GROUP BY 1 ORDER BY min(day)")) << c.format;
            continue;
        }
        // Three regions make up the top level.
        ASSERT_EQ(grid.TopLevelItems().size(), 3u);
        for (const auto& region : grid.TopLevelItems()) {
            ResultRows shown;
            // A region without children shows its single month on its own row, in the second
            // column.
            if (!region->HasChildren()) shown.push_back({std::string(region->Text(1))});
            // The month text is trimmed before it is compared.
            for (const auto& month : region->Children()) shown.push_back({std::string(Trim(month->Text(1)))});
            // SqlStringLiteral quotes the region so that it can be used in the WHERE clause.
            const std::string where = "WHERE region = " + SqlStringLiteral(region->Text(0));
            EXPECT_EQ(shown, Rows(months + where + " GROUP BY 1 ORDER BY min(day)")) << c.format << " " << where;
        }
    }
    EXPECT_TRUE(user.Messages().empty());
}

TEST_F(GroupedMonths, PivotColumnsInDateOrder) {
    Show("Sales", "region");
    Show("Sales", "day", "", "mmmm yyyy");
    Show("Sales", "amount");
    // The first run gives the columns a pivot can choose from. After ChoosePivot, the second run
    // builds the pivot table.
    ASSERT_TRUE(execution->RunQuery(-1, kViewList));
    execution->ChoosePivot("SALES_DAY_MMMMYYYY", "SALES_AMOUNT", false);
    ASSERT_TRUE(execution->RunQuery(-1, kViewList));
    ResultRows captions;
    // Columns from index 2 onward are the months turned into columns, and they must follow the
    // calendar order of the reference query.
    for (int j = 2; j < grid.ColumnCount(); ++j) captions.push_back({grid.Column(j).caption});
    EXPECT_EQ(captions, Rows("SELECT dateFormated(day, 'mmmm yyyy') FROM Sales GROUP BY 1 ORDER BY min(day)"));
    EXPECT_TRUE(user.Messages().empty());
}

}  // namespace
}  // namespace kavelo::test
