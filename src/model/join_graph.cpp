/*
 * Lays out the joins of a query's statements over a graph whose nodes are tables and whose edges
 * are relations. AddEdge records each relation on both of its tables, Search finds a path with the
 * fewest relations between two tables, and ShortestPath and TreePaths build JoinPath lists from
 * it. ComputeSubStatementPaths stores those lists per sub-statement slot; ComputeJoinLists must
 * run after it to turn them into each slot's ordered join tables and relations. JoinClause and
 * RelationCondition then write a join list as SQL text. Search resets every node first, so one
 * graph serves any number of searches.
 */
#include "model/join_graph.h"

#include <algorithm>

#include "common/format.h"
#include "common/user_prompt.h"
#include "model/work_container.h"
#include "model/sql_dialect.h"

namespace kavelo {
namespace {


bool Contains(const std::vector<uint16_t>& list, uint16_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// True when `table` is joined by `slot` or by any slot enclosing it.
bool JoinedAlready(CWorkContainer& container, int slot, uint16_t table) {
    // Walks from the slot up through its parents, where a parent of 0 stands for slot 1 and slot 1
    // ends the walk: slot 4 with parent 2, whose parent is 0, checks slots 4, 2 and 1.
    for (int current = slot; current > 0;) {
        const SubStatement& statement = container.SubStatementSlot(current);
        if (Contains(statement.join_tables, table)) return true;
        if (current == 1) break;
        current = statement.parent == 0 ? 1 : statement.parent;
    }
    return false;
}

}  // namespace

void CGraph::Resize(size_t node_count) { nodes_.resize(node_count); }

void CGraph::AddEdge(uint16_t a, uint16_t b, uint16_t relation) {
    // Grows the node list so that both ends exist; listing the relation on both tables lets a
    // search cross it in either direction.
    const size_t needed = std::max<size_t>(a, b) + 1;
    if (nodes_.size() < needed) nodes_.resize(needed);
    nodes_[a].edges.push_back(relation);
    nodes_[b].edges.push_back(relation);
}

JoinPath CGraph::Search(const CWorkContainer& container, uint16_t start, uint16_t target) {
    // Clears what the previous search left, so that no distance or predecessor from it can leak
    // into this one.
    for (auto& node : nodes_) {
        node.distance = kUnreached;
        node.previous = 0;
        node.via_relation = 0;
        node.visited = false;
    }
    JoinPath path;
    // A table outside the graph gives an empty path, which ShortestPath turns into the start
    // alone.
    if (start >= nodes_.size() || target >= nodes_.size()) return path;
    std::vector<uint16_t> open{start};
    nodes_[start].distance = 0;
    nodes_[start].visited = true;
    // A table is marked visited when it is pushed, so each one enters `open` at most once and the
    // node count also bounds the rounds.
    for (size_t remaining = nodes_.size(); remaining > 0 && !open.empty(); --remaining) {
        // Smallest distance first; among equals the one nearest the front.
        const auto nearest = std::min_element(open.begin(), open.end(), [&](uint16_t a, uint16_t b) {
            return nodes_[a].distance < nodes_[b].distance;
        });
        const uint16_t node = *nearest;
        *nearest = open.back();
        open.pop_back();
        if (node == target) break;
        for (const uint16_t relation : nodes_[node].edges) {
            const RelationEntry& entry = container.Relation(relation);
            // The relation may name the current table at either end; the other end is the
            // neighbour.
            const uint16_t other = entry.from_table == node ? entry.to_table : entry.from_table;
            if (nodes_[other].visited) continue;
            nodes_[other].visited = true;
            open.push_back(other);
            // A table is relaxed only when first seen: the first relation found reaches it.
            if (nodes_[node].distance + 1 < nodes_[other].distance) {
                nodes_[other].distance = static_cast<uint16_t>(nodes_[node].distance + 1);
                nodes_[other].previous = node;
                nodes_[other].via_relation = relation;
            }
            // Once the target is seen, only it is left open, so the next round takes it and stops.
            if (other == target) {
                open.assign(1, target);
                break;
            }
        }
    }
    if (nodes_[target].distance == kUnreached) return path;
    // Follows `previous` back from the target, so the target comes first: start 2 reaching 5
    // through 7 by relations 3 and then 9 gives tables {5, 7, 2} and relations {9, 3, 0}, where 0
    // marks the start. When start equals target, the loop does not run and the path is {start},
    // {0}.
    for (uint16_t current = target; current != start && current != 0; current = nodes_[current].previous) {
        path.tables.push_back(current);
        path.relations.push_back(nodes_[current].via_relation);
    }
    path.tables.push_back(start);
    path.relations.push_back(0);
    return path;
}

JoinPath CGraph::ShortestPath(const CWorkContainer& container, uint16_t start, uint16_t target) {
    JoinPath path = Search(container, start, target);
    // A found path needs no report, and neither does a table outside the graph, which falls back
    // to the start alone.
    if (!path.tables.empty() || start >= nodes_.size() || target >= nodes_.size()) {
        if (path.tables.empty()) path = JoinPath{{start}, {0}};
        return path;
    }
    // An unreachable table is reported and also yields the start alone, so the result is never
    // empty.
    Prompt().Information(FormatText("There is no path from table \"%s\" to table \"%s\"",
                                    container.QualifiedTableName(start, false).c_str(),
                                    container.QualifiedTableName(target, false).c_str()),
                         "Failure");
    return JoinPath{{start}, {0}};
}

std::vector<JoinPath> CGraph::TreePaths(const CWorkContainer& container, const JoinTree& tree, uint16_t start,
                                        const std::vector<uint16_t>& referenced) {
    // Tree tables in tree order, then the others by table index: the same
    // tables give the same joins whatever order the query names them in.
    std::vector<std::pair<int, uint16_t>> in_tree;
    std::vector<uint16_t> elsewhere;
    for (const uint16_t table : referenced) {
        if (table == start) continue;
        const int row = tree.RowOf(table);
        if (row >= 0) {
            in_tree.emplace_back(row, table);
        } else {
            elsewhere.push_back(table);
        }
    }
    std::sort(in_tree.begin(), in_tree.end());
    std::sort(elsewhere.begin(), elsewhere.end());

    std::vector<JoinPath> paths;
    std::vector<uint16_t> joined{start};
    const auto add = [&](JoinPath path) {
        for (const uint16_t table : path.tables) {
            if (!Contains(joined, table)) joined.push_back(table);
        }
        paths.push_back(std::move(path));
    };
    // A table in the tree is joined along the tree's own path for its row.
    for (const auto& [row, table] : in_tree) add(tree.PathTo(row));
    for (const uint16_t table : elsewhere) {
        JoinPath nearest;
        // Every other table hangs off the joined table nearest to it: the path with the fewest
        // tables wins, and on a tie the earliest joined table, because the comparison is strict.
        for (size_t i = 0; i < joined.size(); ++i) {
            JoinPath path = Search(container, joined[i], table);
            if (!path.tables.empty() && (nearest.tables.empty() || path.tables.size() < nearest.tables.size())) {
                nearest = std::move(path);
            }
        }
        // When no joined table reaches it, ShortestPath from the start reports the failure and
        // adds the start alone.
        add(nearest.tables.empty() ? ShortestPath(container, start, table) : std::move(nearest));
    }
    return paths;
}

void CGraph::ComputeSubStatementPaths(CWorkContainer& container, const JoinTree& tree) {
    // Slots run in ascending order, so slot 1's start table is set before any slot whose parent is
    // slot 1 reads it.
    for (int slot = 1; slot <= container.HighestSubStatement(); ++slot) {
        SubStatement& statement = container.SubStatementSlot(slot);
        const auto& own = statement.referenced_tables;
        uint16_t start = kUnreached;
        if (slot == 1) {
            // The main table is the grain of the result: it is always joined, first.
            start = tree.main_table != kUnreached ? tree.main_table : own.empty() ? kUnreached : own.front();
        } else {
            // A nested statement starts from slot 1's start table when its parent is slot 1,
            // otherwise from the parent's first referenced table, and failing that from its own
            // first table.
            const int parent_slot = statement.parent == 0 ? 1 : statement.parent;
            const SubStatement& parent = container.SubStatementSlot(parent_slot);
            start = parent_slot == 1 ? parent.start_table
                    : !parent.referenced_tables.empty() ? parent.referenced_tables.front()
                    : own.empty()                        ? kUnreached
                                                         : own.front();
        }
        statement.start_table = start;
        // The start is stored even when nothing is joined, because nested slots read it.
        if (start == kUnreached || own.empty()) continue;
        if (start == tree.main_table && !tree.entries.empty()) {
            statement.paths = TreePaths(container, tree, start, own);
            continue;
        }
        // Outside the tree the tables form a chain, each reached from the one before: start 3 with
        // tables {3, 5, 8} gives the paths 3 to 5 and 5 to 8.
        uint16_t from = start;
        for (const uint16_t table : own) {
            if (table == start) continue;
            statement.paths.push_back(ShortestPath(container, from, table));
            from = table;
        }
    }
}

void CGraph::ComputeJoinLists(CWorkContainer& container) const {
    for (int slot = 1; slot <= container.HighestSubStatement(); ++slot) {
        SubStatement& statement = container.SubStatementSlot(slot);
        if (slot == 1 && statement.paths.empty() && statement.start_table != kUnreached &&
            !statement.referenced_tables.empty()) {
            // One table alone is the whole join list; nested statements must see it joined.
            statement.join_tables.push_back(statement.start_table);
            statement.join_relations.push_back(0);
        }
        for (const JoinPath& path : statement.paths) {
            // From the start to the target: each new table comes with the relation that reached it.
            for (size_t i = path.tables.size(); i-- > 0;) {
                const uint16_t table = path.tables[i];
                // A table that this slot or an enclosing one has already joined is not joined a
                // second time.
                if (JoinedAlready(container, slot, table)) continue;
                statement.join_tables.push_back(table);
                statement.join_relations.push_back(path.relations[i]);
            }
        }
    }
}

JoinClauseText CGraph::JoinClause(const CWorkContainer& container, const std::vector<uint16_t>& tables,
                                  const std::vector<uint16_t>& relations, bool left_join) const {
    JoinClauseText clause;
    const int dialect = container.SqlDialect();
    for (size_t k = 0; k < tables.size(); ++k) {
        const uint16_t table = tables[k];
        if (k > 0) {
            // For Access, ") " is written before every join after the first.
            if (dialect == kDialectAccess) clause.text += ") ";
            clause.text += left_join ? " LEFT JOIN " : " INNER JOIN ";
        }
        const TableEntry& entry = container.Table(table);
        // A table with its own source is written as that source followed by the table's SQL name,
        // and its filter is collected in `filters` rather than put into the ON condition.
        if (!entry.tablesource.empty()) {
            clause.text += entry.tablesource + " " + container.TableNameInSql(table, true);
            if (!entry.tablefilter.empty()) {
                // Each in parentheses: a filter with OR must not let rows of another filter through.
                if (!clause.filters.empty()) clause.filters += " AND ";
                clause.filters += "(" + entry.tablefilter + ")";
            }
        } else {
            clause.text += container.TableNameInSql(table, true);
            // With namespaces, every dialect except SQL Server also gets the table's name without
            // its namespace after the full name.
            if (container.HasNamespaces() && dialect != kDialectSqlServer) {
                clause.text += " " + container.TableNameInSql(table, false);
            }
        }
        if (k > 0) {
            // A table without a relation at its position counts as relation 0, for which
            // RelationCondition returns an empty condition.
            const uint16_t relation = k < relations.size() ? relations[k] : 0;
            clause.text += " ON " + RelationCondition(container, relation, false);
        }
    }
    return clause;
}

std::string CGraph::RelationCondition(const CWorkContainer& container, uint16_t relation,
                                      bool with_namespace) const {
    // Relation 0 stands for no relation, and so does an index beyond the relation list; both give
    // an empty condition.
    if (relation == 0 || relation >= container.RelationCount()) return {};
    const RelationEntry& entry = container.Relation(relation);
    const int dialect = container.SqlDialect();
    const std::string from_table = container.TableNameInSql(entry.from_table, with_namespace);
    const std::string to_table = container.TableNameInSql(entry.to_table, with_namespace);
    std::string condition;
    // Each column pair becomes one parenthesised equality, so a relation with two pairs yields
    // "(A.x=B.y) AND (A.z=B.w)".
    for (int i = 0; i < entry.pair_count; ++i) {
        const auto pair = static_cast<size_t>(i);
        condition += i == 0 ? "(" : " AND (";
        condition += from_table + "." + NameInSql(container.Column(entry.from_table, entry.from_columns[pair]).SqlName(),
                                                  dialect);
        condition += "=";
        condition += to_table + "." + NameInSql(container.Column(entry.to_table, entry.to_columns[pair]).SqlName(),
                                                dialect);
        condition += ")";
    }
    return condition;
}

}  // namespace kavelo
