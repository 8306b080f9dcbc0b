#pragma once
// What a grid tells the window or dialog that owns it.
//
// An owner overrides the notifications it cares about; the others do nothing
// and accept every change. Those returning bool may refuse: the grid then
// undoes the change (a cell gets its old text back, a row stays).
//
//   class CColumnListOwner : public CQuickListOwner {
//       bool AcceptCellChange(CQuickList&, CQuickListItem& row, int column) override {
//           return !row.Text(static_cast<size_t>(column)).empty();
//       }
//   };
//   list.SetOwner(&owner);

#include <string_view>

namespace kavelo {

class CQuickList;
class CQuickListItem;

class CQuickListOwner {
public:
    virtual ~CQuickListOwner() = default;

    // A cell has taken a new text or image (an edit, Backspace, Space); false restores it.
    virtual bool AcceptCellChange(CQuickList&, CQuickListItem&, int /*column*/) { return true; }
    // A row is about to be deleted; false keeps it.
    virtual bool AcceptRowDeletion(CQuickList&, CQuickListItem&) { return true; }
    // A row (with its children) has been removed.
    virtual void RowDeleted(CQuickList&, int /*identifier*/) {}
    // Enter on a row of a grid that does not edit.
    virtual void EnterPressed(CQuickList&, CQuickListItem* /*row*/, int /*column*/) {}
    // A printable key typed in a grid that does not edit.
    virtual void CharacterTyped(CQuickList&, std::string_view /*character*/) {}
    // The current row or the selection changed.
    virtual void SelectionChanged(CQuickList&) {}
    // A command of one of the grid's context menus.
    virtual void ContextCommand(CQuickList&, int /*command*/, CQuickListItem* /*row*/) {}
};

}  // namespace kavelo
