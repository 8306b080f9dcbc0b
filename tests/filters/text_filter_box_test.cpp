// The text and yes/no filter boxes: the texts they write, reading their
// descriptions back, and what their conditions match on SQLite.

#include "filters/text_filter_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/sqlite_database.h"
#include "filters/expression_table.h"
#include "filters/yes_no_filter_box.h"
#include "support/scripted_prompt.h"

namespace kavelo {
namespace {

const std::string kPatternGroup =
    "(\r\n( ~fieldname~ LIKE 'Mei%' AND ~fieldname~ LIKE '%er%' AND "
    "~fieldname~ LIKE '%ma%' AND ~fieldname~ LIKE '%n' )\r\n)";

// Value rows go into a single IN list. The description joins the quoted values with " ; " and
// keeps the apostrophe exactly as typed. The condition doubles it (O''Hara), as an SQL literal
// needs. The empty rows 1 and 2 add no entry to either text.
TEST(TextFilterBox, ValuesAreQuotedAsTyped) {
    CTextFilterBox box(kDialectSQLite, UiLanguage::German);
    box.ValueRow(0).value = "Meier";
    box.ValueRow(3).value = "O'Hara";  // rows between may stay empty
    const ColumnFilter filter = box.GetFilter();
    EXPECT_EQ(filter.description, "'Meier' ; 'O'Hara'");
    EXPECT_EQ(filter.condition, "(~fieldname~ IN ('Meier', 'O''Hara') )");
}

// A pattern row's description is starts*contains*ends in quotes. Each "+" in the contains cell
// gives a separate LIKE, and all of them are joined with AND: 'Mei%', '%er%', '%ma%', '%n'.
// Negating the row puts "<> " before the description and turns every LIKE into NOT LIKE, still
// joined with AND.
TEST(TextFilterBox, PatternRowJoinsItsPartsWithAnd) {
    CTextFilterBox box(kDialectSQLite, UiLanguage::German);
    box.PatternRow(0) = {false, "Mei", "er + ma", "n"};
    ColumnFilter filter = box.GetFilter();
    EXPECT_EQ(filter.description, "'Mei*er + ma*n'");
    EXPECT_EQ(filter.condition, kPatternGroup);

    box.PatternRow(0).negated = true;
    filter = box.GetFilter();
    EXPECT_EQ(filter.description, "<> 'Mei*er + ma*n'");
    EXPECT_EQ(filter.condition,
              "(\r\n( ~fieldname~ NOT LIKE 'Mei%' AND ~fieldname~ NOT LIKE '%er%' AND "
              "~fieldname~ NOT LIKE '%ma%' AND ~fieldname~ NOT LIKE '%n' )\r\n)");
}

// Values and patterns are joined with OR: first the IN group, then one group in which each
// non-empty pattern row is bracketed and joined with OR. The description keeps the cell's blanks
// as typed, while the LIKE words lose blanks next to "+". Empty cells in row 4 leave a bare "*"
// before GmbH, and the unused rows 2 and 3 are skipped.
TEST(TextFilterBox, ValuesAndSeveralPatternRows) {
    CTextFilterBox box(kDialectSQLite, UiLanguage::English);
    box.ValueRow(0).value = "Köln";
    box.PatternRow(1) = {false, "", "  a  +b+ c ", ""};  // blanks around "+" do not count
    box.PatternRow(4) = {true, "", "", "GmbH"};
    const ColumnFilter filter = box.GetFilter();
    EXPECT_EQ(filter.description, "'Köln' ; '*  a  +b+ c *' ; <> '*GmbH'");
    EXPECT_EQ(filter.condition,
              "(~fieldname~ IN ('Köln') )\r\nOR\r\n(( ~fieldname~ LIKE '% a%' AND ~fieldname~ LIKE '%b%' AND "
              "~fieldname~ LIKE '%c %' )\r\nOR\r\n( ~fieldname~ NOT LIKE '%GmbH' )\r\n)");
}

// A contains cell holding only "+" and blanks yields no words. The row then counts as empty even
// when negated, so there is no condition and the description is an empty string.
TEST(TextFilterBox, EmptyBoxSetsNoFilter) {
    CTextFilterBox box(kDialectSQLite, UiLanguage::German);
    EXPECT_FALSE(box.GetFilter().HasCondition());
    box.PatternRow(0) = {true, "", "+ +", ""};  // a contains cell without a word
    EXPECT_FALSE(box.GetFilter().HasCondition());
    EXPECT_EQ(box.GetFilter().description, "");
}

// One cell typed into row 0 of a box of the given dialect. condition holds only the inner LIKE,
// and the test supplies the group frame around it.
struct PatternCase {
    const char* name;
    int dialect;
    TextPatternRow row;
    const char* condition;  // the one LIKE of the row
};

class TextPattern : public ::testing::TestWithParam<PatternCase> {};

TEST_P(TextPattern, WritesOneLike) {
    const PatternCase& c = GetParam();
    CTextFilterBox box(c.dialect, UiLanguage::German);
    box.PatternRow(0) = c.row;
    // With a single row, the whole condition is the group frame "(\r\n( " ... " )\r\n)" around
    // that row's one LIKE.
    EXPECT_EQ(box.GetFilter().condition, std::string("(\r\n( ") + c.condition + " )\r\n)");
}

// On SQLite a typed "*" becomes "%", while on Access it stays "*". On SQLite, "%", "_" and "\" are
// escaped with a backslash and an ESCAPE clause is added. On MySQL, "a\_" escapes to three
// backslashes and "_", and each backslash is doubled again inside the string literal: six in all,
// with ESCAPE '\\'. Access brackets its own wildcards "?", "#" and "[", and leaves "%" and "_"
// plain.
INSTANTIATE_TEST_SUITE_P(
    Cells, TextPattern,
    ::testing::Values(
        PatternCase{"StarIsWildcard", kDialectSQLite, {false, "A*B", "", ""}, "~fieldname~ LIKE 'A%B%'"},
        PatternCase{"StarStaysOnAccess", kDialectAccess, {false, "A*B", "", ""}, "~fieldname~ LIKE 'A*B%'"},
        PatternCase{"Apostrophe", kDialectSQLite, {false, "", "dell'A", ""}, "~fieldname~ LIKE '%dell''A%'"},
        PatternCase{
            "TypedPercent", kDialectSQLite, {false, "50%", "", ""}, "~fieldname~ LIKE '50\\%%' ESCAPE '\\'"},
        PatternCase{"TypedUnderscore",
                    kDialectSQLite,
                    {false, "", "", "ABC_1"},
                    "~fieldname~ LIKE '%ABC\\_1' ESCAPE '\\'"},
        PatternCase{
            "Backslash", kDialectSQLite, {false, "C:\\", "", ""}, "~fieldname~ LIKE 'C:\\\\%' ESCAPE '\\'"},
        PatternCase{"BackslashOnMySql",
                    kDialectMySql,
                    {true, "a\\_", "", ""},
                    "~fieldname~ NOT LIKE 'a\\\\\\\\\\\\_%' ESCAPE '\\\\'"},
        PatternCase{"AccessWildcardsBracketed",
                    kDialectAccess,
                    {false, "", "5?#[", ""},
                    "~fieldname~ LIKE '%5[?][#][[]%'"},
        PatternCase{"AccessPercentIsPlain", kDialectAccess, {false, "", "", "_%"}, "~fieldname~ LIKE '%_%'"}),
    [](const auto& info) { return std::string(info.param.name); });

// A description and the grid contents it should produce. values and patterns list rows from row 0
// in order, and every row past them must be empty.
struct DescriptionCase {
    const char* description;
    std::vector<std::string> values;
    std::vector<TextPatternRow> patterns;
};

class TextDescription : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(TextDescription, FillsTheGrids) {
    const DescriptionCase& c = GetParam();
    CTextFilterBox box(kDialectSQLite, UiLanguage::German);
    // A leftover value in row 7 shows that SetFromDescription empties every row before it fills
    // the grids.
    box.ValueRow(7).value = "left over";  // cleared first
    box.SetFromDescription(c.description);
    // Every row of both grids is compared, not just the listed ones, so stray entries in later
    // rows are caught.
    for (int row = 0; row < CTextFilterBox::kValueRows; ++row) {
        const std::string expected =
            row < static_cast<int>(c.values.size()) ? c.values[static_cast<size_t>(row)] : "";
        EXPECT_EQ(box.ValueRow(row).value, expected) << "value row " << row;
    }
    for (int row = 0; row < CTextFilterBox::kPatternRows; ++row) {
        const TextPatternRow expected = row < static_cast<int>(c.patterns.size())
                                            ? c.patterns[static_cast<size_t>(row)]
                                            : TextPatternRow{};
        const TextPatternRow& actual = box.PatternRow(row);
        EXPECT_EQ(actual.negated, expected.negated) << "pattern row " << row;
        EXPECT_EQ(actual.starts_with, expected.starts_with) << "pattern row " << row;
        EXPECT_EQ(actual.contains, expected.contains) << "pattern row " << row;
        EXPECT_EQ(actual.ends_with, expected.ends_with) << "pattern row " << row;
    }
}

// Entries are split at " ; ". A quoted entry without "*" is a value, one with "*" is a pattern,
// and a leading "<> " marks negation. "'Mei*n'" has one star, so it splits into starts and ends.
// "'*a*b*'" keeps everything between its outer stars as the contains cell. Bare "*" and empty
// quotes give nothing, and an unquoted text is taken whole as one value.
INSTANTIATE_TEST_SUITE_P(
    Descriptions, TextDescription,
    ::testing::Values(DescriptionCase{"'Meier' ; 'O'Hara'", {"Meier", "O'Hara"}, {}},
                      DescriptionCase{"'Mei*er + ma*n'", {}, {{false, "Mei", "er + ma", "n"}}},
                      DescriptionCase{"<> 'Mei*er + ma*n' ; 'x'", {"x"}, {{true, "Mei", "er + ma", "n"}}},
                      DescriptionCase{
                          "'*GmbH' ; 'Bau*' ; '*ei*'",
                          {},
                          {{false, "", "", "GmbH"}, {false, "Bau", "", ""}, {false, "", "ei", ""}}},
                      DescriptionCase{"'Mei*n'", {}, {{false, "Mei", "", "n"}}},
                      // A "*" typed inside the contains cell stays there.
                      DescriptionCase{"'*a*b*'", {}, {{false, "", "a*b", ""}}},
                      DescriptionCase{"'*' ; ''", {}, {}}, DescriptionCase{"", {}, {}},
                      DescriptionCase{"no quotes at all", {"no quotes at all"}, {}}));

TEST(TextFilterBox, DescriptionEntriesBeyondTheGridsAreDropped) {
    std::string description;
    // 25 value entries, 25 pattern entries and 'last' are more than either grid holds. Values fill
    // down to row 19 and patterns down to row 13, and the extra entries are dropped silently.
    for (int i = 0; i < 25; ++i)
        description += "'v" + std::to_string(i) + "' ; '*p" + std::to_string(i) + "' ; ";
    description += "'last'";
    CTextFilterBox box(kDialectSQLite, UiLanguage::German);
    box.SetFromDescription(description);
    EXPECT_EQ(box.ValueRow(19).value, "v19");
    EXPECT_EQ(box.PatternRow(13).ends_with, "p13");
}

// Whatever GetFilter writes reads back into a box that writes the same filter.
TEST(TextFilterBox, EveryDescriptionRoundTrips) {
    // The same rows are typed into a box of each dialect. The boxes are copied into the vector.
    std::vector<CTextFilterBox> boxes;
    for (const int dialect : {kDialectSQLite, kDialectMySql, kDialectAccess, kDialectSqlServer}) {
        CTextFilterBox box(dialect, UiLanguage::German);
        box.ValueRow(0).value = "O'Hara";
        box.ValueRow(1).value = "a\\b";
        box.ValueRow(2).value = "50%";
        box.PatternRow(0) = {false, "Mei", "er + ma", "n"};
        box.PatternRow(1) = {true, "", "x_y", ""};
        box.PatternRow(2) = {false, "A*B", "", ""};
        box.PatternRow(3) = {true, "St.", "", "'s"};
        box.PatternRow(4) = {false, "", "", "%"};
        boxes.push_back(box);
    }
    for (const CTextFilterBox& box : boxes) {
        const ColumnFilter original = box.GetFilter();
        // The reread description must match exactly. The conditions are compared one step later,
        // between the second and third boxes, because "A*B" reads back as separate starts and
        // contains cells and so writes different LIKEs.
        CTextFilterBox reread(box.Dialect(), UiLanguage::German);
        reread.SetFromDescription(original.description);
        const ColumnFilter again = reread.GetFilter();
        EXPECT_EQ(again.description, original.description) << box.Dialect();
        // "A*B*" reads back as starts "A" and contains "B", which matches the same texts.
        EXPECT_EQ(reread.PatternRow(2).starts_with, "A");
        EXPECT_EQ(reread.PatternRow(2).contains, "B");
        CTextFilterBox third(box.Dialect(), UiLanguage::German);
        third.SetFromDescription(again.description);
        EXPECT_EQ(third.GetFilter().condition, again.condition);
    }
}

TEST(TextFilterBox, LongFiltersGrowPastTenThousandCharacters) {
    // The letters run from 'a' for row 0 up to 't' for row 19, so the condition ends with the last
    // row's 900 t's. Twenty rows of 900 characters plus quotes and separators give a description
    // over 18000 characters.
    CTextFilterBox box(kDialectSQLite, UiLanguage::German);
    for (int row = 0; row < CTextFilterBox::kValueRows; ++row) {
        box.ValueRow(row).value = std::string(900, static_cast<char>('a' + row));
    }
    const ColumnFilter filter = box.GetFilter();
    EXPECT_GT(filter.description.size(), 18000u);
    EXPECT_TRUE(filter.condition.ends_with(std::string(900, 't') + "') )"));
    CTextFilterBox reread(kDialectSQLite, UiLanguage::German);
    reread.SetFromDescription(filter.description);
    EXPECT_EQ(reread.GetFilter().condition, filter.condition);
}

// Each grid's first caption is empty and its second names the negation column. RowLabel numbers
// rows from 1, so row 13 is labelled "14.".
TEST(TextFilterBox, GridCaptionsByLanguage) {
    const CTextFilterBox german(kDialectSQLite, UiLanguage::German);
    EXPECT_EQ(german.ValueGridCaptions(), (std::vector<std::string>{"", "(nicht)", "exakter Wortlaut"}));
    EXPECT_EQ(german.PatternGridCaptions()[3],
              "enthält <bold>+</bold> enthält <bold>+</bold> enthält <bold>+</bold> ...");
    const CTextFilterBox english(kDialectSQLite, UiLanguage::English);
    EXPECT_EQ(english.PatternGridCaptions(),
              (std::vector<std::string>{"", "(not)", "starts with", "and contains", "and ends with"}));
    EXPECT_EQ(CTextFilterBox::RowLabel(0), "1.");
    EXPECT_EQ(CTextFilterBox::RowLabel(13), "14.");
}

// The conditions on real text: typed "%", "_", quotes and backslashes match themselves.
TEST(TextFilterBox, ConditionsMatchOnSQLite) {
    // Records every message shown to the user, so the final check proves that no query error was
    // reported.
    test::CScriptedPrompt user;
    CDBSQLite::CDatabase db(":memory:");
    ASSERT_EQ(db.ExecSQL("CREATE TABLE t (name TEXT)"), 0);
    for (const char* name : {"ABC_1", "ABCX1", "50% Rabatt", "500 Rabatt", "O'Hara", "C:\\temp", "Meiermann",
                             "Meiergarten", "Mainz"}) {
        // Names are inserted through SqlTextLiteral, so the apostrophe and the backslash are
        // stored as ordinary text.
        ASSERT_EQ(db.ExecSQL("INSERT INTO t VALUES (" + SqlTextLiteral(name, kDialectSQLite) + ")"), 0);
    }
    // Runs the box's condition with the placeholder replaced by t.name and returns the matching
    // names in ORDER BY order.
    const auto matches = [&](const CTextFilterBox& box) {
        std::vector<std::string> names;
        const std::string sql = "SELECT name FROM t WHERE " +
                                ReplaceFieldPlaceholder(box.GetFilter().condition, "t.name") +
                                " ORDER BY name";
        auto rows = db.CreateRecordSet(sql);
        EXPECT_NE(rows, nullptr) << sql;
        while (rows && rows->MoveNext() == 0) names.push_back(rows->GetFieldText(0));
        return names;
    };

    CTextFilterBox box(kDialectSQLite, UiLanguage::German);
    // The escaped "_" matches only an underscore, so ABCX1 is not found although "_" alone would
    // match any character.
    box.PatternRow(0) = {false, "", "", "C_1"};
    EXPECT_EQ(matches(box), (std::vector<std::string>{"ABC_1"}));
    // The escaped "%" means a literal percent sign, so "500 Rabatt" does not start with "50%".
    box.PatternRow(0) = {false, "50%", "", ""};
    EXPECT_EQ(matches(box), (std::vector<std::string>{"50% Rabatt"}));
    box.PatternRow(0) = {false, "C:\\", "", ""};
    EXPECT_EQ(matches(box), (std::vector<std::string>{"C:\\temp"}));
    // Meiergarten starts with Mei, contains er and ends with n, but it lacks "ma" and fails the
    // AND. O'Hara is found by the second row, which is joined with OR.
    box.PatternRow(0) = {false, "Mei", "er + ma", "n"};
    box.PatternRow(1) = {false, "", "'H", ""};
    EXPECT_EQ(matches(box), (std::vector<std::string>{"Meiermann", "O'Hara"}));
    // NOT LIKE 'M%' removes the three M names, and the OR with the value row brings Mainz back.
    // The order is byte order: "50%" sorts before "500" because '%' is below '0', and ABCX1 sorts
    // before ABC_1 because 'X' is below '_'.
    box.PatternRow(0) = {true, "M", "", ""};
    box.PatternRow(1) = {};
    box.ValueRow(0).value = "Mainz";
    EXPECT_EQ(matches(box), (std::vector<std::string>{"50% Rabatt", "500 Rabatt", "ABCX1", "ABC_1",
                                                      "C:\\temp", "Mainz", "O'Hara"}));
    EXPECT_TRUE(user.Messages().empty());
}

// ---- yes/no box ----

TEST(YesNoFilterBox, ComparesWithZero) {
    // A new box has yes chosen. Its conditions compare with zero rather than with a fixed true
    // value.
    CYesNoFilterBox german(UiLanguage::German);
    EXPECT_TRUE(german.YesChosen());
    EXPECT_EQ(german.YesCaption(), "JA");
    EXPECT_EQ(german.NoCaption(), "NEIN");
    ColumnFilter filter = german.GetFilter();
    EXPECT_EQ(filter.description, "JA");
    EXPECT_EQ(filter.condition, "~fieldname~ <> 0");
    german.Choose(false);
    filter = german.GetFilter();
    EXPECT_EQ(filter.description, "NEIN");
    EXPECT_EQ(filter.condition, "~fieldname~ = 0");

    // The English captions are YES and NO, but the descriptions written are TRUE and FALSE.
    CYesNoFilterBox english(UiLanguage::English);
    EXPECT_EQ(english.YesCaption(), "YES");
    EXPECT_EQ(english.NoCaption(), "NO");
    EXPECT_EQ(english.GetFilter().description, "TRUE");
    english.Choose(false);
    EXPECT_EQ(english.GetFilter().description, "FALSE");
}

TEST(YesNoFilterBox, ReadsDescriptionsOfBothLanguages) {
    // Either language's "no" word sets no, regardless of the box's language, its case or
    // surrounding blanks. Any other text sets yes.
    for (const char* no : {"NEIN", "FALSE", " nein "}) {
        CYesNoFilterBox box(UiLanguage::English);
        box.SetFromDescription(no);
        EXPECT_FALSE(box.YesChosen()) << no;
    }
    for (const char* yes : {"JA", "TRUE", "anything"}) {
        CYesNoFilterBox box(UiLanguage::German);
        box.Choose(false);
        box.SetFromDescription(yes);
        EXPECT_TRUE(box.YesChosen()) << yes;
    }
}

// Yes values are any non-zero number, MS Access's -1 among them.
TEST(YesNoFilterBox, ConditionsMatchOnSQLite) {
    test::CScriptedPrompt user;
    CDBSQLite::CDatabase db(":memory:");
    ASSERT_EQ(db.ExecSQL("CREATE TABLE t (flag BOOLEAN)"), 0);
    // The rows hold 1, 0, -1, NULL and 0. Yes counts 1 and -1, no counts the two zeros, and NULL
    // matches neither, since comparing NULL with 0 is never true in SQL.
    ASSERT_EQ(db.ExecSQL("INSERT INTO t VALUES (1), (0), (-1), (NULL), (0)"), 0);
    CYesNoFilterBox box(UiLanguage::German);
    const auto count = [&] {
        return db.ScalarQuery("SELECT count(*) FROM t WHERE %s",
                              ReplaceFieldPlaceholder(box.GetFilter().condition, "flag").c_str());
    };
    EXPECT_EQ(count(), 2);
    box.Choose(false);
    EXPECT_EQ(count(), 2);
}

}  // namespace
}  // namespace kavelo
