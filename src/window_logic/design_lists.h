#pragma once
// The table tree and the column list of the query design view as grids, so
// that the window shows them with the same grid view as the query trees.
//
// Table tree: one item per table, nested as the tree nests them, identifier =
// table index; detail tables carry "Detail" in the second column and an italic name.
// Column list: one item per column-list entry, identifier = its position.

#include <string>
#include <vector>

#include "common/ui_language.h"
#include "model/work_container.h"
#include "query/query_designer.h"
#include "results/quick_list.h"

namespace kavelo {

void SetUpTableTreeList(CQuickList& list, UiLanguage language);
void FillTableTreeList(CQuickList& list, const std::vector<TableTreeEntry>& tree, const CWorkContainer& container,
                       uint16_t selected);

void SetUpColumnList(CQuickList& list, UiLanguage language);
void FillColumnList(CQuickList& list, const std::vector<ColumnListEntry>& entries, UiLanguage language);

// "Tabellenfelder der Tabelle Kunden" / "Columns of the table Kunden".
std::string ColumnListCaption(UiLanguage language, std::string_view table);

}  // namespace kavelo
