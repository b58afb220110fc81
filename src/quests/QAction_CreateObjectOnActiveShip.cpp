/*
 * Step waits for an active ship and then runs Execute once, which copies the template, places it
 * by the ship's heading and applies the optional removal and camera turn. A missing or refused
 * template also ends the action.
 */
#include "quests/QAction_CreateObjectOnActiveShip.h"

#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "quests/ProjectItem.h"
#include "quests/QActionPlacement.h"
#include "ships/CameraMovement.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "world/TreasureIsland.h"

namespace {
constexpr const char* noPrefab = "none";
}  // namespace

bool QAction_CreateObjectOnActiveShip::Step() {
    if (TreasureIsland::instance || !ShipControl::GetShip()) return false;
    Execute();
    return true;
}

// Tests the ship itself, since it is public and can be called without Step.
void QAction_CreateObjectOnActiveShip::Execute() {
    const std::string prefab = data->StringValue(param_Prefab);
    if (prefab.empty() || prefab == noPrefab) return;
    Ship* ship = ShipControl::GetShip();
    if (!ship || !QActionPlacement::IsUsableTemplatePath(prefab, "QAction_CreateObjectOnActiveShip")) return;
    GameObject* original = Templates::Get(prefab);
    if (!original) return;  // logged by the library
    // The ship's heading alone: its heel and pitch play no part.
    const Quaternion rotation = Quaternion::Euler(0, ship->transform()->eulerAngles().y, 0);
    // Turned with the ship before it is added: at heading 180 an offset of (0, 0, 10) becomes (0,
    // 0, -10) from the ship. OffsetY is unaffected.
    const Vector3 offset(data->FloatValue(param_OffsetX), data->FloatValue(param_OffsetY),
                         data->FloatValue(param_OffsetZ));
    GameObject* go = Object::Instantiate(*original, ship->transform()->position() + rotation * offset, rotation);
    if (!go) return;
    go->SetActive(true);
    // A time of 0 or less sets no removal.
    if (const float destroyTime = data->FloatValue(param_DestroyTime); destroyTime > 0) Object::Destroy(go, destroyTime);
    if (data->BoolValue(param_LookAtObject)) CameraMovement::LookAtPoint(go->transform()->position());
}
