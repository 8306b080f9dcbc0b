// The ribbon commands of the main window: what each does and when it may be used.

#include <filesystem>

#include "common/format.h"
#include "common/user_prompt.h"
#include "window_logic/main_window_logic.h"
#include "window_logic/ribbon_commands.h"

namespace kavelo {
namespace {

// One ribbon command that adds a query column for the selected column, with an aggregate word in
// each language and a sort direction.
struct ColumnCommand {
    int id;
    const char* english;  // the aggregate word
    const char* german;
    int sort;  // 0 none, 1 ascending, -1 descending
};

// The first three entries carry no aggregate word and differ only in sort direction: 37 adds no
// sort, 38 adds an ascending one, 39 a descending one. The rest add an aggregate without sorting.
constexpr ColumnCommand kColumnCommands[] = {
    {37, "", "", 0},
    {38, "", "", 1},
    {39, "", "", -1},
    {40, "group concat", "Auflistung", 0},
    {41, "first date", "Erstes Datum", 0},
    {42, "last date", "Letztes Datum", 0},
    {50, "sum", "Summe", 0},
    {51, "average", "Mittelwert", 0},
    {52, "least value", "Kleinster Wert", 0},
    {53, "greatest value", "Größter Wert", 0},
};

// A linear search of the table. Execute and Enabled both use a non-null result to tell a column
// command from every other id, so an id must appear here only once.
const ColumnCommand* FindColumnCommand(int id) {
    for (const ColumnCommand& command : kColumnCommands) {
        if (command.id == id) return &command;
    }
    return nullptr;
}

}  // namespace

CommandResult CMainWindowLogic::Execute(int command) {
    // Every command passes through Enabled first, so a hidden, unknown or currently unavailable
    // command does nothing and returns an empty result.
    if (!Enabled(command)) return {};
    // Column commands are routed by the table lookup before the switch, so their ids need no case
    // of their own.
    if (FindColumnCommand(command)) return AddColumnCommand(command);
    // Each id from 58 to 65 chooses one SQL text view; Checked shows the chosen one by the same
    // range.
    if (command >= 58 && command <= 65) return ChooseSqlView(command);
    switch (command) {
        case 54: Change([&] { designer_.SetLeftJoin(!designer_.LeftJoin()); }); return {};
        case 55: return {WindowAction::ShowView, kViewResults};
        case 56: Run(kViewList); return {};
        case 57: Run(kViewGrouped); return {};
        // kCommandDeleteFormula shares the formula handler with these ids and reaches its default
        // branch.
        case 66: case 67: case 71: case 72: case kCommandDeleteFormula: return FormulaCommand(command);
        case 68: return {WindowAction::FocusColumnList, kViewDesign};
        case 69:
        case 70:
            Change([&] {
                // Command 69 passes true and 70 passes false. The new filter is moved to its group
                // inside the same Change call as its creation.
                designer_.AddEmptyFilter(command == 69);
                MoveNewFilterToGroup();
            });
            return {};
        case 83: case 84: case 85: case 86: return SavedQueryCommand(command);
        case 43: case 44: case 45: case 46: case 47: case 48: case 76:
            // PrepareExport may return no task, and then nothing is written.
            if (const auto task = PrepareExport(command)) RunExportTask(*task);
            return {};
        case kCommandOpenXmlExport:
            // The read-back view is shown only when OpenXmlExport reports success; otherwise the
            // current view stays.
            if (OpenXmlExport()) return {WindowAction::ShowReadBack, kViewResults};
            return {};
        case 49: Help(); return {};
        case 88: return {WindowAction::Quit, 0};
        case kCommandUndo: Undo(); return {};
        case kCommandRedo: Redo(); return {};
        default: return {};
    }
}

CommandResult CMainWindowLogic::AddColumnCommand(int id) {
    // The lookup is dereferenced unchecked. This holds because Execute calls this only after
    // FindColumnCommand found the id.
    const ColumnCommand& command = *FindColumnCommand(id);
    Change([&] {
        designer_.AddQueryColumn(ByLanguage(language_, command.english, command.german), "");
        // A positive sort asks for ascending order. For example, id 39 has sort -1 and adds a
        // descending sort column after the query column.
        if (command.sort != 0) designer_.AddSortColumn(command.sort > 0);
    });
    return {};
}

CommandResult CMainWindowLogic::ChooseSqlView(int command) {
    // FindCommand cannot give null here, because Enabled already refused ids it does not know.
    const RibbonCommand* entry = FindCommand(command);
    if (const auto view = SqlCodeViewOfCommand(entry->name)) {
        // If the name maps to no view, the stored view and command stay as they were, but the SQL
        // text view is still shown.
        sql_view_ = *view;
        sql_view_command_ = command;
    }
    return {WindowAction::ShowView, kViewSqlText};
}

CommandResult CMainWindowLogic::FormulaCommand(int command) {
    // The selection is read once for all cases. Only 67 and the delete branch use it, and Enabled
    // lets those through only when a formula column is selected.
    const ColumnListEntry* selected = SelectedColumn();
    switch (command) {
        case 66:
            formula_panel_->New();
            return {WindowAction::ShowView, kViewFormula};
        case 67:
            // When Edit refuses, the result is empty and the current view stays.
            if (!formula_panel_->Edit(selected->caption)) return {};
            return {WindowAction::ShowView, kViewFormula};
        case 71:
            // Only a Saved result refreshes the column list and returns to the design view. Any
            // other result leaves the formula panel open.
            if (formula_panel_->Save() != FormulaSaveResult::Saved) return {};
            RefreshColumnList();
            return {WindowAction::ShowView, kViewDesign};
        case 72:
            formula_panel_->Cancel();
            RefreshColumnList();
            return {WindowAction::ShowView, kViewDesign};
        default:
            // The list is refreshed only when Delete reports that it removed the formula.
            if (formula_panel_->Delete(selected->caption)) RefreshColumnList();
            return {};
    }
}

bool CMainWindowLogic::Help() {
    const std::filesystem::path document = HelpDocument();
    // Checking first turns a missing document into a warning that names its path, in the user's
    // language, and makes the call return false.
    if (!std::filesystem::exists(document)) {
        Prompt().Warning(FormatText(ByLanguage(language_, "The help document is missing:\r\n%s",
                                               "Das Hilfedokument fehlt:\r\n%s"),
                                    document.string().c_str()),
                         ByLanguage(language_, "Help", "Hilfe"));
        return false;
    }
    return Prompt().OpenWithDefaultApplication(document.string());
}

bool CMainWindowLogic::Enabled(int command) const {
    const RibbonCommand* entry = FindCommand(command);
    // A command that is unknown or not shown is disabled before any other check.
    if (!entry || !entry->shown) return false;
    const ColumnListEntry* selected = SelectedColumn();
    const bool formula_selected = selected && selected->kind == ColumnListEntry::Kind::Formula;
    // Column commands need a selected column of any kind. Formula commands below need a selected
    // formula column.
    if (FindColumnCommand(command)) return selected != nullptr;
    switch (command) {
        case 69: case 70: return selected != nullptr;
        case 68: return designer_.MainTable() != kNoTable;
        case 55: case 56: case 57: return HasQueryColumns();
        case 67: case kCommandDeleteFormula: return formula_selected;
        case 71: case 72: return formula_panel_->Shown();
        // 73 to 75 need the results view with at least one result row.
        case 73: case 74: case 75: return view_ == kViewResults && execution_.ResultRows() > 0;
        // The grid stays as it is while a file is written from it.
        case 43: case 44: case 45: case 46: case 47: case 48: case 76:
            // The grid must also have at least one column to write.
            return result_grid_.ColumnCount() > 0 && !execution_.RunActive();
        case kCommandOpenXmlExport: return !execution_.RunActive();
        case kCommandUndo: return history_.CanUndo();
        case kCommandRedo: return history_.CanRedo();
        // Commands with no rule here are enabled whenever they are shown.
        default: return true;
    }
}

bool CMainWindowLogic::Checked(int command) const {
    // 54 mirrors the designer's left join flag, so its check mark follows the toggle in Execute.
    if (command == 54) return designer_.LeftJoin();
    if (command == 73) return pivot_percent_;
    // Only the last SQL view command chosen in ChooseSqlView is checked within 58 to 65.
    if (command >= 58 && command <= 65) return command == sql_view_command_;
    return false;
}

}  // namespace kavelo
