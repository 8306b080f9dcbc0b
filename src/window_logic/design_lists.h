#pragma once
// The table tree and the column list of the query design view as grids, so
// that the window shows them with the same grid view as the query trees.
//
// Table tree: one item per tree row, nested as the tree nests them, identifier =
// the row (a table reached by two relations has two rows); its caption names
// the relation where that tells the rows apart. Detail tables carry "Detail"
// in the second column and an italic caption.
// Column list: one item per column-list entry, identifier = its position.

#include <string>
#include <vector>

#include "common/ui_language.h"
#include "model/work_container.h"
#include "query/query_designer.h"
#include "results/quick_list.h"

namespace kavelo {

void SetUpTableTreeList(CQuickList& list, UiLanguage language);
void FillTableTreeList(CQuickList& list, const std::vector<TableTreeEntry>& tree, int selected_row);

void SetUpColumnList(CQuickList& list, UiLanguage language);
void FillColumnList(CQuickList& list, const std::vector<ColumnListEntry>& entries, UiLanguage language);

// "Tabellenfelder der Tabelle Kunden" / "Columns of the table Kunden".
std::string ColumnListCaption(UiLanguage language, std::string_view table);

}  // namespace kavelo
