/*
 * Moves the object by setting pos, limiting it in Clamp and writing it out in Apply, whether a
 * drag, ScrollTo, a zoom or a share of the range asked for it. The range runs from center minus
 * sizeMin to center plus sizeMax, with both extents multiplied by the local scale. SetSize and
 * SetOffset move nothing themselves; a new offset counts only after ResetScroll, which works out
 * center anew.
 */
#include "ui/MUI_Scroll.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Screen.h"
#include "ui/MUI_Input.h"
#include "ui/MUI_data.h"

void MUI_Scroll::Describe(TypeBuilder<MUI_Scroll>& type) {
    type.Field("size", &MUI_Scroll::size)
        .Field("startOffset", &MUI_Scroll::startOffset)
        .Field("speed", &MUI_Scroll::speed)
        .Field("resetOnDisable", &MUI_Scroll::resetOnDisable)
        .Field("scaleSpeed", &MUI_Scroll::scaleSpeed)
        .Field("useBoundary", &MUI_Scroll::useBoundary)
        .Field("boundary", &MUI_Scroll::boundary)
        .Message("SetSize", &MUI_Scroll::SetSize)
        .Message("SetOffset", &MUI_Scroll::SetOffset)
        .Message("ResetScroll", &MUI_Scroll::ResetScroll);
}
REGISTER_COMPONENT(MUI_Scroll, Component)

namespace {
// Clamps v between lo and hi; when they cross, lo wins.
float ClampLowWins(float v, float lo, float hi) { return std::max(std::min(v, hi), lo); }
}  // namespace

void MUI_Scroll::Awake() {
    // The size comes in as a full extent and is kept as a half from here on: 5 becomes 2.5.
    size = size * 0.5f;
    sizeMin = sizeMax = size;
    orgPos = transform()->localPosition();
    center = Vector3(orgPos.x + startOffset.x, orgPos.y + startOffset.y, orgPos.z);
}

void MUI_Scroll::Start() { ResetScroll(); }

void MUI_Scroll::OnEnable() { UpdateActiveCount(true); }

void MUI_Scroll::OnDisable() {
    UpdateActiveCount(false);
    if (resetOnDisable) ResetScroll();
}

void MUI_Scroll::UpdateActiveCount(bool enabledNow) {
    // An area with no size on either axis is not counted. activeScrollSet remembers whether this
    // one is, so repeated calls do not count it twice.
    const bool wanted = enabledNow && (size.x > 0 || size.y > 0);
    if (wanted && !activeScrollSet) {
        activeScrollSet = true;
        ++activeScrollsCnt;
    } else if (!wanted && activeScrollSet) {
        activeScrollSet = false;
        --activeScrollsCnt;
    }
    if (activeScrollsCnt < 0) Log::Error("wrong count of MUI_Scroll");
}

void MUI_Scroll::SetSize(const Vector2& newSize) {
    size = newSize * 0.5f;
    sizeMin = sizeMax = size;
    if (gameObject()->activeInHierarchy()) UpdateActiveCount(enabled());
}

void MUI_Scroll::SetOffset(const Vector2& offset) {
    startOffset = offset;
    // This also drops an earlier SetSizeMinY, so that call belongs after SetSize and SetOffset.
    sizeMin = sizeMax = size;
}

void MUI_Scroll::ResetScroll() {
    center = Vector3(orgPos.x + startOffset.x, orgPos.y + startOffset.y, orgPos.z);
    transform()->SetLocalPosition(orgPos);
    pos = orgPos;
    // With home 0, offset 5 and half size 2.5 at scale 1 the range is 2.5..7.5, so the object
    // starts at 2.5 and not at home.
    Clamp();
    Apply();
}

void MUI_Scroll::ScrollTo(float x, float y) {
    pos = transform()->localPosition();
    pos.x = -x;
    pos.y = -y;
    Clamp();
    Apply();
}

void MUI_Scroll::Clamp() {
    const Vector3 s = transform()->localScale();
    pos.x = ClampLowWins(pos.x, center.x - sizeMin.x * s.x, center.x + sizeMax.x * s.x);
    pos.y = ClampLowWins(pos.y, center.y - sizeMin.y * s.y, center.y + sizeMax.y * s.y);
}

void MUI_Scroll::UpdateZoom() {
    pos = transform()->localPosition();
    Clamp();
    Apply();
}

void MUI_Scroll::Apply() { transform()->SetLocalPosition(pos); }

float MUI_Scroll::GetPosYScaled() const {
    const float sy = transform()->localScale().y;
    const float lo = center.y - sizeMin.y * sy;
    const float hi = center.y + sizeMax.y * sy;
    // An empty range gives 0 instead of a division by zero. In the range 2.5..7.5 a pos.y of 5
    // gives 0.5.
    return hi == lo ? 0.0f : (pos.y - lo) / (hi - lo);
}

void MUI_Scroll::SetPosYScaled(float f) {
    const float sy = transform()->localScale().y;
    const float lo = center.y - sizeMin.y * sy;
    const float hi = center.y + sizeMax.y * sy;
    if (hi == lo) return;
    pos.y = lo + (hi - lo) * f;
    Clamp();
    Apply();
}

void MUI_Scroll::Update() {
    if (!MUI_Input::drag || scrollDisabled) return;
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    if (useBoundary) {
        const Vector3 m = Input::mousePosition();
        // The boundary holds shares of the screen size: x to z across, y to w in height.
        if (m.x / w < boundary.x || m.x / w > boundary.z || m.y / h < boundary.y ||
            m.y / h > boundary.w)
            return;
    }
    const float k = scaleSpeed ? 1 / MUI_data::scale : 1.0f;
    pos = transform()->localPosition();
    // Both axes divide by the height, so a diagonal drag keeps its direction. With k 1, speed 5
    // and height 1080, a vDrag of 108 moves 0.5.
    pos.x += MUI_Input::vDrag.x * k * speed / h;
    pos.y += MUI_Input::vDrag.y * k * speed / h;
    Clamp();
    Apply();
}

REGISTER_TEST_RESET(MUI_Scroll)
