#pragma once
// A click widget that fades the screen out and then loads a scene directly.
#include <string>

#include "platform/core/Component.h"

class Routine;
template <class T> class TypeBuilder;

class MUI_click_LoadScene_Fade : public Component {
public:
    // The widget toolkit's "Click": starts LateLoad.
    void Click();

    std::string sceneName;
    float fadeTime = 1;
    // Set for the length of the fade; a click meanwhile does nothing.
    bool busy = false;

    static void Describe(TypeBuilder<MUI_click_LoadScene_Fade>& type);

private:
    Routine LateLoad();
};
