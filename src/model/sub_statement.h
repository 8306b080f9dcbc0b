#pragma once
// One nested SELECT of the statement being translated, with the tables it
// names and the joins that connect them.

#include <cstdint>
#include <string>
#include <vector>

namespace kavelo {

// A join path from a search: tables from the target back to the start, and
// parallel the relation by which each was reached (0 for the start).
struct JoinPath {
    std::vector<uint16_t> tables;
    std::vector<uint16_t> relations;
};

struct SubStatement {
    uint16_t parent = 0;         // enclosing slot; 0 for the outermost
    uint16_t opening_depth = 0;  // parenthesis depth at which it began
    uint16_t phase = 0;          // 0 select list, 1 after FROM, 2 after WHERE and the clauses after it
    uint16_t start_table = 0xFFFF;  // where its join paths start; 0xFFFF while it names no table
    std::string select_part;     // up to where the FROM clause goes
    std::string rest_part;       // after the FROM clause
    std::vector<uint16_t> referenced_tables;  // in the order the text first names them
    std::vector<JoinPath> paths;              // between consecutive referenced tables
    std::vector<uint16_t> join_tables;        // in join order, none repeated from enclosing slots
    std::vector<uint16_t> join_relations;     // parallel: the relation joining each table
};

}  // namespace kavelo
