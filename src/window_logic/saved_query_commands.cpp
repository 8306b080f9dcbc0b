// Saving and opening queries from the main window: the file a query belongs
// to, saving to it, and opening a saved query.

#include "common/user_prompt.h"
#include "saved/query_file.h"
#include "window_logic/main_window_logic.h"

namespace kavelo {

MainTableTag CMainWindowLogic::QueryMainTable() const {
    const uint16_t table = designer_.MainTable();
    return {designer_.AdHoc(), table == kNoTable ? std::string() : container_.Table(table).tablename};
}

bool CMainWindowLogic::SaveQuery(const std::filesystem::path& path) {
    if (!SaveQueryFile(path, designer_.QueryTree(), designer_.FilterTree(), QueryMainTable(), language_)) return false;
    query_file_ = path;
    recent_files_.Add(path.string());
    return true;
}

CommandResult CMainWindowLogic::SavedQueryCommand(int command) {
    switch (command) {
        case 83: {
            // Saving first, when the user wants it, goes the way of the Save command.
            std::function<bool()> save_first;
            if (save_command_) save_first = save_command_;
            bool started = false;
            Change([&] { started = designer_.NewQuery(true, save_first); });
            if (started) {
                query_file_.clear();
                RefreshDesignLists();
            }
            return {WindowAction::ShowView, kViewDesign};
        }
        case 84: return {WindowAction::OpenQueryDialog, 0};
        // A query that came from a file goes back into it without asking.
        case 85:
            if (!query_file_.empty()) {
                SaveQuery(query_file_);
                return {};
            }
            return {WindowAction::SaveQueryDialog, 0};
        default: return {WindowAction::SaveQueryDialog, 0};
    }
}

bool CMainWindowLogic::OpenQueryFile(const std::filesystem::path& path) {
    // Read once aside, so that a file that cannot be read leaves the current query as it is.
    CQuickList query_rows;
    CQuickList filter_rows;
    if (const QueryFileLoadResult aside = LoadQueryFile(path, query_rows, filter_rows); !aside.Loaded()) {
        const QueryFileMessage message = QueryFileLoadMessage(aside.status, path, language_);
        Prompt().Warning(message.text, message.caption);
        return false;
    }
    bool opened = false;
    Change([&] {
        if (!designer_.NewQuery(true)) return;
        const QueryFileLoadResult loaded = LoadQueryFile(path, designer_.QueryTree(), designer_.FilterTree());
        designer_.EnsureNodes();
        if (!loaded.main_table.empty()) designer_.RestoreMainTable(loaded.main_table, loaded.IsAdHoc());
        designer_.SetModified(true);
        opened = true;
    });
    if (opened) {
        query_file_ = path;
        recent_files_.Add(path.string());
        RefreshDesignLists();
    }
    return opened;
}

}  // namespace kavelo
