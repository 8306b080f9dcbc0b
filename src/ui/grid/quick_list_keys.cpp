/*
 * Turns a Qt key event into the GridKey that the core grid's key handling takes, or into nothing
 * when the view should deal with the key itself. GridKeyOf first folds Ctrl and Shift into the
 * core's modifier bits and gives up on any Alt press. Named keys are tried next and pass with any
 * mix of Ctrl and Shift. With Ctrl held, only the keys ControlKey knows count. Otherwise the
 * event's printable text becomes a Character key.
 */
#include "ui/grid/quick_list_keys.h"

#include <QKeyEvent>

#include "ui/qt_text.h"

namespace kavelo::ui {
namespace {

std::optional<QuickListKey> NamedKey(int key) {
    switch (key) {
        case Qt::Key_Up: return QuickListKey::Up;
        case Qt::Key_Down: return QuickListKey::Down;
        case Qt::Key_PageUp: return QuickListKey::PageUp;
        case Qt::Key_PageDown: return QuickListKey::PageDown;
        case Qt::Key_Left: return QuickListKey::Left;
        case Qt::Key_Right: return QuickListKey::Right;
        case Qt::Key_Home: return QuickListKey::Home;
        case Qt::Key_End: return QuickListKey::End;
        case Qt::Key_Tab: return QuickListKey::Tab;
        case Qt::Key_Return:
        // The main Return key and the keypad Enter key both become Enter.
        case Qt::Key_Enter: return QuickListKey::Enter;
        case Qt::Key_F2: return QuickListKey::F2;
        case Qt::Key_Backspace: return QuickListKey::Backspace;
        case Qt::Key_Space: return QuickListKey::Space;
        case Qt::Key_Delete: return QuickListKey::Delete;
        default: return std::nullopt;
    }
}

// Keys that mean something only with Ctrl.
std::optional<QuickListKey> ControlKey(int key) {
    // Only reached with Ctrl held and after NamedKey found nothing.
    switch (key) {
        case Qt::Key_Plus: return QuickListKey::Plus;
        case Qt::Key_Minus: return QuickListKey::Minus;
        case Qt::Key_A: return QuickListKey::A;
        case Qt::Key_C: return QuickListKey::C;
        case Qt::Key_W: return QuickListKey::W;
        default: return std::nullopt;
    }
}

}  // namespace

std::optional<GridKey> GridKeyOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers qt = event.modifiers();
    unsigned modifiers = kNoModifiers;
    if (qt.testFlag(Qt::ControlModifier)) modifiers |= kControl;
    if (qt.testFlag(Qt::ShiftModifier)) modifiers |= kShift;
    // Any Alt combination yields nothing, so it reaches the view and its shortcuts unchanged.
    if (qt.testFlag(Qt::AltModifier)) return std::nullopt;
    // Named keys keep their modifiers, so Ctrl+Home arrives as Home with kControl set.
    if (const auto named = NamedKey(event.key())) return GridKey{*named, modifiers, {}};
    if (modifiers & kControl) {
        if (const auto key = ControlKey(event.key())) return GridKey{*key, modifiers, {}};
        // A Ctrl press on any other key never falls through to the text branch, so Ctrl+X does not
        // become a typed character.
        return std::nullopt;
    }
    const QString text = event.text();
    // An empty text (a modifier pressed alone) or a non-printable first character yields nothing.
    // Only the first character is tested, but the whole text is passed on.
    if (text.isEmpty() || !text.front().isPrint()) return std::nullopt;
    // Shift stays in the modifiers, so a typed capital carries kShift.
    return GridKey{QuickListKey::Character, modifiers, ToStdString(text)};
}

}  // namespace kavelo::ui
