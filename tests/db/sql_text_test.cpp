// Names and values put into SQL: quoted where they must be, and read back by SQLite as written.

#include "db/sql_text.h"

#include "db/sqlite_fixture.h"

namespace kavelo::test {
namespace {

// SqlIdentifier leaves plain names, umlauts and $ bare, and quotes names with spaces, keywords
// such as Order and group, a leading digit or no characters at all; a quote character inside is
// doubled.
TEST(SqlText, NamesAreQuotedOnlyWhereTheyMustBe) {
    struct Case {
        const char* name;
        IdentifierQuotes quotes;
        const char* written;
    };
    const Case cases[] = {
        {"Orders", IdentifierQuotes::Double, "Orders"},
        {"Größe", IdentifierQuotes::Double, "Größe"},
        {"Price$2", IdentifierQuotes::Double, "Price$2"},
        {"Order Details", IdentifierQuotes::Double, "\"Order Details\""},
        {"Order", IdentifierQuotes::Double, "\"Order\""},
        {"group", IdentifierQuotes::Double, "\"group\""},
        {"CSelect", IdentifierQuotes::Double, "\"CSelect\""},
        {"2018er", IdentifierQuotes::Double, "\"2018er\""},
        {"", IdentifierQuotes::Double, "\"\""},
        {"we\"ird]", IdentifierQuotes::Double, "\"we\"\"ird]\""},
        {"a]b", IdentifierQuotes::Brackets, "[a]]b]"},
        {"Order", IdentifierQuotes::Backticks, "`Order`"},
        {"a`b", IdentifierQuotes::Backticks, "`a``b`"},
        // Written quoted already: kept.
        {"\"Order Details\"", IdentifierQuotes::Double, "\"Order Details\""},
        {"[Order Details]", IdentifierQuotes::Double, "[Order Details]"},
        // Only looks quoted: the inner quote is not doubled.
        {"\"a\"b\"", IdentifierQuotes::Double, "\"\"\"a\"\"b\"\"\""},
    };
    for (const Case& c : cases) {
        // A name that arrives quoted as a whole is kept as it is, unless its inner quotes show it
        // is not one quoted name.
        EXPECT_EQ(SqlIdentifier(c.name, c.quotes), c.written) << c.name;
        const std::string quoted = QuoteSqlIdentifier(c.name, c.quotes);
        // The round trip must give back the exact name, including names that arrive with quotes of
        // their own.
        EXPECT_EQ(UnquoteSqlIdentifier(quoted), c.name) << quoted;
    }
}

class SqlTextOnSQLite : public SQLiteFixture {};

TEST_F(SqlTextOnSQLite, QuotedNamesAndLiteralsReadBackAsWritten) {
    // Each table name needs quoting for a different reason, and the column name adds a stray quote
    // on top.
    for (const std::string table : {"we\"ird]", "Order", "a b", "Select"}) {
        const std::string name = SqlIdentifier(table);
        const std::string column = SqlIdentifier(table + "col\"");
        Exec("CREATE TABLE " + name + " (" + column + " TEXT, " + SqlIdentifier("Group") + " INTEGER)");
        // SqlStringLiteral doubles the apostrophe, so the value reads back as O'Hara.
        Exec("INSERT INTO " + name + " VALUES (" + SqlStringLiteral("O'Hara") + ", 2)");
        auto rows = Open("SELECT " + name + "." + column + ", Sum(" + SqlIdentifier("Group") + ") AS " +
                         SqlIdentifier("Order") + " FROM " + name + " GROUP BY " + name + "." + column);
        ASSERT_NE(rows, nullptr) << table;
        ASSERT_EQ(rows->MoveNext(), 0);
        EXPECT_EQ(rows->GetFieldText(0), "O'Hara");
        // The alias given as Order comes back upper-cased.
        EXPECT_EQ(rows->GetColumnName(1), "ORDER");
        EXPECT_EQ(rows->GetFieldInt(1, 0), 2);
    }
    // None of the four rounds raised a message.
    EXPECT_TRUE(user.Messages().empty());
}

}  // namespace
}  // namespace kavelo::test
