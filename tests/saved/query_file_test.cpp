/*
 * Checks the saved-query file format, in which two trees, the query columns and the filters, are
 * written as an XML text with a control hash and read back into trees. The helpers build sample
 * trees by calling AddRow on the six-column and four-column empty trees. Dump turns a tree into
 * one line per row, so two trees compare as strings. ExpectedControlHash recomputes the hash from
 * the written bytes with the hash field set to zeros, and CFileSizeLimit makes writes fail as on a
 * full disk. Many loads start from trees that already hold a row, which shows whether a file
 * replaced the old content or left it whole.
 */
#include "saved/query_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <fstream>
#include <iterator>

#include "common/checksum.h"
#include "saved/xml_reader.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"

namespace kavelo {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the file's \r\n line ends as they are; a missing file reads as the empty
// string.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes the bytes unchanged, so single bytes that are not UTF-8 reach the reader exactly as
// given.
void WriteBytes(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Only ASCII letters change. The cast to unsigned char keeps bytes above 0x7F from reaching
// std::toupper as negative values.
std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The control hash as its definition states it, for checking the writer.
std::string ExpectedControlHash(std::string_view file_with_zeros) {
    // The inner text is the upper-case hex SHA-256 of the whole file with sixteen zeros in the
    // hash field, which is 64 digits. The fixed 19-character suffix follows, for 83 characters in
    // all. The control hash is the first sixteen hex digits of the inner text's SHA-256,
    // upper-cased.
    const std::string inner = Upper(Sha256Hex(file_with_zeros)) + "-savedBy.qorvandu42";
    EXPECT_EQ(inner.size(), 83u);
    return Upper(Sha256Hex(inner).substr(0, 16));
}

CQuickListItem* AddRow(CQuickList& tree, CQuickListItem* parent, int identifier,
                       std::initializer_list<std::string_view> cells) {
    // Appends under `parent`, or at the top level when it is null, and sets cells from the left.
    // Columns beyond `cells` stay empty, which Dump shows as [].
    CQuickListItem* item = tree.AppendItem(parent, tree.NewItem(identifier));
    int column = 0;
    for (const auto cell : cells) tree.SetCellText(item, column++, cell);
    return item;
}

CQuickList EmptyQueryTree() {
    CQuickList tree;
    // Each caption becomes the name attribute of a field in the file, so the quote in the second
    // caption has to be escaped there.
    for (const char* caption : {"Spalte", "Alias \"Name\"", "Aggregat", "Tabelle", "Format", "Art"}) {
        tree.AddColumn(-1, caption, "", 100);
    }
    return tree;
}

CQuickList EmptyFilterTree() {
    CQuickList tree;
    for (const char* caption : {"Spalte", "Beschreibung", "Bedingung", "Tabelle"})
        tree.AddColumn(-1, caption, "", 100);
    return tree;
}

// A query with every kind of row and the texts that need care in a file.
CQuickList SampleQueryTree() {
    // Besides the text cases, one cell carries a background colour and two images, so the round
    // trip also covers the field attributes.
    CQuickList tree = EmptyQueryTree();
    CQuickListItem* columns = AddRow(tree, nullptr, 90, {"selected tablecolumns"});
    AddRow(tree, columns, 3, {"R&D.Größe", "R_D_Größe_sum", "sum", "0", "double2", "3"});
    CQuickListItem* date = AddRow(tree, columns, 2, {"Orders.Date", "Orders_Date", "", "0", "dd.mm.yy", "2"});
    // The colour is written as the decimal 65518, since 0x00FFEE is 255 * 256 + 238.
    date->Cell(0).back_colour = 0x00FFEE;
    date->Cell(0).first_image = 4;
    // The second image is -1 and is written as "4;-1", so a negative part must survive the round
    // trip.
    date->Cell(0).second_image = -1;
    // The control byte \x01 goes into the file as it is, without escaping.
    AddRow(tree, columns, 0, {"!Formula!Marge\x01", "Marge \"brutto\"", "", "0", "", ""});
    // The apostrophe and the angle brackets are escaped, while the tab and the \r\n line break
    // stay raw inside the field text.
    AddRow(tree, columns, 0, {"It's <b>\tbold</b>\r\nsecond line", "O'Brien", "", "0", "", ""});
    CQuickListItem* sort = AddRow(tree, nullptr, 400, {"order by"});
    AddRow(tree, sort, 130, {"Orders.Date", "Orders.Date", "", "0", "order by desc"});
    return tree;
}

CQuickList SampleFilterTree() {
    CQuickList tree = EmptyFilterTree();
    CQuickListItem* filtered = AddRow(tree, nullptr, 100, {"filtered tablecolumns"});
    AddRow(tree, filtered, 150, {"Menge", "Menge: R&D < 5", "( NOT T.X <= 100 )", "2"});
    AddRow(tree, filtered, 150, {"count", "count: > 3", "Count( distinct T.rowid ) > 3", "2"});
    CQuickListItem* additional = AddRow(tree, nullptr, 201, {"additional criterion"});
    AddRow(tree, additional, 150, {"Ort", "Ort: Köln", "T.Ort = 'Köln'\t", "1"});
    AddRow(tree, nullptr, 202, {"other criterion 1"});
    AddRow(tree, nullptr, 203, {"other criterion 2"});
    return tree;
}

// Identifiers, texts, colours and images of every row, one line each.
std::string Dump(const CQuickList& tree) {
    std::string out;
    // The lambda receives itself as `self` so it can recurse. For each row it writes the depth as
    // dots, the identifier and every cell, adding bg= and img= only when the cell holds a colour
    // or an image. Any difference in these therefore makes two dumps differ.
    const auto dump = [&](const auto& self, const CQuickListItem& item, int depth) -> void {
        out += std::string(static_cast<size_t>(depth), '.') + std::to_string(item.Identifier());
        for (int column = 0; column < tree.ColumnCount(); ++column) {
            const QuickListCell& cell = item.Cell(static_cast<size_t>(column));
            out += " [" + cell.text;
            if (cell.back_colour != kNoColour) out += " bg=" + std::to_string(cell.back_colour);
            if (cell.first_image != kNoImage) {
                out += " img=" + std::to_string(cell.first_image) + ";" + std::to_string(cell.second_image);
            }
            out += "]";
        }
        out += "\n";
        for (const auto& child : item.Children()) self(self, *child, depth + 1);
    };
    for (const auto& item : tree.TopLevelItems()) dump(dump, *item, 0);
    return out;
}

// Each case saves, then loads into trees that already hold a row. Equal dumps show that this row
// is gone and that every text, colour and image came back.
TEST(QueryFile, RoundTripRestoresBothTreesAndTheMainTable) {
    test::CTempFolder folder;
    test::CScriptedPrompt user;
    const CQuickList query = SampleQueryTree();
    const CQuickList filters = SampleFilterTree();
    struct Case {
        MainTableTag tag;
        std::string_view element;
    };
    // Without the first flag the main table goes into maintableSub, with it into maintable. The
    // second name needs its quotes, ampersand and angle brackets escaped.
    const Case cases[] = {
        {{false, "Orders"}, "maintableSub"},
        {{true, "Bestell\"positionen\" & <Größe>"}, "maintable"},
    };
    for (const auto& c : cases) {
        // Both cases use the same path, so the second save overwrites the first file.
        const fs::path path = folder.Path() / "Sales 2017.kavelo";
        ASSERT_TRUE(SaveQueryFile(path, query, filters, c.tag, UiLanguage::English));

        CQuickList loaded_query = EmptyQueryTree();
        CQuickList loaded_filters = EmptyFilterTree();
        AddRow(loaded_query, nullptr, 90, {"left from before"});
        const QueryFileLoadResult result = LoadQueryFile(path, loaded_query, loaded_filters);
        EXPECT_EQ(result.status, QueryFileStatus::Loaded);
        EXPECT_EQ(result.skipped_rows, 0);
        EXPECT_EQ(result.main_table_element, c.element);
        EXPECT_EQ(result.main_table, c.tag.table);
        EXPECT_EQ(result.IsAdHoc(), c.tag.ad_hoc);
        EXPECT_EQ(Dump(loaded_query), Dump(query));
        EXPECT_EQ(Dump(loaded_filters), Dump(filters));
    }
    EXPECT_TRUE(user.Messages().empty());
}

// Pins the whole file byte for byte. It checks the \r\n line ends, the tab indentation, a field
// for every column even when empty, children opened on the same line as the nested row, and no
// line end after </ROOT>.
TEST(QueryFile, WritesTheExactBytesOfTheFormat) {
    CQuickList query;
    query.AddColumn(-1, "Spalte", "", 100);
    query.AddColumn(-1, "Alias", "", 100);
    CQuickListItem* columns = AddRow(query, nullptr, 90, {"selected tablecolumns"});
    CQuickListItem* amount = AddRow(query, columns, 3, {"Orders.Amount", "Orders_Amount"});
    amount->Cell(0).back_colour = 255;
    amount->Cell(0).first_image = 1;
    amount->Cell(0).second_image = 2;
    AddRow(query, nullptr, 400, {"order by"});
    CQuickList filters;
    filters.AddColumn(-1, "Spalte", "", 100);
    filters.AddColumn(-1, "Beschreibung", "", 100);
    CQuickListItem* filtered = AddRow(filters, nullptr, 100, {"filtered tablecolumns"});
    AddRow(filters, filtered, 150, {"Amount", "Amount: > 10"});

    const std::string with_zeros =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<ROOT controllHash=\"0000000000000000\">\r\n"
        "\t<maintableSub>Orders</maintableSub>\r\n"
        "\t<row id=\"90\">\r\n"
        "\t\t<field name=\"Spalte\">selected tablecolumns</field>\r\n"
        "\t\t<field name=\"Alias\"></field>\r\n"
        "\t\t<children>\t<row id=\"3\">\r\n"
        "\t\t<field name=\"Spalte\" backcolor=\"255\" images=\"1;2\">Orders.Amount</field>\r\n"
        "\t\t<field name=\"Alias\">Orders_Amount</field>\r\n"
        "\t</row>\r\n"
        "\t\t</children>\t</row>\r\n"
        "\t<row id=\"400\">\r\n"
        "\t\t<field name=\"Spalte\">order by</field>\r\n"
        "\t\t<field name=\"Alias\"></field>\r\n"
        "\t</row>\r\n"
        "\t<row id=\"100\">\r\n"
        "\t\t<field name=\"Spalte\">filtered tablecolumns</field>\r\n"
        "\t\t<field name=\"Beschreibung\"></field>\r\n"
        "\t\t<children>\t<row id=\"150\">\r\n"
        "\t\t<field name=\"Spalte\">Amount</field>\r\n"
        "\t\t<field name=\"Beschreibung\">Amount: &gt; 10</field>\r\n"
        "\t</row>\r\n"
        "\t\t</children>\t</row>\r\n"
        "</ROOT>";
    std::string expected = with_zeros;
    const std::string hash = ExpectedControlHash(with_zeros);
    // The zeros are replaced by the hash computed over the zero version, which is exactly how the
    // writer's file must come out.
    expected.replace(expected.find("0000000000000000"), 16, hash);

    test::CTempFolder folder;
    const fs::path path = folder.Path() / "Small.kavelo";
    ASSERT_TRUE(SaveQueryFile(path, query, filters, {false, "Orders"}, UiLanguage::German));
    EXPECT_EQ(ReadBytes(path), expected);
    // The hash consists only of upper-case hex digits.
    EXPECT_EQ(hash.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_NE(hash, "0000000000000000");
}

TEST(QueryFile, EscapesTextsNamesAndTheMainTable) {
    // QueryFileText gives the file's text without writing a file, so the escaping can be checked
    // piece by piece.
    const std::string text = QueryFileText(SampleQueryTree(), SampleFilterTree(), {false, "R&D <\"Größe\">"});
    // Each piece must occur somewhere in the text. The literals are split after \x9F because e is
    // a hex digit and would otherwise be read as part of that escape.
    const std::string_view expected_pieces[] = {
        "\t<maintableSub>R&amp;D &lt;&quot;Gr\xC3\xB6\xC3\x9F"
        "e&quot;&gt;</maintableSub>\r\n",
        "<field name=\"Alias &quot;Name&quot;\">R_D_Gr\xC3\xB6\xC3\x9F"
        "e_sum</field>",
        ">R&amp;D.Gr\xC3\xB6\xC3\x9F"
        "e</field>",
        ">Menge: R&amp;D &lt; 5</field>",
        ">( NOT T.X &lt;= 100 )</field>",
        ">It&apos;s &lt;b&gt;\tbold&lt;/b&gt;\r\nsecond line</field>",
        ">Marge &quot;brutto&quot;</field>",
        ">!Formula!Marge\x01</field>",
        " backcolor=\"65518\" images=\"4;-1\">Orders.Date</field>",
    };
    for (const auto piece : expected_pieces) EXPECT_NE(text.find(piece), std::string::npos) << piece;
}

TEST(QueryFile, CutsCellTextsAtTheChildCountMarker) {
    CQuickList query = EmptyQueryTree();
    // A cell text is cut at its first %%count. "%%count" alone becomes empty and "a%%count b
    // %%count" keeps only "a", so the marker never reaches the file.
    CQuickListItem* node = AddRow(query, nullptr, 90, {"Kunden (%%count)", "%%count", "a%%count b %%count"});
    AddRow(query, node, 0, {"x"});
    const std::string text = QueryFileText(query, EmptyFilterTree(), {});
    EXPECT_NE(text.find(">Kunden (</field>"), std::string::npos);
    EXPECT_EQ(text.find("%%count"), std::string::npos);

    CQuickList loaded = EmptyQueryTree();
    CQuickList filters = EmptyFilterTree();
    // Reading the text back yields the cut texts.
    ASSERT_TRUE(ReadQueryFileText(text, loaded, filters).Loaded());
    const CQuickListItem& row = *loaded.TopLevelItems().at(0);
    EXPECT_EQ(row.Text(0), "Kunden (");
    EXPECT_EQ(row.Text(1), "");
    EXPECT_EQ(row.Text(2), "a");
}

// The same trees give the same bytes on every save, so nothing in the file varies between saves.
TEST(QueryFile, TwoSavesOfTheSameTreesAreIdentical) {
    test::CTempFolder folder;
    const fs::path first = folder.Path() / "first.kavelo";
    const fs::path second = folder.Path() / "second.kavelo";
    ASSERT_TRUE(
        SaveQueryFile(first, SampleQueryTree(), SampleFilterTree(), {true, "Orders"}, UiLanguage::English));
    ASSERT_TRUE(
        SaveQueryFile(second, SampleQueryTree(), SampleFilterTree(), {true, "Orders"}, UiLanguage::English));
    const std::string bytes = ReadBytes(first);
    EXPECT_EQ(bytes, ReadBytes(second));

    // The second line carries the hash of the file as written with zeros.
    const size_t at = bytes.find("controllHash=\"") + 14;
    // 14 is the length of controllHash=" itself, so `at` is where the sixteen hash digits start.
    std::string with_zeros = bytes;
    with_zeros.replace(at, 16, "0000000000000000");
    EXPECT_EQ(bytes.substr(at, 16), ExpectedControlHash(with_zeros));
    // The file ends with </ROOT> and no line end after it.
    EXPECT_FALSE(bytes.ends_with("\n"));
    EXPECT_TRUE(bytes.ends_with("</ROOT>"));
}

// Cells are filled in the order of their fields. The field named "R&D" still fills the first
// column, and the unescaped & in that name does not stop the read.
TEST(QueryFile, ReadsAFileOfTheWindowsProgram) {
    // Umlauts as UTF-8 (the old writer converted those seven letters), other
    // letters as single Windows-1252 bytes, names not escaped, no filter rows.
    const std::string bytes =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<ROOT controllHash=\"89ABCDEF01234567\">\r\n"
        "\t<maintable>Bestellungen</maintable>\r\n"
        "\t<row id=\"90\">\r\n"
        "\t\t<field name=\"Spalte\">Angezeigte Tabellenspalten</field>\r\n"
        "\t\t<children>\t<row id=\"3\">\r\n"
        "\t\t<field name=\"R&D\">Artikel.Gr\xC3\xB6\xC3\x9F"
        "e</field>\r\n"
        "\t\t<field name=\"Alias\">Caf\xE9 \x80 5</field>\r\n"
        "\t\t<field name=\"Aggregat\">Summe</field>\r\n"
        "\t</row>\r\n"
        "\t\t</children>\t</row>\r\n"
        "</ROOT>";
    test::CTempFolder folder;
    const fs::path path = folder.Path() / "Alt.kavelo";
    WriteBytes(path, bytes);

    CQuickList query = EmptyQueryTree();
    CQuickList filters = EmptyFilterTree();
    // The filter tree holds a row beforehand while the file has no filter rows. An empty filter
    // tree afterwards shows that a load clears both trees.
    AddRow(filters, nullptr, 100, {"filtered tablecolumns"});
    const QueryFileLoadResult result = LoadQueryFile(path, query, filters);
    ASSERT_EQ(result.status, QueryFileStatus::Loaded);
    EXPECT_EQ(result.main_table_element, "maintable");
    EXPECT_EQ(result.main_table, "Bestellungen");
    EXPECT_TRUE(filters.TopLevelItems().empty());
    // The single bytes \xE9 and \x80 come back as é and €.
    EXPECT_EQ(Dump(query),
              "90 [Angezeigte Tabellenspalten] [] [] [] [] []\n"
              ".3 [Artikel.Größe] [Café € 5] [Summe] [] [] []\n");
}

TEST(QueryFile, ForeignOrDamagedFilesLeaveTheQueryAsItWas) {
    const std::string valid = QueryFileText(SampleQueryTree(), SampleFilterTree(), {false, "Orders"});
    // This text nests 400 rows directly inside each other, without children elements, so each row
    // takes one element level. The expected skip count is computed from the two limits.
    std::string deep = "<ROOT>";
    for (int i = 0; i < 400; ++i) deep += "<row id=\"0\"><field>d</field>";
    for (int i = 0; i < 400; ++i) deep += "</row>";
    deep += "</ROOT>";
    using enum QueryFileStatus;
    // skipped is checked only for loaded cases. main_table is checked in every case, so a failed
    // read reports no main table.
    struct Case {
        std::string name;
        std::string bytes;
        QueryFileStatus status;
        int skipped;
        std::string main_table;
        std::string query_dump;  // "" : not checked
    };
    // A text in which no ROOT element begins is Unreadable. Once the root has begun, any cut that
    // leaves it unclosed is Damaged, even within its start tag or inside a text. Element and
    // attribute names match regardless of case, and unknown elements are skipped. Four rows are
    // left out for lack of a usable identifier: the row without an id, its child, the id "x" and
    // the eleven-digit id. " 12 " is read as 12 despite its blanks.
    const Case cases[] = {
        {"empty", "", Unreadable, 0, "", ""},
        {"not xml", "just some words\r\n", Unreadable, 0, "", ""},
        {"other xml", "<?xml version=\"1.0\"?><html><body>ROOT</body></html>", Unreadable, 0, "", ""},
        {"root-like name", "<ROOTS><row id=\"1\"/></ROOTS>", Unreadable, 0, "", ""},
        {"binary", std::string("\0\xFF\xFE<\x01\x02", 6), Unreadable, 0, "", ""},
        {"cut in the declaration", valid.substr(0, 20), Unreadable, 0, "", ""},
        // A file cut short would run another query: without its filters, or
        // with only some of its columns.
        {"cut in the root tag", valid.substr(0, 50), Damaged, 0, "", ""},
        {"cut inside the second row", valid.substr(0, valid.find("Orders.Date</field>") + 30), Damaged, 0, "", ""},
        {"cut before the filter rows", valid.substr(0, valid.find("<row id=\"100\">")), Damaged, 0, "", ""},
        {"cut before the root closes", valid.substr(0, valid.size() - 3), Damaged, 0, "", ""},
        {"cut inside a text", "<ROOT><row id=\"5\"><field>abc", Damaged, 0, "", ""},
        {"empty root", "<root/>", Loaded, 0, "", ""},
        {"the whole file", valid, Loaded, 0, "Orders", ""},
        {"unknown elements",
         "<ROOT><note>x</note><ROW ID=\"7\"><Field>a</Field><extra>y</extra><FIELD>b</FIELD></ROW></ROOT>",
         Loaded, 0, "", "7 [a] [b] [] [] [] []\n"},
        {"rows without usable identifiers",
         "<ROOT><row><field>a</field><children><row id=\"1\"/></children></row><row id=\"x\"/>"
         "<row id=\" 12 \"><field>b</field></row><row id=\"99999999999\"/></ROOT>",
         Loaded, 4, "", "12 [b] [] [] [] [] []\n"},
        {"unknown identifier and missing cells", "<ROOT><row id=\"777\"><field>only</field></row></ROOT>", Loaded,
         0, "", "777 [only] [] [] [] [] []\n"},
        {"end tags out of order",
         "<ROOT><row id=\"1\"><field>a</row></field><row id=\"2\"><field>b</field></ROOT>", Loaded, 0, "",
         "1 [a] [] [] [] [] []\n2 [b] [] [] [] [] []\n"},
        {"markup after the root is ignored", "<ROOT><row id=\"1\"/></ROOT><row id=\"2\"/>", Loaded, 0, "",
         "1 [] [] [] [] [] []\n"},
        {"comments, cdata, lone less-than and bad attributes",
         "<ROOT><!-- <row id=\"9\"/> --><row id=\"1\" =\"x\" name=unquoted><field><![CDATA[<&amp;>]]></field>"
         "<field>a < b &unknown; &#x41;&#66;&#0;</field></row></ROOT>",
         Loaded, 0, "", "1 [<&amp;>] [a < b &unknown; AB&#0;] [] [] [] []\n"},
        {"bad colour and image attributes",
         "<ROOT><row id=\"1\"><field backcolor=\"red\" images=\"1\">a</field>"
         "<field backcolor=\"12\" images=\"3;x\">b</field></row></ROOT>",
         Loaded, 0, "", "1 [a] [b bg=12] [] [] [] []\n"},
        // Rows below the element depth limit are not read at all; of those read,
        // the ones below the row depth limit are counted as left out.
        {"nested too deep", deep, Loaded, static_cast<int>(kMaxXmlDepth - 1) - (kMaxQueryRowDepth + 1), "", ""},
    };
    for (const auto& c : cases) {
        CQuickList query = EmptyQueryTree();
        CQuickList filters = EmptyFilterTree();
        AddRow(query, nullptr, 90, {"before"});
        AddRow(filters, nullptr, 100, {"filter before"});
        // In the loaded cases, comments and markup after the root are ignored, and CDATA is kept
        // verbatim. &#x41; and &#66; decode to AB, while &#0; and unknown entities stay literal.
        // An unreadable colour or images attribute is dropped, while a valid colour on the next
        // field is kept.
        const QueryFileLoadResult result = ReadQueryFileText(c.bytes, query, filters);
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_EQ(result.main_table, c.main_table) << c.name;
        // Any status other than Loaded must leave both trees exactly as they were.
        if (c.status != Loaded) {
            // The current query stays whole: nothing of the file replaces any of it.
            EXPECT_EQ(Dump(query), "90 [before] [] [] [] [] []\n") << c.name;
            EXPECT_EQ(Dump(filters), "100 [filter before] [] [] []\n") << c.name;
            continue;
        }
        EXPECT_EQ(result.skipped_rows, c.skipped) << c.name;
        if (!c.query_dump.empty()) {
            EXPECT_EQ(Dump(query), c.query_dump) << c.name;
        }
    }
}

TEST(QueryFile, LoadMessagesSayWhatIsWrongInTheUsersLanguage) {
    const fs::path path = "/data/Umsatz.kavelo";
    // A loaded file gives no text. The other statuses name the file in quotes, in the chosen
    // language.
    EXPECT_TRUE(QueryFileLoadMessage(QueryFileStatus::Loaded, path, UiLanguage::English).text.empty());
    const QueryFileMessage damaged = QueryFileLoadMessage(QueryFileStatus::Damaged, path, UiLanguage::English);
    EXPECT_EQ(damaged.caption, "Open query");
    EXPECT_TRUE(damaged.text.starts_with("The query file \"/data/Umsatz.kavelo\" is damaged")) << damaged.text;
    const QueryFileMessage german = QueryFileLoadMessage(QueryFileStatus::Damaged, path, UiLanguage::German);
    EXPECT_EQ(german.caption, "Anfrage öffnen");
    EXPECT_TRUE(german.text.starts_with("Die Anfragedatei \"/data/Umsatz.kavelo\" ist beschädigt")) << german.text;
    EXPECT_NE(QueryFileLoadMessage(QueryFileStatus::Unreadable, path, UiLanguage::English).text.find("could not be read"),
              std::string::npos);
}

TEST(QueryFile, DeeplyNestedRowsAreCutAtTheDepthLimit) {
    // Nested far beyond what any query holds: read to the limits, without
    // exhausting the stack.
    std::string bytes = "<ROOT>";
    // Each of the 5000 levels is a row holding a children element, so the reader must stop at its
    // limits instead of recursing through every level.
    for (int i = 0; i < 5000; ++i) bytes += "<row id=\"0\"><field>d</field><children>";
    for (int i = 0; i < 5000; ++i) bytes += "</children></row>";
    bytes += "</ROOT>";
    CQuickList query = EmptyQueryTree();
    CQuickList filters = EmptyFilterTree();
    const QueryFileLoadResult result = ReadQueryFileText(bytes, query, filters);
    ASSERT_EQ(result.status, QueryFileStatus::Loaded);
    int depth = 0;
    // Counts the levels below the top row by following the first child until a row has none.
    for (const CQuickListItem* item = query.TopLevelItems().at(0).get(); !item->Children().empty();
         item = item->Children().front().get()) {
        ++depth;
    }
    // Each row level takes two element levels (row and children) below the root.
    EXPECT_EQ(depth, std::min<int>(kMaxQueryRowDepth, (static_cast<int>(kMaxXmlDepth) - 2) / 2));
}

TEST(QueryFile, MissingFileLoadsNothing) {
    test::CTempFolder folder;
    CQuickList query = EmptyQueryTree();
    CQuickList filters = EmptyFilterTree();
    AddRow(query, nullptr, 90, {"before"});
    const QueryFileLoadResult result = LoadQueryFile(folder.Path() / "none.kavelo", query, filters);
    EXPECT_EQ(result.status, QueryFileStatus::Unreadable);
    EXPECT_EQ(query.TopLevelItems().size(), 1u);
    // A folder given as the path is unreadable as well, and the query keeps its row.
    EXPECT_EQ(LoadQueryFile(folder.Path(), query, filters).status, QueryFileStatus::Unreadable);
}

TEST(QueryFile, QueryNamesHoldingASlashAreRefused) {
    test::CScriptedPrompt user;
    const fs::path folder = "/data/Saved Queries";
    // The path is the query name plus .kavelo, so ".." gives "...kavelo" inside the folder.
    EXPECT_EQ(QueryFilePath(folder, "Sales 2017", UiLanguage::English), folder / "Sales 2017.kavelo");
    EXPECT_EQ(QueryFilePath(folder, "..", UiLanguage::English), folder / "...kavelo");
    // An empty name yields no path without a message, while a name with a slash is refused with a
    // message that quotes it.
    EXPECT_FALSE(QueryFilePath(folder, "", UiLanguage::English).has_value());
    EXPECT_TRUE(user.Messages().empty());

    EXPECT_FALSE(QueryFilePath(folder, "2017/Sales", UiLanguage::German).has_value());
    ASSERT_EQ(user.Messages().size(), 1u);
    EXPECT_EQ(user.Messages()[0].caption, "Anfrage speichern");
    EXPECT_NE(user.Messages()[0].text.find("\"2017/Sales\""), std::string::npos);
}

// Makes writes beyond `bytes` fail in this process as a full disk would.
class CFileSizeLimit {
public:
    // Without a handler, SIGXFSZ ends the process when a write passes the limit. Ignoring it makes
    // the write fail with EFBIG instead. Only the soft limit is lowered, and the hard limit stays
    // as it was. The limit holds for the whole process while the object lives.
    explicit CFileSizeLimit(rlim_t bytes) {
        previous_handler_ = signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The old limit and then the old handler come back, so later tests write without the lowered
    // limit.
    ~CFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        signal(SIGXFSZ, previous_handler_);
    }

private:
    // Both earlier settings are kept for the destructor.
    rlimit previous_{};
    sighandler_t previous_handler_;
};

// The first save writes a small file. The sample trees need more than 10 bytes beyond it, so the
// second save fails at the limit. The old bytes must survive, and the warning must name the path
// and give the system's text for EFBIG.
TEST(QueryFile, AFailedSaveKeepsThePreviousFile) {
    test::CTempFolder folder;
    test::CScriptedPrompt user;
    const fs::path path = folder.Path() / "Report.kavelo";
    ASSERT_TRUE(
        SaveQueryFile(path, EmptyQueryTree(), EmptyFilterTree(), {false, "Orders"}, UiLanguage::English));
    const std::string previous = ReadBytes(path);

    bool saved = true;
    {
        // The scope ends the limit before the file is read back and checked.
        const CFileSizeLimit limit(previous.size() + 10);
        saved = SaveQueryFile(path, SampleQueryTree(), SampleFilterTree(), {false, "Orders"},
                              UiLanguage::English);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadBytes(path), previous);
    ASSERT_EQ(user.Messages().size(), 1u);
    EXPECT_EQ(user.Messages()[0].kind, "warning");
    EXPECT_EQ(user.Messages()[0].caption, "Save query");
    EXPECT_NE(user.Messages()[0].text.find(path.string()), std::string::npos);
    EXPECT_NE(user.Messages()[0].text.find("File too large"), std::string::npos);
    // Nothing is left behind beside the file.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

TEST(QueryFile, SavingIntoAMissingFolderIsReported) {
    test::CTempFolder folder;
    test::CScriptedPrompt user;
    // The save fails without creating the file, and the message names the missing folder.
    const fs::path path = folder.Path() / "2017" / "Sales.kavelo";
    EXPECT_FALSE(SaveQueryFile(path, SampleQueryTree(), SampleFilterTree(), {}, UiLanguage::German));
    EXPECT_FALSE(fs::exists(path));
    ASSERT_EQ(user.Messages().size(), 1u);
    EXPECT_EQ(user.Messages()[0].caption, "Anfrage speichern");
    EXPECT_NE(user.Messages()[0].text.find((folder.Path() / "2017").string()), std::string::npos);
}

TEST(QueryFileXmlReader, KeepsTextsExactlyAndDropsOnlyLayout) {
    // Junk before and after the root is ignored. Single-quoted attributes are accepted, and
    // entities in attribute values are decoded.
    const XmlReadResult xml = ReadXmlRoot(
        "junk before <Root a='1' B=\"&lt;2&gt;\">\r\n\t<x>\t a&amp;b \r\n</x>\r\n\t<y>\r\n\t\t<z/>\r\n\t</y>"
        "<w>&#xE4;&#246;&#x1F600;&#xD800;</w></rOOt> junk after");
    ASSERT_TRUE(xml.found_root);
    EXPECT_TRUE(xml.complete);
    // Is matches the root name regardless of case, and the closing rOOt still closes Root.
    // Attribute lookup ignores case too, so "b" finds B.
    EXPECT_TRUE(xml.root.Is("ROOT"));
    ASSERT_NE(xml.root.Attribute("b"), nullptr);
    EXPECT_EQ(*xml.root.Attribute("b"), "<2>");
    EXPECT_EQ(xml.root.Attribute("c"), nullptr);
    EXPECT_EQ(xml.root.text, "");
    ASSERT_EQ(xml.root.children.size(), 3u);
    // Whitespace inside a text is kept exactly, while whitespace-only text between child elements
    // is dropped as layout, so the root and y have empty texts.
    EXPECT_EQ(xml.root.children[0].text, "\t a&b \r\n");
    EXPECT_EQ(xml.root.children[1].text, "");
    EXPECT_EQ(xml.root.children[1].children.size(), 1u);
    // Character references become UTF-8, including one beyond the basic plane. &#xD800; names a
    // lone surrogate and stays as written.
    EXPECT_EQ(xml.root.children[2].text, "äö😀&#xD800;");
}

}  // namespace
}  // namespace kavelo
