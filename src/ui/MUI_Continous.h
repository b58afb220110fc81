#pragma once
// A press-and-hold button: while a finger or the primary mouse button holds it, it sends
// "Click" to its own object every frame and holds off zoom gestures (MUI_Input.blockZoom).
// It never becomes MUI_Input's pressed widget. A component of the widget's object.
#include "platform/core/Component.h"

struct Vector2;

class MUI_Continous : public Component {
public:
    void Update() override;

private:
    // Whether the point stops the search: it hits this widget (which then gets "Click"),
    // or there is no UI camera to tell.
    bool Test(const Vector2& point);
};
