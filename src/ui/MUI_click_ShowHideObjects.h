#pragma once
// A click widget that hides some objects and shows others: at once, after a number of
// frames, or behind a full-screen fade (out, swap, in). A second click while it is busy
// is ignored. A component of the button's object.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class Routine;
template <class T> class TypeBuilder;

class MUI_click_ShowHideObjects : public Component {
public:
    void Click();
    // Replaces the first object to show, when there is one.
    void SetObjectToShow(GameObject* object);
    void DisableClick(bool disable) { disabledClick = disable; }

    void OnDisable() override { busy = false; }

    float fadeTime = 0;
    int delaySteps = 0;
    std::vector<Ref<GameObject>> objectToShow;
    std::vector<Ref<GameObject>> objectToHide;
    bool busy = false;
    bool disabledClick = false;

    static void Describe(TypeBuilder<MUI_click_ShowHideObjects>& type);

private:
    void HideAndShow();
    Routine FadeRoutine();
    Routine DelayRoutine();
};
