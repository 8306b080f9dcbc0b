// Grid items: compact cell storage, its full form, and sorted insertion.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "results/quick_list.h"

namespace kavelo {
namespace {

// Collects the given column's text from every top-level row in list order, so a sorted insertion
// can be checked as one vector.
std::vector<std::string> ColumnTexts(const CQuickList& list, size_t column) {
    std::vector<std::string> texts;
    for (const auto& item : list.TopLevelItems()) texts.push_back(item->Text(column));
    return texts;
}

// Returns a list with one column whose type text decides how that column compares when sorting.
CQuickList ListWith(std::string_view type_text) {
    CQuickList list;
    list.AddColumn(-1, "Wert", type_text, 80);
    return list;
}

// Each text becomes a new top-level item appended on its own, so a sort column set beforehand
// places each item as it arrives.
void AppendTexts(CQuickList& list, const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        auto item = list.NewItem(0);
        item->SetText(0, text);
        list.AppendItem(nullptr, std::move(item));
    }
}

TEST(QuickListItem, CellsKeepTextsAbsenceAndAttributesInEitherOrder) {
    // Three cells, none with text yet, each starting with back colour 0x112233.
    CQuickListItem item(5, 3, 0x112233);
    EXPECT_EQ(item.CellCount(), 3u);
    EXPECT_FALSE(item.HasText(1));
    EXPECT_EQ(item.Attributes(2).back_colour, 0x112233);  // cells start with the item's colour

    // Setting columns out of order and then replacing column 0 with a longer text checks that the
    // compact storage keeps the other cells intact when one grows.
    item.SetText(2, "drei");
    item.SetText(0, "eins");
    item.SetText(1, "");
    item.SetText(0, "ein längerer Text als vorher");
    EXPECT_EQ(item.Text(0), "ein längerer Text als vorher");
    EXPECT_EQ(item.Text(2), "drei");
    EXPECT_TRUE(item.HasText(1));  // empty, but present
    // ClearText makes the cell absent again, unlike SetText with an empty string.
    item.ClearText(2);
    EXPECT_FALSE(item.HasText(2));
    EXPECT_EQ(item.Text(2), "");

    // The designated initialisers leave the other attribute fields at their defaults. Column 0
    // keeps the item's colour.
    item.SetAttributes(1, {.back_colour = 7, .first_image = 15, .font = 1});
    EXPECT_EQ(item.Attributes(1).first_image, 15);
    EXPECT_EQ(item.Attributes(1).font, 1);
    EXPECT_EQ(item.Attributes(0).back_colour, 0x112233);

    // A column beyond the cells adds cells up to it.
    item.SetText(5, "sechs");
    EXPECT_EQ(item.CellCount(), 6u);
    EXPECT_EQ(item.Text(0), "ein längerer Text als vorher");
    EXPECT_EQ(item.Text(5), "sechs");
    // Reading past the last cell returns an empty text.
    EXPECT_EQ(item.Text(9), "");
}

TEST(QuickListItem, FullFormKeepsEverythingAndAnswersTheSameReaders) {
    CQuickListItem item(1, 2, kNoColour);
    item.SetText(0, "a");
    item.SetAttributes(1, {.text_colour = 0x0000FF, .check_image = 1});
    item.Cell(1).text = "b";  // switches to the full form
    // In the full form, has_text is its own field, so a direct write sets it along with the text.
    item.Cell(1).has_text = true;
    EXPECT_EQ(item.Text(0), "a");
    EXPECT_EQ(item.Text(1), "b");
    EXPECT_EQ(item.Attributes(1).text_colour, 0x0000FFu);
    EXPECT_EQ(item.Attributes(1).check_image, 1);
    // Growing the cells also works in the full form, and the gap at column 2 has no text.
    item.SetText(3, "d");
    EXPECT_EQ(item.CellCount(), 4u);
    // The const reference reaches the const overload of Cell, which must read the same full-form
    // cells.
    const CQuickListItem& same = item;
    EXPECT_EQ(same.Cell(3).text, "d");
    EXPECT_FALSE(same.Cell(2).has_text);
}

TEST(QuickListItem, CellTextConvertsForCallersThatKeepIt) {
    CQuickListItem item(1, 1, kNoColour);
    item.SetText(0, "Umsatz");
    const std::string& kept = item.Text(0);  // a copy, safe from later edits
    std::string joined = "(" + item.Text(0) + ")";
    // Replacing the text after both values were taken must change neither of them.
    item.SetText(0, "Menge");
    EXPECT_EQ(kept, "Umsatz");
    EXPECT_EQ(joined, "(Umsatz)");
}

TEST(QuickListItem, HundredThousandCharacterTextIsKeptWhole) {
    CQuickListItem item(1, 2, kNoColour);
    const std::string long_text(100000, 'x');
    item.SetText(1, long_text);
    // Writing a short text to the neighbouring cell after the long one checks that the edit
    // neither cuts nor moves the long text.
    item.SetText(0, "kurz");
    EXPECT_EQ(item.Text(1).size(), 100000u);
    EXPECT_EQ(item.Text(1), long_text);
}

TEST(QuickListSort, TextColumnsSortIgnoringCaseAndKeepEqualTextsInArrivalOrder) {
    CQuickList list = ListWith("");
    // Sorting is switched on before any item exists, so each append inserts at its sorted place.
    list.SetSortColumn(0);
    AppendTexts(list, {"beta", "Alpha", "gamma", "ÄRGER", "alpha", "Ölfass", "äbte"});
    // Folding maps ä to Ä, so both spellings meet; UTF-8 umlauts sort after ASCII letters.
    EXPECT_EQ(ColumnTexts(list, 0),
              (std::vector<std::string>{"Alpha", "alpha", "beta", "gamma", "äbte", "ÄRGER", "Ölfass"}));
}

TEST(QuickListSort, NumberColumnsCompareAsNumbers) {
    for (const char* type : {"number", "double2"}) {
        CQuickList list = ListWith(type);
        list.SetSortColumn(0);
        // Numbers compare by value: -3 < 3 < 20 < 20.5 < 100. The empty text and "abc" are not
        // numbers, so they go after all of them in arrival order.
        AppendTexts(list, {"100", "20", "-3", "abc", "20.5", "", "3"});
        EXPECT_EQ(ColumnTexts(list, 0), (std::vector<std::string>{"-3", "3", "20", "20.5", "100", "", "abc"})) << type;
    }
}

TEST(QuickListSort, DateColumnsCompareAsDates) {
    CQuickList list = ListWith("dd.mm.yyyy");
    list.SetSortColumn(0);
    // Dates compare by year, then month, then day, so 15.01.2018 comes before 01.03.2018. Text
    // that is no date goes last.
    AppendTexts(list, {"02.03.2018", "01.12.2017", "15.01.2018", "kein Datum", "01.03.2018"});
    EXPECT_EQ(ColumnTexts(list, 0), (std::vector<std::string>{"01.12.2017", "15.01.2018", "01.03.2018", "02.03.2018",
                                                               "kein Datum"}));
}

TEST(QuickListSort, IdentifierSortAndChildrenSortAmongThemselves) {
    CQuickList list;
    list.AddColumn(-1, "Name", "", 80);
    // kSortByIdentifier sorts on the item identifier instead of any column.
    list.SetSortColumn(CQuickList::kSortByIdentifier);
    // The two items with identifier 10 compare equal and keep their arrival order.
    for (int id : {30, 10, 20, 10}) list.AppendItem(nullptr, list.NewItem(id));
    std::vector<int> ids;
    for (const auto& item : list.TopLevelItems()) ids.push_back(item->Identifier());
    EXPECT_EQ(ids, (std::vector<int>{10, 10, 20, 30}));

    CQuickListItem* parent = list.TopLevelItems()[2].get();
    // Children are sorted within their parent: 9 arrives first, but 3 ends up in front. Children
    // get their parent set and do not count as top-level items.
    for (int id : {9, 3}) list.AppendItem(parent, list.NewItem(id));
    EXPECT_EQ(parent->Children()[0]->Identifier(), 3);
    EXPECT_EQ(parent->Children()[1]->Parent(), parent);
    EXPECT_EQ(list.TopLevelItems().size(), 4u);
}

TEST(QuickListSort, ChangingTheSortColumnLaterStillInsertsInFrontOfTheFirstGreater) {
    CQuickList list;
    list.AddColumn(-1, "A", "", 80);
    list.AddColumn(-1, "B", "number", 80);
    // Added unsorted, so column B is out of order: 5, 1, 9.
    for (const auto& [a, b] : {std::pair{"x", "5"}, std::pair{"y", "1"}, std::pair{"z", "9"}}) {
        auto item = list.NewItem(0);
        item->SetText(0, a);
        item->SetText(1, b);
        list.AppendItem(nullptr, std::move(item));
    }
    // The sort column is set after the rows arrived unsorted, and the existing rows are not
    // re-sorted.
    list.SetSortColumn(1);
    auto item = list.NewItem(0);
    item->SetText(0, "new");
    item->SetText(1, "3");
    // Insertion goes before the first row whose value is greater. 5 is already greater than 3, so
    // "new" goes to the front even though 1 follows.
    list.AppendItem(nullptr, std::move(item));
    EXPECT_EQ(ColumnTexts(list, 0), (std::vector<std::string>{"new", "x", "y", "z"}));
}

TEST(QuickListColumns, InsertColumnWidthRulesAndCaptionLookup) {
    CQuickList list;
    list.SetWindowWidth(500);
    EXPECT_EQ(list.InsertColumn(-1, "Kunde", ColumnAlignment::Left, 120), 0);
    // Width -1 takes what is left of the window at insertion: 500 - 120 = 380. The 80-wide column
    // added afterwards does not shrink it.
    EXPECT_EQ(list.InsertColumn(-1, "Rest", ColumnAlignment::Left, -1, true, 1, 900), 1);
    // Inserting at 0 shifts the existing columns right, so "Kunde" becomes column 1 and "Rest"
    // column 2.
    EXPECT_EQ(list.InsertColumn(0, "Vorn", ColumnAlignment::Centre, 80), 0);
    EXPECT_EQ(list.Column(2).width, 380);  // the rest of the window
    EXPECT_EQ(list.Column(2).min_width, 26);
    EXPECT_EQ(list.Column(2).max_width, 900);
    EXPECT_TRUE(list.Column(2).tab_leaves);
    // A column added with a fixed width gets that width as its minimum.
    EXPECT_EQ(list.Column(1).min_width, 120);
    // Caption lookup ignores case, and a caption that is not found gives -1.
    EXPECT_EQ(list.FindColumnByCaption("KUNDE"), 1);
    EXPECT_EQ(list.FindColumnByCaption("fehlt"), -1);

    const std::string long_caption(400, 'c');  // captions are never cut
    list.AddColumn(-1, long_caption, "", 10);
    EXPECT_EQ(list.Column(3).caption.size(), 400u);
}

TEST(QuickListColumns, TypeTextsGiveKindAlignmentAndSummary) {
    struct Case {
        const char* type_text;
        ColumnKind kind;
        ColumnAlignment alignment;  // added with Centre
        SummaryMode summary;
    };
    const Case cases[] = {
        {"", ColumnKind::Text, ColumnAlignment::Centre, SummaryMode::None},
        {"checkbox", ColumnKind::Checkbox, ColumnAlignment::Centre, SummaryMode::None},
        {"number", ColumnKind::Integer, ColumnAlignment::Right, SummaryMode::Sum},
        {"double3", ColumnKind::Decimal, ColumnAlignment::Right, SummaryMode::Sum},
        {"interval;100", ColumnKind::Interval, ColumnAlignment::Centre, SummaryMode::None},
        {"multiTextRow", ColumnKind::MultiTextRow, ColumnAlignment::Centre, SummaryMode::None},
        {": Umsatz // Menge", ColumnKind::Ratio, ColumnAlignment::Centre, SummaryMode::None},
        {"{0:nein;1:ja}", ColumnKind::Text, ColumnAlignment::Centre, SummaryMode::None},
        {"dd.mm.yyyy", ColumnKind::Date, ColumnAlignment::Centre, SummaryMode::None},
        {"mmmm yyyy", ColumnKind::Date, ColumnAlignment::Left, SummaryMode::None},
    };
    // Each type text gets a fresh list. Number kinds and "mmmm yyyy" override the Centre
    // alignment, and the others keep it.
    for (const Case& c : cases) {
        CQuickList list;
        list.AddColumn(-1, "c", c.type_text, 50, ColumnAlignment::Centre);
        EXPECT_EQ(list.Column(0).Kind(), c.kind) << c.type_text;
        EXPECT_EQ(list.Column(0).alignment, c.alignment) << c.type_text;
        EXPECT_EQ(list.Column(0).type.summary, c.summary) << c.type_text;
    }
    // In a ratio type, the two column names sit around the separator, and "%%" instead of "//"
    // sets ratio_percent.
    const ColumnType ratio = ParseColumnType(": Umsatz %% Menge");
    EXPECT_EQ(ratio.ratio_first, "Umsatz");
    EXPECT_EQ(ratio.ratio_second, "Menge");
    EXPECT_TRUE(ratio.ratio_percent);
    EXPECT_EQ(ParseColumnType("double3").decimals, 3);
    // The interval width also parses with a space in place of the semicolon.
    EXPECT_EQ(ParseColumnType("interval 250").interval_width, 250);
    // Each "value:text" pair separated by ';' gives one entry.
    EXPECT_EQ(ParseColumnType("{0:nein;1:ja}").value_list.size(), 2u);
}

}  // namespace
}  // namespace kavelo
