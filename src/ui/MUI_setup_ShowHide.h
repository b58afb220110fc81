#pragma once
// Sets which objects of a screen show when it starts: every object to show is shown
// (hidden while "hide all" is asked for) and every object to hide is hidden. The cloud
// save hides a whole screen with "MUISetupHideAll". A component of the screen's object.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
template <class T> class TypeBuilder;

class MUI_setup_ShowHide : public Component {
public:
    void Start() override { Apply(); }
    void MUISetupHideAll(bool hide);

    std::vector<Ref<GameObject>> objectToShow;
    std::vector<Ref<GameObject>> objectToHide;
    bool hideAllCall = false;

    static void Describe(TypeBuilder<MUI_setup_ShowHide>& type);

private:
    void Apply();
};
