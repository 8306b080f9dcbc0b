// The main window's logic driven as a user drives the window, on the German
// demonstration database: main table, columns, ribbon commands, views, undo.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "common/program_folder.h"
#include "db/sqlite_database.h"
#include "query/build_and_translate.h"
#include "query/query_tree_ids.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"
#include "window_logic/main_window_logic.h"
#include "window_logic/ribbon_commands.h"

namespace kavelo::test {
namespace {

// Each test works on copies of the settings and the German demo database in a temporary folder, so
// changes never reach the program folder.
class WindowLogic : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy_file(ProgramFolder() / "Kavelo Settings.settings", settings.path);
        std::filesystem::copy_file(ProgramFolder() / "DemoDB Deutsch.db3", folder.File("demo.db3"));
        database = std::make_unique<CDBSQLite::CDatabase>(folder.File("demo.db3"), false);
        // LoadFromSQLite must report 1 before the window logic is built on the loaded container.
        ASSERT_EQ(container.LoadFromSQLite(*database, settings), 1);
        logic = std::make_unique<CMainWindowLogic>(WindowLogicSetup{
            container, *database, false, settings, UiLanguage::German, folder.File("recent.txt"), folder.Path()});
    }

    // Looks a table up by name with an empty first argument.
    uint16_t Table(const std::string& name) { return container.FindTable("", name); }

    // Clicks the table's first row of the table tree.
    bool SelectTable(const std::string& name) {
        return logic->SelectTreeRow(logic->Designer().TableTreeRow(Table(name)));
    }

    // Selects a table of the tree and a column of the column list, as clicks would.
    void Pick(const std::string& table, const std::string& column) {
        ASSERT_TRUE(SelectTable(table)) << table;
        const auto& items = logic->ColumnList().TopLevelItems();
        for (const auto& item : items) {
            if (item->Text(0) == column) {
                ASSERT_TRUE(logic->SelectColumnRow(item->Identifier()));
                return;
            }
        }
        FAIL() << column << " is not in the column list of " << table;
    }

    const CQuickListItem* Node(const CQuickList& tree, int identifier) { return tree.FindTopLevelItem(identifier); }
    // Counts the children under the selected-columns node of the query tree.
    size_t SelectedColumns() { return Node(logic->Designer().QueryTree(), kSelectedColumnsNode)->Children().size(); }

    CTempFolder folder;
    CScriptedPrompt user;
    SettingsLocation settings{folder.File("Kavelo Settings.settings"), -1};
    std::unique_ptr<CDBSQLite::CDatabase> database;
    CWorkContainer container;
    std::unique_ptr<CMainWindowLogic> logic;
};

// Walks ids 37 to 88: 80 and 81 have no command, 87 exists but is not shown, and every other
// command has labels in both languages.
TEST(RibbonCommandTable, EveryCommandWithItsLabelsAndTheDeferredOneHidden) {
    const std::vector<int> missing{80, 81};
    const std::vector<int> hidden{87};
    for (int id = 37; id <= 88; ++id) {
        const RibbonCommand* command = FindCommand(id);
        if (std::find(missing.begin(), missing.end(), id) != missing.end()) {
            EXPECT_EQ(command, nullptr) << id;
            continue;
        }
        ASSERT_NE(command, nullptr) << id;
        EXPECT_FALSE(CommandLabel(id, UiLanguage::English).empty()) << id;
        EXPECT_FALSE(CommandLabel(id, UiLanguage::German).empty()) << id;
        EXPECT_EQ(command->shown, std::find(hidden.begin(), hidden.end(), id) == hidden.end()) << id;
    }
    // Some German labels contain a special byte pair between words, so a plain blank would not
    // match.
    EXPECT_EQ(CommandLabel(49, UiLanguage::German), "Hilfe\xC2\xA0öffnen");
    EXPECT_EQ(CommandLabel(68, UiLanguage::German), "Filter\xC2\xA0" "festlegen");
    EXPECT_EQ(CommandLabel(68, UiLanguage::English), "Appy filter");
    EXPECT_EQ(CommandLabel(46, UiLanguage::English), "JSON-export");
    EXPECT_EQ(CommandLabel(46, UiLanguage::German), "JSON-Export");
    EXPECT_EQ(CommandLabel(65, UiLanguage::German), "StandardSQL-JAVA");
    EXPECT_EQ(TabName(RibbonTab::Formula), std::string("cmdTabSpecialCalulationFields"));
    EXPECT_EQ(TabCaption(RibbonTab::SqlViews, UiLanguage::German), "SQL-Ansichten");
    EXPECT_EQ(GroupCaption(RibbonGroup::SaveCancel, UiLanguage::English), "Save / cancel");
    EXPECT_EQ(GroupCaption(RibbonGroup::GoToOutput, UiLanguage::English), "output");
}

TEST_F(WindowLogic, StartsWithAnEmptyQueryAndTheConnectionsFormulaFields) {
    EXPECT_TRUE(logic->Designer().MainTableListShown());
    EXPECT_EQ(SelectedColumns(), 0u);
    EXPECT_TRUE(user.Messages().empty());
    // The designer starts with the same number of formula fields as the logic's collection.
    EXPECT_EQ(logic->Designer().FormulaFields().size(), logic->Formulas().Size());
    EXPECT_FALSE(logic->Enabled(37));  // no column chosen
    EXPECT_FALSE(logic->Enabled(55));
    EXPECT_FALSE(logic->Enabled(kCommandUndo));
    EXPECT_FALSE(logic->Enabled(43));  // no result to export yet
}

TEST_F(WindowLogic, ColumnsAggregatesSortAndTheSqlViews) {
    ASSERT_TRUE(logic->ChooseMainTable(Table("Kunden")));
    EXPECT_EQ(logic->ColumnListCaption(), "Tabellenfelder der Tabelle Kunden");
    Pick("Kunden", "Ort");
    // Execute(37) adds the picked column, 50 adds KundenNr with the sum, and 39 after picking Ort
    // again adds a descending sort without adding a column.
    logic->Execute(37);
    Pick("Kunden", "KundenNr");
    logic->Execute(50);
    Pick("Kunden", "Ort");
    logic->Execute(39);
    EXPECT_FALSE(logic->Designer().MainTableListShown());
    EXPECT_EQ(SelectedColumns(), 2u);
    const CQuickListItem* sum = Node(logic->Designer().QueryTree(), kSelectedColumnsNode)->Children()[1].get();
    EXPECT_EQ(sum->Text(kCellAggregate), "Summe");
    EXPECT_EQ(Node(logic->Designer().QueryTree(), kSortNode)->Children().at(0)->Text(kCellSortOrder),
              "absteigend sortieren");

    // The SQL view shows the same text as BuildAndTranslate over the same designer and container.
    ASSERT_TRUE(logic->ActivateView(kViewSqlText));
    const std::string standard = BuildAndTranslate(logic->Designer(), container);
    EXPECT_EQ(logic->SqlText(), standard);
    EXPECT_NE(standard.find("SUM(Kunden.KundenNr)"), std::string::npos) << standard;
    // Command 65 stays in the SQL view and is checked; its text starts with a quote and joins
    // lines with "\" +\r\n\"".
    EXPECT_EQ(logic->Execute(65).view, kViewSqlText);
    EXPECT_TRUE(logic->Checked(65));
    const std::string java = logic->SqlText();
    EXPECT_EQ(java.front(), '"');
    EXPECT_NE(java.find("\" +\r\n\"FROM Kunden"), std::string::npos) << java;
    logic->Execute(58);
    EXPECT_EQ(logic->SqlText().rfind("CSELECT", 0), 0u) << logic->SqlText();

    // A typed statement beginning with "*" runs as it stands.
    logic->SetTypedSql("*SELECT Ort FROM Kunden WHERE Ort = 'Köln'");
    EXPECT_EQ(logic->SqlText(), "*SELECT Ort FROM Kunden WHERE Ort = 'Köln'");
    ASSERT_TRUE(logic->ActivateView(kViewResults));
    // FinishRun waits for the run and returns true when it succeeded.
    EXPECT_TRUE(logic->FinishRun());
    EXPECT_GT(logic->Execution().ResultRows(), 0u);
    EXPECT_EQ(logic->ResultGrid().ColumnCount(), 1);
}

TEST_F(WindowLogic, AnEmptyQueryKeepsTheDesignViewWithItsWarning) {
    // Without columns both views are refused, each with the same warning, and the design view
    // stays active.
    EXPECT_FALSE(logic->ActivateView(kViewSqlText));
    EXPECT_FALSE(logic->ActivateView(kViewResults));
    EXPECT_EQ(user.Captions(), (std::vector<std::string>{"Keine Anzeigelist festgelegt", "Keine Anzeigelist festgelegt"}));
    EXPECT_EQ(logic->View(), kViewDesign);
}

TEST_F(WindowLogic, RunShowsRowsAndTheGroupedViewCountsThem) {
    ASSERT_TRUE(logic->ChooseMainTable(Table("Kunden")));
    Pick("Kunden", "Ort");
    logic->Execute(37);
    ASSERT_TRUE(logic->ActivateView(kViewResults));
    // The run goes on beside the window until it is polled to its end.
    EXPECT_TRUE(logic->RunActive());
    while (logic->PollRun()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(logic->RunActive());
    const size_t rows = logic->Execution().ResultRows();
    EXPECT_EQ(static_cast<long long>(rows), database->ScalarQuery("SELECT COUNT(*) FROM Kunden"));
    // The caption starts with the row count in grouped digits, so " Zeilen  /  " begins at that
    // string's length.
    EXPECT_EQ(logic->Execution().Caption().find(" Zeilen  /  "), GroupedDigits(rows).size());
    EXPECT_TRUE(logic->Enabled(74));
    EXPECT_FALSE(logic->PivotColumnChoices().empty());
    // Command 57 switches to the grouped view without changing the row count.
    logic->Execute(57);
    EXPECT_EQ(logic->Execution().ViewMode(), kViewGrouped);
    EXPECT_EQ(logic->Execution().ResultRows(), rows);
}

TEST_F(WindowLogic, AFailedOrCancelledRunKeepsThePreviousResult) {
    ASSERT_TRUE(logic->ChooseMainTable(Table("Kunden")));
    Pick("Kunden", "Ort");
    logic->Execute(37);
    ASSERT_TRUE(logic->ActivateView(kViewResults));
    ASSERT_TRUE(logic->FinishRun());
    const size_t rows = logic->Execution().ResultRows();
    const std::string first = logic->ResultGrid().TopLevelItems().front()->Text(0);
    // Checks that the grid still holds the first run's rows, first cell and count.
    const auto unchanged = [&] {
        EXPECT_EQ(logic->ResultGrid().TopLevelItems().size(), rows);
        EXPECT_EQ(std::string(logic->ResultGrid().TopLevelItems().front()->Text(0)), first);
        EXPECT_EQ(logic->Execution().ResultRows(), rows);
    };

    // The database's complaint is shown after the run; the rows stay.
    logic->SetTypedSql("*SELECT nonsense");
    // Run starts, but FinishRun reports the database error, and the message quotes the bad text.
    ASSERT_TRUE(logic->Run(kViewList));
    EXPECT_FALSE(logic->FinishRun());
    unchanged();
    ASSERT_FALSE(user.Messages().empty());
    EXPECT_NE(user.Messages().back().text.find("nonsense"), std::string::npos) << user.Messages().back().text;

    // A statement without end is stopped while it fetches; the caption is the one shown before again.
    user.Clear();
    const std::string caption = logic->Execution().Caption();
    // This recursive statement never ends, so it can only be stopped by cancelling.
    logic->SetTypedSql("*WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT i FROM n");
    ASSERT_TRUE(logic->Run(kViewList));
    // Polls until at least 5000 rows are fetched; PollRun must keep returning true meanwhile.
    while (logic->Execution().RowsFetched() < 5000) {
        ASSERT_TRUE(logic->PollRun());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // One more poll shows the running caption before CancelRun is called.
    ASSERT_TRUE(logic->PollRun());
    EXPECT_NE(logic->Execution().Caption().find("Berechnung läuft  /  "), std::string::npos);
    logic->CancelRun();
    EXPECT_FALSE(logic->FinishRun());
    unchanged();
    // After cancelling, the earlier caption returns and no message is shown.
    EXPECT_EQ(logic->Execution().Caption(), caption);
    EXPECT_TRUE(user.Messages().empty());
}

TEST_F(WindowLogic, UndoAndRedoStepThroughEachOperation) {
    ASSERT_TRUE(logic->ChooseMainTable(Table("Kunden")));
    Pick("Kunden", "Ort");
    logic->Execute(37);
    Pick("Kunden", "KundenNr");
    // Command 51 adds KundenNr with the average, and 54 toggles a checked state; each is one undo
    // step.
    logic->Execute(51);
    logic->Execute(54);
    EXPECT_TRUE(logic->Checked(54));
    ASSERT_TRUE(logic->Undo());
    EXPECT_FALSE(logic->Checked(54));
    ASSERT_TRUE(logic->Undo());
    EXPECT_EQ(SelectedColumns(), 1u);
    ASSERT_TRUE(logic->Undo());
    EXPECT_EQ(SelectedColumns(), 0u);
    // Back at the start the main table may be chosen again.
    EXPECT_TRUE(logic->Designer().MainTableListShown());
    // With every step undone, Undo returns false.
    EXPECT_FALSE(logic->Undo());
    ASSERT_TRUE(logic->Redo());
    // Two redos bring back both columns, but 54 stays unchecked because only two steps were
    // redone.
    ASSERT_TRUE(logic->Redo());
    EXPECT_EQ(SelectedColumns(), 2u);
    EXPECT_EQ(Node(logic->Designer().QueryTree(), kSelectedColumnsNode)->Children()[1]->Text(kCellAggregate),
              "Mittelwert");
    EXPECT_FALSE(logic->Designer().MainTableListShown());
    // A new operation drops the steps that could be redone.
    Pick("Kunden", "Nachname");
    logic->Execute(37);
    // A new operation empties the redo steps, so Redo is disabled.
    EXPECT_FALSE(logic->Enabled(kCommandRedo));
}

TEST_F(WindowLogic, FilterRowsGoIntoTheChosenGroupAndCanBeRemoved) {
    ASSERT_TRUE(logic->ChooseMainTable(Table("Kunden")));
    Pick("Kunden", "Fax");
    // Command 69 adds an empty-filter row to the default filter node; after
    // SetCriterionGroup(202), command 70 adds a not-empty row to group 202.
    logic->Execute(69);
    logic->SetCriterionGroup(202);
    Pick("Kunden", "EMail");
    logic->Execute(70);
    const CQuickList& filters = logic->Designer().FilterTree();
    ASSERT_EQ(Node(filters, kFilteredColumnsNode)->Children().size(), 1u);
    EXPECT_EQ(Node(filters, kFilteredColumnsNode)->Children()[0]->Text(kCellDescription), "Fax: leer");
    ASSERT_EQ(Node(filters, 202)->Children().size(), 1u);
    EXPECT_EQ(Node(filters, 202)->Children()[0]->Text(kCellDescription), "EMail: nicht leer");

    // Moving to a further group creates it; removing leaves the node.
    CQuickListItem* fax = Node(filters, kFilteredColumnsNode)->Children()[0].get();
    // Moving to 205 creates that group node and leaves the default node empty.
    ASSERT_TRUE(logic->MoveFilterRow(fax, 205));
    ASSERT_NE(Node(filters, 205), nullptr);
    EXPECT_EQ(Node(filters, 205)->Children().at(0)->Text(kCellCondition), "Kunden.Fax IS NULL");
    EXPECT_TRUE(Node(filters, kFilteredColumnsNode)->Children().empty());
    ASSERT_TRUE(logic->RemoveRow(QueryTreeKind::Filter, Node(filters, 202)->Children()[0].get()));
    EXPECT_TRUE(Node(filters, 202)->Children().empty());
    // A group node itself cannot be removed, so RemoveRow returns false and the node stays.
    EXPECT_FALSE(logic->RemoveRow(QueryTreeKind::Filter, const_cast<CQuickListItem*>(Node(filters, 202))));
    // Undo restores the removed EMail row, whose condition then appears in the built SQL.
    ASSERT_TRUE(logic->Undo());
    EXPECT_EQ(Node(filters, 202)->Children().size(), 1u);
    const std::string sql = BuildAndTranslate(logic->Designer(), container);
    EXPECT_NE(sql.find("Kunden.EMail IS NOT NULL"), std::string::npos) << sql;
}

TEST_F(WindowLogic, RemovingEveryRowThenNewFreesTheMainTableWithoutAsking) {
    ASSERT_TRUE(logic->ChooseMainTable(Table("Kunden")));
    Pick("Kunden", "Ort");
    logic->Execute(37);
    CQuickListItem* row = Node(logic->Designer().QueryTree(), kSelectedColumnsNode)->Children()[0].get();
    // Removing the only column does not free the main table; Execute(83) does so without asking,
    // since nothing is left to lose.
    ASSERT_TRUE(logic->RemoveRow(QueryTreeKind::Query, row));
    EXPECT_FALSE(logic->Designer().MainTableListShown());
    logic->Execute(83);
    EXPECT_TRUE(user.Messages().empty());
    EXPECT_TRUE(logic->Designer().MainTableListShown());
}

TEST_F(WindowLogic, NewQueryAsksAndNoKeepsNothingInGerman) {
    ASSERT_TRUE(logic->ChooseMainTable(Table("Kunden")));
    Pick("Kunden", "Ort");
    logic->Execute(37);
    // The queued "No" answers the question of Execute(83), so the query is cleared without saving,
    // and Undo brings the column back.
    user.QueueYesNo(false);  // German "No": a new query without saving
    logic->Execute(83);
    EXPECT_EQ(user.Messages().back().caption, "Neue Anfrage erstellen");
    EXPECT_EQ(SelectedColumns(), 0u);
    ASSERT_TRUE(logic->Undo());
    EXPECT_EQ(SelectedColumns(), 1u);
}

TEST_F(WindowLogic, JoinPathOfTheSelectedTable) {
    ASSERT_TRUE(logic->ChooseMainTable(Table("Bestellpositionen")));
    ASSERT_TRUE(SelectTable("Kunden"));
    // The path runs from the main table through Bestellungen to Kunden; for the main table itself
    // it is only its name.
    EXPECT_EQ(logic->JoinPathText(), "Bestellpositionen \u2192 Bestellungen \u2192 Kunden");
    ASSERT_TRUE(SelectTable("Bestellpositionen"));
    EXPECT_EQ(logic->JoinPathText(), "Bestellpositionen");
}

TEST_F(WindowLogic, LanguageSwitchRelabelsTheQueryAndKeepsItsRows) {
    ASSERT_TRUE(logic->ChooseMainTable(Table("Kunden")));
    Pick("Kunden", "Ort");
    logic->Execute(37);
    // Switching language relabels nodes, column list and aggregates, but keeps the chosen column
    // and the fixed main table.
    logic->SetLanguage(UiLanguage::English);
    EXPECT_EQ(Node(logic->Designer().QueryTree(), kSelectedColumnsNode)->Text(0), "selected tablecolumns");
    EXPECT_EQ(Node(logic->Designer().FilterTree(), 201)->Text(0), "additional criterion");
    EXPECT_EQ(SelectedColumns(), 1u);
    EXPECT_EQ(logic->ColumnListCaption(), "Columns of the table Kunden");
    EXPECT_EQ(logic->ColumnList().Column(0).caption, "column");
    EXPECT_FALSE(logic->Designer().MainTableListShown());
    Pick("Kunden", "KundenNr");
    logic->Execute(50);
    EXPECT_EQ(Node(logic->Designer().QueryTree(), kSelectedColumnsNode)->Children()[1]->Text(kCellAggregate), "sum");
    // The SQL view must either be refused or show non-empty text.
    EXPECT_FALSE(logic->ActivateView(kViewSqlText) && logic->SqlText().empty());
}

TEST_F(WindowLogic, DoubleClickOpensTheFilterPanelAndApplyFilters) {
    ASSERT_TRUE(logic->ChooseMainTable(Table("Kunden")));
    ASSERT_TRUE(SelectTable("Kunden"));
    int row = -1;
    for (const auto& item : logic->ColumnList().TopLevelItems()) {
        if (item->Text(0) == "Nachname") row = item->Identifier();
    }
    // Double-clicking a column adds it to the query and opens a filter panel whose heading names
    // the column.
    const CommandResult result = logic->DoubleClickColumn(row);
    EXPECT_EQ(result.action, WindowAction::OpenFilterPanel);
    EXPECT_EQ(SelectedColumns(), 1u);
    EXPECT_NE(logic->FilterPanels().Shown(), FilterBoxKind::None);
    EXPECT_NE(logic->FilterPanels().Heading().find("Nachname"), std::string::npos);
}

TEST_F(WindowLogic, HelpOpensTheDocumentOfTheLanguageOrSaysItIsMissing) {
    // Without the German document Help warns with its file name; after the English file is written
    // and the language switched, it opens that file instead.
    logic->Execute(49);
    ASSERT_EQ(user.Messages().size(), 1u);
    EXPECT_EQ(user.Messages()[0].kind, "warning");
    EXPECT_NE(user.Messages()[0].text.find("kavelo Documentation DE.pdf"), std::string::npos);
    std::ofstream(folder.File("kavelo Documentation EN.pdf")) << "%PDF";
    logic->SetLanguage(UiLanguage::English);
    logic->Execute(49);
    EXPECT_EQ(user.Messages().back().kind, "openwith");
    EXPECT_EQ(user.Messages().back().text, folder.File("kavelo Documentation EN.pdf"));
    // Command 88 returns the quit action.
    EXPECT_EQ(logic->Execute(88).action, WindowAction::Quit);
}

TEST_F(WindowLogic, RecentlyOpenedQueryFiles) {
    CRecentFiles recent(folder.File("list.txt"));
    for (int i = 0; i < 12; ++i) recent.Add("/q/" + std::to_string(i) + ".kavelo");
    // Re-adding an entry moves it to the front, and the list keeps kMaxFiles entries, with the
    // newest of the rest second.
    recent.Add("/q/5.kavelo");
    EXPECT_EQ(recent.Files().size(), CRecentFiles::kMaxFiles);
    EXPECT_EQ(recent.Files().front(), "/q/5.kavelo");
    EXPECT_EQ(recent.Files()[1], "/q/11.kavelo");
    // A new CRecentFiles on the same file reads the same list back.
    EXPECT_EQ(CRecentFiles(folder.File("list.txt")).Files(), recent.Files());

    // A file that cannot be read leaves the query as it was and stays out of the list.
    ASSERT_TRUE(logic->ChooseMainTable(Table("Kunden")));
    Pick("Kunden", "Ort");
    logic->Execute(37);
    // A file that cannot be read fails, keeps the current query and adds nothing to the logic's
    // recent list.
    EXPECT_FALSE(logic->OpenQueryFile(folder.File("gone.kavelo")));
    EXPECT_EQ(SelectedColumns(), 1u);
    EXPECT_TRUE(logic->RecentFiles().Files().empty());
}

}  // namespace
}  // namespace kavelo::test
