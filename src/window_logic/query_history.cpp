/*
 * Keeps undo and redo history for the query designer as whole-state snapshots. TakeSnapshot copies
 * both trees, each row with its identifier, cell texts, expanded flag and children, plus the main
 * table and the ad hoc and left join flags; RestoreSnapshot rebuilds the designer from one. Record
 * compares the snapshots taken before and after an operation to decide whether it made a step, and
 * Undo and Redo move the current state onto the opposite stack before restoring.
 */
#include "window_logic/query_history.h"

namespace kavelo {
namespace {

QueryRowSnapshot SnapshotRow(const CQuickListItem& item) {
    // Cells and children start empty and are filled below, one text per column from 0 to CellCount
    // minus one, then one snapshot per child, recursively.
    QueryRowSnapshot row{item.Identifier(), {}, {}, item.Expanded()};
    for (size_t column = 0; column < item.CellCount(); ++column) row.cells.emplace_back(item.Text(column));
    for (const auto& child : item.Children()) row.children.push_back(SnapshotRow(*child));
    return row;
}

std::vector<QueryRowSnapshot> SnapshotRows(const CQuickList& tree) {
    std::vector<QueryRowSnapshot> rows;
    for (const auto& item : tree.TopLevelItems()) rows.push_back(SnapshotRow(*item));
    return rows;
}

void AddRow(CQuickList& tree, CQuickListItem* parent, const QueryRowSnapshot& row) {
    CQuickListItem* item = tree.AppendItem(parent, tree.NewItem(row.identifier));
    for (size_t column = 0; column < row.cells.size(); ++column) {
        tree.SetCellText(item, static_cast<int>(column), row.cells[column]);
    }
    for (const QueryRowSnapshot& child : row.children) AddRow(tree, item, child);
    // Expansion is set only after the children are added, so it applies to an item that already
    // has them.
    item->SetExpanded(row.expanded);
}

// The designer has made its node rows in its language; the snapshot's rows
// go under them, and nodes the designer does not make (further criterion
// groups) come back as they were.
void RestoreRows(CQuickList& tree, const std::vector<QueryRowSnapshot>& rows) {
    for (const QueryRowSnapshot& row : rows) {
        // An existing node keeps its own cells, the captions the designer gave it; only the
        // snapshot's children and expanded flag are taken over.
        CQuickListItem* node = tree.FindTopLevelItem(row.identifier);
        if (!node) {
            AddRow(tree, nullptr, row);
            continue;
        }
        for (const QueryRowSnapshot& child : row.children) AddRow(tree, node, child);
        node->SetExpanded(row.expanded);
    }
    // Visible rows are counted once, after every row of this tree is in place.
    tree.RecountVisibleRows();
}

}  // namespace

QuerySnapshot TakeSnapshot(const CQueryDesigner& designer) {
    return {SnapshotRows(designer.QueryTree()), SnapshotRows(designer.FilterTree()), designer.MainTable(),
            designer.MainTableListShown(), designer.AdHoc(), designer.LeftJoin()};
}

void RestoreSnapshot(CQueryDesigner& designer, const CWorkContainer& container, const QuerySnapshot& snapshot) {
    designer.NewQuery(false);
    if (snapshot.main_table != kNoTable) {
        if (snapshot.main_table_list_shown) {
            designer.SelectMainTable(snapshot.main_table);
        } else {
            designer.RestoreMainTable(container.Table(snapshot.main_table).tablename, snapshot.ad_hoc);
        }
    }
    // Clearing comes after the main table is set, so the trees end up holding only what
    // EnsureNodes and the snapshot's rows put in.
    designer.QueryTree().ClearItems();
    designer.FilterTree().ClearItems();
    designer.EnsureNodes();
    RestoreRows(designer.QueryTree(), snapshot.query_rows);
    RestoreRows(designer.FilterTree(), snapshot.filter_rows);
    designer.SetAdHoc(snapshot.ad_hoc);
    designer.SetLeftJoin(snapshot.left_join);
    designer.SetModified(true);
}

bool CQueryHistory::Record(CQueryDesigner& designer, const std::function<void()>& operation) {
    QuerySnapshot before = TakeSnapshot(designer);
    operation();
    // The defaulted comparisons cover every field, so an operation that leaves the query equal
    // adds no step and keeps the redo steps.
    if (TakeSnapshot(designer) == before) return false;
    undo_.push_back(std::move(before));
    // Dropping the oldest snapshot holds the undo stack to kMaxSteps, 200 entries.
    if (undo_.size() > kMaxSteps) undo_.erase(undo_.begin());
    redo_.clear();
    return true;
}

bool CQueryHistory::Undo(CQueryDesigner& designer) {
    if (undo_.empty()) return false;
    redo_.push_back(TakeSnapshot(designer));
    // The restore reads undo_.back() by reference, so the pop has to wait until it is done.
    RestoreSnapshot(designer, container_, undo_.back());
    undo_.pop_back();
    return true;
}

bool CQueryHistory::Redo(CQueryDesigner& designer) {
    if (redo_.empty()) return false;
    undo_.push_back(TakeSnapshot(designer));
    RestoreSnapshot(designer, container_, redo_.back());
    redo_.pop_back();
    return true;
}

void CQueryHistory::Clear() {
    undo_.clear();
    redo_.clear();
}

}  // namespace kavelo
