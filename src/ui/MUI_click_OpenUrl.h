#pragma once
// A click widget that opens a web address in the system's browser. The address is given
// as it stands or as "#" and a configuration key; a key the configuration lacks hides the
// button. Only http and https addresses are opened (Application::OpenURL). A component of
// the button's object.
#include <string>

#include "platform/core/Component.h"

template <class T> class TypeBuilder;

class MUI_click_OpenUrl : public Component {
public:
    void Awake() override;
    void Click();
    void SetUrl(const std::string& address) { url = address; }

    std::string url = "https://galeborn.example.com/developer";

    static void Describe(TypeBuilder<MUI_click_OpenUrl>& type);
};
