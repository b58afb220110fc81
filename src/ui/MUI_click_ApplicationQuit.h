#pragma once
// A click widget that quits the application. A component of the button's object.
#include "platform/core/Component.h"

template <class T> class TypeBuilder;

class MUI_click_ApplicationQuit : public Component {
public:
    void Click();

    static void Describe(TypeBuilder<MUI_click_ApplicationQuit>& type);
};
