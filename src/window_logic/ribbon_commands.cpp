/*
 * Holds the ribbon's command table as one static list and answers lookups on it: RibbonCommands
 * hands out the whole list, FindCommand searches it by identifier, and CommandLabel picks a
 * command's English or German text through ByLanguage. Tab and group captions, tab markup names
 * and view numbers come from switches on the enums rather than from the table. The using enum
 * declarations let table rows name tabs, groups and control kinds bare, so enumerator names have
 * to stay distinct across the three enums.
 */
#include "window_logic/ribbon_commands.h"

#include <algorithm>

namespace kavelo {
namespace {

using enum RibbonTab;
using enum RibbonGroup;
using enum CommandControl;

// The space inside "Hilfe öffnen" and "Filter festlegen" is a no-break space.
const std::vector<RibbonCommand> kCommands = {
    {83, "cmdQueryNew", "New", "Neu", Query, File, Button, true},
    {84, "cmdQueryOpen", "Open", "Öffnen", Query, File, Button, true},
    {85, "cmdQuerySave", "Save", "Speichern", Query, File, Button, true},
    {86, "cmdQuerySaveAs", "Save as", "Speichern unter", Query, File, Button, true},
    {82, "cmdMRUList", "MRU List", "MRU List", Query, File, RecentList, true},
    {kCommandUndo, "cmdUndo", "Undo", "Rückgängig", Query, File, Button, true},
    {kCommandRedo, "cmdRedo", "Redo", "Wiederholen", Query, File, Button, true},
    {87, "cmdEditRelations", "Relations", "Relationen", Query, File, Button, false},
    {kCommandLanguage, "cmdLanguage", "Language", "Sprache", Query, File, Combo, true},
    {49, "cmdButtonHelp", "Help", "Hilfe\u00A0öffnen", Query, File, Button, true},
    {88, "cmdExit", "Exit", "Beenden", Query, File, Button, true},
    {37, "cmdButtonGUIFieldShow", "Select table column", "&Tabellenspalte auwählen", Query, TableColumn, Button, true},
    {38, "cmdButtonGUIFielOrderAsc", "Sort ascending", "Aufsteig sortieren", Query, TableColumn, Button, true},
    {39, "cmdButtonGUIFielOrderDesc", "Sort decending", "Absteig sortieren", Query, TableColumn, Button, true},
    {54, "cmdButtonGUILeftJoin", "Show empty fields too", "Leere Felder mitausgeben", Query, TableColumn, Toggle,
     true},
    {41, "cmdButtonGUIFieldDateFirst", "First date", "Erstes Datum", Query, DateField, Button, true},
    {42, "cmdButtonGUIFieldDateLast", "Last date", "Letztes Datum", Query, DateField, Button, true},
    {50, "cmdButtonGUIFieldNumberSum", "Sum", "Summe", Query, NumberField, Button, true},
    {51, "cmdButtonGUIFieldNumberAVG", "Average", "Mittelwert", Query, NumberField, Button, true},
    {52, "cmdButtonGUIFieldNumberMin", "Least value", "Kleinster Wert", Query, NumberField, Button, true},
    {53, "cmdButtonGUIFieldNumberMax", "Greatest value", "Größter Wert", Query, NumberField, Button, true},
    {40, "cmdButtonGUIFieldTextGroupConcat", "List values", "Auflisten", Query, TextField, Button, true},
    {66, "cmdButtonFieldCalculationNew", "Create formula field", "Berechnungsfeld erstellen", Query, Calculations,
     Button, true},
    {67, "cmdButtonFieldCalculationEdit", "Edit formula field", "Berechnungsfeld bearbeiten", Query, Calculations,
     Button, true},
    {kCommandDeleteFormula, "cmdButtonFieldCalculationDelete", "Delete formula field", "Berechnungsfeld löschen",
     Query, Calculations, Button, true},
    {68, "cmdButtonFieldFilter", "Appy filter", "Filter\u00A0festlegen", Query, ColumnFilter, Button, true},
    {69, "cmdButtonFieldFilterNull", "Only rows without content", "Nur Zeilen ohne Inhalt", Query, ColumnFilter,
     Button, true},
    {70, "cmdButtonFieldFilterNotNull", "Only rows with content", "Nur Zeilen mit Inhalt", Query, ColumnFilter,
     Button, true},
    {kCommandCriterionGroup, "cmdCriterionGroup", "Filter goes into", "Filter kommt in", Query, ColumnFilter, Combo,
     true},
    {55, "cmdButtonResultsGoto", "Database output", "Datenbank-Ausgabe", Query, GoToOutput, Button, true},
    {58, "cmdButtonSQLKavelo", "kavelo", "kavelo", SqlViews, KaveloCode, Toggle, true},
    {59, "cmdButtonSQLKaveloC", "Kavelo-C++", "Kavelo-C++", SqlViews, KaveloCode, Toggle, true},
    {60, "cmdButtonSQLKaveloVB", "Kavelo-VB", "Kavelo-VB", SqlViews, KaveloCode, Toggle, true},
    {61, "cmdButtonSQLKaveloJAVA", "Kavelo-JAVA", "Kavelo-JAVA", SqlViews, KaveloCode, Toggle, true},
    {62, "cmdButtonSQLstandard", "Standard SQL", "Standard SQL", SqlViews, StandardSqlCode, Toggle, true},
    {63, "cmdButtonSQLstandardC", "StandardSQL-C++", "StandardSQL-C++", SqlViews, StandardSqlCode, Toggle, true},
    {64, "cmdButtonSQLstandardVB", "StandardSQL-VB", "StandardSQL-VB", SqlViews, StandardSqlCode, Toggle, true},
    {65, "cmdButtonSQLstandardJAVA", "StandardSQL-JAVA", "StandardSQL-JAVA", SqlViews, StandardSqlCode, Toggle, true},
    {56, "cmdButtonResultsListView", "List view", "Listen-Ansicht", Output, EditOutput, Button, true},
    {57, "cmdButtonResultsGroupView", "Grouped view", "Gruppierte Ansicht", Output, EditOutput, Button, true},
    {43, "cmdButtonDatenausgabeExportCSV", "CSV-export", "CSV-Export", Output, ExportOutput, Button, true},
    {44, "cmdButtonDatenausgabeExportXML", "XML-export", "XML-Export", Output, ExportOutput, Button, true},
    {45, "cmdButtonDatenausgabeExportHTML", "HTML-export", "HTML-Export", Output, ExportOutput, Button, true},
    {46, "cmdButtonDatenausgabeExportJSON", "JSON-export", "JSON-Export", Output, ExportOutput, Button, true},
    {47, "cmdButtonDatenausgabeExportXLS", "XLS-export", "XLS-Export", Output, ExportOutput, Button, true},
    {48, "cmdButtonDatenausgabeExportXLSopen", "Edit in excel", "In Excel bearbeiten", Output, ExportOutput, Button,
     true},
    {kCommandOpenXmlExport, "cmdButtonOpenXMLExport", "Open XML export", "XML-Export öffnen", Output, ExportOutput,
     Button, true},
    {74, "cmdButtonPivotSpalte", "Pivot column", "Pivot Spalte", Output, PivotPresentation, Combo, true},
    {75, "cmdButtonPivotZahl", "Pivot number", "Pivot Zahl", Output, PivotPresentation, Combo, true},
    {73, "cmdButtonPivotUsePercent", "show pivot values as percentage", "Pivot-Werte in Prozent ausgeben", Output,
     PivotPresentation, Toggle, true},
    {76, "cmdButtonCreateChart", "Create chart", "Chart erstellen", Output, ChartExport, Button, true},
    {77, "cmdEditChartTile", "Chart titel", "Chart Titel", Output, ChartExport, LineEdit, true},
    {78, "cmdEditChartXAxisName", "Label X-Axis", "Text X-Achse", Output, ChartExport, LineEdit, true},
    {79, "cmdEditChartYAxisName", "Label Y-Axis", "Text Y-Achse", Output, ChartExport, LineEdit, true},
    {71, "cmdButtonBerechnungsfeldSpeichern", "Save formula field", "Berechnungsfeld speichern", Formula, SaveCancel,
     Button, true},
    {72, "cmdButtonBerechnungsfeldAbbrechen", "Cancel", "Abbrechen", Formula, SaveCancel, Button, true},
};

}  // namespace

// Tabs map to consecutive view numbers in enum order starting at 2: Query, at 0, gives 2, Output,
// at 2, gives 4, Formula, at 3, gives 5, so reordering the enum changes which view a tab selects.
int TabView(RibbonTab tab) { return static_cast<int>(tab) + 2; }

const char* TabName(RibbonTab tab) {
    // Formula breaks out of the switch and shares the final return with any value outside the
    // enum, so every path returns a name.
    switch (tab) {
        case Query: return "cmdTabGUI";
        case SqlViews: return "cmdTabSQLView";
        case Output: return "cmdTabSQLDatenausgabe";
        case Formula: break;
    }
    return "cmdTabSpecialCalulationFields";
}

std::string TabCaption(RibbonTab tab, UiLanguage language) {
    // Same pattern as TabName: Formula's caption is the return after the switch, and each case
    // passes the English text first and the German second.
    switch (tab) {
        case Query: return ByLanguage(language, "Database query", "Datenbank Anfrage");
        case SqlViews: return ByLanguage(language, "SQL views", "SQL-Ansichten");
        // This caption repeats the label of the Database output command, as the Formula caption
        // repeats Edit formula field; they are separate literals, so changing one text leaves the
        // other as it was.
        case Output: return ByLanguage(language, "Database output", "Datenbank-Ausgabe");
        case Formula: break;
    }
    return ByLanguage(language, "Edit formula field", "Berechnungsfeld bearbeiten");
}

std::string GroupCaption(RibbonGroup group, UiLanguage language) {
    // Group captions are not in the command table; a new group needs its own case here.
    switch (group) {
        case File: return ByLanguage(language, "File", "Datei");
        case TableColumn: return ByLanguage(language, "Table column", "Tabellenspalte");
        case DateField: return ByLanguage(language, "Date field", "Datumsfeld");
        case NumberField: return ByLanguage(language, "Number field", "Zahlenfeld");
        case TextField: return ByLanguage(language, "Text field", "Textfeld");
        case Calculations: return ByLanguage(language, "Calculations", "Berechnungen");
        case ColumnFilter: return ByLanguage(language, "Column filter", "Spaltenfilter");
        case GoToOutput: return ByLanguage(language, "output", "Ausgabe");
        case KaveloCode: return ByLanguage(language, "Kavelo code", "Kavelo-Code");
        case StandardSqlCode: return ByLanguage(language, "StandardSQL code", "StandardSQL-Code");
        case EditOutput: return ByLanguage(language, "Edit output", "Ausgabe bearbeiten");
        case ExportOutput: return ByLanguage(language, "Export output", "Ausgabe exportieren");
        case PivotPresentation: return ByLanguage(language, "Pivot presentation", "Pivot-Darstellung");
        case ChartExport: return ByLanguage(language, "Chart export", "Chart-Export");
        // SaveCancel falls to the return after the switch, as does any value not listed, so an
        // enumerator added without a case gets the Save / cancel caption.
        case SaveCancel: break;
    }
    return ByLanguage(language, "Save / cancel", "Speichern / Abbrechen");
}

// A reference to the one static table, in ribbon order; hidden rows come too, since the Relations
// row carries shown false, so filtering on shown is left to the caller.
const std::vector<RibbonCommand>& RibbonCommands() { return kCommands; }

const RibbonCommand* FindCommand(int id) {
    // A linear scan over the table; its identifiers are distinct, so the first match is the only
    // one. Example: 1003 finds the Undo row, and an identifier absent from the table gives
    // nullptr.
    const auto found = std::find_if(kCommands.begin(), kCommands.end(), [id](const auto& c) { return c.id == id; });
    // The pointer is into the static table, so it stays valid for the whole run.
    return found == kCommands.end() ? nullptr : &*found;
}

std::string CommandLabel(const RibbonCommand& command, UiLanguage language) {
    // ByLanguage picks between the row's English and German text for the given language.
    return ByLanguage(language, command.english, command.german);
}

std::string CommandLabel(int id, UiLanguage language) {
    const RibbonCommand* command = FindCommand(id);
    // Goes through FindCommand, so an unknown identifier gives an empty label rather than a null
    // dereference.
    return command ? CommandLabel(*command, language) : std::string();
}

}  // namespace kavelo
