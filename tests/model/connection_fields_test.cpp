// Field macro files: reading, limits, expansion, and the sample file on the demo databases.

#include "model/connection_fields.h"
#include "model/field_definition.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>

#include "common/format.h"
#include "common/program_folder.h"
#include "db/sqlite_database.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"

namespace kavelo::test {
namespace {

namespace fs = std::filesystem;

// The texts of the two limit warnings, compared whole and including the "\n\r" between their
// sentences.
constexpr const char* kReplacesLimitText =
    "Maximal zugelassene Anzahl ConnectionReplaces erreicht.\n\rWeitere ConnectionReplaces werden ignoriert";
constexpr const char* kFieldsLimitText =
    "Maximal zugelassene Anzahl ConnectionFields erreicht.\n\rWeitere ConnectionFields werden ignoriert";

// Written in binary mode, so the bytes and line ends reach the file unchanged.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Loads one file with the given content from a fresh folder.
CConnectionFields LoadText(const std::string& content) {
    CTempFolder folder;
    WriteFile(folder.Path() / "felder.txt", content);
    CConnectionFields macros;
    macros.LoadConnectionFieldFiles(folder.Path());
    return macros;
}

// Builds a field with no parameter names. Its definition is written directly in the PARAM:n form
// that loading produces.
ConnectionField Field(std::string name, std::string definition) {
    return {std::move(name), {}, std::move(definition)};
}

// One call expanded without a size limit; "(refused)" when it is refused.
std::string Expanded(const ConnectionField& field, const std::vector<std::string>& arguments) {
    // std::string::npos as the limit means the length of the expansion is not bounded.
    return ExpandFieldCall(field, arguments, std::string::npos).value_or("(refused)");
}

// Collects the message texts and also checks that each one is a warning.
std::vector<std::string> MessageTexts(const CScriptedPrompt& user) {
    std::vector<std::string> texts;
    for (const auto& message : user.Messages()) {
        EXPECT_EQ(message.kind, "warning");
        texts.push_back(message.text);
    }
    return texts;
}

// Keywords are matched in any case and the values are upper-cased. A line holding WITH: but no
// REPLACE: still adds a replacement while the reader is in replace mode, and lines without WITH:
// are ignored. Definition lines are trimmed and joined with one blank. PARAM: splits at ";", tab
// and blank. After an empty PARAM: line, "kunde" is plain definition text.
TEST(ConnectionFieldFiles, ReadsReplacementsFieldsAndParametersInUpperCase) {
    CScriptedPrompt user;
    const CConnectionFields macros = LoadText(
        "text before any keyword is ignored\n"
        "replace: alt  \t WITH:\t neu wert \t\r\n"
        "  foo with: bar\n"
        "no separator here\n"
        "\n"
        "   \t\n"
        "REPLACE:größe WITH:\r\n"
        "-- a comment\n"
        "fieldname:  umsatz  \n"
        "param: kunde;jahr\tart\n"
        "\treturn: sum(t.betrag) from t\r\n"
        "  krit: t.kunde kunde\n"
        "krit: t.jahr jahr;krit: jahresumsatz > 0\n"
        "FIELDNAME: leer\n"
        "PARAM:\n"
        "kunde\n");

    ASSERT_EQ(macros.Replaces().size(), 3u);
    EXPECT_EQ(macros.Replaces()[0].search, "ALT");
    EXPECT_EQ(macros.Replaces()[0].replacement, "NEU WERT");
    EXPECT_EQ(macros.Replaces()[1].search, "FOO");
    EXPECT_EQ(macros.Replaces()[1].replacement, "BAR");
    EXPECT_EQ(macros.Replaces()[2].search, "GRÖßE");
    EXPECT_EQ(macros.Replaces()[2].replacement, "");

    // LastFieldIndex is the index of the last stored field, here 1 for two fields.
    ASSERT_EQ(macros.LastFieldIndex(), 1);
    const ConnectionField& umsatz = macros.Fields()[0];
    EXPECT_EQ(umsatz.name, "UMSATZ");
    EXPECT_EQ(umsatz.parameters, (std::vector<std::string>{"KUNDE", "JAHR", "ART"}));
    // Parameters become positions as whole words only, and not after a point (a column).
    EXPECT_EQ(
        umsatz.definition,
        "RETURN: SUM(T.BETRAG) FROM T KRIT: T.KUNDE PARAM:0 KRIT: T.JAHR PARAM:1 ; KRIT: JAHRESUMSATZ > 0");
    EXPECT_EQ(macros.Fields()[1].name, "LEER");
    EXPECT_TRUE(macros.Fields()[1].parameters.empty());
    EXPECT_EQ(macros.Fields()[1].definition, "KUNDE");
    EXPECT_TRUE(user.Messages().empty());
}

TEST(ConnectionFieldFiles, DecodesWindows1252AndKeepsLongLinesWhole) {
    CScriptedPrompt user;
    const std::string long_text(5000, 'x');
    // The file bytes are read as Windows-1252 and converted to upper-cased UTF-8. A 5000-character
    // line stays one definition line and is not cut.
    const CConnectionFields macros = LoadText("FIELDNAME: M\xE4rz\nRETURN: '\x84z\xFCrich\x93' || '" +
                                              long_text + "'\nREPLACE: \xDF WITH: \x80\n");

    ASSERT_EQ(macros.Fields().size(), 1u);
    EXPECT_EQ(macros.Fields()[0].name, "MÄRZ");
    EXPECT_EQ(macros.Fields()[0].definition, "RETURN: '„ZÜRICH“' || '" + std::string(5000, 'X') + "'");
    ASSERT_EQ(macros.Replaces().size(), 1u);
    EXPECT_EQ(macros.Replaces()[0].search, "ß");
    EXPECT_EQ(macros.Replaces()[0].replacement, "€");
}

TEST(ConnectionFieldFiles, WarnsOnceForEachFileBeyondTheLimits) {
    struct Case {
        int replaces;
        int fields;
        size_t replace_warnings;
        size_t field_warnings;
    };
    // 10,000 macros in one file used to give 9,900 message boxes.
    for (const Case c : {Case{49, 100, 0, 0}, Case{50, 101, 1, 1}, Case{52, 10'000, 1, 1}}) {
        CScriptedPrompt user;
        std::string text;
        for (int i = 0; i < c.replaces; ++i) text += "REPLACE: S" + std::to_string(i) + " WITH: R\n";
        for (int i = 0; i < c.fields; ++i)
            text += "FIELDNAME: F" + std::to_string(i) + "\nRETURN: " + std::to_string(i) + "\n";
        const CConnectionFields macros = LoadText(text);

        SCOPED_TRACE(c.fields);
        EXPECT_EQ(macros.Replaces().size(), std::min(c.replaces, 49));
        ASSERT_EQ(macros.Fields().size(), std::min(c.fields, 100));
        // The definition lines of a refused field do not reach the last stored one.
        EXPECT_EQ(macros.Fields().back().definition,
                  "RETURN: " + std::to_string(std::min(c.fields, 100) - 1));

        // Replacement warnings come before field warnings, matching the order of the lines in the
        // file.
        std::vector<std::string> expected(c.replace_warnings, kReplacesLimitText);
        expected.insert(expected.end(), c.field_warnings, kFieldsLimitText);
        std::vector<std::string> texts;
        for (const auto& message : user.Messages()) {
            EXPECT_EQ(message.kind, "warning");
            EXPECT_EQ(message.caption, "Maximale Anzahl erreicht");
            texts.push_back(message.text);
        }
        EXPECT_EQ(texts, expected);
    }
}

TEST(ConnectionFieldFiles, EveryFileBeyondTheLimitSaysSoOnce) {
    CScriptedPrompt user;
    CTempFolder folder;
    std::string fields;
    // The field limit counts across all files. a.txt fills the 100 places, and b.txt then adds
    // none but warns again, giving one warning per file.
    for (int i = 0; i < 150; ++i) fields += "FIELDNAME: F" + std::to_string(i) + "\nRETURN: 1\n";
    WriteFile(folder.Path() / "a.txt", fields);
    WriteFile(folder.Path() / "b.txt", fields);
    CConnectionFields macros;
    macros.LoadConnectionFieldFiles(folder.Path());
    EXPECT_EQ(macros.Fields().size(), 100u);
    ASSERT_EQ(user.Messages().size(), 2u);
    EXPECT_EQ(user.Messages()[0].text, kFieldsLimitText);
    EXPECT_EQ(user.Messages()[1].text, kFieldsLimitText);
}

TEST(ConnectionFieldFiles, IgnoresMacrosWithNamesBeyondTheLengthLimitAndSaysSoOnce) {
    CScriptedPrompt user;
    // The name limit of 39 counts characters, not bytes. "Ä" takes two bytes in UTF-8, so this
    // 40-byte name is still accepted.
    const std::string longest = "Ä" + std::string(38, 'B');  // 39 characters, 40 bytes
    const CConnectionFields macros = LoadText("FIELDNAME: " + longest + "\nRETURN: 1\n" +
                                              "FIELDNAME: " + longest + "C\nRETURN: 2\n" +
                                              "FIELDNAME: " + std::string(100'000, 'D') + "\nRETURN: 3\n");
    // Both longer names are refused and their RETURN: lines attach to no field. Only one message
    // is shown, and it quotes the first 39 characters of the first refused name followed by "...".
    ASSERT_EQ(macros.Fields().size(), 1u);
    EXPECT_EQ(macros.Fields()[0].name, longest);
    EXPECT_EQ(macros.Fields()[0].definition, "RETURN: 1");
    ASSERT_EQ(user.Messages().size(), 1u);
    EXPECT_EQ(user.Messages()[0].caption, "Feldmakro");
    EXPECT_EQ(user.Messages()[0].text, "Der Name des Feldmakros " + longest +
                                           "... ist länger als 39 Zeichen.\n"
                                           "Feldmakros mit so langen Namen werden ignoriert.");
}

TEST(ConnectionFieldFiles, ContinuationLineBeyondTheLimitWarnsToo) {
    CScriptedPrompt user;
    std::string text = "REPLACE: S0 WITH: R\n";
    // S0 and the continuation lines S1 to S48 make 49 replacements. S49 is the 50th and triggers
    // the warning. S50 comes after the reader has left replace mode, so it is ignored without a
    // second message.
    for (int i = 1; i < 50; ++i) text += "S" + std::to_string(i) + " WITH: R\n";
    text += "S50 WITH: R\n";
    const CConnectionFields macros = LoadText(text);
    EXPECT_EQ(macros.Replaces().size(), 49u);
    ASSERT_EQ(user.Messages().size(), 1u);  // the second line beyond is read in no mode
    EXPECT_EQ(user.Messages()[0].text, kReplacesLimitText);
}

TEST(ConnectionFieldFiles, MissingOrEmptyFolderLeavesNothing) {
    CScriptedPrompt user;
    CTempFolder folder;
    WriteFile(folder.Path() / "a.txt", "REPLACE: A WITH: B\nFIELDNAME: F\nRETURN: 1\n");
    CConnectionFields macros;
    macros.LoadConnectionFieldFiles(folder.Path());
    ASSERT_EQ(macros.Fields().size(), 1u);

    fs::create_directory(folder.Path() / "empty");
    // Each pass first reloads the filled folder. Loading an empty or missing folder must then
    // clear the fields, the replacements and LastFieldIndex (-1) without showing a message.
    for (const fs::path& empty : {folder.Path() / "empty", folder.Path() / "missing"}) {
        macros.LoadConnectionFieldFiles(folder.Path());
        macros.LoadConnectionFieldFiles(empty);
        EXPECT_TRUE(macros.Fields().empty());
        EXPECT_EQ(macros.LastFieldIndex(), -1);
        EXPECT_TRUE(macros.Replaces().empty());
    }
    EXPECT_TRUE(user.Messages().empty());
}

TEST(ConnectionFieldFiles, ReadsTextFilesByNameAndReportsOneThatCannotBeOpened) {
    CScriptedPrompt user;
    CTempFolder folder;
    WriteFile(folder.Path() / "b.txt", "FIELDNAME: B\nRETURN: 2\n");
    WriteFile(folder.Path() / "a.TXT", "FIELDNAME: A\nRETURN: 1\n");
    WriteFile(folder.Path() / "c.txt.bak", "FIELDNAME: C\nRETURN: 3\n");
    // A directory whose name ends in .txt is skipped, and files inside subfolders are not read.
    fs::create_directory(folder.Path() / "x.txt");
    WriteFile(folder.Path() / "x.txt" / "inner.txt", "FIELDNAME: X\nRETURN: 4\n");
    // Running as root, no permission bit keeps a file from being opened; a link
    // to nowhere cannot be opened by anyone.
    fs::create_symlink(folder.Path() / "gone", folder.Path() / "y.txt");
    // A pipe is passed over: reading it would wait for a writer.
    ASSERT_EQ(mkfifo((folder.Path() / "z.txt").c_str(), 0600), 0);

    CConnectionFields macros;
    macros.LoadConnectionFieldFiles(folder.Path());

    // Only files ending in ".txt", in any case, are read, and in name order, so a.TXT comes before
    // b.txt. "c.txt.bak" is skipped.
    ASSERT_EQ(macros.Fields().size(), 2u);
    EXPECT_EQ(macros.Fields()[0].name, "A");
    EXPECT_EQ(macros.Fields()[1].name, "B");
    ASSERT_EQ(user.Messages().size(), 1u);
    EXPECT_EQ(user.Messages()[0].kind, "error");
    EXPECT_EQ(user.Messages()[0].caption, "FEHLER AUFGETRETEN");
    // The error names the path of the dangling link and the system's text for ENOENT.
    EXPECT_EQ(user.Messages()[0].text, (folder.Path() / "y.txt").string() + "\n" + std::strerror(ENOENT));
}

// ---------------------------------------------------------------------------
// Expansion of statements.

TEST(ConnectionFieldExpansion, CallsMustBeUpperCaseWholeWordsWithArguments) {
    CScriptedPrompt user;
    // The definition has no RETURN:, so it is plain text, with x stored as PARAM:0.
    const CConnectionFields macros = LoadText("FIELDNAME: umsatz\nPARAM: x\n[x]\n");
    const struct {
        const char* statement;
        const char* expanded;
    } cases[] = {
        {"SELECT UMSATZ(1) FROM T", "SELECT [1] FROM T"},
        {"SELECT umsatz(1), Umsatz(2) FROM T", "SELECT umsatz(1), Umsatz(2) FROM T"},
        {"SELECT JAHRESUMSATZ(1), UMSATZ_ALT, UMSATZ FROM T WHERE A IN (1)",
         "SELECT JAHRESUMSATZ(1), UMSATZ_ALT, UMSATZ FROM T WHERE A IN (1)"},
        {"SELECT UMSATZ (A), T.UMSATZ(B)", "SELECT [A], T.[B]"},
        {"SELECT UMSATZ(1) + UMSATZ(2)", "SELECT [1] + [2]"},
        {"SELECT UMSATZ(UMSATZ(1))", "SELECT [[1]]"},
        {"SELECT UMSATZ(1", "SELECT UMSATZ(1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(macros.ExpandConnectionFields(c.statement), c.expanded) << c.statement;
    EXPECT_TRUE(user.Messages().empty());
}

TEST(ConnectionFieldExpansion, ReadsArgumentsWithNestedParenthesesAndQuotes) {
    CScriptedPrompt user;
    const CConnectionFields macros = LoadText("FIELDNAME: F\nPARAM: A B C\n<A|B|C>\n");
    const struct {
        const char* statement;
        const char* expanded;
    } cases[] = {
        {"F(COALESCE(X; Y) ; (1 + (2)); 'A;B)')", "<COALESCE(X; Y)|(1 + (2))|'A;B)'>"},
        {"F( 1 )", "<1||>"},
        {"F()", "<||>"},
        {"F(;;3)", "<||3>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(macros.ExpandConnectionFields(c.statement), c.expanded) << c.statement;
    EXPECT_TRUE(user.Messages().empty());
}

TEST(ConnectionFieldExpansion, UsesTheFirstFifteenArgumentsAndSaysSo) {
    CScriptedPrompt user;
    // PARAM:15 is beyond the fifteen arguments used, so it expands to nothing.
    const CConnectionFields macros = LoadText("FIELDNAME: F\n(PARAM:0, PARAM:14, PARAM:15)\n");
    std::string arguments = "0";
    for (int i = 1; i < 17; ++i) arguments += ";" + std::to_string(i);
    EXPECT_EQ(macros.ExpandConnectionFields("F(" + arguments + ") + F(" + arguments + ")"),
              "(0, 14, ) + (0, 14, )");
    // Two calls with 17 arguments each give only one message.
    ASSERT_EQ(user.Messages().size(), 1u);
    EXPECT_EQ(user.Messages()[0].caption, "Feldmakro");
    EXPECT_EQ(user.Messages()[0].text,
              "Das Feldmakro F wurde mit 17 Argumenten aufgerufen.\n"
              "Es werden nur die ersten 15 verwendet.");
}

std::string Selbst(const char* name) {
    return FormatText("Das Feldmakro %s ruft sich selbst auf.\nDer Aufruf wird nicht erweitert.", name);
}

// A call of a macro that is already being expanded stays as written, and one message names that
// macro. In ZAEHLE, the inner call with Y is left unexpanded. In HIN and HER, HER expands to
// HIN(), which calls HER again, so the message names HER.
TEST(ConnectionFieldExpansion, LeavesACallOfAMacroBeingExpandedAndSaysSo) {
    const struct {
        const char* file;
        const char* statement;
        const char* expanded;
        std::vector<std::string> messages;
    } cases[] = {
        {"FIELDNAME: SELBST\nPARAM: X\nSELBST(X)\n", "SELECT SELBST(1), 2", "SELECT SELBST(1), 2",
         {Selbst("SELBST")}},
        // Growing arguments used to expand until the memory ran out.
        {"FIELDNAME: D\nPARAM: X\nD(X || X)\n", "SELECT D('A')", "SELECT D('A' || 'A')", {Selbst("D")}},
        {"FIELDNAME: ZAEHLE\nPARAM: A B\nIF A THEN RETURN: 1 + ZAEHLE(B) ELSE RETURN: 0 ;\n",
         "SELECT ZAEHLE(X; Y)", "SELECT (SELECT 1 + ZAEHLE(Y))", {Selbst("ZAEHLE")}},
        // Two macros calling each other used to stay in the SQL unreported.
        {"FIELDNAME: HIN\nHER()\nFIELDNAME: HER\nHIN()\n", "SELECT HER()", "SELECT HER()", {Selbst("HER")}},
        // A macro may call one read before it; a call in an argument is no recursion.
        {"FIELDNAME: EINS\n1\nFIELDNAME: ZWEI\nPARAM: X\n(EINS() + X)\n", "SELECT ZWEI(ZWEI(EINS()))",
         "SELECT (1 + (1 + 1))", {}},
    };
    for (const auto& c : cases) {
        CScriptedPrompt user;
        const CConnectionFields macros = LoadText(c.file);
        EXPECT_EQ(macros.ExpandConnectionFields(c.statement), c.expanded) << c.file;
        EXPECT_EQ(MessageTexts(user), c.messages) << c.file;
    }
}

TEST(ConnectionFieldExpansion, AFanOutOfCallsIsNoRecursion) {
    // A calls B twice, B calls C twice ...: 2,048 expansions, where counting
    // expansions used to report the last macro as calling itself.
    std::string file;
    // Macros A to K each call the next twice, and L returns 1. Eleven levels of doubling give 2^11
    // = 2048 ones.
    for (char name = 'A'; name < 'L'; ++name)
        file += FormatText("FIELDNAME: %c\n(%c() + %c())\n", name, name + 1, name + 1);
    file += "FIELDNAME: L\n1\n";
    CScriptedPrompt user;
    const CConnectionFields macros = LoadText(file);
    const std::string sql = macros.ExpandConnectionFields("SELECT A()");
    EXPECT_EQ(sql.find("()"), std::string::npos);
    size_t ones = 0;
    for (const char c : sql) ones += c == '1';
    EXPECT_EQ(ones, 2048u);
    EXPECT_TRUE(user.Messages().empty());
}

TEST(ConnectionFieldExpansion, BoundsArgumentsTextAndWorkAndSaysWhy) {
    // kMaxArgumentLength characters are accepted and one more is refused; the message gives 499 as
    // the limit.
    const std::string long_argument(CConnectionFields::kMaxArgumentLength + 1, 'X');
    const std::string longest_argument(CConnectionFields::kMaxArgumentLength, 'X');
    std::string doubling;  // M0(X) calls M1(X || X), and so on: the argument doubles at every step
    // The argument length grows as 2n + 4: 1, 6, 16, 36, 76, 156, 316, 636. The call of M7 is the
    // first whose argument passes 499 characters.
    for (int i = 0; i < 40; ++i) doubling += FormatText("FIELDNAME: M%d\nPARAM: X\nM%d(X || X)\n", i, i + 1);
    std::string repeating = "FIELDNAME: R\nPARAM: X\n";  // the argument 200 times
    for (int i = 0; i < 200; ++i) repeating += "X ";
    std::string fanning;  // ten calls at each of eight levels: 10^8 calls that write nothing
    for (char name = 'A'; name < 'H'; ++name) {
        fanning += FormatText("FIELDNAME: %c\n", name);
        for (int i = 0; i < 10; ++i) fanning += FormatText("%c()", name + 1);
        fanning += "\n";
    }
    fanning += "FIELDNAME: H\n\n";
    std::string replaces;  // every replacement doubles the A's
    // Each step doubles the A's. Fifteen steps give 32768, which fits within the text bound. The
    // sixteenth would pass it and is refused with one message.
    for (int i = 0; i < 49; ++i) replaces += "REPLACE: A WITH: AA\n";
    const auto longer_than = [](const char* what, const std::string& statement) {
        return FormatText("%s länger als %zu Zeichen", what, statement.size() + CConnectionFields::kMaxWorkingText);
    };
    const std::string repeated_call = "SELECT R(" + longest_argument + ")";
    std::string unclosed_calls;
    for (int i = 0; i < 20'000; ++i) unclosed_calls += "F(";
    const std::string too_long_argument =
        "Ein Argument des Feldmakros F ist länger als 499 Zeichen.\nDer Aufruf wird nicht erweitert.";

    const struct {
        std::string file;
        std::string statement;
        std::string expanded;  // empty: not compared
        std::vector<std::string> messages;
    } cases[] = {
        {"FIELDNAME: F\nPARAM: X\n[X]\n", "F(" + longest_argument + ")", "[" + longest_argument + "]", {}},
        {"FIELDNAME: F\nPARAM: X\n[X]\n", "F(" + long_argument + ")", "F(" + long_argument + ")",
         {too_long_argument}},
        {"FIELDNAME: F\nPARAM: X\n[X]\n", "F(1; " + long_argument + ") F(" + long_argument,
         "F(1; " + long_argument + ") F(" + long_argument, {too_long_argument}},
        {doubling, "M0(A)", "", {"Ein Argument des Feldmakros M7 ist länger als 499 Zeichen.\n"
                                 "Der Aufruf wird nicht erweitert."}},
        {repeating, repeated_call, repeated_call,
         {longer_than("Mit dem Feldmakro R würde die Anweisung", repeated_call) +
          ".\nDer Aufruf wird nicht erweitert."}},
        {fanning, "SELECT A()", "SELECT A()",
         {"Die Feldmakros dieser Anweisung lesen und schreiben mehr als 1000000 Zeichen.\nNach "}},
        // A thousand unclosed calls are not read to the end of the text again and again.
        {"FIELDNAME: F\nPARAM: X\n[X]\n", unclosed_calls, unclosed_calls,
         {too_long_argument, "Die Feldmakros dieser Anweisung lesen und schreiben mehr als 1000000 Zeichen.\nNach "}},
        {replaces, "SELECT 'A'", "SELECT '" + std::string(32768, 'A') + "'",
         {longer_than("Die Ersetzung von A würde die Anweisung", "SELECT 'A'") +
          " machen.\nSie wird nicht angewendet."}},
    };
    for (const auto& c : cases) {
        CScriptedPrompt user;
        const CConnectionFields macros = LoadText(c.file);
        const std::string sql = macros.ExpandConnectionFields(c.statement);
        SCOPED_TRACE(c.file.substr(0, 60));
        if (!c.expanded.empty()) {
            EXPECT_EQ(sql, c.expanded);
        }
        // Whatever the case, the result never grows past the statement's length plus
        // kMaxWorkingText.
        EXPECT_LE(sql.size(), c.statement.size() + CConnectionFields::kMaxWorkingText);
        // Each message begins as expected (the count of expansions done is not part of the check).
        const std::vector<std::string> texts = MessageTexts(user);
        ASSERT_EQ(texts.size(), c.messages.size());
        for (size_t i = 0; i < texts.size(); ++i) EXPECT_TRUE(texts[i].starts_with(c.messages[i])) << texts[i];
    }
}

TEST(ConnectionFieldExpansion, AppliesReplacementsAfterTheMacrosInTheOrderRead) {
    CScriptedPrompt user;
    const CConnectionFields macros = LoadText(
        "REPLACE: #A# WITH: #B#\n"
        "REPLACE: #B# WITH: X\n"
        "FIELDNAME: F\n#A#\n");
    // Replacements run after the macros and in file order, so #A# becomes #B# and then X. The
    // lower-case #b# stays, because the stored search text is upper-case.
    EXPECT_EQ(macros.ExpandConnectionFields("F() #A# #B# #b#"), "X X X #b#");
}

// ---------------------------------------------------------------------------
// The definition grammar, call by call.

TEST(ConnectionFieldGrammar, CriteriaCompareWithTheirArgument) {
    // Each KRIT: names a column followed by the argument it is compared with.
    const ConnectionField field = Field("F", "RETURN: COUNT(*) FROM T KRIT: T.K PARAM:0 KRIT: T.Y PARAM:1");
    const struct {
        const char* year;
        const char* expanded;
    } cases[] = {
        {"2021", "(SELECT COUNT(*) FROM T WHERE T.K = K.K AND T.Y = 2021)"},
        {"'2021'", "(SELECT COUNT(*) FROM T WHERE T.K = K.K AND T.Y = '2021')"},
        {">= 2020", "(SELECT COUNT(*) FROM T WHERE T.K = K.K AND T.Y >= 2020)"},
        {"<>2020", "(SELECT COUNT(*) FROM T WHERE T.K = K.K AND T.Y <>2020)"},
        {"IN (2020, 2021)", "(SELECT COUNT(*) FROM T WHERE T.K = K.K AND T.Y IN (2020, 2021))"},
        {"not in (1)", "(SELECT COUNT(*) FROM T WHERE T.K = K.K AND T.Y not in (1))"},
        {"BETWEEN 2019 AND 2021", "(SELECT COUNT(*) FROM T WHERE T.K = K.K AND T.Y BETWEEN 2019 AND 2021)"},
        {"LIKE '20%'", "(SELECT COUNT(*) FROM T WHERE T.K = K.K AND T.Y LIKE '20%')"},
        {"IS NULL", "(SELECT COUNT(*) FROM T WHERE T.K = K.K AND T.Y IS NULL)"},
        {"\"A\",\"B\"", "(SELECT COUNT(*) FROM T WHERE T.K = K.K AND T.Y IN (\"A\",\"B\"))"},
        // An operator or keyword inside a literal is part of the value.
        {"'A=B'", "(SELECT COUNT(*) FROM T WHERE T.K = K.K AND T.Y = 'A=B')"},
        {"'MADE IN GERMANY'", "(SELECT COUNT(*) FROM T WHERE T.K = K.K AND T.Y = 'MADE IN GERMANY')"},
        // No argument: no restriction.
        {"", "(SELECT COUNT(*) FROM T WHERE T.K = K.K)"},
    };
    // A bare value gets "= ", while a leading operator or keyword is kept as written. A quoted
    // comma list becomes IN (...). An empty argument drops its criterion, and with no arguments at
    // all there is no WHERE.
    for (const auto& c : cases) EXPECT_EQ(Expanded(field, {"K.K", c.year}), c.expanded) << c.year;
    EXPECT_EQ(Expanded(field, {}), "(SELECT COUNT(*) FROM T)");
}

TEST(ConnectionFieldGrammar, BuildsTheSubSelectFromItsParts) {
    const struct {
        const char* definition;
        std::vector<std::string> arguments;
        const char* expanded;
    } cases[] = {
        // A criterion written whole, or with its own comparison, is taken as written.
        {"RETURN: MAX(T.D) FROM T KRIT: T.S <> 'X' KRIT: T.A = PARAM:0 KRIT: T.B BETWEEN PARAM:0 AND PARAM:1",
         {"1", "9"},
         "(SELECT MAX(T.D) FROM T WHERE T.S <> 'X' AND T.A = 1 AND T.B BETWEEN 1 AND 9)"},
        // A RETURN: with its own WHERE gets the criteria after AND; OR is bracketed.
        {"RETURN: SUM(T.V) FROM T WHERE T.V > 0 KRIT: T.A = 1 OR T.B = PARAM:0",
         {"2"},
         "(SELECT SUM(T.V) FROM T WHERE T.V > 0 AND (T.A = 1 OR T.B = 2))"},
        // The last RETURN: that applies counts.
        {"RETURN: COUNT(*) FROM T IF PARAM:0 = SUMME THEN RETURN: SUM(T.V) FROM T ;",
         {"summe"},
         "(SELECT SUM(T.V) FROM T)"},
        {"RETURN: COUNT(*) FROM T IF PARAM:0 = SUMME THEN RETURN: SUM(T.V) FROM T ;",
         {"ANZAHL"},
         "(SELECT COUNT(*) FROM T)"},
        {"IF PARAM:0 = 'A' THEN RETURN: 1 ELSE RETURN: 2 ; KRIT: X PARAM:1",
         {"A", "3"},
         "(SELECT 1 WHERE X = 3)"},
        {"IF PARAM:0 <> A THEN RETURN: 1 ELSE RETURN: 2 ;", {"\"A\""}, "(SELECT 2)"},
        {"IF PARAM:0 THEN RETURN: 1 ELSE RETURN: 2 ;", {"''"}, "(SELECT 2)"},
        // An argument holding "=" does not change the condition's shape.
        {"IF PARAM:0 THEN RETURN: PARAM:0 ;", {"A = B"}, "(SELECT A = B)"},
        // Nested conditions, each ended by its own ";".
        {"IF PARAM:0 THEN IF PARAM:1 THEN RETURN: 11 ELSE RETURN: 10 ; ELSE RETURN: 0 ;",
         {"X", ""},
         "(SELECT 10)"},
        {"IF PARAM:0 THEN IF PARAM:1 THEN RETURN: 11 ELSE RETURN: 10 ; ELSE RETURN: 0 ;",
         {"", "Y"},
         "(SELECT 0)"},
        // SQL's own CASE, IF( and literals keep their words.
        {"RETURN: CASE WHEN T.A THEN 'IF ; ELSE' ELSE 0 END + IF(T.B, 1, 2) FROM T KRIT: T.C PARAM:0",
         {"1"},
         "(SELECT CASE WHEN T.A THEN 'IF ; ELSE' ELSE 0 END + IF(T.B, 1, 2) FROM T WHERE T.C = 1)"},
        // PARAM:1 and PARAM:10 are different arguments.
        {"RETURN: PARAM:1 + PARAM:10 + PARAM:99999999999999999999",
         {"A", "B", "", "", "", "", "", "", "", "", "K"},
         "(SELECT B + K +)"},
        // Nothing returned.
        {"IF PARAM:0 THEN RETURN: 1 ; KRIT: X PARAM:0", {}, "NULL"},
        // No keyword at all: a plain text macro.
        {"(PARAM:0 / 1.19)", {"T.BRUTTO"}, "(T.BRUTTO / 1.19)"},
    };
    // The test compares the whole expansion for each definition.
    for (const auto& c : cases) {
        EXPECT_EQ(Expanded(Field("F", c.definition), c.arguments), c.expanded) << c.definition;
    }
}

TEST(ConnectionFieldGrammar, ReadsIfsNestedToAnyDepth) {
    // 30,000 nested IFs used to overflow the stack of a recursive parser.
    constexpr int kDepth = 30'000;
    std::string file = "FIELDNAME: TIEF\nPARAM: A B\n";
    // Definition lines are joined with blanks, so this is one line of 30000 IFs, each closed by
    // its own ";".
    for (int i = 0; i < kDepth; ++i) file += "IF A THEN\n";
    file += "IF B THEN RETURN: 2 ELSE RETURN: 1 ;\n";
    for (int i = 0; i < kDepth; ++i) file += ";\n";
    file += "KRIT: X B\n";
    CScriptedPrompt user;
    const CConnectionFields macros = LoadText(file);
    // With A and B set, the result is 2 and the criterion X = 3 applies. With B empty, the result
    // is 1 and the criterion is dropped. With A empty there is no ELSE, so nothing is returned and
    // the result is NULL.
    EXPECT_EQ(macros.ExpandConnectionFields("TIEF(1; 3)"), "(SELECT 2 WHERE X = 3)");
    EXPECT_EQ(macros.ExpandConnectionFields("TIEF(1)"), "(SELECT 1)");
    EXPECT_EQ(macros.ExpandConnectionFields("TIEF(; 3)"), "NULL");
    EXPECT_TRUE(user.Messages().empty());
}

// ---------------------------------------------------------------------------
// The sample file beside the program, on the demo databases it is written for.

struct SampleCase {
    const char* database;
    const char* count_call;    // orders of the current customer in 2021
    const char* count_check;   // the same, written out
    const char* revenue_call;  // revenue without cancelled orders in 2021
    const char* revenue_check;
    const char* kept_count_call;  // number of orders not cancelled, all years
    const char* kept_count_check;
    const char* customers;
};

class ConnectionFieldSample : public ::testing::TestWithParam<SampleCase> {};

TEST_P(ConnectionFieldSample, ExpandsToSqlThatRunsOnTheDemoDatabase) {
    const SampleCase& c = GetParam();
    CScriptedPrompt user;
    CConnectionFields macros;
    // Loads the macro files shipped beside the program, which must hold at least four fields and
    // load without any message.
    macros.LoadConnectionFieldFiles(ProgramFolder() / "ConnectionFields");
    ASSERT_GE(macros.Fields().size(), 4u);
    ASSERT_TRUE(user.Messages().empty());

    // #HEUTE# and #TODAY# must be replaced so that each comparison with DATE('now') yields 1.
    const std::string statement = FormatText(
        "SELECT %s, %s, %s, %s, %s, %s, #HEUTE# = DATE('now'), #TODAY# = DATE('now') FROM %s", c.count_call,
        c.count_check, c.revenue_call, c.revenue_check, c.kept_count_call, c.kept_count_check, c.customers);
    const std::string sql = macros.ExpandConnectionFields(statement);
    // The expanded SQL must contain no macro call and no "#" from an unreplaced placeholder.
    for (const char* call : {c.count_call, c.revenue_call, c.kept_count_call, "#"}) {
        EXPECT_EQ(sql.find(call), std::string::npos) << sql;
    }

    // The demo database is opened read-only.
    CDBSQLite::CDatabase db((ProgramFolder() / c.database).string(), /*read_only=*/true);
    auto rows = db.CreateRecordSet(sql);
    ASSERT_NE(rows, nullptr) << sql;
    int customers = 0;
    int orders = 0;
    double revenue = 0;
    // Columns 0 and 1, 2 and 3, and 4 and 5 are the call and hand-written pairs. Revenue is
    // compared within 1e-6 because it is a floating-point sum.
    while (rows->MoveNext() == CDBBasisclass::kOnRow) {
        ++customers;
        EXPECT_EQ(rows->GetFieldInt(0, -1), rows->GetFieldInt(1, -2));
        EXPECT_NEAR(rows->GetFieldDouble(2, 0), rows->GetFieldDouble(3, 0), 1e-6);
        EXPECT_EQ(rows->GetFieldInt(4, -1), rows->GetFieldInt(5, -2));
        EXPECT_EQ(rows->GetFieldInt(6, 0), 1);
        EXPECT_EQ(rows->GetFieldInt(7, 0), 1);
        orders += rows->GetFieldInt(0, 0);
        revenue += rows->GetFieldDouble(2, 0);
    }
    // All sums must be positive, so the comparisons were not made on empty results.
    EXPECT_GT(customers, 0);
    EXPECT_GT(orders, 0);
    EXPECT_GT(revenue, 0);
    EXPECT_TRUE(user.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    DemoDatabases, ConnectionFieldSample,
    ::testing::Values(
        SampleCase{"DemoDB Deutsch.db3", "ANZAHLBESTELLUNGEN(KUNDEN.KUNDENNR; 2021)",
                   "(SELECT COUNT(*) FROM Bestellungen b WHERE b.KundenNr = Kunden.KundenNr"
                   " AND substr(b.Bestelldatum, 1, 4) = '2021')",
                   "KUNDENUMSATZ(KUNDEN.KUNDENNR; 2021)",
                   "(SELECT SUM(p.Menge * p.Einzelpreis * (1 - COALESCE(p.Rabatt, 0))) FROM Bestellungen b"
                   " JOIN Bestellpositionen p ON p.BestellNr = b.BestellNr WHERE b.KundenNr = Kunden.KundenNr"
                   " AND substr(b.Bestelldatum, 1, 4) = '2021' AND b.Status <> 'storniert')",
                   "KUNDENUMSATZ(KUNDEN.KUNDENNR; ; ANZAHL)",
                   "(SELECT COUNT(*) FROM Bestellungen b WHERE b.KundenNr = Kunden.KundenNr"
                   " AND b.Status <> 'storniert')",
                   "Kunden"},
        SampleCase{"DemoDB English.db3", "ORDERCOUNT(CUSTOMERS.CUSTOMERID; 2021)",
                   "(SELECT COUNT(*) FROM Orders o WHERE o.CustomerID = Customers.CustomerID"
                   " AND substr(o.OrderDate, 1, 4) = '2021')",
                   "CUSTOMERREVENUE(CUSTOMERS.CUSTOMERID; 2021)",
                   "(SELECT SUM(l.Quantity * l.UnitPrice * (1 - COALESCE(l.Discount, 0))) FROM Orders o"
                   " JOIN OrderLines l ON l.OrderID = o.OrderID WHERE o.CustomerID = Customers.CustomerID"
                   " AND substr(o.OrderDate, 1, 4) = '2021' AND o.Status <> 'cancelled')",
                   "CUSTOMERREVENUE(CUSTOMERS.CUSTOMERID; ; COUNT)",
                   "(SELECT COUNT(*) FROM Orders o WHERE o.CustomerID = Customers.CustomerID"
                   " AND o.Status <> 'cancelled')",
                   "Customers"}));

}  // namespace
}  // namespace kavelo::test
