/*
 * Varies one object at start with draws from the shared random sequence. The scale replaces the
 * one set in the scene, while the turn and the sinking add to its placement.
 */
#include "world/RandomIsland.h"

#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Random.h"
#include "platform/math/Vector3.h"

REGISTER_COMPONENT(RandomIsland, Component)

void RandomIsland::Start() {
    Transform* t = transform();
    const float x = Random::Range(0.5f, 1.5f);
    const float y = Random::Range(0.5f, 1.2f);
    const float z = Random::Range(0.5f, 1.5f);
    t->SetLocalScale(Vector3(x, y, z));
    t->Rotate(Vector3(0, float(Random::Range(0, 300)), 0));
    Vector3 at = t->position();
    at.y -= float(Random::Range(0, 50));
    t->SetPosition(at);
}
