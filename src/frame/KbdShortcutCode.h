#pragma once
// One keyboard binding: a named shortcut, its key and whether the player may rebind it.
// Rows are owned by KeyboardShortcuts (the default table and the player's own rows).
#include "frame/KbdShortcut.h"
#include "platform/input/KeyCode.h"

struct KbdShortcutCode {
    KbdShortcut shortcut = KbdShortcut::None;
    KeyCode key = KeyCode::None;
    bool customizable = false;
};
