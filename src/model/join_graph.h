#pragma once
// The relations between tables as an undirected graph, and the joins it yields.
//
// A query names columns of several tables but never says how to join them.
// A query built in the designer joins every table the table tree shows along
// the tree's path from the main table (join_tree.h); any other table joins by
// the path with the fewest relations from the nearest table joined already.
// Among equally short paths the one found first wins, where edges are tried in
// the order the relations were added. Every relation on the way becomes a join.
// Without a tree (a statement of its own) each named table is joined to the
// next by the shortest path.
//
//   JoinPath path = graph.ShortestPath(container, orders, products);
//   JoinClauseText from = graph.JoinClause(container, tables, relations, false);
//   // from.text: "Bestellungen INNER JOIN Positionen ON (Bestellungen.Nr=Positionen.BestellNr) ..."

#include <cstdint>
#include <string>
#include <vector>

#include "model/join_tree.h"
#include "model/sub_statement.h"

namespace kavelo {

class CWorkContainer;

// The FROM-clause text of a join list and the filters of the virtual tables it joins.
struct JoinClauseText {
    std::string text;
    std::string filters;  // joined by " AND "; empty when none
};

class CGraph {
public:
    // One node per table; all edges are dropped.
    void Resize(size_t node_count);

    // Relation `relation` joins tables a and b (both directions).
    void AddEdge(uint16_t a, uint16_t b, uint16_t relation);
    const std::vector<uint16_t>& Edges(uint16_t table) const { return nodes_.at(table).edges; }

    // Fewest relations from `start` to `target`. Without a path the user is told,
    // and the path holds what the walk back from the target wrote.
    JoinPath ShortestPath(const CWorkContainer& container, uint16_t start, uint16_t target);

    // The paths of every sub-statement to its referenced tables, and its join
    // list. The outermost statement starts at the tree's main table (when it
    // has one), a nested one where its enclosing statement starts.
    void ComputeSubStatementPaths(CWorkContainer& container, const JoinTree& tree);
    void ComputeJoinLists(CWorkContainer& container) const;

    // The text after " FROM " for the join list; each table after the first is
    // joined by the relation stored with it.
    JoinClauseText JoinClause(const CWorkContainer& container, const std::vector<uint16_t>& tables,
                              const std::vector<uint16_t>& relations, bool left_join) const;

    // "(A.x=B.y) AND (A.z=B.w)" for the column pairs of `relation`.
    std::string RelationCondition(const CWorkContainer& container, uint16_t relation, bool with_namespace) const;

private:
    static constexpr uint16_t kUnreached = 0xFFFF;

    // The shortest path, or an empty path when `target` cannot be reached.
    JoinPath Search(const CWorkContainer& container, uint16_t start, uint16_t target);
    // Paths along the tree, then by the shortest path from the nearest joined table.
    std::vector<JoinPath> TreePaths(const CWorkContainer& container, const JoinTree& tree, uint16_t start,
                                    const std::vector<uint16_t>& referenced);

    struct GraphNode {
        uint16_t distance = kUnreached;
        uint16_t previous = 0;
        uint16_t via_relation = 0;
        bool visited = false;
        std::vector<uint16_t> edges;
    };

    std::vector<GraphNode> nodes_;
};

}  // namespace kavelo
