#pragma once
// The HUD controller of the sea scene (least form): the message box with an OK or yes/no
// answer, the quest dialogue window that the HUD switch looks at, and the world-map
// button with its lock. Owned by the sea scene; `inst` is the last one created.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class Routine;
class Window_Quest;
template <class T> class TypeBuilder;

class Mission_UI : public Component {
public:
    using Callback = std::function<void(bool)>;

    static Mission_UI* Instance() { return inst.get(); }

    // Translates the key and shows it in the message box: an OK button, or Yes and No;
    // the callback (may be empty) gets the answer. Nothing without a controller.
    static void MessageBox(const std::string& key);
    static void MessageBox(const std::string& key, bool yesno, Callback callback);
    static void MessageBoxNoTranslate(const std::string& text, bool yesno, Callback callback);
    static void MessageBoxNoTranslate(const std::string& text, bool yesno, Callback callback,
                                      bool waitForEmptyScreen, bool hideWindowsToHide);
    // The box's routine: waits for the plain sea view when asked, then fills, sizes and
    // shows the box. The answer comes from the button handlers below.
    Routine MessageBoxNoTranslate3(std::string text, bool yesno, Callback callback, bool waitForEmptyScreen,
                                   bool hideWindowsToHide, bool yesnoreplaced, bool textok, bool textCenter);
    // Button handlers: the pending callback is taken, cleared, and called with the answer.
    void OnClickMessageBoxClose();
    void OnClickMessageBoxYes();
    void OnClickMessageBoxNo();

    // When the controller exists: unlock / lock the world map, then UpdateShowMap.
    static void EnableMap();
    static void DisableMap();
    // Shows the map button unless the quests hide the map; shows the locked-map button
    // over it while the mission or the quests lock the map.
    void UpdateShowMap();
    static bool IsClosingGame();

    void Awake() override;

    static void Describe(TypeBuilder<Mission_UI>& type);

    Ref<GameObject> mapButton;
    Ref<GameObject> noMapButton;
    Ref<GameObject> MessageBoxWindow;
    // HUD windows closed before a message box (when asked); entries may be empty.
    std::vector<Ref<GameObject>> windowsToHide;
    // The quest dialogue window; its object is active while the dialogue is open.
    Ref<Window_Quest> windowQuest;
    Callback messageBoxCallback;
    // The scene is being left: no more boxes.
    bool closingGame = false;
    bool mapDisabled = false;

    static inline Ref<Mission_UI> inst;
    static void ResetForTests() { inst = nullptr; }

private:
    void Answer(bool answer);
};
