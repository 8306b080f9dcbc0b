// The saved-query folder tree and its file operations, on real folders.

#include <gtest/gtest.h>

#include <fstream>

#include "saved/query_folders.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"

namespace kavelo {
namespace {

namespace fs = std::filesystem;

class QueryFolders : public ::testing::Test {
protected:
    void SetUp() override {
        root = folder.Path() / "Saved Queries";
        fs::create_directories(root / "Vertrieb" / "2017");
        fs::create_directories(root / "Einkauf");
        std::ofstream(root / "Report.kavelo") << "report";
        std::ofstream(root / "Alt.kavelo") << "alt";
        std::ofstream(root / "notes.txt") << "not a query";
    }
    // Prefixes each name with one '-' per depth level, so order and nesting compare as one list.
    // For example, 2017 under Vertrieb becomes "--2017".
    std::vector<std::string> FolderNames(const CQueryFolders& folders) {
        std::vector<std::string> names;
        for (const auto& row : folders.Folders()) names.push_back(std::string(row.depth, '-') + row.name);
        return names;
    }

    test::CScriptedPrompt user;
    test::CTempFolder folder;
    fs::path root;
};

// Rows come root first, then children sorted by name, each followed by its own subfolders. That
// gives 0 root, 1 Einkauf, 2 Vertrieb, 3 2017. Files lists only .kavelo names, without the
// extension and sorted.
TEST_F(QueryFolders, ListsTheTreeRootFirstAndOnlyQueryFiles) {
    CQueryFolders folders(root, UiLanguage::English);
    EXPECT_EQ(FolderNames(folders), (std::vector<std::string>{"Saved Queries", "-Einkauf", "-Vertrieb", "--2017"}));
    EXPECT_EQ(folders.Files(0), (std::vector<std::string>{"Alt", "Report"}));
    EXPECT_TRUE(folders.Files(3).empty());
}

// Row 2 is Vertrieb, and the extension is appended to the given name.
TEST_F(QueryFolders, SavePathGoesToTheChosenFolderOrTheCreatedRoot) {
    CQueryFolders folders(root, UiLanguage::English);
    EXPECT_EQ(folders.SavePath(2, "Sales 2017"), root / "Vertrieb" / "Sales 2017.kavelo");
    EXPECT_FALSE(folders.SavePath(0, ""));  // empty name: nothing happens
    EXPECT_TRUE(user.Messages().empty());

    // This root does not exist yet. Saving with no folder chosen targets the root and creates it
    // on disk.
    CQueryFolders fresh(folder.Path() / "new root", UiLanguage::English);
    EXPECT_EQ(fresh.SavePath(std::nullopt, "x"), folder.Path() / "new root" / "x.kavelo");
    EXPECT_TRUE(fs::is_directory(folder.Path() / "new root"));
}

// A copy is named "<name> - copy". A second copy of Report collides with it and raises exactly one
// message, captioned "Name in use".
TEST_F(QueryFolders, CopyRenameAndDeleteFilesNeverReplaceSilently) {
    CQueryFolders folders(root, UiLanguage::English);
    EXPECT_EQ(folders.CopyFile(0, "Report"), "Report - copy");
    EXPECT_EQ(folders.Files(0), (std::vector<std::string>{"Alt", "Report", "Report - copy"}));
    EXPECT_FALSE(folders.CopyFile(0, "Report"));  // the copy exists now
    ASSERT_EQ(user.Captions(), (std::vector<std::string>{"Name in use"}));

    user.Clear();
    EXPECT_FALSE(folders.RenameFile(0, "Alt", "Report"));  // would replace Report
    // Reading the file back shows that the refused rename left Report's content untouched.
    std::ifstream report(root / "Report.kavelo");
    std::string content;
    report >> content;
    EXPECT_EQ(content, "report");
    EXPECT_TRUE(folders.RenameFile(0, "Alt", "Neu"));
    // A name containing a slash is refused, because it would reach into another folder.
    EXPECT_FALSE(folders.RenameFile(0, "Neu", "a/b"));

    user.Clear();
    // The queued answer is consumed by the confirmation question that DeleteFile asks. With No,
    // the file stays on disk.
    user.QueueYesNo(false);
    EXPECT_FALSE(folders.DeleteFile(0, "Neu"));
    EXPECT_TRUE(fs::exists(root / "Neu.kavelo"));
    user.QueueYesNo(true);
    EXPECT_TRUE(folders.DeleteFile(0, "Neu"));
    EXPECT_FALSE(fs::exists(root / "Neu.kavelo"));
    EXPECT_EQ(user.Messages().at(0).text, "You want to delete the saved query 'Neu' ?");
}

TEST_F(QueryFolders, FolderOperationsProtectTheRootAndAskBeforeDeleting) {
    // With the German language, the messages and captions come in German.
    CQueryFolders folders(root, UiLanguage::German);
    EXPECT_FALSE(folders.DeleteFolder(0));
    EXPECT_EQ(user.Messages().at(0).text, "Das Hauptverzeichnis darf nicht gelöscht werden");
    EXPECT_EQ(user.Messages().at(0).caption, "Löschen verboten");

    // The returned value is the new folder's row index in the refreshed list. The folder takes the
    // default name "neues Verzeichnis".
    const auto added = folders.NewSubfolder(1);
    ASSERT_TRUE(added);
    EXPECT_EQ(folders.Folders()[*added].path, root / "Einkauf" / "neues Verzeichnis");
    EXPECT_FALSE(folders.RenameFolder(*added, "..")) << "a name that leaves the folder";
    EXPECT_TRUE(folders.RenameFolder(*added, "Lieferanten"));
    EXPECT_TRUE(fs::is_directory(root / "Einkauf" / "Lieferanten"));
    EXPECT_FALSE(folders.RenameFolder(1, "Vertrieb"));  // exists: refused, nothing moved
    EXPECT_TRUE(fs::is_directory(root / "Einkauf" / "Lieferanten"));

    user.Clear();
    user.QueueYesNo(false);
    // Adding Lieferanten under Einkauf shifted the rows to 0 root, 1 Einkauf, 2 Lieferanten, 3
    // Vertrieb, 4 2017, so row 3 is now Vertrieb.
    EXPECT_FALSE(folders.DeleteFolder(3));  // Vertrieb, answered No
    EXPECT_TRUE(fs::is_directory(root / "Vertrieb" / "2017"));
    user.QueueYesNo(true);
    EXPECT_TRUE(folders.DeleteFolder(3));
    // The confirmed delete removes Vertrieb together with its subfolder 2017.
    EXPECT_FALSE(fs::exists(root / "Vertrieb"));
}

TEST_F(QueryFolders, RenamingTheRootMovesIt) {
    CQueryFolders folders(root, UiLanguage::English);
    // Renaming row 0 moves the root folder itself within its parent folder. Root() then reports
    // the new path, and both queries move with it.
    EXPECT_TRUE(folders.RenameFolder(0, "Queries"));
    EXPECT_EQ(folders.Root(), folder.Path() / "Queries");
    EXPECT_EQ(folders.Files(0).size(), 2u);
    EXPECT_FALSE(folders.ChooseRoot("/tmp"));  // a short path is refused silently
    EXPECT_TRUE(user.Messages().empty());
}

TEST_F(QueryFolders, OpenWithoutAFileAsksForANewQuery) {
    CQueryFolders folders(root, UiLanguage::English);
    // The OK answer makes AskNewQueryInstead return true and Cancel makes it return false. Both
    // answers show the caption "No query selected".
    user.QueueOkCancel(true);
    EXPECT_TRUE(folders.AskNewQueryInstead());
    EXPECT_EQ(user.Messages().at(0).caption, "No query selected");
    user.QueueOkCancel(false);
    EXPECT_FALSE(folders.AskNewQueryInstead());
}

}  // namespace
}  // namespace kavelo
