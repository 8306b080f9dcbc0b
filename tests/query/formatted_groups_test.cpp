// A column shown through an output format groups by what it shows (a date by
// month, a number rounded) and its groups keep the order of their values.

#include "query/query_fixture.h"
#include "query/small_databases.h"
#include "support/sqlite_file.h"

namespace kavelo::test {
namespace {

class FormattedGroups : public QueryFixture {
protected:
    void SetUp() override {
        const std::string file = folder.File("sales.db3");
        ASSERT_EQ(WriteSQLiteFile(file, kSalesDatabase), "");
        Open(file);
        Main("Sales");
    }
};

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
        if (c.descending) {
            Pick("Sales", "day");
            designer->AddSortColumn(false);
        }
        const std::string sql = Sql();
        EXPECT_EQ(Rows(sql), c.expected) << sql;
    }
    EXPECT_TRUE(user.Messages().empty());
}

TEST_F(FormattedGroups, ARoundedNumberGroupsByItsShownValueInNumberOrder) {
    Show("Sales", "amount", "", "#");
    Show("Sales", "day", "Anzahl");
    const std::string sql = Sql();
    // 9.2 and 9.4 show as 9; as text "10" would come before "9".
    EXPECT_EQ(Rows(sql), (ResultRows{{"1", "1"}, {"2", "1"}, {"4", "1"}, {"9", "2"}, {"10", "1"}})) << sql;
}

TEST_F(FormattedGroups, WithoutAnAggregateEveryRowStaysInDateOrder) {
    Show("Sales", "day", "", "mm yyyy");
    Show("Sales", "amount");
    const ResultRows rows = Rows(Sql());
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows.front()[0], "11 2017");
    EXPECT_EQ(rows.back()[0], "02 2018");
}

}  // namespace
}  // namespace kavelo::test
