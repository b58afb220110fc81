#pragma once
// A scrolling viewport: its contents hang under a container child whose local position is
// the scroll position. Every renderer of the contents is clipped to the viewport by four
// material floats, colliders of the contents are cut to the viewport so hidden rows cannot
// be pressed, scrollbar knobs show and move the position, the wheel scrolls it, and it can
// fit its height to its contents and stop its background at the screen bottom. A
// component of the viewport object; the list of enabled areas is process-wide.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Bounds.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

class BoxCollider;
class GameObject;
class MUI_ClippedScroll_Bar;
class Transform;
template <class T> class TypeBuilder;

class MUI_ClippedScroll : public Component {
public:
    struct BoxColliderInfo {
        Ref<BoxCollider> box;
        Vector3 center;
        Vector3 size;
        // World bounds when first seen, the centre taken relative to the object's position.
        Bounds bounds;
    };

    // The contents changed: re-measure after this frame. Message "ContentsChanged".
    void ContentsChanged();
    void AutoAdjustToContents(bool adjustAfterChanges);
    void SetKeepMinOrgScrollSize(bool s) { keepMinOrgScrollSize = s; }
    void FreezeScroll(bool freeze) { freezeScroll = freeze; }
    // Shows the top (and right end) of the contents after this frame.
    void ResetPosition() { resetScrollPos = true; }
    bool HaveClippedContents() const;
    bool IsScreenPointInBounds(const Vector2& point) const;
    void OnScrollBarDown(MUI_ClippedScroll_Bar* bar, bool down);

    // The last enabled area that can scroll and holds the point (or has no boundary).
    static MUI_ClippedScroll* GetActiveScroll(const Vector2& point);
    // Unclips the renderers of an object and its children outside any clipped area.
    static void UpdateMaterialsForObjectsWithoutClippedScroll(GameObject* object);
    static void UpdateMaterialForObjectWithoutClippedScroll(GameObject* object);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // Settings.
    Vector2 scrollSize{5, 5};
    bool useBoundary = false;
    Ref<GameObject> container;
    Ref<GameObject> scrollbarVert;
    Ref<GameObject> scrollbarHorz;
    Ref<GameObject> clipBkgToScreen;
    bool resetScrollPositionOnEnable = false;
    float clipScreenBottomMargin = 0.2f;

    // State.
    bool changedContents = true;
    Bounds clipArea;
    Bounds scrollMargin;
    Vector3 scrollbarVert_scale;
    Vector3 scrollbarHorz_scale;
    std::vector<BoxColliderInfo> boxCollidersOrgSize;
    bool scrollbarVertDown = false;
    bool scrollbarHorzDown = false;
    bool dragScrollbarVert = false;
    bool dragScrollbarHorz = false;
    bool dragging = false;
    bool keepMinOrgScrollSize = false;
    Vector2 scrollSizeOrg;
    float clipBkgOrgSizeY = 0;
    bool doClipBkgToScreen = false;
    int lastScreenSizeChecksum = 0;
    bool autoAdjustToContentsAfterChanges = false;
    bool autoAdjustToContents = false;
    bool resetScrollPos = false;
    bool freezeScroll = false;

    static constexpr float minScrollbarSize = 0.2f;
    static constexpr float mouseWheelSpeed = 5;
    static constexpr float boundsMarginX = 0.1f;
    static constexpr float boundsMarginY = 0.1f;

    // Enabled areas, in the order they were enabled.
    static inline std::vector<MUI_ClippedScroll*> enabledScrolls;

    static void ResetForTests() { enabledScrolls.clear(); }
    static void Describe(TypeBuilder<MUI_ClippedScroll>& type);

private:
    Vector2 Scale() const;
    Vector2 Range() const;
    bool InViewport(const Vector2& screenPoint) const;
    void ScrollBy(float x, float y);
    void RefreshScrollPosition();
    float TrackLength(const Transform* knob, int axis, float fullScale) const;
    void PlaceKnob(GameObject* knob, int axis, float fullScale);
    // Moves a knob along its axis (0: x, 1: y) by delta and the contents with it.
    void DragKnob(GameObject* knob, int axis, float delta, float fullScale);
    void ClipColliders(GameObject* object);
    BoxColliderInfo& InfoFor(BoxCollider* box);
    // The merged bounds of the contents' drawn renderers; with setClip every renderer of
    // the contents also gets the viewport as its clip rectangle.
    bool MeasureContents(Bounds& out, bool setClip);
    void ReMeasure();
    void FitToContents();
    void FitBackgroundToScreen();
    // Moves the area by h while its contents, the horizontal knob and the vertical knob's
    // length follow, and the viewport height is multiplied by r.
    void Shift(float h, float r);
};
