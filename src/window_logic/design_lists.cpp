/*
 * Sets up and fills the design view's two CQuickList grids: a two-column tree of tables and a flat
 * two-column list of columns. Each SetUp call clears items and columns and adds headers in the
 * chosen language. Each Fill call clears only the items, so a list is set up once and refilled as
 * the designer changes.
 */
#include "window_logic/design_lists.h"

#include "common/format.h"

namespace kavelo {
namespace {

const char* KindWord(const ColumnListEntry& entry, UiLanguage language) {
    switch (entry.kind) {
        case ColumnListEntry::Kind::Formula: return ByLanguage(language, "formula", "Formel");
        case ColumnListEntry::Kind::RowCount: return ByLanguage(language, "count", "Anzahl");
        case ColumnListEntry::Kind::Column: break;
    }
    // A plain column's kind word follows its format kind: 2 is a date, 3 a number, anything else
    // text.
    if (entry.format_kind == 2) return ByLanguage(language, "date", "Datum");
    if (entry.format_kind == 3) return ByLanguage(language, "number", "Zahl");
    return ByLanguage(language, "text", "Text");
}

}  // namespace

void SetUpTableTreeList(CQuickList& list, UiLanguage language) {
    list.ClearItems();
    list.ClearColumns();
    list.InitList(ListStyle::Tree, kNoColour);
    list.SetLanguage(language);
    list.AddColumn(-1, ByLanguage(language, "table", "Tabelle"), "", 190);
    list.AddColumn(-1, ByLanguage(language, "relation", "Beziehung"), "", 70);
}

void FillTableTreeList(CQuickList& list, const std::vector<TableTreeEntry>& tree, int selected_row) {
    list.ClearItems();
    std::vector<CQuickListItem*> parents;
    int row = 0;
    for (const TableTreeEntry& entry : tree) {
        // Cutting the parent stack to the entry's depth leaves the nearest shallower item on top.
        // After rows at depths 0, 1 and 2, a row at depth 1 cuts the stack to one item and hangs
        // under the depth-0 row.
        parents.resize(static_cast<size_t>(entry.depth));
        CQuickListItem* parent = parents.empty() ? nullptr : parents.back();
        CQuickListItem* item = list.AppendItem(parent, list.NewItem(row));
        list.SetCellText(item, 0, entry.caption);
        if (entry.detail) {
            list.SetCellText(item, 1, "Detail");
            item->Cell(0).font = 2;
        }
        item->SetExpanded(true);
        // selected_row counts rows in tree order, the same count that becomes each item's
        // identifier; a value matching no row selects nothing.
        if (row == selected_row) list.SetCurrentItem(item);
        parents.push_back(item);
        ++row;
    }
    list.RecountVisibleRows();
}

void SetUpColumnList(CQuickList& list, UiLanguage language) {
    list.ClearItems();
    list.ClearColumns();
    list.InitList(ListStyle::Flat, kNoColour);
    list.SetLanguage(language);
    list.AddColumn(-1, ByLanguage(language, "column", "Spalte"), "", 190);
    list.AddColumn(-1, ByLanguage(language, "kind", "Art"), "", 70);
}

void FillColumnList(CQuickList& list, const std::vector<ColumnListEntry>& entries, UiLanguage language) {
    list.ClearItems();
    int position = 0;
    for (const ColumnListEntry& entry : entries) {
        CQuickListItem* item = list.AppendItem(nullptr, list.NewItem(position++));
        list.SetCellText(item, 0, entry.caption);
        list.SetCellText(item, 1, KindWord(entry, language));
        // Formulas and row counts get font 2 for their caption, as detail tables do in the tree.
        if (entry.kind != ColumnListEntry::Kind::Column) item->Cell(0).font = 2;
    }
}

std::string ColumnListCaption(UiLanguage language, std::string_view table) {
    return FormatText(ByLanguage(language, "Columns of the table %s", "Tabellenfelder der Tabelle %s"),
                      std::string(table).c_str());
}

}  // namespace kavelo
