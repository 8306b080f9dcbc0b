#pragma once
// The ribbon's command set: every command with its identifier, its name in the
// ribbon markup, its labels in both languages, the tab and group it sits in and
// the kind of control that carries it. The window builds its ribbon from this
// table and relabels it from here when the language changes.
//
//   for (const RibbonCommand& command : RibbonCommands()) {
//       if (command.shown) AddControl(command, CommandLabel(command, language));
//   }

#include <string>
#include <string_view>
#include <vector>

#include "common/ui_language.h"

namespace kavelo {

// The ribbon tabs and the view each one selects.
enum class RibbonTab { Query, SqlViews, Output, Formula };
inline constexpr RibbonTab kRibbonTabs[] = {RibbonTab::Query, RibbonTab::SqlViews, RibbonTab::Output,
                                            RibbonTab::Formula};
// 2 query design, 3 SQL text, 4 results, 5 the formula tab.
int TabView(RibbonTab tab);
const char* TabName(RibbonTab tab);
std::string TabCaption(RibbonTab tab, UiLanguage language);

enum class RibbonGroup {
    File, TableColumn, DateField, NumberField, TextField, Calculations, ColumnFilter, GoToOutput,
    KaveloCode, StandardSqlCode, EditOutput, ExportOutput, PivotPresentation, ChartExport, SaveCancel,
};
std::string GroupCaption(RibbonGroup group, UiLanguage language);

enum class CommandControl { Button, Toggle, Combo, LineEdit, RecentList };

// Commands of the window beyond the markup's set.
inline constexpr int kCommandDeleteFormula = 1001;
inline constexpr int kCommandCriterionGroup = 1002;
inline constexpr int kCommandUndo = 1003;
inline constexpr int kCommandRedo = 1004;
inline constexpr int kCommandLanguage = 1005;
inline constexpr int kCommandOpenXmlExport = 1006;

struct RibbonCommand {
    int id;
    const char* name;
    const char* english;
    const char* german;
    RibbonTab tab;
    RibbonGroup group;
    CommandControl control;
    // False for the commands whose work is not part of the program yet.
    bool shown;
};

// In ribbon order: tab by tab, group by group.
const std::vector<RibbonCommand>& RibbonCommands();
// nullptr for an unknown identifier.
const RibbonCommand* FindCommand(int id);
std::string CommandLabel(const RibbonCommand& command, UiLanguage language);
std::string CommandLabel(int id, UiLanguage language);

}  // namespace kavelo
