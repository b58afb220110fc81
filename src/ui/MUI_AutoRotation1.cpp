/*
 * Polls the device orientation each frame and, when it differs from the last one seen, turns the
 * screen if the flag for that position permits it. Start takes the first reading at once.
 */
#include "ui/MUI_AutoRotation1.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Screen.h"

void MUI_AutoRotation1::Describe(TypeBuilder<MUI_AutoRotation1>& type) {
    type.Field("landscapeRight", &MUI_AutoRotation1::landscapeRight)
        .Field("landscapeLeft", &MUI_AutoRotation1::landscapeLeft)
        .Field("portrait", &MUI_AutoRotation1::portrait)
        .Field("portraitUpsideDown", &MUI_AutoRotation1::portraitUpsideDown);
}
REGISTER_COMPONENT(MUI_AutoRotation1, Component)

void MUI_AutoRotation1::Start() {
    std::string path = gameObject()->name();
    // Each parent's name goes in front, which gives a path such as Root/Panel/Button.
    for (Transform* p = transform()->parent(); p; p = p->parent()) path = p->gameObject()->name() + "/" + path;
    Log::Error("autoRotation on object " + path);
    Object::DontDestroyOnLoad(gameObject());
    Adjust();
}

void MUI_AutoRotation1::Update() {
    if (Input::deviceOrientation() != orientation) Adjust();
}

void MUI_AutoRotation1::Adjust() {
    // Stored even when the turn is refused or ignored, so Update calls again only at the next
    // change.
    orientation = Input::deviceOrientation();
    bool allowed = false;
    switch (orientation) {
    case DeviceOrientation::Portrait: allowed = portrait; break;
    case DeviceOrientation::PortraitUpsideDown: allowed = portraitUpsideDown; break;
    case DeviceOrientation::LandscapeLeft: allowed = landscapeLeft; break;
    case DeviceOrientation::LandscapeRight: allowed = landscapeRight; break;
    default: return;  // face up, face down and unknown change nothing
    }
    // The cast relies on both enums giving the four positions the same numbers.
    const auto screen = static_cast<ScreenOrientation>(static_cast<int>(orientation));
    if (allowed && Screen::orientation() != screen) Screen::SetOrientation(screen);
}
