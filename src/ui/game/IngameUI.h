#pragma once
// The switch of the sea scene's HUD: marks the HUD root object and answers whether the
// player looks at the plain sea view (the root's own flag on, the quest dialogue closed).
// The clock, the open world, quests and message boxes wait on it. Static operations.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;

class IngameUI : public Component {
public:
    // False without a HUD root and while the quest dialogue window is open; otherwise the
    // root's own (local) active flag. Computed on every call.
    static bool IsVisible();
    // Enable / disable the HUD root; nothing without one.
    static void Show();
    static void Hide();
    // The HUD root, or none.
    static GameObject* GetWindow();

    void Awake() override;

    // The HUD root; the latest created IngameUI wins.
    static inline Ref<GameObject> go;

    static void ResetForTests() { go = nullptr; }
};
