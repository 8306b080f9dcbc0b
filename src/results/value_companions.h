#pragma once
// Companion columns: the value behind a column shown through an output format.
//
// On SQLite the statement formats such a column itself (numberFormated,
// dateFormated), so its result holds only the rounded or reworded text: "1"
// for 0.5 with the format "#.###", "01 2018" for a day in January. So that
// totals add the values and months keep the calendar's order, the statement
// also selects the value behind each such column, after all shown columns,
// under the shown alias with a prefix. The result store keeps companions out
// of the list, the grid and the exports, and hands them to the grouped and
// pivot views.
//
//   ,Sum(Sales.amount) AS "~exact~Sales_amount_Summe"   the row's value itself
//   ,Min(Sales.day) AS "~order~Sales_day"               a group key shown by its text:
//                                                       its first value, for ordering only

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavelo {

enum class CompanionKind { Exact, Order };

struct CompanionName {
    CompanionKind kind = CompanionKind::Exact;
    std::string_view shown;  // the name of the shown column it belongs to
};

// The alias of the companion of the shown column `alias`.
std::string CompanionAlias(CompanionKind kind, std::string_view alias);

// The kind and the shown column of a companion column name (any letter case),
// or nothing for any other name.
std::optional<CompanionName> ParseCompanionName(std::string_view name);

// Which of a result's column names are companions: a companion names a shown
// column of the result; a name that looks like one but names none is shown itself.
std::vector<bool> CompanionColumns(const std::vector<std::string>& names);

// The index of the name equal to `name` but for letter case, or -1.
int FindFolded(const std::vector<std::string>& names, std::string_view name);

}  // namespace kavelo
