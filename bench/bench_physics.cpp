// The physics step with ship-like bodies: each a rigid body frozen in height and rotation
// with three box colliders two levels below it (hull, sails, bow), its velocity written
// every step as the sailing model does, spread over the sea so that few touch; and the
// same number of static boxes (islands, reefs) around them.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace {

void BM_PhysicsStepShips(benchmark::State& state) {
    Engine& engine = Engine::Get();
    engine.ResetForTests();
    const int ships = int(state.range(0));
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < ships; ++i) {
        const float x = float(i % 12) * 60, z = float(i / 12) * 60;
        GameObject* root = GameObject::Create("Ship");
        root->transform()->SetPosition({x, 0, z});
        auto* body = root->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
        GameObject* zones = GameObject::Create("Colliders");
        zones->transform()->SetParent(root->transform(), false);
        const Vector3 sizes[] = {{8, 5, 26}, {8, 20, 20}, {4, 4, 4}};
        const Vector3 centres[] = {{0, 1, 0}, {0, 14, 0}, {0, 1, 15}};
        for (int k = 0; k < 3; ++k) {
            GameObject* zone = GameObject::Create("Zone");
            zone->transform()->SetParent(zones->transform(), false);
            zone->transform()->SetLocalPosition(centres[k]);
            zone->AddComponent<BoxCollider>()->SetSize(sizes[k]);
        }
        GameObject* rock = GameObject::Create("Rock");
        rock->transform()->SetPosition({x + 30, 0, z + 30});
        rock->AddComponent<BoxCollider>()->SetSize({10, 10, 10});
        bodies.push_back(body);
    }
    int step = 0;
    for (auto _ : state) {
        ++step;
        for (size_t i = 0; i < bodies.size(); ++i) {
            const float a = 0.01f * float(step) + float(i);
            bodies[i]->SetVelocity({5 * std::sin(a), 0, 5 * std::cos(a)});
        }
        Physics::Simulate(0.02f);
    }
    state.counters["per_ship_us"] = benchmark::Counter(
        double(ships), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
        benchmark::Counter::OneK::kIs1000);
    engine.ResetForTests();
}
BENCHMARK(BM_PhysicsStepShips)->Arg(10)->Arg(60)->Arg(120)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
