/*
 * Seeds the global generator with the area number, draws the fort's spot and heading, and restores
 * the generator afterwards.
 */
#include "world/FortGenerator.h"

#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Random.h"
#include "state/Player.h"

namespace {

// The fort's spot beside the town, in scene units.
constexpr float xMin = 300, xMax = 500;
constexpr float yMin = -8, yMax = -4;
constexpr float zMin = 600, zMax = 700;
constexpr int fullTurn = 360;

}  // namespace

void FortGenerator::Describe(TypeBuilder<FortGenerator>& /*type*/) {}
REGISTER_COMPONENT(FortGenerator, Component)

float FortGenerator::R(float a, float b) { return Random::Range(a, b); }

// The order of the draws is part of the result: adding or moving one shifts the fort in existing
// towns. The position is set outright, but the turn adds to the present heading.
void FortGenerator::Init() {
    const Random::State saved = Random::GetState();
    Random::InitState(Player::area);
    const float x = R(xMin, xMax);
    const float y = R(yMin, yMax);
    const float z = R(zMin, zMax);
    const bool mirrored = Random::Range(0, 2) == 0;
    transform()->SetLocalPosition(Vector3(mirrored ? -x : x, y, z));
    transform()->Rotate(Vector3(0, static_cast<float>(Random::Range(0, fullTurn)), 0));
    Random::SetState(saved);
}
