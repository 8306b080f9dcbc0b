#pragma once
// The folder tree of saved queries and what the open/save dialog does with it:
// list folders and query files, save and open, and copy, rename and delete
// folders and files. The dialog window only shows these lists and forwards
// the user's choices; every question and message goes through the prompt.
//
//   CQueryFolders folders(app.SavedQueriesRoot(), UiLanguage::English);
//   folders.Files(0);                        // {"Report", "Sales 2017"}
//   folders.CopyFile(0, "Report");           // "Report - copy"
//   auto path = folders.SavePath(0, "Sales 2018");   // root/Sales 2018.kavelo
//
// Nothing is replaced silently: copying or renaming onto a name that exists
// is refused with a message, deleting asks first, and every failed file
// operation says why and leaves the lists as they were.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/ui_language.h"

namespace kavelo {

struct QueryFolderRow {
    std::string name;             // the folder's name; the root's last path element
    std::filesystem::path path;   // full path
    int depth = 0;                // 0 for the root
};

class CQueryFolders {
public:
    CQueryFolders(std::filesystem::path root, UiLanguage language);

    const std::filesystem::path& Root() const { return root_; }
    // The folder picker's choice; a path of 4 characters or fewer is refused
    // silently. Rebuilds the tree and returns true when taken.
    bool ChooseRoot(const std::filesystem::path& root);

    // The root first, every folder below its parent, names in order.
    const std::vector<QueryFolderRow>& Folders() const { return folders_; }
    void Rescan();
    // Base names of the ".kavelo" files of the folder, in name order.
    std::vector<std::string> Files(size_t folder) const;

    // The file a save writes: in the folder (the root, created when missing,
    // when the folder is unknown), the name plus ".kavelo". Nothing for an
    // empty name or a name that cannot be a file name (said in a message).
    std::optional<std::filesystem::path> SavePath(std::optional<size_t> folder, std::string_view name);
    // The path of a file of the list.
    std::filesystem::path FilePath(size_t folder, std::string_view name) const;

    // "Open" without a chosen file: asks whether to start a new query instead.
    // True for a new query, false to stay in the dialog.
    bool AskNewQueryInstead() const;

    // Folder operations. NewSubfolder returns the new folder's row.
    std::optional<size_t> NewSubfolder(size_t parent);
    bool RenameFolder(size_t folder, std::string_view new_name);
    bool DeleteFolder(size_t folder);
    // File operations in a folder; CopyFile returns the copy's name.
    std::optional<std::string> CopyFile(size_t folder, std::string_view name);
    bool RenameFile(size_t folder, std::string_view name, std::string_view new_name);
    bool DeleteFile(size_t folder, std::string_view name);

private:
    void Scan(const std::filesystem::path& folder, int depth);
    bool IsUsableName(std::string_view name) const;
    bool RefuseExisting(const std::filesystem::path& target) const;
    void ReportFailure(const char* english, const char* german, const std::filesystem::path& path,
                       const std::error_code& error) const;

    std::filesystem::path root_;
    UiLanguage language_;
    std::vector<QueryFolderRow> folders_;
};

}  // namespace kavelo
