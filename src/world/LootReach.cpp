// The loot check that wrecks, crates and survivors share (LootRegistry.h).
#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Renderer.h"
#include "screens/Message.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "ui/MUI_data.h"
#include "world/LootRegistry.h"

namespace LootRegistry {

// The caller's `time` is moved on before anything else, so the early returns also wait for the
// next check. A distance equal to a range counts as outside it.
Reach CheckReach(GameObject& object, GameObject* circle, Renderer* circleRenderer, float& time, bool questLoot,
                 const std::function<bool()>& questAllows, int circleRange, int lootRange, const char* hint) {
    time = Time::time() + (questLoot ? questCheckStep : checkStep);
    Reach r;
    r.ship = ShipControl::GetShip();
    // Without a ship the circle is left as the last check set it.
    if (r.ship == nullptr) return r;
    const Vector3 at = object.transform()->position();
    const float d = Vector3::Distance(at, r.ship->transform()->position());
    if (d >= float(circleRange)) {
        if (circle != nullptr) circle->SetActive(false);
        return r;
    }
    // The quest is asked only for quest loot with a ship inside the circle's range; for other loot
    // `questAllows` is not called and may be empty.
    const bool allowed = !questLoot || questAllows();
    if (circle != nullptr) circle->SetActive(allowed);
    if (!allowed) return r;
    const bool helpers = MUI_data::Get(eCheck::showHelpers);
    if (helpers) Message::Show(Trl::Get(hint), 5);
    if (circle != nullptr) circle->transform()->SetPositionAndRotation(Vector3{at.x, 0, at.z}, Quaternion::identity);
    // With helpers off the circle object stays active but is not drawn.
    if (circleRenderer != nullptr) circleRenderer->SetEnabled(helpers);
    r.loot = d < float(lootRange) && r.ship->GetSpeedKN() < lootSpeedKnots;
    return r;
}

}  // namespace LootRegistry
