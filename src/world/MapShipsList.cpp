// The world map's list of the player's ships by port: the groups, the rows made from the
// screen's templates (a heading with its fold switches per port, a row per ship), folding,
// scrolling a row at a time by dragging or holding the arrows, and a tap on a ship that
// centres the chart on its port.
#include <algorithm>
#include <cmath>
#include <string>

#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Bounds.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Ray.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "ships/Ship.h"
#include "state/Captains.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "ui/BoolRef.h"
#include "ui/MUI_Input.h"
#include "ui/MUI_Screen.h"
#include "ui/MUI_Scroll.h"
#include "ui/MUI_data.h"
#include "world/Location.h"
#include "world/Map.h"

namespace {

// A ship row's parameter: group × this + ship.
constexpr int rowParamGroup = 1000000;
// An arrow held longer than this (seconds) scrolls, by this many pixels per second times
// its speed factor.
constexpr float arrowHoldDelay = 0.2f;
constexpr float arrowPixelsPerSecond = 15;

// The drawn box of a row: its text when it has one, else its renderer.
Bounds RowBounds(const GameObject& row) {
    // The text comes first, so a row that has one is measured by its words even when it also holds
    // another renderer.
    if (auto* t = row.GetComponentInChildren<TextMesh>(true)) return t->bounds();
    if (auto* r = row.GetComponentInChildren<Renderer>(true)) return r->bounds();
    // With nothing drawn the box has no size, so Top and Bottom both give the row's own y.
    return Bounds{row.transform()->position(), Vector3(0, 0, 0)};
}
float Top(const GameObject& row) { const Bounds b = RowBounds(row); return b.center.y + b.extents.y; }
float Bottom(const GameObject& row) { const Bounds b = RowBounds(row); return b.center.y - b.extents.y; }

// Whether the ray meets the box (the slab test).
bool RayMeetsBox(const Ray& ray, const Bounds& box) {
    // Keeps the stretch of the ray, from near to far, that lies between the box's faces on each
    // axis checked so far; once near passes far, the ray misses.
    float near = -1e30f, far = 1e30f;
    const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    const Vector3 lo = box.center - box.extents, hi = box.center + box.extents;
    const float mn[3] = {lo.x, lo.y, lo.z}, mx[3] = {hi.x, hi.y, hi.z};
    for (int a = 0; a < 3; ++a) {
        // A ray parallel to these faces would divide by almost zero. It can only meet the box if
        // its origin already lies between them.
        if (std::abs(d[a]) < 1e-8f) {
            if (o[a] < mn[a] || o[a] > mx[a]) return false;
            continue;
        }
        float t1 = (mn[a] - o[a]) / d[a], t2 = (mx[a] - o[a]) / d[a];
        // A ray running down the axis reaches the upper face first; the swap keeps t1 as the entry
        // and t2 as the exit.
        if (t1 > t2) std::swap(t1, t2);
        near = std::max(near, t1);
        far = std::min(far, t2);
        if (near > far) return false;
    }
    // A box wholly behind the origin ends with a negative far. One around the origin has only a
    // negative near and still counts as met.
    return far >= 0;
}

// A port counts as unfolded until showShipsFromPort holds false for it, so a port that was never
// switched shows its ships.
bool Unfolded(int area) {
    const auto it = Map::showShipsFromPort.find(area);
    return it == Map::showShipsFromPort.end() || it->second;
}

}  // namespace

// Rebuilds the groups from the manifest: the player's own area first, the others by rising area
// number, and ships within a group in manifest order. With the player in area 7 and ships met in
// areas 9, -1, 7 and 3, the groups end as 7, -1, 3, 9.
void Map::PrepareShipsList() {
    currentShipsList.clear();
    if (!Player::manifest) return;
    for (const auto& m : *Player::manifest) {
        if (!m || !m->IsShip()) continue;
        // A ship taken over by another party (a captured ship not yet the player's) is not listed.
        if (m->ship && m->ship->party != Player::party) continue;
        auto group = std::find_if(currentShipsList.begin(), currentShipsList.end(),
                                  [&m](const ShipsListPort& g) { return g.area == m->area; });
        if (group == currentShipsList.end()) {
            ShipsListPort made{m->area, {}};
            if (m->area == Player::area) {
                group = currentShipsList.insert(currentShipsList.begin(), made);
            } else {
                // The player's group keeps the first place whatever its number, so the search for
                // the sorted place starts behind it.
                auto from = currentShipsList.begin();
                if (from != currentShipsList.end() && from->area == Player::area) ++from;
                auto before = std::find_if(from, currentShipsList.end(),
                                           [&m](const ShipsListPort& g) { return g.area > m->area; });
                group = currentShipsList.insert(before, made);
            }
        }
        group->ships.push_back(m);
    }
}

bool Map::ShipsListShown() const { return shipsListMain && shipsListMain->activeInHierarchy(); }

bool Map::ShipsListCut() const { return shipsListCut_; }

GameObject* Map::AddShipsListRow(GameObject& original, const Vector3& at, const Quaternion& rotation,
                                 const std::string& text, int param) {
    GameObject* row = Object::Instantiate(original, at, rotation);
    // Named by its parameter, so that each row can be told apart (and tapped by a script).
    row->SetName(original.name() + "_" + std::to_string(param));
    // The scale is copied before the row gets its parent.
    row->transform()->SetLocalScale(original.transform()->localScale());
    // An empty text leaves the template's own text alone; the fold switches are added that way.
    if (auto* t = row->GetComponentInChildren<TextMesh>(true); t != nullptr && !text.empty()) t->SetText(text);
    row->SetActive(true);
    row->transform()->SetParent(shipsListMain->transform(), true);
    row->SendMessage("Calculate", {}, SendMessageOptions::DontRequireReceiver);
    row->SendMessage("MUI_SetParam", param, SendMessageOptions::DontRequireReceiver);
    // Rows are remembered here so that the next fill can destroy them and a scroll can tell
    // whether the pressed object is one of them.
    shipsListItems.emplace_back(row);
    return row;
}

// Builds the whole list anew from the manifest and the templates. Opening, folding and scrolling
// all end here, so after a change of shipsListFirstVisibleIndex or showShipsFromPort a call to
// this is what makes it visible.
void Map::FillShipsList() {
    PrepareShipsList();
    if (!shipsListMain || !shipsListPortText || !shipsListShipText) return;
    GameObject* heading = shipsListPortText->gameObject();
    // Measured once, while the value is still negative and the background has its designed size.
    // The height of one heading with one ship row is the base for both the background's growth and
    // the scroll step.
    if (shipsListInitBkgTextSize < 0) {
        shipsListInitBkgTextSize = Top(*heading) - Bottom(*shipsListShipText);
        if (shipsListBkg) {
            shipsListInitBkgPos = shipsListBkg->transform()->localPosition();
            shipsListInitBkgScale = shipsListBkg->transform()->localScale();
        }
    }
    // The templates only serve as originals; AddShipsListRow activates each copy.
    for (GameObject* t : {heading, shipsListPortSwitchShow.get(), shipsListPortSwitchHide.get(), shipsListShipText.get()})
        if (t) t->SetActive(false);
    for (const auto& row : shipsListItems)
        if (row) Object::Destroy(row.get());
    shipsListItems.clear();

    const Vector3 headingAt = heading->transform()->position();
    // The step from one row to the next, negative when the ship template sits below the heading.
    // With the heading at 10 and the ship template at 9, the rows stand at 10, 9, 8 and so on.
    const float pitch = shipsListShipText->transform()->position().y - headingAt.y;
    // Without an anchor the limit lies so far down that the list is not cut.
    const float anchorY = anchorLowerLeft ? anchorLowerLeft->transform()->position().y : -1e9f;
    float o = 0;
    // The index of the current group's heading, counting headings and the ships of unfolded groups
    // in one sequence. After an unfolded group of 3 ships at 0, the next heading is 4.
    int i = 0;
    bool cut = false;
    GameObject* first = nullptr;
    GameObject* last = nullptr;
    // The next row would start below the anchor.
    auto below = [&] { return last != nullptr && headingAt.y + o - RowBounds(*last).extents.y < anchorY; };

    // With rows at 10, 9 and 8, a half height of 0.4 and the anchor at 7, a fourth row would reach
    // down to 6.6, so the list is cut after three. The first row shown is placed without this
    // test.
    for (size_t g = 0; g < currentShipsList.size() && !cut; ++g) {
        const ShipsListPort& group = currentShipsList[g];
        const bool unfolded = Unfolded(group.area);
        const Location* loc = group.area == -1 ? nullptr : GetLocation(group.area);
        // Leaves i as it is, so the skipped group takes up no scroll position, while g still
        // matches currentShipsList for the groups after it.
        if (group.area != -1 && loc == nullptr) continue;  // a port without its place: skipped whole
        if (i >= shipsListFirstVisibleIndex) {
            if (below()) {
                cut = true;
                break;
            }
            const Vector3 at = headingAt + Vector3(0, o, 0);
            const std::string name = group.area == -1 ? Trl::Get("tOpenWorld") : GetLocationName(group.area);
            last = AddShipsListRow(*heading, at, heading->transform()->rotation(), name, static_cast<int>(g));
            if (first == nullptr) first = last;
            for (GameObject* sw : {shipsListPortSwitchShow.get(), shipsListPortSwitchHide.get()}) {
                if (sw == nullptr) continue;
                // Shifted by the same offset as the heading, so a switch keeps its place beside
                // it.
                const Vector3 swAt = sw->transform()->position() + Vector3(0, o, 0);
                GameObject* copy = AddShipsListRow(*sw, swAt, sw->transform()->rotation(), "", static_cast<int>(g));
                // AddShipsListRow has just activated the copy. Of the two switches one stays on:
                // "show" for a folded port, "hide" for an unfolded one.
                copy->SetActive(sw == shipsListPortSwitchShow.get() ? !unfolded : unfolded);
            }
            o += pitch;
        }
        if (unfolded) {
            for (size_t k = 0; k < group.ships.size(); ++k) {
                // Ship k has index i + k + 1, as the heading takes i. With the first visible index
                // 2 and i at 0, the ship k = 0 is passed over and k = 1 becomes the top row.
                if (i + static_cast<int>(k) + 1 < shipsListFirstVisibleIndex) continue;
                if (below()) {
                    cut = true;
                    break;
                }
                const Manifest& m = *group.ships[k];
                std::string text = ShipData::GetTypeName(m.typeID) + " - " + m.myName;
                const int captains = m.captains ? m.captains->GetCount() : 0;
                if (captains > 0) text += " " + Trl::GetFormat("tShipNameShortCaptainCountFormat", std::to_string(captains));
                const Vector3 at = headingAt + Vector3(0, o, 0);
                // Group 2, ship 5 gives 2000005, which OnClickShipsListShip splits back into 2 and
                // 5.
                last = AddShipsListRow(*shipsListShipText, at, shipsListShipText->transform()->rotation(), text,
                                       static_cast<int>(g) * rowParamGroup + static_cast<int>(k));
                if (first == nullptr) first = last;
                o += pitch;
            }
            i += static_cast<int>(group.ships.size()) + 1;
        } else {
            i += 1;
        }
    }
    shipsListCut_ = cut;

    if (shipsListBkg) {
        Transform* bkg = shipsListBkg->transform();
        // Starts from the stored scale and position each time, so repeated fills don't add up; a
        // list without rows gets the original background back.
        Vector3 scale = shipsListInitBkgScale;
        Vector3 pos = shipsListInitBkgPos;
        if (first != nullptr && last != nullptr) {
            const Transform* grand = bkg->parent() ? bkg->parent()->parent() : nullptr;
            const float grandY = grand ? grand->localScale().y : 1;
            // Never negative: the background may grow but doesn't shrink below its first size.
            const float extra = std::max(0.0f, Top(*first) - Bottom(*last) - shipsListInitBkgTextSize);
            scale.y = shipsListInitBkgScale.y + extra / (grandY != 0 ? grandY : 1);
            // The centre moves down by half the growth, so the background extends downwards. With
            // a grandparent scale of 1, an extra height of 3 adds 3 to the scale and lowers the
            // centre by 1.5.
            pos.y = shipsListInitBkgPos.y - (scale.y - shipsListInitBkgScale.y) * 0.5f;
        }
        bkg->SetLocalScale(scale);
        bkg->SetLocalPosition(pos);
        shipsListBkg->SendMessage("Calculate", {}, SendMessageOptions::DontRequireReceiver);
    }
    if (shipsListScrollPrev) shipsListScrollPrev->SetActive(shipsListFirstVisibleIndex > 0);
    // This also sets the limit for OnClickShipsListNext, which refuses to move while the arrow is
    // off.
    if (shipsListScrollNext) shipsListScrollNext->SetActive(cut);
}

void Map::OnClickSwitchShowShipsList() {
    if (!shipsListMain) return;
    const bool open = !shipsListMain->activeSelf();
    shipsListMain->SetActive(open);
    if (open) FillShipsList();
}

void Map::OnClickShipsListPrev() {
    if (shipsListFirstVisibleIndex <= 0) return;
    --shipsListFirstVisibleIndex;
    FillShipsList();
}

void Map::OnClickShipsListNext() {
    if (!shipsListScrollNext || !shipsListScrollNext->activeSelf()) return;
    ++shipsListFirstVisibleIndex;
    FillShipsList();
}

void Map::OnClickShipsListSwitchShowPortShips(int idx) {
    if (idx < 0 || idx >= static_cast<int>(currentShipsList.size())) return;
    // Read before the fill, which clears and rebuilds currentShipsList.
    const int area = currentShipsList[static_cast<size_t>(idx)].area;
    showShipsFromPort[area] = !Unfolded(area);
    FillShipsList();
    // Folding may leave room below: pull the list up until it fills the panel again.
    if (shipsListFirstVisibleIndex > 0 && !ShipsListCut()) {
        // Moves up one row at a time until the list is cut or starts at the top. From index 3, if
        // 2 still fits and 1 is cut, the step below goes back to 2.
        while (shipsListFirstVisibleIndex > 0 && !ShipsListCut()) {
            --shipsListFirstVisibleIndex;
            FillShipsList();
        }
        if (ShipsListCut()) {
            ++shipsListFirstVisibleIndex;
            FillShipsList();
        }
    }
}

void Map::OnClickShipsListShip(int idx) {
    if (idx < 0) return;
    const int g = idx / rowParamGroup;
    const int k = idx % rowParamGroup;
    // The parameter is checked against the present groups, so one that no longer fits does
    // nothing.
    if (g >= static_cast<int>(currentShipsList.size())) return;
    const ShipsListPort& group = currentShipsList[static_cast<size_t>(g)];
    if (k >= static_cast<int>(group.ships.size())) return;
    Log::Info("Map: the ships list centres on area " + std::to_string(group.area));
    if (group.area != -1) {
        Location* loc = GetLocation(group.area);
        if (loc == nullptr) return;
        CenterOnLocation(loc, false);
    } else if (myShipIcon && scroll) {
        ScrollToWorld(myShipIcon->transform()->position(), scroll->transform()->position());
    }
    if (scroll) scroll->gameObject()->SendMessage("SetZoom", defaultScrollScale.x, SendMessageOptions::DontRequireReceiver);
}

// Gives this frame's scroll for a held arrow. pressTime is 0 while the arrow is up or hidden and
// otherwise the time the press was first seen. With a speed factor of 1 and a frame of 0.02 s, a
// held arrow gives 0.3.
float Map::ArrowHeldDelta(GameObject* button, float& pressTime, float sign) {
    if (button == nullptr || !button->activeInHierarchy()) {
        pressTime = 0;
        return 0;
    }
    BoolRef down;
    // The button answers by writing into down.
    button->SendMessage("IsDown", down, SendMessageOptions::DontRequireReceiver);
    if (!down.val) {
        pressTime = 0;
        return 0;
    }
    if (pressTime == 0) pressTime = Time::time();
    if (Time::time() - pressTime <= arrowHoldDelay) return 0;
    return sign * arrowPixelsPerSecond * shipsListScrollButtonsSpeed * Time::deltaTime();
}

void Map::StepScrollShipsList() {
    if (!MUI_Input::drag) {
        // The chart's own scrolling is only given back if this list had taken it.
        if (shipsListDragging && scroll) scroll->DisableScroll(false);
        shipsListDragChecked = false;
        shipsListDragging = false;
    } else if (!shipsListDragChecked) {
        // Each drag is judged once, by where it began, so one that starts on the chart and passes
        // over the list later doesn't scroll it.
        shipsListDragChecked = true;
        Camera* cam = MUI_Input::GetCamera();
        if (cam != nullptr && shipsListBkg && shipsListBkg->activeInHierarchy()) {
            const Ray ray = cam->ScreenPointToRay(Vector3(MUI_Input::dragStart.x, MUI_Input::dragStart.y, 0));
            if (auto* r = shipsListBkg->GetComponent<Renderer>(); r != nullptr && RayMeetsBox(ray, r->bounds())) {
                shipsListDragging = true;
                if (scroll) scroll->DisableScroll(true);
            }
        }
    }
    // A held arrow overrides the drag, and the down arrow overrides the up arrow.
    float d = shipsListDragging ? MUI_Input::vDrag.y : 0;
    if (const float up = ArrowHeldDelta(shipsListScrollPrev.get(), shipsListScrollUpPressTime, -1); up != 0) d = up;
    if (const float dn = ArrowHeldDelta(shipsListScrollNext.get(), shipsListScrollDownPressTime, 1); dn != 0) d = dn;
    if (d == 0) {
        // A frame without movement drops the part of a row gathered so far.
        shipsListScrollSum = 0;
        return;
    }
    const float a = shipsListScaleScrollSpeed && MUI_data::scale != 0 ? 1 / MUI_data::scale : 1;
    const int height = std::max(1, MUI_Screen::height());
    shipsListScrollSum += d * a * shipsListScrollSpeed / static_cast<float>(height);
    const float half = shipsListInitBkgTextSize * 0.5f;
    // Before the first fill the size is still negative, so nothing scrolls. With half at 0.5, a
    // sum of 0.6 moves one row and leaves 0.1; at most one row moves per frame.
    if (half <= 0 || std::abs(shipsListScrollSum) <= half) return;
    // The fill below destroys the rows, so a pressed row is released first and input no longer
    // refers to it.
    if (GameObject* pressed = MUI_Input::MUIObject.get()) {
        const bool isRow = std::any_of(shipsListItems.begin(), shipsListItems.end(),
                                       [pressed](const Ref<GameObject>& r) { return r.get() == pressed; });
        if (isRow) {
            pressed->SendMessage("Up", {}, SendMessageOptions::DontRequireReceiver);
            MUI_Input::MUIObject = nullptr;
        }
    }
    if (shipsListScrollSum < 0) {
        // Taken off even at the top of the list, so that pulling against the end doesn't pile up
        // movement.
        shipsListScrollSum += half;
        if (shipsListFirstVisibleIndex > 0) {
            --shipsListFirstVisibleIndex;
            FillShipsList();
        }
    } else {
        shipsListScrollSum -= half;
        OnClickShipsListNext();
    }
}

void Map::Update() { StepScrollShipsList(); }
