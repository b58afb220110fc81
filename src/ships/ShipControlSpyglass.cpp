// The fleet control's side of the camera: the node the camera follows, the spyglass
// switch with what it looks at, the top-view switch and the eye point ("looker") on the
// active ship from which the spyglass and the first-person view look.
#include <algorithm>
#include <cmath>

#include "looks/SeaBottom.h"
#include "looks/Weather.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "screens/Message.h"
#include "ships/CameraMovement.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "ships/Ship_HP_bar.h"
#include "ships/ShipsManager.h"
#include "state/Manifest.h"
#include "state/Player.h"

namespace {

// Battery directions, as batteryDir numbers them.
constexpr int batteryRight = 0;
constexpr int batteryLeft = 1;
constexpr int batteryFront = 2;
constexpr int batteryBack = 3;

void Show(const std::vector<Ref<GameObject>>& groups, size_t i, bool on) {
    if (i < groups.size() && groups[i]) groups[i]->SetActive(on);
}

}  // namespace

Transform* ShipControl::GetShipCameraCenter() {
    Ship* s = GetShip();
    if (s == nullptr) return nullptr;
    // A ship with a directional cannon (the nautilus rules) keeps the camera on the ship in
    // guns mode. Without a battery's follow point the camera stays on the ship as well.
    const bool directionalCannon = s->manifest && s->manifest->nautilus;
    if (s->mode == eShipMode::guns && !directionalCannon && instance->follow) return instance->follow.get();
    return s->transform();
}

bool ShipControl::ZoomIsOn() { return CameraMovement::spyglass; }

void ShipControl::ZoomOff() {
    const bool overlay = zoomOnOffScreen.size() > 1 && zoomOnOffScreen[1] && zoomOnOffScreen[1]->activeSelf();
    if (ZoomIsOn() || overlay) ZoomOnOff();
}

void ShipControl::ZoomOnOff() {
    if (CameraMovement::spyglass) {
        Message::ScopeOff();  // the floating message goes back into the HUD
        CameraMovement::SpyglassOff();
        SeaBottom::UpdateY(SeaBottom::lowY);
        Show(zoomOnOffScreen, 0, true);
        Show(zoomOnOffScreen, 1, false);
        return;
    }
    Ship* active = ship.get();
    if (active == nullptr) return;
    Message::ScopeOn();  // lifted out of the HUD, the floating message stays in view
    // The ship on the enemy's health plate, else the one best in view.
    Ship* plated = enemyHPbar ? enemyHPbar->GetShip() : nullptr;
    enemy = plated != nullptr ? plated : FindShipForSpyglass();
    Vector3 direction;
    if (enemy) {
        const Vector3 d = enemy->transform()->position() - active->transform()->position();
        if (d.magnitude() > 1e-5f) direction = d.normalized();
    } else if (CameraMovement::t) {
        direction = CameraMovement::t->forward();
        direction.y = 0;
    }
    CameraMovement::SpyglassOn();
    SeaBottom::UpdateY(-0.5f);
    CameraMovement::spyglassDir = direction;
    CameraMovement::zoomFrom = Looker();
    LunetaLooker(direction);
    Show(zoomOnOffScreen, 0, false);
    Show(zoomOnOffScreen, 1, true);
}

Ship* ShipControl::FindShipForSpyglass() const {
    const Ship* active = ship.get();
    if (active == nullptr || !CameraMovement::t) return nullptr;
    Vector3 from = CameraMovement::t->position();
    from.y = 0;
    Vector3 along = CameraMovement::t->forward();
    along.y = 0;
    return ShipsManager::FindNearestShipInDirection(active, from, along);
}

void ShipControl::SwitchTopView() {
    const Ship* s = ship.get();
    if (s != nullptr && s->topViewPoint) CameraMovement::SwitchTopView();
}

Transform* ShipControl::Looker() {
    if (!looker) looker = GameObject::Create("Looker")->transform();
    if (Ship* s = ship.get(); s != nullptr && looker->parent() != s->transform())
        looker->SetParent(s->transform(), true);
    return looker.get();
}

void ShipControl::UpdateLooker(const Vector3& d) {
    Ship* s = ship.get();
    if (s == nullptr) return;
    Transform* ts = s->transform();
    // The eye keeps to the side of the deck away from the wind.
    if (Transform* head = s->head.get()) {
        const float side = Vector3::Dot(ts->right(), Weather::windDir);
        Vector3 local = head->localPosition();
        if (std::fabs(side) > 0.1f && side * local.x > 0) {
            local.x = -local.x;
            head->SetLocalPosition(local);
        }
    }
    // The battery on the side the player looks at (a directional cannon has no sides).
    if (!s->HaveDirectionalCannon()) {
        const float f = Vector3::Dot(d, ts->forward()), r = Vector3::Dot(d, ts->right());
        const int looked = std::fabs(f) > std::fabs(r) ? (f > 0 ? batteryFront : batteryBack)
                                                       : (r > 0 ? batteryRight : batteryLeft);
        if (!Player::IsInTown() && s->mode == eShipMode::guns && looked != batteryDir) SetBattery(looked, true);
    }
    Transform* eye = Looker();
    const Vector3 to = s->head ? s->head->position() : ts->position();
    const float k = std::min(1.0f, std::max(0.0f, 2 * Time::deltaTime()));
    eye->SetPosition(eye->position() + (to - eye->position()) * k);
}

void ShipControl::LunetaLooker(const Vector3& d) {
    Ship* s = ship.get();
    if (s == nullptr) return;
    const Transform* ts = s->transform();
    const Vector3 r = ts->right(), f = ts->forward(), size = s->sizeV;
    Looker()->SetPosition(ts->position() + r * (0.9f * size.x * Vector3::Dot(d, r)) +
                          f * (0.8f * size.z * Vector3::Dot(d, f)) + Vector3(0, 0.7f * size.y, 0));
}

void ShipControl::UpdateLunetaLooker(const Vector3& d) {
    if (instance) instance->LunetaLooker(d);
}
