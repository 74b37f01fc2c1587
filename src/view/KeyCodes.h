// The key numbers the windows react to (the numbers of the keys on a standard keyboard, as the
// key handlers name them), read from Qt key events.
#pragma once

#include <QKeyEvent>

namespace KeyCodes {

inline constexpr int kEnter = 13;
inline constexpr int kKeypad0 = 96;
inline constexpr int kKeypadPlus = 107;
inline constexpr int kKeypadDecimal = 110;

// The key number of a key press, or 0 for keys no window handles.
inline int keyNumber(const QKeyEvent* event) {
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return kEnter;
    case Qt::Key_Plus: return keypad ? kKeypadPlus : 0;
    case Qt::Key_0:
    case Qt::Key_Insert: return keypad ? kKeypad0 : 0; // Insert: the keypad 0 with NumLock off
    case Qt::Key_Period:
    case Qt::Key_Comma:
    case Qt::Key_Delete: return keypad ? kKeypadDecimal : 0;
    default: return 0;
    }
}

} // namespace KeyCodes
