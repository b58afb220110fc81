#pragma once
// Spreads a screen object laid out for a 4:3 view to the real aspect ratio and keeps an
// object bound to the left or right edge inside the safe area. It checks every 30 frames
// and applies a change once it has held for one more check. A component on the objects
// of interface screens.
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"

class GameObject;
template <class T> class TypeBuilder;

class MUI_setup_Anchor : public Component {
public:
    void Awake() override;
    void Update() override;
    // Places the object; with fromChanged it then sends "ContentsChanged" to its object
    // and everything below it.
    void UpdatePos(bool fromChanged);
    // The names of the object and its ancestors from the root down, joined with "/".
    static std::string FullObjectPath(const GameObject* object);

    bool hideOnStart = true;
    Vector3 localPos;
    float currRatio = 1;
    int counter = 0;
    int delayUpdatePos = 0;
    // -1 bound to the left edge, +1 to the right edge, 0 free.
    int anchorX = 0;
    Rect currSafeArea;

    // The screen's width x 0.75 / its height: the aspect ratio relative to 4:3.
    static float ScreenRatio();

    static void Describe(TypeBuilder<MUI_setup_Anchor>& type);
};
