/*
 * Creates the open-world root from its template and stores it in the static `instance` before
 * activating it, so whatever runs on activation can already find it; area positions are looked up
 * through Map and reduced to x and y.
 */
#include "world/OpenWorld.h"

#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/TestResets.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "world/Map.h"

void OpenWorld::Initialize() {
    GameObject* original = Templates::Get("Area/Area_OpenWorld");
    // Templates::Get has logged a missing or unreadable template.
    if (!original) return;
    GameObject* go = Object::Instantiate(*original, Vector3::zero, Quaternion::identity);
    instance = go;
    go->SetActive(true);
}

Vector2 OpenWorld::PositionFromLocation(int area) {
    const Vector3 p = Map::GetLocationPos(area);
    return Vector2{p.x, p.y};
}

REGISTER_TEST_RESET(OpenWorld)
