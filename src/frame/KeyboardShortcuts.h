#pragma once
// The game's keyboard commands: the fixed table of 54 default bindings, the player's own
// bindings of the 38 rebindable rows (stored under the preference "shortcuts" as JSON),
// key state queries by shortcut and the label of a shortcut's key. All state is static
// and lives for the process; game thread only.
#include <memory>
#include <string>
#include <vector>

#include "frame/KbdShortcut.h"
#include "frame/KbdShortcutCode.h"

class KeyboardShortcuts {
public:
    // Once per process: the player's rows from the defaults, then the stored bindings,
    // then the widget toolkit's back key.
    static void Init();
    // The key of a shortcut: the player's row, else the default row; KeyCode::None
    // (logged) for a shortcut with no row.
    static KeyCode GetKeyCode(KbdShortcut shortcut);
    static bool GetKeyDown(KbdShortcut shortcut);
    static bool GetKey(KbdShortcut shortcut);
    // The label of the shortcut's key ("Space", "1", or its "tKeyName_" translation).
    static std::string GetKeyName(KbdShortcut shortcut);
    // The player's rows themselves (the rebinding screen reads and shows them).
    static std::vector<std::shared_ptr<KbdShortcutCode>>& GetCustomShortcutKeys();
    // Binds the key to the shortcut; any other player's row with that key is unbound.
    static void SetCustomShortcutKey(KbdShortcut shortcut, KeyCode key);
    static void ResetCustomShortcuts();
    // Writes the player's rows when they changed since the last write.
    static void SaveCustomChanges();
    static void SaveCustomShortcuts();
    static void UpdateBackShortcut();
    static void BlockBackShortcut();
    static void CopyCustomShortcutsFromDefault();
    static void LoadCustomShortcuts();

    static const std::vector<KbdShortcutCode>& defaultShortcutKeys();
    static inline const std::string shortcutsSaveName = "shortcuts";
    static inline bool initialized = false;
    static inline bool changedCustom = false;

    // Back to the state at process start (no rows loaded).
    static void ResetForTests();

private:
    static inline std::vector<std::shared_ptr<KbdShortcutCode>> customShortcutKeys;
};
