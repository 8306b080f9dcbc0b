/*
 * Checks how the SQL view turns a statement into source text: WrapSqlCode makes each line a string
 * literal of C, Java or Visual Basic, joins the lines the way that language continues a statement,
 * and escapes what the literal cannot hold. SqlCodeViewOfCommand maps a ribbon command name to a
 * text kind and a wrapping, and SqlCodeViewText uses that pair to choose between the own-notation
 * and the standard text before wrapping it. The last test pins the editor's keyword and function
 * lists and their case-insensitive lookup.
 */
#include "query/sql_code_view.h"

#include <gtest/gtest.h>

namespace kavelo {
namespace {

// Every line but the last keeps a blank inside its quotes so the joined lines do not run words
// together, and the output always uses CRLF. C needs no operator because adjacent literals join.
// LF, CR and CRLF each end a line, a trailing break leaves an empty last literal, and a tab passes
// through unescaped.
TEST(SqlCodeView, WrapsEachLineAsALiteralOfTheLanguage) {
    struct Case {
        SqlCodeWrapping wrapping;
        std::string_view sql;
        std::string_view expected;
    };
    const Case cases[] = {
        {SqlCodeWrapping::None, "SELECT A\r\nFROM T \"x\"", "SELECT A\r\nFROM T \"x\""},
        {SqlCodeWrapping::C, "SELECT A\r\nFROM T", "\"SELECT A \"\r\n\"FROM T\""},
        // Quote, first line, blank, quote, blank, plus, line break, quote, second line, quote.
        {SqlCodeWrapping::Java, "SELECT A\r\nFROM T", "\"SELECT A \" +\r\n\"FROM T\""},
        {SqlCodeWrapping::VisualBasic, "SELECT A\r\nFROM T", "\"SELECT A \" & _\r\n\"FROM T\""},
        // A statement typed in the editor has LF line ends, a pasted one may have CR.
        {SqlCodeWrapping::C, "A\nB\rC", "\"A \"\r\n\"B \"\r\n\"C\""},
        {SqlCodeWrapping::Java, "A\r\n", "\"A \" +\r\n\"\""},
        {SqlCodeWrapping::C, "", "\"\""},
        {SqlCodeWrapping::Java, "A\tB", "\"A\tB\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WrapSqlCode(c.sql, c.wrapping), c.expected) << c.sql;
    }
}

// C and Java escape quote and backslash with a backslash, while Visual Basic only doubles quotes.
// A C octal escape takes up to three digits, so byte 1 is written as \001 in full and a following
// 2 cannot join it; Visual Basic has no escapes and splices in Chr(1), leaving an empty literal at
// the end.
TEST(SqlCodeView, EscapesWhatEachLanguageCannotHoldInALiteral) {
    struct Case {
        SqlCodeWrapping wrapping;
        std::string_view sql;
        std::string_view expected;
    };
    const Case cases[] = {
        {SqlCodeWrapping::C, R"(WHERE N = "x\y")", R"("WHERE N = \"x\\y\"")"},
        {SqlCodeWrapping::Java, R"(WHERE N = "x\y")", R"("WHERE N = \"x\\y\"")"},
        {SqlCodeWrapping::VisualBasic, R"(WHERE N = "x\y")", R"("WHERE N = ""x\y""")"},
        // A formula field's name ends with byte 1; a digit after it stays outside the escape.
        {SqlCodeWrapping::C,
         "!Formula!F\x01"
         "2",
         R"("!Formula!F\0012")"},
        {SqlCodeWrapping::Java, "!Formula!F\x01", R"("!Formula!F\001")"},
        {SqlCodeWrapping::VisualBasic, "!Formula!F\x01", R"("!Formula!F" & Chr(1) & "")"},
        // Java reads \u anywhere in the source: the doubled backslash keeps it text.
        {SqlCodeWrapping::Java, R"(LIKE '\u0041')", R"("LIKE '\\u0041'")"},
        {SqlCodeWrapping::C, "Größe 'a'", "\"Größe 'a'\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WrapSqlCode(c.sql, c.wrapping), c.expected) << c.sql;
    }
}

// Command names must match exactly: the lowercase java ending finds nothing, as does a command
// outside the eight.
TEST(SqlCodeView, RibbonCommandsSelectTextAndWrapping) {
    struct Case {
        std::string_view command;
        SqlCodeView view;
    };
    const Case cases[] = {
        {"cmdButtonSQLKavelo", {SqlTextKind::OwnNotation, SqlCodeWrapping::None}},
        {"cmdButtonSQLKaveloC", {SqlTextKind::OwnNotation, SqlCodeWrapping::C}},
        {"cmdButtonSQLKaveloVB", {SqlTextKind::OwnNotation, SqlCodeWrapping::VisualBasic}},
        {"cmdButtonSQLKaveloJAVA", {SqlTextKind::OwnNotation, SqlCodeWrapping::Java}},
        {"cmdButtonSQLstandard", {SqlTextKind::StandardSql, SqlCodeWrapping::None}},
        {"cmdButtonSQLstandardC", {SqlTextKind::StandardSql, SqlCodeWrapping::C}},
        {"cmdButtonSQLstandardVB", {SqlTextKind::StandardSql, SqlCodeWrapping::VisualBasic}},
        {"cmdButtonSQLstandardJAVA", {SqlTextKind::StandardSql, SqlCodeWrapping::Java}},
    };
    for (const auto& c : cases) EXPECT_EQ(SqlCodeViewOfCommand(c.command), c.view) << c.command;
    EXPECT_FALSE(SqlCodeViewOfCommand("cmdButtonSQLstandardjava").has_value());
    EXPECT_FALSE(SqlCodeViewOfCommand("cmdQueryNew").has_value());

    const std::string own = "CSELECT T.A\r\nFROM xxxMORFxxx";
    const std::string standard = "SELECT T.A\r\nFROM T";
    // Without wrapping the own-notation text comes back unchanged; the standard commands take the
    // second text instead.
    EXPECT_EQ(SqlCodeViewText(*SqlCodeViewOfCommand("cmdButtonSQLKavelo"), own, standard), own);
    EXPECT_EQ(SqlCodeViewText(*SqlCodeViewOfCommand("cmdButtonSQLKaveloC"), own, standard),
              "\"CSELECT T.A \"\r\n\"FROM xxxMORFxxx\"");
    EXPECT_EQ(SqlCodeViewText(*SqlCodeViewOfCommand("cmdButtonSQLstandardJAVA"), own, standard),
              "\"SELECT T.A \" +\r\n\"FROM T\"");
}

// Lookup ignores case but needs the whole word, so SELECTED is not a keyword; Date is only in the
// function list, and the empty word is in neither.
TEST(SqlCodeView, WordListsOfTheEditorMatchIgnoringCase) {
    std::string keywords = " ";
    for (const auto word : SqlKeywords()) keywords.append(word).append(" ");
    EXPECT_EQ(
        keywords,
        " CSELECT SELECT FROM WHERE GROUP BY HAVING ORDER LIMIT TOP UNION ALL AND OR IS NOT LEFT RIGHT INNER "
        "OUTER JOIN ON LIKE IN BETWEEN GROUP_CONCAT ");
    std::string functions = " ";
    for (const auto word : SqlFunctionWords()) functions.append(word).append(" ");
    EXPECT_EQ(functions, " Date Year Month NULL COUNT SUM AVG MIN MAX FIRST LAST ");

    EXPECT_TRUE(IsSqlKeyword("select"));
    EXPECT_TRUE(IsSqlKeyword("Group_Concat"));
    EXPECT_FALSE(IsSqlKeyword("SELECTED"));
    EXPECT_FALSE(IsSqlKeyword("Date"));
    EXPECT_TRUE(IsSqlFunctionWord("DATE"));
    EXPECT_TRUE(IsSqlFunctionWord("null"));
    EXPECT_FALSE(IsSqlFunctionWord("select"));
    EXPECT_FALSE(IsSqlFunctionWord(""));
}

}  // namespace
}  // namespace kavelo
