/*
 * Polls the B key each frame and, when there is a ship, places a copy of the configured object
 * relative to it.
 */
#include "frame/TestSpawner.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"

void TestSpawner::Describe(TypeBuilder<TestSpawner>& type) {
    type.Field("objectToSpawn", &TestSpawner::objectToSpawn)
        .Field("destroyTime", &TestSpawner::destroyTime)
        .Field("distance", &TestSpawner::distance);
}
REGISTER_COMPONENT(TestSpawner, Component)

void TestSpawner::Update() {
    if (!Input::GetKeyDown(KeyCode::B) || !objectToSpawn) return;
    Ship* ship = ShipControl::GetShip();
    if (!ship) return;
    const Transform* t = ship->transform();
    // The offset follows the ship's own right axis, so it turns with the ship; the copy itself is
    // left unrotated.
    GameObject* go = Object::Instantiate(*objectToSpawn, t->position() + t->right() * distance, Quaternion::identity);
    if (destroyTime > 0) Object::Destroy(go, destroyTime);
}
