#pragma once
// A click widget that loads a scene at once, straight through the engine (not through the
// loading scene). A component of the button's object.
#include <string>

#include "platform/core/Component.h"

template <class T> class TypeBuilder;

class MUI_click_LoadScene : public Component {
public:
    void Click();

    std::string sceneName;

    static void Describe(TypeBuilder<MUI_click_LoadScene>& type);
};
