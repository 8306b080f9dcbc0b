#pragma once
// kavelo-run's --filter "TABLE.COLUMN=DESCRIPTION": a filter row added as the
// filter panel adds it, through the box the panel chooses for the column.
//
// The box must write the description back as given (in either language, in
// any order of its entries): a box passes over what it cannot read, and the
// date box reads "between 01.01.18 and spring" as the date 01.01.18, so
// anything else would run another filter than the one typed.
//
//   std::string error;
//   auto filter = ParseFilterOption("Orders.OrderDate=between 01.01.18 and 31.03.18", error);
//   if (!AddCommandLineFilter(designer, container, database, settings_path, *filter, language)) return 1;

#include <optional>
#include <string>
#include <string_view>

#include "common/ui_language.h"
#include "window_logic/filter_box_choice.h"

namespace kavelo::cli {

struct FilterOption {
    std::string table;
    std::string column;  // a column, caption or formula field as the column list names it
    std::string description;
    std::string as_typed;
};

// Splits at the first "=" and the column at the last "." before it; nothing,
// with `error` saying the form, when either part is missing.
std::optional<FilterOption> ParseFilterOption(std::string_view text, std::string& error);

// Opens the column's box (without showing the column in the query), fills it
// from the description and adds its filter row, in `language`. A description
// the box does not read as given is refused with a message naming the box and
// the entry; the query is then unchanged and the result false.
bool AddCommandLineFilter(CQueryDesigner& designer, const CWorkContainer& container,
                          CDBBasisclass::CDatabase& database, const std::string& settings_path,
                          const FilterOption& filter, UiLanguage language);

}  // namespace kavelo::cli
