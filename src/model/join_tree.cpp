/*
 * Finds the tree row through which a table joins, then follows parent links from that row up to
 * the main table. The resulting join path runs from the target back to the root.
 */
#include "model/join_tree.h"

namespace kavelo {

int JoinTree::RowOf(uint16_t table) const {
    for (const int row : chosen_rows) {
        if (row >= 0 && static_cast<size_t>(row) < entries.size() && entries[static_cast<size_t>(row)].table == table) {
            return row;
        }
    }
    for (size_t row = 0; row < entries.size(); ++row) {
        if (entries[row].table == table) return static_cast<int>(row);
    }
    return -1;
}

JoinPath JoinTree::PathTo(int row) const {
    JoinPath path;
    // A parent always comes before its children, so the walk ends at the root.
    for (int current = row; current >= 0 && static_cast<size_t>(current) < entries.size();) {
        const JoinTreeEntry& entry = entries[static_cast<size_t>(current)];
        path.tables.push_back(entry.table);
        // The root's relation is written as 0 whatever its entry holds, since JoinPath marks the
        // start that way.
        path.relations.push_back(entry.parent < 0 ? 0 : entry.relation);
        // A parent at or after the current row would not lead toward row 0, so the walk stops
        // there instead of looping.
        if (entry.parent >= current) break;
        current = entry.parent;
    }
    return path;
}

}  // namespace kavelo
