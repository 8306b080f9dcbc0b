/*
 * Walks the flattened table tree upward from a row, picking each nearest earlier row one level up,
 * then names those tables top-down, joined by arrows.
 */
#include "window_logic/join_path_text.h"

#include <algorithm>

namespace kavelo {

std::string JoinPathText(const std::vector<TableTreeEntry>& tree, const CWorkContainer& container, size_t row) {
    if (row >= tree.size()) return {};
    std::vector<uint16_t> path{tree[row].table};
    int depth = tree[row].depth;
    // With depths 0,1,2,1 and row 3, the walk skips rows 2 and 1 and stops at row 0.
    for (size_t above = row; above-- > 0 && depth > 0;) {
        if (tree[above].depth != depth - 1) continue;
        path.push_back(tree[above].table);
        depth = tree[above].depth;
    }
    std::reverse(path.begin(), path.end());
    std::string text;
    for (const uint16_t table : path) {
        if (!text.empty()) text += " \u2192 ";
        text += container.Table(table).tablename;
    }
    return text;
}

}  // namespace kavelo
