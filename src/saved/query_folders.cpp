/*
 * Keeps a flat, depth-tagged list of the saved-query folder tree and carries out the dialog's file
 * and folder operations on disk. Rescan rebuilds folders_ from root_: row 0 is the root at depth
 * 0, then Scan walks subfolders depth first in sorted order, so each folder's row is followed by
 * its descendants. Operations take a row index into that list, and those that change folders call
 * Rescan, so an index kept from before may then refer to another folder. Name checks, refusals of
 * existing targets and error reports go through private helpers that warn through Prompt in
 * language_.
 */
#include "saved/query_folders.h"

#include <algorithm>

#include "common/format.h"
#include "common/user_prompt.h"
#include "saved/query_file.h"

namespace kavelo {
namespace {

namespace fs = std::filesystem;

const char* Text(UiLanguage language, const char* english, const char* german) {
    return ByLanguage(language, english, german);
}

// Lists a folder's direct entries: subfolders when folders is true, otherwise regular files whose
// extension is exactly .kavelo. The result is sorted by full path, and a folder that cannot be
// read yields an empty list because the iterator's error is kept and not reported.
std::vector<fs::path> SortedEntries(const fs::path& folder, bool folders) {
    std::vector<fs::path> entries;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        std::error_code ignored;
        // An entry whose type cannot be determined is left out rather than failing the listing.
        if (folders ? entry.is_directory(ignored) : (entry.is_regular_file(ignored) &&
                                                     entry.path().extension() == kQueryFileExtension)) {
            entries.push_back(entry.path());
        }
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

}  // namespace

// The list is built at once, so row 0, the root, exists from construction on.
CQueryFolders::CQueryFolders(fs::path root, UiLanguage language) : root_(std::move(root)), language_(language) {
    Rescan();
}

bool CQueryFolders::ChooseRoot(const fs::path& root) {
    // A path of 4 characters or fewer, such as "/tmp", is refused without a message and leaves
    // root_ and the list unchanged.
    if (root.string().size() <= 4) return false;
    root_ = root;
    Rescan();
    return true;
}

void CQueryFolders::Rescan() {
    folders_.clear();
    fs::path root = root_;
    // A path ending in a separator has an empty filename, so the name is taken from its parent:
    // "/data/queries/" gives "queries".
    const std::string name = (root.has_filename() ? root : root.parent_path()).filename().string();
    folders_.push_back({name, root_, 0});
    // Children of the root start at depth 1.
    Scan(root_, 1);
}

// Each subfolder's row is pushed before its own subfolders are scanned, so the list reads as an
// indented tree.
void CQueryFolders::Scan(const fs::path& folder, int depth) {
    for (const fs::path& child : SortedEntries(folder, true)) {
        folders_.push_back({child.filename().string(), child, depth});
        Scan(child, depth + 1);
    }
}

std::vector<std::string> CQueryFolders::Files(size_t folder) const {
    std::vector<std::string> names;
    // An out-of-range row gives an empty list.
    if (folder >= folders_.size()) return names;
    for (const fs::path& file : SortedEntries(folders_[folder].path, false)) names.push_back(file.stem().string());
    // Sorting again is needed because the entries were ordered by full file name: "Report -
    // copy.kavelo" comes before "Report.kavelo" since ' ' sorts before '.'. By stem, "Report" is a
    // prefix of "Report - copy" and comes first.
    std::sort(names.begin(), names.end());  // by name: "Report" before "Report - copy"
    return names;
}

fs::path CQueryFolders::FilePath(size_t folder, std::string_view name) const {
    // at() makes an invalid row throw std::out_of_range; the name itself is not checked here.
    return folders_.at(folder).path / (std::string(name) + std::string(kQueryFileExtension));
}

std::optional<fs::path> CQueryFolders::SavePath(std::optional<size_t> folder, std::string_view name) {
    if (name.empty()) return std::nullopt;
    // A missing or out-of-range row falls back to the root.
    fs::path target = folder && *folder < folders_.size() ? folders_[*folder].path : root_;
    if (target.empty()) target = root_;
    std::error_code error;
    // Creating the folder first lets a save into a root that does not exist yet succeed; an
    // existing folder is not an error.
    fs::create_directories(target, error);
    if (error) {
        ReportFailure("The folder cannot be created", "Das Verzeichnis kann nicht angelegt werden", target, error);
        return std::nullopt;
    }
    // QueryFilePath checks the name and warns by itself; an empty name has already returned
    // nothing without a message.
    return QueryFilePath(target, name, language_);
}

bool CQueryFolders::AskNewQueryInstead() const {
    // True when the user answers OK.
    return Prompt().AskOkCancel(
        Text(language_, "You didn't select any saved query.\r\n\r\nDo you want to create a new one ?",
             "Sie haben keine Anfrage ausgewählt.\r\n\r\nWollen Sie eine neue Anfrage erstellen ?"),
        Text(language_, "No query selected", "Keine Anfrage ausgewählt"));
}

std::optional<size_t> CQueryFolders::NewSubfolder(size_t parent) {
    if (parent >= folders_.size()) return std::nullopt;
    // The new folder always gets the same localized name under the parent; a second call finds it
    // existing and reuses it.
    const fs::path path = folders_[parent].path / Text(language_, "new directory", "neues Verzeichnis");
    std::error_code error;
    fs::create_directory(path, error);  // an existing folder of that name is used as it is
    if (error) {
        ReportFailure("The folder cannot be created", "Das Verzeichnis kann nicht angelegt werden", path, error);
        return std::nullopt;
    }
    // After Rescan the rows may have shifted, so the new folder's row is found by comparing paths;
    // nothing is returned if it does not appear.
    Rescan();
    for (size_t row = 0; row < folders_.size(); ++row) {
        if (folders_[row].path == path) return row;
    }
    return std::nullopt;
}

bool CQueryFolders::RenameFolder(size_t folder, std::string_view new_name) {
    if (folder >= folders_.size() || !IsUsableName(new_name)) return false;
    const fs::path old_path = folders_[folder].path;
    // For a path with a trailing separator, parent_path alone would give the folder itself, so it
    // is first reduced: "/q/old/" becomes "/q/old", whose parent is "/q".
    const fs::path parent = (old_path.has_filename() ? old_path : old_path.parent_path()).parent_path();
    const fs::path new_path = parent / fs::path(new_name);
    // Renaming to the same path counts as success and touches nothing on disk.
    if (new_path == old_path) return true;
    if (RefuseExisting(new_path)) return false;
    std::error_code error;
    fs::rename(old_path, new_path, error);
    if (error) {
        ReportFailure("The folder cannot be renamed", "Das Verzeichnis kann nicht umbenannt werden", old_path, error);
        return false;
    }
    // Row 0 is the root, so renaming it also moves root_ before the list is rebuilt from it.
    if (folder == 0) root_ = new_path;
    Rescan();
    return true;
}

bool CQueryFolders::DeleteFolder(size_t folder) {
    if (folder >= folders_.size()) return false;
    if (folder == 0) {
        Prompt().Warning(Text(language_, "The root-directory can't be deleted", "Das Hauptverzeichnis darf nicht gelöscht werden"),
                         Text(language_, "Deleting is permissed", "Löschen verboten"));
        return false;
    }
    const fs::path path = folders_[folder].path;
    const std::string question =
        FormatText(Text(language_, "Do you want to delete the folder '%s' with everything in it ?",
                        "Soll das Verzeichnis '%s' mit seinem ganzen Inhalt gelöscht werden ?"),
                   folders_[folder].name.c_str());
    if (!Prompt().AskYesNo(question, Text(language_, "Delete directory", "Verzeichnis löschen"), DefaultButton::No)) {
        return false;
    }
    std::error_code error;
    // Rescan runs before the error check because remove_all may already have deleted part of the
    // tree, and the list should match the disk either way.
    fs::remove_all(path, error);
    Rescan();
    if (error) {
        ReportFailure("The folder cannot be deleted", "Das Verzeichnis kann nicht gelöscht werden", path, error);
        return false;
    }
    return true;
}

std::optional<std::string> CQueryFolders::CopyFile(size_t folder, std::string_view name) {
    if (folder >= folders_.size()) return std::nullopt;
    // The copy is named "<name> - copy" ("Kopie" in German); copying "Report" a second time is
    // refused because "Report - copy" already exists.
    const std::string copy_name =
        FormatText("%s - %s", std::string(name).c_str(), Text(language_, "copy", "Kopie"));
    const fs::path target = FilePath(folder, copy_name);
    if (RefuseExisting(target)) return std::nullopt;
    std::error_code error;
    // copy_options::none fails instead of overwriting, which also covers a target that appears
    // after the existence check.
    fs::copy_file(FilePath(folder, name), target, fs::copy_options::none, error);
    if (error) {
        ReportFailure("The query cannot be copied", "Die Anfrage kann nicht kopiert werden", FilePath(folder, name),
                      error);
        return std::nullopt;
    }
    return copy_name;
}

bool CQueryFolders::RenameFile(size_t folder, std::string_view name, std::string_view new_name) {
    if (folder >= folders_.size() || !IsUsableName(new_name)) return false;
    // An unchanged name counts as success without any disk access.
    if (name == new_name) return true;
    const fs::path target = FilePath(folder, new_name);
    if (RefuseExisting(target)) return false;
    std::error_code error;
    fs::rename(FilePath(folder, name), target, error);
    if (error) {
        ReportFailure("The query cannot be renamed", "Die Anfrage kann nicht umbenannt werden", FilePath(folder, name),
                      error);
        return false;
    }
    return true;
}

bool CQueryFolders::DeleteFile(size_t folder, std::string_view name) {
    if (folder >= folders_.size()) return false;
    const std::string question = FormatText(
        Text(language_, "You want to delete the saved query '%s' ?", "Soll die gespeicherte Auswertung '%s' gelöscht werden ?"),
        std::string(name).c_str());
    if (!Prompt().AskYesNo(question, Text(language_, "Delete file", "Datei löschen"), DefaultButton::No)) return false;
    std::error_code error;
    // remove returns false with no error when the file is already gone; that case is reported as
    // no such file or directory.
    if (!fs::remove(FilePath(folder, name), error) || error) {
        ReportFailure("The query cannot be deleted", "Die Anfrage kann nicht gelöscht werden", FilePath(folder, name),
                      error ? error : std::make_error_code(std::errc::no_such_file_or_directory));
        return false;
    }
    return true;
}

// Rejects an empty name, ".", "..", and names holding '/' or a NUL, with a warning under the
// Rename caption, so callers only need to return false.
bool CQueryFolders::IsUsableName(std::string_view name) const {
    const bool usable = !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
                        name.find('\0') == std::string_view::npos;
    if (!usable) {
        Prompt().Warning(FormatText(Text(language_, "\"%s\" cannot be used as a name.",
                                         "\"%s\" kann nicht als Name verwendet werden."),
                                    std::string(name.substr(0, name.find('\0'))).c_str()),
                         Text(language_, "Rename", "Umbenennen"));
    }
    return usable;
}

bool CQueryFolders::RefuseExisting(const fs::path& target) const {
    std::error_code ignored;
    // symlink_status makes a dangling link count as existing, so it is refused like any other
    // existing entry.
    if (!fs::exists(fs::symlink_status(target, ignored))) return false;
    Prompt().Warning(FormatText(Text(language_, "\"%s\" exists already. Please choose another name.",
                                     "\"%s\" existiert bereits. Bitte wählen Sie einen anderen Namen."),
                                target.filename().c_str()),
                     Text(language_, "Name in use", "Name vergeben"));
    return true;
}

void CQueryFolders::ReportFailure(const char* english, const char* german, const fs::path& path,
                                  const std::error_code& error) const {
    // The message puts the localized headline, the path and the system's error text on separate
    // lines.
    Prompt().Warning(FormatText("%s:\r\n%s\r\n\r\n%s", Text(language_, english, german), path.c_str(),
                                error.message().c_str()),
                     Text(language_, "Error", "Fehler"));
}

}  // namespace kavelo
