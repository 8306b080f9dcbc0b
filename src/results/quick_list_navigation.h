#pragma once
// Keys the grid understands, as the Qt view hands them over, and what it asks
// the view to do in return.
//
//   KeyResult result = list.HandleKey(QuickListKey::C, kControl);
//   if (result.action == KeyAction::CopyToClipboard) clipboard->setText(result.text);

#include <string>

namespace kavelo {

enum class QuickListKey {
    Up, Down, PageUp, PageDown, Left, Right, Home, End, Tab, Enter, F2, Backspace, Space, Delete,
    Plus,       // with Ctrl: expand step
    Minus,      // with Ctrl: collapse step
    A, C, W,    // with Ctrl (W with Ctrl+Shift)
    Character,  // a printable key; its text goes in `typed`
};

enum KeyModifiers : unsigned { kNoModifiers = 0, kControl = 1, kShift = 2 };

enum class KeyAction {
    NotHandled,
    Handled,          // the grid changed itself (cursor, expansion, cells, rows)
    StartEdit,        // open the cell editor; `text` is the first character typed, if any
    HideList,         // a drop-down list closes
    NextControl,      // Tab leaves the grid
    CopyToClipboard,  // put `text` on the clipboard
};

struct KeyResult {
    KeyAction action = KeyAction::NotHandled;
    std::string text;
};

}  // namespace kavelo
