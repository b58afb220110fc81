#pragma once
// A click widget that fades the screen out with a loading hint, decides on the
// advertisement of a voyage's scene change, and loads a scene directly or through the
// loading scene.
#include <string>

#include "platform/core/Component.h"

class Routine;
template <class T> class TypeBuilder;

class MUI_click_LoadScene_Progress_Fade : public Component {
public:
    // The widget toolkit's "Click": starts LateLoad.
    void Click();

    std::string sceneName;
    float fadeTime = 1;
    // Load through the loading scene.
    bool async = false;
    // Show a loading hint on the fade.
    bool showLoadingText = true;
    // Set for the length of the fade; a click meanwhile does nothing.
    bool busy = false;

    static void Describe(TypeBuilder<MUI_click_LoadScene_Progress_Fade>& type);

private:
    Routine LateLoad();
};
