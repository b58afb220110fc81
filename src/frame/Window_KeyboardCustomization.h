#pragma once
// The screen on which the player rebinds keyboard shortcuts: one line per rebindable
// shortcut (its key's label and its name), a double-click on a line captures the next
// key pressed, a reset button restores the defaults; closing it stores what changed. A
// screen component, owned by its screen object.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
template <class T> class TypeBuilder;

class Window_KeyboardCustomization : public Component {
public:
    // The in-game keyboard-help shortcut calls this just before it shows the screen.
    static void OnOpeningFromShortcut();
    // A click on line index (its click widget carries the index).
    void OnClickShortcut(int index);
    void OnClickReset();

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // The two template lines; the distance between them is the line pitch.
    Ref<GameObject> firstLine;
    Ref<GameObject> nextLine;
    std::vector<Ref<GameObject>> shortcutLines;
    Ref<GameObject> buttonCloseToSettings;
    Ref<GameObject> buttonCloseToIngame;
    int selectedIndex = -1;
    int firstClickIndex = -1;
    float firstClickTime = 0;
    static inline bool openingFromShortcut = false;

    // Two clicks closer than this (game time, seconds) select a line.
    static constexpr float doubleClickSeconds = 0.5f;

    static void Describe(TypeBuilder<Window_KeyboardCustomization>& type);

private:
    void UpdateLineText(int index);
    void UpdateAllLines();
};
