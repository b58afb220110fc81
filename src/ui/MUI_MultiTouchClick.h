#pragma once
// Lets a second finger press a widget while the first one steers: the newest of several
// touches sends "Down", "Up" and "Click" to this object as MUI_Input does for the first
// finger. A component of the widget's object.
#include "platform/core/Component.h"

struct Vector2;
template <class T> class TypeBuilder;

class MUI_MultiTouchClick : public Component {
public:
    void Update() override;

    // The index of the touch that pressed the widget; -1: none.
    int downClickIdx = -1;

    static void Describe(TypeBuilder<MUI_MultiTouchClick>& type);

private:
    bool Hits(const Vector2& point) const;
};
