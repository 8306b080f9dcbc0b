#pragma once
// The dialog that saves and opens queries: the folder tree of saved queries
// on the left, the query files of the chosen folder on the right, a name
// field, and the file and folder operations in each list's context menu.
// The folders and files themselves are handled by CQueryFolders.
//
//   CVelmar_GUI_OpenSaveDlg dialog(root, OpenSaveMode::Save, UiLanguage::German, save, this);
//   if (dialog.exec() == QDialog::Accepted && dialog.Outcome() == OpenSaveOutcome::Saved) ...

#include <QDialog>
#include <filesystem>
#include <functional>
#include <optional>

#include "saved/query_folders.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kavelo::ui {

enum class OpenSaveMode { Open, Save };
enum class OpenSaveOutcome { Cancelled, Opened, Saved, NewQuery };

class CVelmar_GUI_OpenSaveDlg : public QDialog {
    Q_OBJECT

public:
    // `save` writes the query to the path and says whether it worked; a failed
    // save keeps the dialog open (the failure was reported).
    using SaveFunction = std::function<bool(const std::filesystem::path&)>;

    CVelmar_GUI_OpenSaveDlg(const std::filesystem::path& root, OpenSaveMode mode, UiLanguage language,
                            SaveFunction save = {}, QWidget* parent = nullptr);

    OpenSaveOutcome Outcome() const { return outcome_; }
    // The query opened or saved.
    const std::filesystem::path& SelectedPath() const { return selected_path_; }
    // The root the user chose with "...": it lasts for the running program.
    const std::filesystem::path& Root() const { return folders_.Root(); }

private:
    void FillFolders(std::optional<size_t> select_row = 0);
    void FillFiles();
    std::optional<size_t> CurrentFolder() const;
    QString CurrentFile() const;
    void Accept();
    void Open();
    void Save();
    void ChooseRoot();
    void ShowFolderMenu(const QPoint& position);
    void ShowFileMenu(const QPoint& position);
    void FolderRenamed(QTreeWidgetItem* item);
    void FileRenamed(QListWidgetItem* item);
    const char* Text(const char* english, const char* german) const;

    CQueryFolders folders_;
    OpenSaveMode mode_;
    UiLanguage language_;
    SaveFunction save_;
    OpenSaveOutcome outcome_ = OpenSaveOutcome::Cancelled;
    std::filesystem::path selected_path_;
    bool filling_ = false;

    QLabel* root_label_;
    QTreeWidget* folder_tree_;
    QListWidget* file_list_;
    QLineEdit* name_edit_;
    QPushButton* accept_button_;
};

}  // namespace kavelo::ui
