/*
 * Update first swells and drifts the mesh, then runs the state machine in `jump` that brings it to
 * the target's tile. Both share yMul, the factor on the wave height, and offsetX, the drift within
 * one tile.
 */
#include "looks/SeaMove.h"

#include <cmath>

#include "looks/Quality.h"
#include "looks/SeaTarget.h"
#include "looks/Weather.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"

namespace {
// The wave height a tile change dips to.
constexpr float lowestWaves = 0.3f;
}  // namespace

void SeaMove::Describe(TypeBuilder<SeaMove>& type) {
    type.Field("size", &SeaMove::size).Field("speed", &SeaMove::speed);
}
REGISTER_COMPONENT(SeaMove, Component)

int SeaMove::Tile(float coordinate, float size) {
    const float half = coordinate < 0 ? -size / 2 : size / 2;
    // The cast drops the fraction: at size 50, 30 gives 1.1 and tile 1, -30 gives tile -1, and 24
    // gives 0.98 and tile 0.
    return static_cast<int>((coordinate + half) / size);
}

void SeaMove::Update() {
    Transform* t = transform();
    if (Time::timeScale() == 0) {
        dt = 0;
    } else {
        // Takes the game speed out of the step; a scale of zero must not reach this division.
        dt = Time::deltaTime() / Time::timeScale();
        time += dt;
    }
    if (dt > 0 && Quality::WaterWaves()) {
        const float s = (Weather::storm * 3 + 1) * 1.5f;
        const float y = (Weather::storm * 5 + 1) * yMul * (std::sin(time) + 4) / 7;
        t->SetLocalScale(Vector3{s, y, s});
        const float step = dt * speed;
        t->SetPosition(t->position() + Vector3{step, 0, 0});
        offsetX += step;
        if (offsetX > size) {
            t->SetPosition(t->position() - Vector3{size, 0, 0});
            offsetX -= size;
        }
    }
    const Transform* target = SeaTarget::Get();
    switch (jump) {
        case 2:
            yMul += dt;
            if (yMul > 1) {
                yMul = 1;
                jump = 0;
            }
            break;
        case 1:
            yMul -= dt;
            if (yMul < lowestWaves) {
                yMul = lowestWaves;
                myX = X;
                myZ = Z;
                // Includes the drift so far, so that it carries on unbroken in the new tile.
                t->SetPosition(Vector3{offsetX + size * static_cast<float>(myX), 0, size * static_cast<float>(myZ)});
                jump = 2;
            }
            break;
        default:
            if (!target) break;
            // Read only while idle, so the destination stays fixed until the waves are up again.
            X = Tile(target->position().x, size);
            Z = Tile(target->position().z, size);
            if (X != myX || Z != myZ) jump = 1;
            break;
    }
}
