#pragma once
// Shows the tooltip of the widget under the mouse once the pointer has rested on it for
// showDelay seconds of real time: the translated text (and the widget's shortcut), a
// background sized to it, placed beside the pointer within two corner anchors. One per
// screen; only with a mouse and the setting showMouseTooltips on.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

class GameObject;
class TextMesh;
class TooltipText;
template <class T> class TypeBuilder;

class TooltipManager : public Component {
public:
    // The TooltipText on the widget under the pointer (hitTargetPoint set), or none.
    TooltipText* GetTooltipUnderMouse();
    void ShowTooltip(TooltipText* target, const Vector3& point);

    void Start() override;
    void LateUpdate() override;

    Ref<GameObject> tooltipObject;
    Ref<GameObject> tooltipBkg;
    Ref<TextMesh> tooltipText;
    float showDelay = 0.5f;
    Ref<GameObject> upperLeftAnchor;
    Ref<GameObject> lowerRightAnchor;
    Vector2 lastMousePos;
    Ref<TooltipText> currentTarget;
    float startDelayTime = 0;
    Vector3 hitTargetPoint;

    static void Describe(TypeBuilder<TooltipManager>& type);

private:
    void Hide();
    bool Shown() const;
};
