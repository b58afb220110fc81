#pragma once
// The widget toolkit's pointer and key dispatcher (one per scene). Its public statics
// carry state that other parts read and set; so far the back key, which follows the
// keyboard shortcut "Back".
#include "platform/core/Component.h"
#include "platform/input/KeyCode.h"

class MUI_Input : public Component {
public:
    // The key that acts as the back key; Escape at process start, KeyCode::None disables
    // the back key. Set by the keyboard shortcuts.
    static inline KeyCode backKeyCode = KeyCode::Escape;

    static void ResetForTests() { backKeyCode = KeyCode::Escape; }
};
