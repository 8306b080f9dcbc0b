#pragma once
// A Qt key press as the key the core grid understands.

#include <optional>
#include <string>

#include "results/quick_list_navigation.h"

class QKeyEvent;

namespace kavelo::ui {

struct GridKey {
    QuickListKey key;
    unsigned modifiers = kNoModifiers;
    std::string typed;  // the character of QuickListKey::Character
};

// Nothing for keys the grid leaves to the view (and its shortcuts).
std::optional<GridKey> GridKeyOf(const QKeyEvent& event);

}  // namespace kavelo::ui
