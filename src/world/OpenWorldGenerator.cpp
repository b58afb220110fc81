#include "world/OpenWorldGenerator.h"

#include "platform/math/Vector3.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"

bool OpenWorldGenerator::IsPointOnIsland(const Vector3& p) {
    // The mask is looked up on first use, and again while the layer has no name yet.
    if (islandLayerMask == 0) islandLayerMask = LayerMask::GetMask({"Island"});
    if (islandLayerMask == 0) return false;
    return Physics::Raycast(Vector3(p.x, 900, p.z), Vector3(0, -1, 0), 900, islandLayerMask);
}
