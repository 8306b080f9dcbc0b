#pragma once
// Undo and redo of query edits. A query is small, so each designer operation
// keeps a snapshot of the whole query state taken before it; undoing puts the
// snapshot back. Snapshots also carry a query across a language switch: the
// node rows are recreated in the new language, the user's rows stay.
//
//   CQueryHistory history(container);
//   history.Record(designer, [&] { designer.AddQueryColumn("Summe", ""); });
//   history.Undo(designer);   // the column is gone again
//   history.Redo(designer);   // and back

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "query/query_designer.h"

namespace kavelo {

// A row of the query tree or the filter tree with its children.
struct QueryRowSnapshot {
    int identifier = 0;
    std::vector<std::string> cells;
    std::vector<QueryRowSnapshot> children;
    bool expanded = false;

    bool operator==(const QueryRowSnapshot&) const = default;
};

struct QuerySnapshot {
    std::vector<QueryRowSnapshot> query_rows;   // the top-level rows (nodes)
    std::vector<QueryRowSnapshot> filter_rows;
    uint16_t main_table = kNoTable;
    bool main_table_list_shown = true;
    bool ad_hoc = false;
    bool left_join = false;

    bool operator==(const QuerySnapshot&) const = default;
};

QuerySnapshot TakeSnapshot(const CQueryDesigner& designer);
// Puts the snapshot into the designer; node rows get the captions of the
// designer's current language. The query counts as modified afterwards.
void RestoreSnapshot(CQueryDesigner& designer, const CWorkContainer& container, const QuerySnapshot& snapshot);

class CQueryHistory {
public:
    static constexpr size_t kMaxSteps = 200;

    explicit CQueryHistory(const CWorkContainer& container) : container_(container) {}

    // Runs `operation` on the designer; when it changed the query, the state
    // before becomes one undo step and the redo steps are dropped. True when it changed.
    bool Record(CQueryDesigner& designer, const std::function<void()>& operation);
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    bool Undo(CQueryDesigner& designer);
    bool Redo(CQueryDesigner& designer);
    void Clear();

private:
    const CWorkContainer& container_;
    std::vector<QuerySnapshot> undo_;
    std::vector<QuerySnapshot> redo_;
};

}  // namespace kavelo
