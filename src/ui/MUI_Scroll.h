#pragma once
// The simple scroll area: an object that moves itself (and its children) by the drags of
// MUI_Input, inside a rectangle of allowed local positions around its home position.
// Screens that fill a list set its size and offset and reset it. The count of active
// areas is process-wide: MUI_Input asks for more than a pixel of mouse movement per drag
// while any is active. A component of the scrolling object.
#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

template <class T> class TypeBuilder;

class MUI_Scroll : public Component {
public:
    void SetSize(const Vector2& newSize);
    void SetOffset(const Vector2& offset);
    // The half extent below the centre, taken as it is.
    void SetSizeMinY(float y) { sizeMin.y = y; }
    // Back to the home position, clamped.
    void ResetScroll();
    void ResetOrgPos(const Vector3& org) { orgPos = org; }
    void DisableScroll(bool set) { scrollDisabled = set; }
    // Moves to (-x, -y), clamped.
    void ScrollTo(float x, float y);
    void Clamp();
    // Re-clamps the current position (after a zoom changed the scale).
    void UpdateZoom();
    // The vertical position as a share 0..1 of its range.
    float GetPosYScaled() const;
    void SetPosYScaled(float y);
    static bool IsAnyScrollActive() { return activeScrollsCnt > 0; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    Vector2 size{5, 5};
    Vector2 startOffset{5, 5};
    float speed = 5;
    bool resetOnDisable = false;
    bool scaleSpeed = false;
    bool useBoundary = false;
    Vector4 boundary{0, 0, 1, 1};
    Vector3 orgPos;
    Vector3 center;
    Vector3 pos;
    Vector2 sizeMin;
    Vector2 sizeMax;
    bool scrollDisabled = false;
    bool activeScrollSet = false;
    static inline int activeScrollsCnt = 0;

    static void ResetForTests() { activeScrollsCnt = 0; }
    static void Describe(TypeBuilder<MUI_Scroll>& type);

private:
    // Joins or leaves the active count as the size and the enabled state say.
    void UpdateActiveCount(bool enabledNow);
    void Apply();
};
