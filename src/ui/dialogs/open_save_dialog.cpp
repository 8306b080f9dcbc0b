/*
 * Builds the dialog over a CQueryFolders instance: the folder tree shows the rows of
 * folders_.Folders(), each item keeping its row index, and the file list shows the files of the
 * current folder. Picking a folder refills the file list, and picking a file copies its name into
 * the name field, which Save uses while Open reads the picked file. Context-menu actions and
 * in-place renames call into folders_ and then rebuild the lists. While a list is rebuilt,
 * filling_ is set so the change signals raised by clear() and by new items trigger neither refills
 * nor renames. Each accepting path sets outcome_, and for Open and Save also selected_path_,
 * before accept().
 */
#include "ui/dialogs/open_save_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <vector>

#include "common/user_prompt.h"
#include "ui/qt_text.h"

namespace kavelo::ui {
namespace {

// Item data role: in the tree it holds the folder's row in folders_.Folders(), in the file list
// the file's name on disk.
constexpr int kRowRole = Qt::UserRole;

// The caption doubles as the button's accessible name.
QPushButton* MakeButton(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setAccessibleName(text);
    return button;
}

}  // namespace

CVelmar_GUI_OpenSaveDlg::CVelmar_GUI_OpenSaveDlg(const std::filesystem::path& root, OpenSaveMode mode,
                                                 UiLanguage language, SaveFunction save, QWidget* parent)
    : QDialog(parent), folders_(root, language), mode_(mode), language_(language), save_(std::move(save)) {
    // Save mode differs only in the window title, the accept caption and which of Save or Open
    // runs on accept.
    const bool saving = mode_ == OpenSaveMode::Save;
    setWindowTitle(saving ? Text("Save query", "Anfrage speichern") : Text("Open query", "Anfrage öffnen"));
    setAccessibleName(windowTitle());
    resize(760, 460);

    auto* directory_caption = new QLabel(Text("Directory", "Verzeichnis"), this);
    root_label_ = new QLabel(this);
    root_label_->setAccessibleName(Text("Directory", "Verzeichnis"));
    root_label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The "..." caption gets the prompt text as its accessible name instead.
    auto* choose_root = MakeButton("...", this);
    choose_root->setAccessibleName(Text("Choose save-directory:", "Speicher-Verzeichnis auswählen:"));
    choose_root->setMaximumWidth(40);

    folder_tree_ = new QTreeWidget(this);
    folder_tree_->setHeaderLabel(Text("Directories", "Verzeichnisse"));
    folder_tree_->setAccessibleName(Text("Directories", "Verzeichnisse"));
    folder_tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Renaming starts only by the edit key or by a menu's Rename action through editItem.
    folder_tree_->setEditTriggers(QAbstractItemView::EditKeyPressed);

    auto* files_caption = new QLabel(Text("Saved Queries", "Gespeicherte Anfragen"), this);
    file_list_ = new QListWidget(this);
    file_list_->setAccessibleName(Text("Saved Queries", "Gespeicherte Anfragen"));
    file_list_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Double-click cannot start an edit here because it accepts the dialog instead.
    file_list_->setEditTriggers(QAbstractItemView::EditKeyPressed);

    name_edit_ = new QLineEdit(this);
    name_edit_->setAccessibleName(Text("Name", "Name"));
    name_edit_->setPlaceholderText(Text("Name of the query", "Name der Anfrage"));

    auto* cancel = MakeButton(Text("Cancel", "Abbrechen"), this);
    auto* new_query = MakeButton(Text("New query", "Neue Anfrage"), this);
    accept_button_ = MakeButton(saving ? Text("Save query", "Speichern") : Text("Open query", "Öffnen"), this);
    // Enter in the name field presses this button, which runs Accept.
    accept_button_->setDefault(true);

    auto* layout = new QGridLayout(this);
    auto* root_row = new QHBoxLayout;
    root_row->addWidget(directory_caption);
    root_row->addWidget(root_label_, 1);
    root_row->addWidget(choose_root);
    layout->addLayout(root_row, 0, 0, 1, 2);
    // The folder tree spans rows 1 and 2 beside the file caption and list; the name field and the
    // button row span both columns, which share width 2:3.
    layout->addWidget(folder_tree_, 1, 0, 2, 1);
    layout->addWidget(files_caption, 1, 1);
    layout->addWidget(file_list_, 2, 1);
    layout->addWidget(name_edit_, 3, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new_query);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(accept_button_);
    layout->addLayout(buttons, 4, 0, 1, 2);
    layout->setColumnStretch(0, 2);
    layout->setColumnStretch(1, 3);

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Accepts with the NewQuery outcome and leaves selected_path_ empty.
    connect(new_query, &QPushButton::clicked, this, [this] {
        outcome_ = OpenSaveOutcome::NewQuery;
        accept();
    });
    connect(accept_button_, &QPushButton::clicked, this, &CVelmar_GUI_OpenSaveDlg::Accept);
    connect(choose_root, &QPushButton::clicked, this, &CVelmar_GUI_OpenSaveDlg::ChooseRoot);
    // Any folder change outside a rebuild refills the file list for that folder.
    connect(folder_tree_, &QTreeWidget::currentItemChanged, this, [this] {
        if (!filling_) FillFiles();
    });
    connect(file_list_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        // item is null when the list is cleared; the rebuild itself must not overwrite what the
        // user typed.
        if (item && !filling_) name_edit_->setText(item->text());
    });
    connect(file_list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // Made current first so Open reads this file, and in Save mode the name field already
        // holds its name.
        file_list_->setCurrentItem(item);
        Accept();
    });
    connect(folder_tree_, &QWidget::customContextMenuRequested, this, &CVelmar_GUI_OpenSaveDlg::ShowFolderMenu);
    connect(file_list_, &QWidget::customContextMenuRequested, this, &CVelmar_GUI_OpenSaveDlg::ShowFileMenu);
    // itemChanged also fires when a rebuild sets text and data; both handlers return while
    // filling_ is set.
    connect(folder_tree_, &QTreeWidget::itemChanged, this, &CVelmar_GUI_OpenSaveDlg::FolderRenamed);
    connect(file_list_, &QListWidget::itemChanged, this, &CVelmar_GUI_OpenSaveDlg::FileRenamed);

    // The default select_row of 0 makes the first folder current, and its files are listed.
    FillFolders();
    name_edit_->setFocus();
}

const char* CVelmar_GUI_OpenSaveDlg::Text(const char* english, const char* german) const {
    return ByLanguage(language_, english, german);
}

// Rebuilds the tree from the flat folder rows, which come in tree order with a depth each, then
// makes a folder current and lists its files.
void CVelmar_GUI_OpenSaveDlg::FillFolders(std::optional<size_t> select_row) {
    filling_ = true;
    folder_tree_->clear();
    root_label_->setText(ToQString(folders_.Root().string()));
    std::vector<QTreeWidgetItem*> parents;  // the last item at each depth
    QTreeWidgetItem* selected = nullptr;
    const auto& rows = folders_.Folders();
    for (size_t row = 0; row < rows.size(); ++row) {
        const auto depth = static_cast<size_t>(rows[row].depth);
        // Keeps only the ancestors above this depth, so back() is the last item one level up. For
        // depths 0,1,2,1, row 3 cuts parents to one entry and lands under row 0.
        parents.resize(depth);
        auto* item = depth == 0 ? new QTreeWidgetItem(folder_tree_) : new QTreeWidgetItem(parents.back());
        item->setText(0, ToQString(rows[row].name));
        // The row index lets CurrentFolder and FolderRenamed find the folder without matching
        // names.
        item->setData(0, kRowRole, static_cast<qulonglong>(row));
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        parents.push_back(item);
        if (select_row && *select_row == row) selected = item;
    }
    folder_tree_->expandAll();
    filling_ = false;
    // Selected after filling_ is cleared, so the change signal refills the files; with no matching
    // row the first top-level folder is taken.
    folder_tree_->setCurrentItem(selected ? selected : folder_tree_->topLevelItem(0));
    FillFiles();
}

void CVelmar_GUI_OpenSaveDlg::FillFiles() {
    filling_ = true;
    file_list_->clear();
    // With no current folder, as for an empty tree, the list stays empty.
    if (const auto folder = CurrentFolder()) {
        for (const std::string& name : folders_.Files(*folder)) {
            auto* item = new QListWidgetItem(ToQString(name), file_list_);
            item->setData(kRowRole, ToQString(name));  // the name on disk, for renaming
            item->setFlags(item->flags() | Qt::ItemIsEditable);
        }
    }
    filling_ = false;
}

std::optional<size_t> CVelmar_GUI_OpenSaveDlg::CurrentFolder() const {
    const QTreeWidgetItem* item = folder_tree_->currentItem();
    if (!item) return std::nullopt;
    // The row index stored by FillFolders.
    return static_cast<size_t>(item->data(0, kRowRole).toULongLong());
}

QString CVelmar_GUI_OpenSaveDlg::CurrentFile() const {
    const QListWidgetItem* item = file_list_->currentItem();
    return item ? item->text() : QString();
}

// Reached from the accept button, Enter and a double-clicked file.
void CVelmar_GUI_OpenSaveDlg::Accept() {
    if (mode_ == OpenSaveMode::Save) Save();
    else Open();
}

void CVelmar_GUI_OpenSaveDlg::Open() {
    const auto folder = CurrentFolder();
    // With no folder or no file picked, folders_ asks whether to start a new query instead; a
    // refusal leaves the dialog open.
    if (!folder || CurrentFile().isEmpty()) {
        if (folders_.AskNewQueryInstead()) {
            outcome_ = OpenSaveOutcome::NewQuery;
            accept();
        }
        return;
    }
    // Path from the folder row and the file's shown text.
    selected_path_ = folders_.FilePath(*folder, ToStdString(CurrentFile()));
    outcome_ = OpenSaveOutcome::Opened;
    accept();
}

void CVelmar_GUI_OpenSaveDlg::Save() {
    // An empty name keeps the dialog open and puts the cursor in the field.
    if (name_edit_->text().isEmpty()) {
        name_edit_->setFocus();
        return;
    }
    // The folder goes in as an optional, so a missing selection is passed on rather than refused
    // here. Without a save function a valid path is accepted as it is.
    const auto path = folders_.SavePath(CurrentFolder(), ToStdString(name_edit_->text()));
    if (!path || (save_ && !save_(*path))) return;  // the reason was shown; the dialog stays
    selected_path_ = *path;
    outcome_ = OpenSaveOutcome::Saved;
    accept();
}

void CVelmar_GUI_OpenSaveDlg::ChooseRoot() {
    const auto chosen = Prompt().ChooseFolder(Text("Choose save-directory:", "Speicher-Verzeichnis auswählen:"),
                                              folders_.Root().string());
    // Refilled only when a folder was picked and folders_ accepted it; the first folder becomes
    // current again.
    if (chosen && folders_.ChooseRoot(*chosen)) FillFolders();
}

void CVelmar_GUI_OpenSaveDlg::ShowFolderMenu(const QPoint& position) {
    QTreeWidgetItem* item = folder_tree_->itemAt(position);
    // A click on empty space shows no menu.
    if (!item) return;
    folder_tree_->setCurrentItem(item);
    // The clicked item was just made current, so a row is there; it is captured by value for the
    // actions.
    const size_t row = *CurrentFolder();
    QMenu menu(this);
    menu.addAction(Text("New sub-directory", "Neues Unterverzeichnis"), this, [this, row] {
        if (const auto added = folders_.NewSubfolder(row)) {
            // NewSubfolder returns the new row, which becomes current and opens for naming; the
            // name is applied through FolderRenamed.
            FillFolders(*added);
            folder_tree_->editItem(folder_tree_->currentItem());
        }
    });
    menu.addAction(Text("Rename directory", "Verzeichnis umbennen"), this, [this, item] { folder_tree_->editItem(item); });
    menu.addAction(Text("Delete directory", "Verzeichnis löschen"), this, [this, row] {
        if (folders_.DeleteFolder(row)) FillFolders();
    });
    menu.exec(folder_tree_->viewport()->mapToGlobal(position));
}

void CVelmar_GUI_OpenSaveDlg::ShowFileMenu(const QPoint& position) {
    QListWidgetItem* item = file_list_->itemAt(position);
    const auto folder = CurrentFolder();
    // A file needs a current folder to act on, so without one no menu shows.
    if (!item || !folder) return;
    file_list_->setCurrentItem(item);
    // Captured before the menu opens, so copy and delete act on the clicked file even if the list
    // changes.
    const std::string name = ToStdString(item->text());
    QMenu menu(this);
    menu.addAction(Text("Copy file", "Datei kopieren"), this, [this, folder, name] {
        if (folders_.CopyFile(*folder, name)) FillFiles();
    });
    menu.addAction(Text("Rename file", "Datei umbenennen"), this, [this, item] { file_list_->editItem(item); });
    menu.addAction(Text("Delete file", "Datei löschen"), this, [this, folder, name] {
        if (folders_.DeleteFile(*folder, name)) FillFiles();
    });
    menu.exec(file_list_->viewport()->mapToGlobal(position));
}

void CVelmar_GUI_OpenSaveDlg::FolderRenamed(QTreeWidgetItem* item) {
    if (filling_) return;
    // The row comes from the item's data, since the tree is rebuilt right after.
    const auto row = static_cast<size_t>(item->data(0, kRowRole).toULongLong());
    folders_.RenameFolder(row, ToStdString(item->text(0)));
    // Refilled either way: a refused name goes back to the folder's real name.
    FillFolders(row);
}

void CVelmar_GUI_OpenSaveDlg::FileRenamed(QListWidgetItem* item) {
    const auto folder = CurrentFolder();
    if (filling_ || !folder) return;
    // Old name from the stored on-disk name, new one from the edited text; the list is rebuilt
    // whatever RenameFile returns, so a refused name reverts.
    folders_.RenameFile(*folder, ToStdString(item->data(kRowRole).toString()), ToStdString(item->text()));
    FillFiles();
}

}  // namespace kavelo::ui
