/*
 * Scrolls a container inside a rectangle by moving its local position, while materials and box
 * colliders are cut to that rectangle. Changes raise flags; LateUpdate then fits the viewport and
 * background, and ReMeasure derives clipArea (the viewport in world units) and scrollMargin (the
 * allowed container positions in local units). Update turns drags and the wheel into moves inside
 * that range. ScrollBy, DragKnob and ReMeasure finish in RefreshScrollPosition, which clamps the
 * container, places the knobs and recuts the colliders. The list enabledScrolls lets
 * GetActiveScroll find the area under a point.
 */
#include "ui/MUI_ClippedScroll.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/TextMesh.h"
#include "ui/MUI_ClippedScroll_Bar.h"
#include "ui/MUI_Input.h"
#include "ui/MUI_click_Effect.h"

namespace {
constexpr std::string_view textShader = "GUI/Text Shader";
}  // namespace

void MUI_ClippedScroll::Describe(TypeBuilder<MUI_ClippedScroll>& type) {
    type.Field("scrollSize", &MUI_ClippedScroll::scrollSize)
        .Field("useBoundary", &MUI_ClippedScroll::useBoundary)
        .Field("container", &MUI_ClippedScroll::container)
        .Field("scrollbarVert", &MUI_ClippedScroll::scrollbarVert)
        .Field("scrollbarHorz", &MUI_ClippedScroll::scrollbarHorz)
        .Field("clipBkgToScreen", &MUI_ClippedScroll::clipBkgToScreen)
        .Field("resetScrollPositionOnEnable", &MUI_ClippedScroll::resetScrollPositionOnEnable)
        .Field("clipScreenBottomMargin", &MUI_ClippedScroll::clipScreenBottomMargin)
        .Field("keepMinOrgScrollSize", &MUI_ClippedScroll::keepMinOrgScrollSize)
        .Field("autoAdjustToContentsAfterChanges",
               &MUI_ClippedScroll::autoAdjustToContentsAfterChanges)
        .Message("ContentsChanged", &MUI_ClippedScroll::ContentsChanged);
}
REGISTER_COMPONENT(MUI_ClippedScroll, Component)

namespace {

// The contents' materials clip to this world rectangle.
void SetClip(Renderer& r, float minX, float maxX, float minY, float maxY) {
    std::shared_ptr<Material> m = r.material();
    // A text drawn without a material of its own gets one to carry its clip rectangle.
    if (!m && r.GetComponent<TextMesh>()) {
        m = std::make_shared<Material>(std::string(textShader));
        r.SetMaterial(m);
    }
    // A renderer without a material that is not a text cannot carry a clip rectangle and is passed
    // over.
    if (!m) return;
    m->SetFloat("_ClipMinX", minX);
    m->SetFloat("_ClipMaxX", maxX);
    m->SetFloat("_ClipMinY", minY);
    m->SetFloat("_ClipMaxY", maxY);
}

// A clip rectangle 100 units around the object: nothing of it is clipped.
void Unclip(GameObject& go) {
    const Vector3 p = go.transform()->position();
    for (Renderer* r : go.GetComponents<Renderer>()) {
        std::shared_ptr<Material> shared = r->sharedMaterial();
        // The shared material is tested first, so SetClip is called just for renderers whose
        // material has the clip property.
        if (shared && shared->HasProperty("_ClipMinX")) SetClip(*r, p.x - 100, p.x + 100, p.y - 100, p.y + 100);
    }
}

void UnclipTree(GameObject& go) {
    // A nested scroll area ends the walk, since it sets the clip rectangle of its own contents.
    if (go.GetComponent<MUI_ClippedScroll>()) return;
    Unclip(go);
    Transform* t = go.transform();
    for (int i = 0; i < t->childCount(); ++i) UnclipTree(*t->GetChild(i)->gameObject());
}

// Gives lo when lo is above hi, a case in which std::clamp is undefined.
float ClampLowWins(float v, float lo, float hi) { return std::max(std::min(v, hi), lo); }

}  // namespace

// --- Life --------------------------------------------------------------------------------

void MUI_ClippedScroll::Awake() {
    if (!container) {
        Log::Error("container is null");
    } else {
        const Transform* c = container->transform();
        // Shift moves this object by h and the container's children by -h; the two cancel out only
        // at a container scale of 1.
        if (c->localPosition().x != 0 || c->localPosition().y != 0 || c->localScale().x != 1 ||
            c->localScale().y != 1)
            Log::Error("container x,y must be 0 and scale must be 1");
    }
    // Scale multiplies the scales above this object and leaves out its own, so another scale here
    // would upset the conversions between world and local units.
    const Vector3 s = transform()->localScale();
    if (s.x != 1 || s.y != 1) Log::Error("scroll main object scale must be 1");
    // The scales as laid out stand for a full-length knob. ReMeasure shortens from these and not
    // from the current scale, so repeated measuring does not shrink a knob further.
    if (scrollbarVert) scrollbarVert_scale = scrollbarVert->transform()->localScale();
    if (scrollbarHorz) scrollbarHorz_scale = scrollbarHorz->transform()->localScale();
    scrollSizeOrg = scrollSize;
}

void MUI_ClippedScroll::OnEnable() {
    enabledScrolls.push_back(this);
    // LateUpdate does the reset, once the range has been measured.
    if (resetScrollPositionOnEnable) resetScrollPos = true;
}

void MUI_ClippedScroll::OnDisable() {
    // The list holds plain pointers, so an area has to leave it before it goes away.
    auto it = std::find(enabledScrolls.begin(), enabledScrolls.end(), this);
    if (it != enabledScrolls.end()) enabledScrolls.erase(it);
}

void MUI_ClippedScroll::Start() {
    if (clipBkgToScreen) doClipBkgToScreen = true;
}

// --- Queries -----------------------------------------------------------------------------

void MUI_ClippedScroll::ContentsChanged() {
    // Just raises flags, so several calls before the next LateUpdate cost one measurement.
    changedContents = true;
    if (autoAdjustToContentsAfterChanges) autoAdjustToContents = true;
}

void MUI_ClippedScroll::AutoAdjustToContents(bool adjustAfterChanges) {
    autoAdjustToContentsAfterChanges = adjustAfterChanges;
    autoAdjustToContents = true;
}

Vector2 MUI_ClippedScroll::Scale() const {
    Vector2 s{1, 1};
    for (Transform* p = transform()->parent(); p; p = p->parent()) {
        s.x *= p->localScale().x;
        s.y *= p->localScale().y;
    }
    return s;
}

Vector2 MUI_ClippedScroll::Range() const {
    const Vector3 size = scrollMargin.size();
    return {size.x, size.y};
}

bool MUI_ClippedScroll::HaveClippedContents() const {
    // The tolerance keeps rounding leftovers from counting as something to scroll.
    const Vector2 r = Range();
    return r.x > 0.001f || r.y > 0.001f;
}

bool MUI_ClippedScroll::InViewport(const Vector2& p) const {
    const Camera* cam = MUI_Input::GetCamera();
    if (!cam) return false;
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    const Vector3 c = cam->transform()->position();
    const float size = cam->orthographicSize();
    // The screen centre maps to the camera position and half the screen height to
    // orthographicSize. On 800 x 600 pixels with size 3, pixel (800, 300) lies 4 units right of
    // the camera: 0.5 * 2 * 3 * 800 / 600.
    const float x = c.x + (p.x / w - 0.5f) * 2 * size * w / h;
    const float y = c.y + (p.y / h - 0.5f) * 2 * size;
    const Vector3 lo = clipArea.min();
    const Vector3 hi = clipArea.max();
    return x >= lo.x && x <= hi.x && y >= lo.y && y <= hi.y;
}

bool MUI_ClippedScroll::IsScreenPointInBounds(const Vector2& point) const {
    return !useBoundary || InViewport(point);
}

void MUI_ClippedScroll::OnScrollBarDown(MUI_ClippedScroll_Bar* bar, bool down) {
    GameObject* go = bar ? bar->gameObject() : nullptr;
    if (!go) return;
    // The press is only noted here. The first frame of a drag in Update uses it up, and a call
    // with down false clears it.
    if (go == scrollbarVert.get()) scrollbarVertDown = down;
    if (go == scrollbarHorz.get()) scrollbarHorzDown = down;
}

MUI_ClippedScroll* MUI_ClippedScroll::GetActiveScroll(const Vector2& point) {
    // Walks from the newest entry, so where areas overlap the one enabled last wins.
    for (auto it = enabledScrolls.rbegin(); it != enabledScrolls.rend(); ++it) {
        MUI_ClippedScroll* s = *it;
        if (s->HaveClippedContents() && (!s->useBoundary || s->InViewport(point))) return s;
    }
    return nullptr;
}

void MUI_ClippedScroll::UpdateMaterialsForObjectsWithoutClippedScroll(GameObject* object) {
    if (object) UnclipTree(*object);
}

void MUI_ClippedScroll::UpdateMaterialForObjectWithoutClippedScroll(GameObject* object) {
    if (!object) return;
    // An object below a scroll area keeps the clip rectangle of that area. The search starts at
    // the parent, so a scroll area on the object itself does not count.
    for (Transform* p = object->transform()->parent(); p; p = p->parent())
        if (p->gameObject()->GetComponent<MUI_ClippedScroll>()) return;
    Unclip(*object);
}

// --- Per frame ---------------------------------------------------------------------------

void MUI_ClippedScroll::Update() {
    // Height sits above the low 16 bits, so swapping the sides shows as a change too: 800 x 600
    // gives 39322400 and 600 x 800 gives 52429400.
    const int checksum = Screen::width() + (Screen::height() << 16);
    if (checksum != lastScreenSizeChecksum) {
        lastScreenSizeChecksum = checksum;
        if (clipBkgToScreen) doClipBkgToScreen = true;
        changedContents = true;
    }

    // Drags: the first frame of a drag decides whether it moves a knob or the contents.
    const Vector2 range = Range();
    const Camera* cam = MUI_Input::GetCamera();
    if (!MUI_Input::drag || freezeScroll || (range.x <= 0 && range.y <= 0) || !cam || !container) {
        // Clearing the state here means that a drag still held when scrolling becomes possible
        // again is decided anew.
        dragging = dragScrollbarVert = dragScrollbarHorz = false;
    } else {
        if (!dragging) {
            dragging = true;
            if (scrollbarVertDown) {
                // Used up here, so the next drag moves the contents unless the knob is pressed
                // again.
                scrollbarVertDown = false;
                dragScrollbarVert = true;
            } else if (scrollbarHorzDown) {
                scrollbarHorzDown = false;
                dragScrollbarHorz = true;
            }
        }
        // Pixels to the area's local units.
        const Vector2 s = Scale();
        // World units per pixel. With size 3 and a height of 600 it is 0.01, so a drag of 50
        // pixels is 0.5 world units, or 1 local unit under a scale of 0.5.
        const float perPixel = 2 * cam->orthographicSize() / static_cast<float>(Screen::height());
        const float dx = MUI_Input::vDrag.x * perPixel / s.x;
        const float dy = MUI_Input::vDrag.y * perPixel / s.y;
        if (dragScrollbarHorz && scrollbarHorz) {
            DragKnob(scrollbarHorz.get(), 0, dx, scrollbarHorz_scale.x);
        } else if (dragScrollbarVert && scrollbarVert) {
            DragKnob(scrollbarVert.get(), 1, dy, scrollbarVert_scale.y);
        } else if (!dragScrollbarHorz && !dragScrollbarVert &&
                   (!useBoundary || InViewport(MUI_Input::dragStart))) {
            // The start of the drag is what was tested, so a drag begun inside goes on after it
            // leaves the viewport. An axis without range gets 0.
            ScrollBy(range.x > 0 ? dx : 0, range.y > 0 ? dy : 0);
        }
    }

    // The wheel scrolls vertically when it can, else sideways.
    const float a = Input::GetAxis("Mouse ScrollWheel");
    if (std::fabs(a) < 0.1f || freezeScroll || !container) return;
    if (useBoundary) {
        const Vector3 m = Input::mousePosition();
        if (!InViewport({m.x, m.y})) return;
    }
    // A positive reading lowers the container's y, which brings higher contents into view.
    if (range.y > 0) ScrollBy(0, -a * mouseWheelSpeed);
    else if (range.x > 0) ScrollBy(a * mouseWheelSpeed, 0);
}

void MUI_ClippedScroll::LateUpdate() {
    if (!container) return;
    Transform* c = container->transform();
    // Taken before the steps below, since FitToContents moves the container to 0 and may change
    // scrollSize.
    const Vector2 s0 = scrollSize;
    const Vector3 p0 = c->localPosition();
    // The order matters: the viewport first takes its height from the contents, the background is
    // then cut to the screen, and the contents are measured last, against the final size.
    if (autoAdjustToContents) {
        autoAdjustToContents = false;
        FitToContents();
        changedContents = true;
        doClipBkgToScreen = true;
    }
    bool worked = false;
    if (doClipBkgToScreen) {
        doClipBkgToScreen = false;
        FitBackgroundToScreen();
        worked = true;
        // Tested after FitBackgroundToScreen, which raises this flag itself when it resizes the
        // viewport.
        if (changedContents) {
            changedContents = false;
            ReMeasure();
        }
    } else if (changedContents) {
        changedContents = false;
        ReMeasure();
        worked = true;
    }
    // The scroll position survives content changes that leave the viewport size alone.
    if (worked && (scrollSize - s0).magnitude() < 0.1f) {
        c->SetLocalPosition(p0);
        // The range may have shrunk, so the restored position is clamped again.
        RefreshScrollPosition();
    }
    // A list scrolling inside the viewport by itself moves its colliders across the edges.
    if (!worked && MUI_Input::drag) ClipColliders(container.get());
    // Comes last because it needs the new range. At the minimum y the top of the contents shows.
    if (resetScrollPos) {
        resetScrollPos = false;
        const Vector3 lo = scrollMargin.min();
        Vector3 p = c->localPosition();
        c->SetLocalPosition(Vector3(lo.x, lo.y, p.z));
        RefreshScrollPosition();
    }
}

// --- Scrolling ---------------------------------------------------------------------------

void MUI_ClippedScroll::ScrollBy(float x, float y) {
    // Update rules out a null container before it calls this. Both distances are in the
    // container's local units.
    Transform* c = container->transform();
    const Vector3 lo = scrollMargin.min();
    const Vector3 hi = scrollMargin.max();
    Vector3 p = c->localPosition();
    p.x = ClampLowWins(p.x + x, lo.x, hi.x);
    p.y = ClampLowWins(p.y + y, lo.y, hi.y);
    c->SetLocalPosition(p);
    RefreshScrollPosition();
}

void MUI_ClippedScroll::RefreshScrollPosition() {
    if (!container) return;
    Transform* c = container->transform();
    const Vector3 lo = scrollMargin.min();
    const Vector3 hi = scrollMargin.max();
    Vector3 p = c->localPosition();
    p.x = ClampLowWins(p.x, lo.x, hi.x);
    p.y = ClampLowWins(p.y, lo.y, hi.y);
    c->SetLocalPosition(p);
    // A knob stands at the top (right) end when the container is at the range minimum.
    const Vector2 range = Range();
    // The range test also keeps PlaceKnob from dividing by zero.
    if (scrollbarHorz && scrollbarHorz->activeSelf() && range.x > 0)
        PlaceKnob(scrollbarHorz.get(), 0, scrollbarHorz_scale.x);
    if (scrollbarVert && scrollbarVert->activeSelf() && range.y > 0)
        PlaceKnob(scrollbarVert.get(), 1, scrollbarVert_scale.y);
    ClipColliders(container.get());
}

// A knob's track is the viewport's length on its axis less the knob's own length; the
// knob's place on it stands for the container's place in the scroll range.
float MUI_ClippedScroll::TrackLength(const Transform* knob, int axis, float fullScale) const {
    // Assumes that a knob at full scale fills the viewport. With a viewport of 10, a full scale of
    // 2 and a current scale of 0.5, the track is 10 * (1 - 0.25) = 7.5.
    return scrollSize[axis] * (1 - knob->localScale()[axis] / fullScale);
}

void MUI_ClippedScroll::PlaceKnob(GameObject* knob, int axis, float fullScale) {
    Transform* t = knob->transform();
    const float p = container->transform()->localPosition()[axis];
    const float lo = scrollMargin.min()[axis];
    Vector3 k = t->localPosition();
    // With a track of 7.5 and a range of 0 to 20, a container at 5 puts the knob at 7.5 * (0.5 -
    // 0.25) = 1.875; the ends are 3.75 and -3.75.
    k[axis] = TrackLength(t, axis, fullScale) * (0.5f - (p - lo) / (2 * scrollMargin.extents[axis]));
    t->SetLocalPosition(k);
}

void MUI_ClippedScroll::DragKnob(GameObject* knob, int axis, float delta, float fullScale) {
    Transform* t = knob->transform();
    const float track = TrackLength(t, axis, fullScale);
    Vector3 k = t->localPosition();
    k[axis] = std::clamp(k[axis] + delta, -track / 2, track / 2);
    t->SetLocalPosition(k);
    Transform* c = container->transform();
    Vector3 p = c->localPosition();
    const float half = scrollMargin.extents[axis];
    // The inverse of PlaceKnob: a knob at 1.875 on a track of 7.5 with a range of 0 to 20 gives 0
    // - 20 * (0.25 - 0.5) = 5. The small floor avoids a division by zero when the knob fills its
    // track.
    p[axis] = (scrollMargin.center[axis] - half) - 2 * half * (k[axis] / std::max(track, 0.00001f) - 0.5f);
    c->SetLocalPosition(p);
    RefreshScrollPosition();
}

// --- Colliders ---------------------------------------------------------------------------

MUI_ClippedScroll::BoxColliderInfo& MUI_ClippedScroll::InfoFor(BoxCollider* box) {
    // A known collider gets its first recorded shape back, because its present one may already
    // have been cut by ClipColliders.
    for (BoxColliderInfo& info : boxCollidersOrgSize)
        if (info.box.get() == box) return info;
    BoxColliderInfo info;
    info.box = box;
    info.center = box->center();
    info.size = box->size();
    info.bounds = box->bounds();
    // Kept relative to the object's position, so the uncut box can be placed again wherever the
    // object has scrolled to.
    info.bounds.center = info.bounds.center - box->transform()->position();
    // Forget colliders that went with their objects.
    std::erase_if(boxCollidersOrgSize, [](const BoxColliderInfo& i) { return !i.box; });
    boxCollidersOrgSize.push_back(info);
    return boxCollidersOrgSize.back();
}

void MUI_ClippedScroll::ClipColliders(GameObject* object) {
    const Vector3 vlo = clipArea.min();
    const Vector3 vhi = clipArea.max();
    for (Collider* collider : object->GetComponents<Collider>()) {
        auto* box = dynamic_cast<BoxCollider*>(collider);
        if (!box) {
            Log::Error("Error - " + object->name() + " - collider inside ClippedScroll must be BoxCollider");
            continue;
        }
        const BoxColliderInfo& info = InfoFor(box);
        const Vector3 at = object->transform()->position();
        const Vector3 lo = at + info.bounds.center - info.bounds.extents;
        const Vector3 hi = at + info.bounds.center + info.bounds.extents;
        // Wholly outside on one axis is enough: the collider is switched off so that hidden
        // contents take no hits.
        if (hi.x < vlo.x || lo.x > vhi.x || hi.y < vlo.y || lo.y > vhi.y) {
            box->SetEnabled(false);
            continue;
        }
        const Renderer* r = object->GetComponent<Renderer>();
        const MUI_click_Effect* effect = object->GetComponent<MUI_click_Effect>();
        // With a hidden renderer or a disabled click effect the collider is left as it is, so
        // scrolling into view does not switch it on.
        if ((r && !r->enabled()) || (effect && effect->IsDisabled())) continue;
        box->SetEnabled(true);
        if (lo.x >= vlo.x && hi.x <= vhi.x && lo.y >= vlo.y && hi.y <= vhi.y) {
            box->SetCenter(info.center);
            box->SetSize(info.size);
            continue;
        }
        // The visible part, in the object's local units.
        const Vector3 s = object->transform()->lossyScale();
        // World edges become offsets from the object, divided by its scale. A collider from 3 to 7
        // on an object at 5 with scale 2, cut at a viewport edge of 5, runs from -1 to 0: centre
        // -0.5, size 1.
        const float x0 = (std::max(lo.x, vlo.x) - at.x) / s.x;
        const float x1 = (std::min(hi.x, vhi.x) - at.x) / s.x;
        const float y0 = (std::max(lo.y, vlo.y) - at.y) / s.y;
        const float y1 = (std::min(hi.y, vhi.y) - at.y) / s.y;
        box->SetCenter(Vector3((x0 + x1) / 2, (y0 + y1) / 2, box->center().z));
        box->SetSize(Vector3(x1 - x0, y1 - y0, box->size().z));
    }
    Transform* t = object->transform();
    for (int i = 0; i < t->childCount(); ++i) ClipColliders(t->GetChild(i)->gameObject());
}

// --- Measuring ---------------------------------------------------------------------------

bool MUI_ClippedScroll::MeasureContents(Bounds& out, bool setClip) {
    const Vector3 vlo = clipArea.min();
    const Vector3 vhi = clipArea.max();
    bool any = false;
    for (Renderer* r : container->GetComponentsInChildren<Renderer>(true)) {
        // Inactive objects get the rectangle too, so they are already clipped when shown later;
        // the measuring below skips them.
        if (setClip) SetClip(*r, vlo.x, vhi.x, vlo.y, vhi.y);
        if (!r->gameObject()->activeInHierarchy()) continue;
        const Bounds b = r->bounds();
        if (b.size().x <= 0 && b.size().y <= 0) continue;
        // The first box is taken whole, since growing a default box would pull the origin into the
        // result.
        if (!any) out = b;
        else out.Encapsulate(b);
        any = true;
    }
    if (!any) out = Bounds();
    return any;
}

void MUI_ClippedScroll::ReMeasure() {
    const Vector2 s = Scale();
    clipArea.center = transform()->position();
    // Set before MeasureContents, which clips to it. scrollSize is local, so a viewport of 10
    // under a scale of 2 covers 20 world units.
    clipArea.extents = Vector3(scrollSize.x * s.x / 2, scrollSize.y * s.y / 2, clipArea.extents.z);
    const Vector3 vlo = clipArea.min();
    const Vector3 vhi = clipArea.max();

    Bounds content;
    const bool any = MeasureContents(content, true);
    if (content.size().x > clipArea.size().x) {
        // Wider than the viewport: the bottom is raised by the margin.
        Vector3 lo = content.min();
        lo.y += boundsMarginX;
        content.SetMinMax(lo, content.max());
    }
    if (content.size().y > clipArea.size().y) {
        Vector3 lo = content.min();
        // Lowering the bottom edge by the margin adds the margin to the distance the contents can
        // be scrolled up.
        lo.y -= boundsMarginY;
        content.SetMinMax(lo, content.max());
    }
    if (any) {
        // The contents as if the container stood at 0.
        const Vector3 p = container->transform()->localPosition();
        // Without this the range would depend on how far the contents are scrolled at the moment
        // of measuring. p is local, so s turns it into world units.
        content.center.x -= p.x * s.x;
        content.center.y -= p.y * s.y;
    }
    const Vector3 clo = content.min();
    const Vector3 chi = content.max();

    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    // An axis without a scrollbar object gets no range, even when its contents overflow.
    if (content.size().x > clipArea.size().x && scrollbarHorz) {
        if (clo.x < vlo.x) maxX = (vlo.x - clo.x) / s.x;
        if (chi.x > vhi.x) minX = -(chi.x - vhi.x) / s.x;
        Transform* knob = scrollbarHorz->transform();
        Vector3 k = knob->localScale();
        // The knob's share of its full length is the visible share of the contents, but at least
        // minScrollbarSize: 10 units shown out of 40 give a quarter.
        k.x = scrollbarHorz_scale.x * std::max(clipArea.size().x / content.size().x, minScrollbarSize);
        knob->SetLocalScale(k);
        scrollbarHorz->SetActive(true);
        scrollbarHorz->SendMessage("Calculate", {}, SendMessageOptions::DontRequireReceiver);
    } else if (scrollbarHorz) {
        scrollbarHorz->SetActive(false);
    }
    if (content.size().y > clipArea.size().y && scrollbarVert) {
        if (chi.y > vhi.y) minY = -(chi.y - vhi.y) / s.y;
        // Contents hidden below let the container move up. A viewport from -5 to 5 and contents
        // from -15 to 5 under a scale of 2 give maxY = 10 / 2 = 5, while minY stays 0.
        if (clo.y < vlo.y) maxY = (vlo.y - clo.y) / s.y;
        Transform* knob = scrollbarVert->transform();
        Vector3 k = knob->localScale();
        k.y = scrollbarVert_scale.y * std::max(clipArea.size().y / content.size().y, minScrollbarSize);
        knob->SetLocalScale(k);
        scrollbarVert->SetActive(true);
        scrollbarVert->SendMessage("Calculate", {}, SendMessageOptions::DontRequireReceiver);
    } else if (scrollbarVert) {
        scrollbarVert->SetActive(false);
    }
    // Zero is kept inside the range, so the unscrolled position remains allowed.
    scrollMargin.SetMinMax(Vector3(std::min(minX, 0.0f), std::min(minY, 0.0f), 0),
                           Vector3(std::max(maxX, 0.0f), std::max(maxY, 0.0f), 0));
    RefreshScrollPosition();
}

void MUI_ClippedScroll::Shift(float h, float r) {
    Transform* t = transform();
    Vector3 p = t->localPosition();
    // Both callers pass half the height lost, which keeps the top edge in place: a viewport of 10
    // cut to 6 has its centre raised by 2, and 2 + 3 is the old 5.
    p.y += h;
    t->SetLocalPosition(p);
    Transform* c = container->transform();
    for (int i = 0; i < c->childCount(); ++i) {
        Transform* child = c->GetChild(i);
        Vector3 q = child->localPosition();
        // Moved back by h, so the contents stay in place while the area moves.
        q.y -= h;
        child->SetLocalPosition(q);
    }
    if (scrollbarHorz) {
        Transform* knob = scrollbarHorz->transform();
        Vector3 q = knob->localPosition();
        // The bottom edge rises by 2h while the area's centre rises by h; the horizontal knob is
        // given the other h.
        q.y += h;
        knob->SetLocalPosition(q);
    }
    if (scrollbarVert) {
        Transform* knob = scrollbarVert->transform();
        Vector3 k = knob->localScale();
        k.y *= r;
        knob->SetLocalScale(k);
        // The full length follows the viewport, else the next ReMeasure would size the knob for
        // the old height.
        scrollbarVert_scale.y *= r;
    }
}

void MUI_ClippedScroll::FitToContents() {
    if (!clipBkgToScreen) return;
    Transform* c = container->transform();
    const Vector3 p = c->localPosition();
    c->SetLocalPosition(Vector3(0, 0, p.z));
    Bounds content;
    MeasureContents(content, true);
    Vector3 lo = content.min();
    lo.y -= boundsMarginY;
    content.SetMinMax(lo, content.max());

    // World height becomes local height. The floor of 1 keeps the viewport from shrinking to
    // nothing with empty contents, as its height is later a divisor.
    float g = std::max(content.size().y / Scale().y, 1.0f);
    if (keepMinOrgScrollSize) g = std::max(g, scrollSizeOrg.y);
    const float h = (scrollSize.y - g) / 2;
    const float r = g / scrollSize.y;
    Shift(h, r);
    Transform* bkg = clipBkgToScreen->transform();
    Vector3 bs = bkg->localScale();
    // Needs the old scrollSize.y, which is therefore replaced only at the end.
    bs.y += g - scrollSize.y;
    bkg->SetLocalScale(bs);
    Vector3 bp = bkg->localPosition();
    bp.y += h;
    bkg->SetLocalPosition(bp);
    clipBkgToScreen->SendMessage("Calculate", {}, SendMessageOptions::DontRequireReceiver);
    // Zero makes FitBackgroundToScreen take the new height as the full one.
    clipBkgOrgSizeY = 0;
    scrollSize.y = g;
}

void MUI_ClippedScroll::FitBackgroundToScreen() {
    const Camera* cam = MUI_Input::GetCamera();
    if (!clipBkgToScreen || !cam) return;
    Transform* bkg = clipBkgToScreen->transform();
    // The full height, up to which the background may grow back when the screen leaves room again.
    if (clipBkgOrgSizeY <= 0) clipBkgOrgSizeY = bkg->localScale().y;
    const Renderer* r = clipBkgToScreen->GetComponent<Renderer>();
    if (!r) return;
    const Bounds b = r->bounds();
    if (b.size().y <= 0) return;
    // The lowest world y allowed for the background: the camera's lower edge plus the margin.
    const float limit = cam->transform()->position().y - cam->orthographicSize() + clipScreenBottomMargin;
    const float scaleY = bkg->localScale().y;
    if (b.min().y >= limit && scaleY >= clipBkgOrgSizeY) return;
    // The factor that puts the bottom on the limit with the top in place, capped at the full
    // height. A background from -6 to 4 with a limit of -4 gives 8 / 10, so a scale of 10 becomes
    // 8 and h is 1.
    const float f = (b.max().y - limit) / b.size().y;
    const float newScaleY = scaleY * std::min(f, clipBkgOrgSizeY / scaleY);
    const float h = (scaleY - newScaleY) / 2;
    Vector3 bp = bkg->localPosition();
    bp.y += h;
    bkg->SetLocalPosition(bp);
    Vector3 bs = bkg->localScale();
    bs.y = newScaleY;
    bkg->SetLocalScale(bs);
    clipBkgToScreen->SendMessage("Calculate", {}, SendMessageOptions::DontRequireReceiver);
    // The viewport loses the same 2h as the background: a height of 9 with h = 1 becomes 7.
    const float ratio = (scrollSize.y - 2 * h) / scrollSize.y;
    Shift(h, ratio);
    scrollSize.y *= ratio;
    changedContents = true;
}

REGISTER_TEST_RESET(MUI_ClippedScroll)
