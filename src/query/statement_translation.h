#pragma once
// Turning a statement in Kavelo's portable notation into the SQL that runs.
//
// The portable statement names columns as table.column and has no FROM
// clause. The translation expands field macros and text replacements, splits
// the text into sub-statements (each "CSELECT" opens one), finds the tables
// each one names, joins them from the main table along the table tree (or the
// shortest relation paths, join_graph.h), writes the FROM clauses, adds the
// filters of virtual tables, and lays the text out.
//
//   TranslationRequest request{portable, /*left_join=*/false, main_table, tree_entries, chosen_rows};
//   std::string sql = FinishStatement(TranslateStatement(container, request));
//
// Choices where the notation leaves room:
// - A nested plain "(SELECT … FROM …)", as field macros write it, is copied as
//   it stands: its tables join nothing in the enclosing statement.
// - A sub-statement whose text brings a FROM clause of its own keeps it; no
//   joins are written for it.
// - A nested "CSELECT" is joined from its enclosing statement's first table;
//   the relation that connects it to the enclosing tables becomes a condition
//   of its WHERE clause, so the sub-select is correlated with the enclosing row.
// - Table and column names are written as the database knows them (the
//   translation upper-cases all other unquoted text).

#include <string>
#include <vector>

#include "model/work_container.h"

namespace kavelo {

struct TranslationRequest {
    std::string statement;
    bool left_join = false;
    // Always joined, first: the rows of the result are rows of the main table.
    uint16_t main_table = kNoTable;
    // The main window's table tree, in tree order: the joins follow it and are ordered by it.
    std::vector<JoinTreeEntry> table_tree;
    // Tree rows the query's columns were picked under (see JoinTree).
    std::vector<int> chosen_rows;
};

// The translated statement before layout. A statement beginning "~requery~"
// translates again the statement kept from the previous call.
std::string TranslateStatement(CWorkContainer& container, const TranslationRequest& request);

// Lays the translated text out: one clause a line, indented by sub-select level,
// "CSELECT" written as SELECT, the FROM mask undone.
std::string FinishStatement(std::string_view translated);

}  // namespace kavelo
