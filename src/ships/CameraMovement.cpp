#include "ships/CameraMovement.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "ships/ShipsManager.h"
#include "state/Player.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "ui/MUI_data.h"

void CameraMovement::Describe(TypeBuilder<CameraMovement>&) {}

REGISTER_COMPONENT(CameraMovement, Component)

void CameraMovement::Awake() { t = transform(); }

// A new sea scene starts with sea coordinates equal to scene coordinates.
void CameraMovement::Start() { worldOffset = Vector3(); }

void CameraMovement::Update() { ResetWorldToZero(); }

void CameraMovement::ResetWorldToZero() {
    const Vector3 p = transform()->position();
    if (static_cast<int>(p.x / 350) == 0 && static_cast<int>(p.z / 350) == 0) return;
    worldOffset.x -= p.x;
    worldOffset.z -= p.z;
    const Vector3 shift(p.x, 0, p.z);
    // Root nodes carry everything below them; collect first, since moving changes nothing
    // of the set but the query must not see half-moved state.
    std::vector<Transform*> roots;
    for (Transform* node : GameObject::FindObjectsOfType<Transform>())
        if (node->parent() == nullptr) roots.push_back(node);
    for (Transform* root : roots) root->SetPosition(root->position() - shift);
    const Vector3 offset(-p.x, 0, -p.z);
    Player::OnOffsetPositions(offset);
    ShipsManager::OnOffsetPositions(offset);
}

void CameraMovement::LateUpdate() {
    Ship* ship = ShipControl::GetShip();
    if (ship == nullptr) {
        following_ = false;
        return;
    }
    const Vector3 at = ship->transform()->position();
    if (!following_) {
        followOffset_ = transform()->position() - at;
        following_ = true;
    }
    transform()->SetPosition(at + followOffset_);
    if (Time::frameCount() % 600 == 0) Log::Info("DBG ship " + std::to_string(at.x) + "," + std::to_string(at.z) + " v=" + std::to_string(ship->currentSpeed) + " sail=" + std::to_string(int(ship->sailState)) + " wf=" + std::to_string(ship->windForce) + " slider=" + std::to_string(MUI_data::GetFloat(eSlider::shipSpeed)));
}
