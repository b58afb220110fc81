#include "world/OpenWorldGenerator.h"

#include "platform/core/TypeBuilder.h"
#include "platform/math/Vector3.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "ships/CameraMovement.h"
#include "state/Player.h"

void OpenWorldGenerator::Describe(TypeBuilder<OpenWorldGenerator>&) {}

REGISTER_COMPONENT(OpenWorldGenerator, Component)

void OpenWorldGenerator::Awake() { instance = this; }

bool OpenWorldGenerator::IsPointOnIsland(const Vector3& p) {
    // The mask is looked up on first use, and again while the layer has no name yet.
    if (islandLayerMask == 0) islandLayerMask = LayerMask::GetMask({"Island"});
    if (islandLayerMask == 0) return false;
    return Physics::Raycast(Vector3(p.x, 900, p.z), Vector3(0, -1, 0), 900, islandLayerMask);
}

void OpenWorldGenerator::Update() {
    const Vector3 off = CameraMovement::worldOffset;
    if (off.sqrMagnitude() < 1e-10f) return;
    const Vector3 m = Player::mapPos;
    Player::MoveTo(Vector3(m.x - off.x / mapScale, m.y - off.z / mapScale, m.z), true);
    CameraMovement::worldOffset = Vector3();
    // Regenerating the shore around the new position comes with the shore generator.
}
