// An XML export read back into a grid of its own.

#include <gtest/gtest.h>

#include <sstream>

#include "saved/xml_grid_reader.h"
#include "saved/xml_grid_writer.h"

namespace kavelo {
namespace {

// Writes a whole export into one string: the head with a default-constructed argument, every row,
// then the tail.
std::string Export(const CQuickList& grid) {
    std::ostringstream out;
    WriteXmlGridHead(out, {});
    WriteXmlGridRows(out, grid, false);
    WriteXmlGridTail(out);
    return out.str();
}

// Every row as "depth:text|text", in tree order.
std::vector<std::string> Rows(const CQuickList& grid) {
    std::vector<std::string> rows;
    // The lambda is held in a std::function so it can call itself for each child level, one depth
    // deeper each time. For example, a town row becomes "1:|Köln|15.25".
    const std::function<void(const CQuickListItem&, int)> add = [&](const CQuickListItem& item, int depth) {
        std::string row = std::to_string(depth) + ":";
        for (int column = 0; column < grid.ColumnCount(); ++column) {
            row += (column ? "|" : "") + std::string(item.Text(static_cast<size_t>(column)));
        }
        rows.push_back(row);
        for (const auto& child : item.Children()) add(*child, depth + 1);
    };
    for (const auto& item : grid.TopLevelItems()) add(*item, 0);
    return rows;
}

// The data covers text that needs XML escaping (ampersand, angle brackets, quotes, apostrophe),
// non-ASCII letters and a CR LF inside a cell. Reading it back must reproduce the column captions
// and every cell in tree order.
TEST(XmlExportReadBack, AGroupedExportComesBackAsTheSameTree) {
    CQuickList grid;
    grid.AddColumn(-1, "Land", "", 100);
    grid.AddColumn(-1, "Ort & <Stadt>", "", 100);
    grid.AddColumn(-1, "Summe", "double2", 100);
    CQuickListItem* germany = grid.AppendItem(nullptr, grid.NewItem(1));
    grid.SetCellText(germany, 0, "Deutschland");
    grid.SetCellText(germany, 2, "30.5");
    for (const char* town : {"Köln", "O'Berg \"Süd\""}) {
        CQuickListItem* row = grid.AppendItem(germany, grid.NewItem(2));
        grid.SetCellText(row, 1, town);
        grid.SetCellText(row, 2, "15.25");
    }
    CQuickListItem* austria = grid.AppendItem(nullptr, grid.NewItem(3));
    grid.SetCellText(austria, 0, "Österreich");
    grid.SetCellText(austria, 1, "Graz\r\nNord");

    CQuickList read;
    // The target grid is set up as a group tree with its own group colour. Deutschland has
    // children, so it gets that colour, while Österreich has none and keeps no colour.
    read.InitList(ListStyle::GroupTree, Rgb(190, 230, 160));
    ASSERT_EQ(ReadXmlExport(Export(grid), read), XmlExportStatus::Read);
    ASSERT_EQ(read.ColumnCount(), 3);
    EXPECT_EQ(read.Column(1).caption, "Ort & <Stadt>");
    EXPECT_EQ(Rows(read), Rows(grid));
    // Group rows take the grid's group colour, as the grouped view shows them.
    EXPECT_EQ(read.TopLevelItems().front()->Attributes(0).back_colour, Rgb(190, 230, 160));
    EXPECT_EQ(read.TopLevelItems().back()->Attributes(0).back_colour, kNoColour);
}

TEST(XmlExportReadBack, FieldsFindTheirColumnByName) {
    // Columns in the order the names first appear; names match ignoring case; a
    // field without a name takes the column after the previous one, the first after the last.
    const std::string bytes =
        "<?xml version=\"1.0\"?><ROOT><row id=\"7\"><field name=\"b\">2</field><field name=\"A\">1</field></row>"
        "<row><FIELD NAME=\"a\">3</FIELD><field>4</field><field backcolor=\"255\" bold=\"1\">5</field></row></ROOT>";
    // Tracing the second row: "a" matches column A (index 1) and gives 3. The unnamed field after
    // it wraps to column 0 and gives 4. The next unnamed field goes to column 1 and overwrites 3
    // with 5. The row's id becomes its identifier, and backcolor and bold set that cell's
    // attributes.
    CQuickList read;
    ASSERT_EQ(ReadXmlExport(bytes, read), XmlExportStatus::Read);
    ASSERT_EQ(read.ColumnCount(), 2);
    EXPECT_EQ(read.Column(0).caption, "b");
    EXPECT_EQ(Rows(read), (std::vector<std::string>{"0:2|1", "0:4|5"}));
    EXPECT_EQ(read.TopLevelItems().front()->Identifier(), 7);
    EXPECT_EQ(read.TopLevelItems().back()->Attributes(1).back_colour, 255);
    EXPECT_TRUE(IsBoldFont(read.TopLevelItems().back()->Attributes(1).font));
}

TEST(XmlExportReadBack, AFileThatIsNoWholeExportLeavesTheGridAsItWas) {
    CQuickList grid;
    grid.AddColumn(-1, "Name", "", 100);
    grid.SetCellText(grid.AppendItem(nullptr, grid.NewItem(1)), 0, "kept");
    const std::string whole = "<?xml version=\"1.0\"?>\r\n<ROOT>\r\n\t<row>\r\n\t\t<field name=\"X\">1</field>\r\n\t</row>\r\n</ROOT>";
    // Cutting 8 characters removes "\n</ROOT>" and leaves a trailing "\r". The XML starts
    // correctly but is not closed, so the result is Damaged. Text that is not XML at all is
    // Unreadable.
    EXPECT_EQ(ReadXmlExport(whole.substr(0, whole.size() - 8), grid), XmlExportStatus::Damaged);
    EXPECT_EQ(ReadXmlExport("Name;Ort\r\nMüller;Köln\r\n", grid), XmlExportStatus::Unreadable);
    EXPECT_EQ(Rows(grid), std::vector<std::string>{"0:kept"});
}

}  // namespace
}  // namespace kavelo
