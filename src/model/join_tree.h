#pragma once
// The table tree a query is picked from, as the joins see it.
//
// The main window's table tree is rooted at the main table; every other entry
// is reached from its parent entry by one relation. A query built in the
// designer joins each table it names along the tree's path to that table, so
// the joins form a tree rooted at the main table whatever order the columns
// were picked in. A table may have several entries (one per relation when two
// relations link the same two tables); the entry a column was picked under is
// a chosen row, and a table without a chosen row joins by its first entry.
//
//   JoinTree tree{main, {{main, -1, 0}, {invoice, 0, 3}, {line, 1, 5}}, {}};
//   JoinPath path = tree.PathTo(tree.RowOf(line));  // line, invoice, main

#include <cstdint>
#include <vector>

#include "model/sub_statement.h"

namespace kavelo {

struct JoinTreeEntry {
    uint16_t table = 0xFFFF;
    int parent = -1;        // row of the parent entry; -1 for the main table
    uint16_t relation = 0;  // the relation from the parent; 0 for the main table
};

struct JoinTree {
    uint16_t main_table = 0xFFFF;
    std::vector<JoinTreeEntry> entries;  // row 0 is the main table
    std::vector<int> chosen_rows;

    // The row by which `table` joins: its chosen row, else its first row; -1
    // when the tree does not show the table.
    int RowOf(uint16_t table) const;
    // From the row's table back to the main table, each with the relation that reached it.
    JoinPath PathTo(int row) const;
};

}  // namespace kavelo
