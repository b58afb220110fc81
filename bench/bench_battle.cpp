// Two fleets fighting in one sea scene, headless at a fixed frame of 1/60 s: N ships in
// all (10, 30, 60, 120), half of each party, spawned by the fleet spawner in rows of ten
// lines abreast 350 units apart, so that the whole fight lies within 1 500 units; every ship
// under the attack order of its pilot. At game speed ×1 and ×5. After a warm-up in which
// the pilots find their targets and close in, the ships are made immune, so that the fight
// keeps its size while it is measured: broadsides, live balls, hits, splashes and smoke go
// on. Each iteration is one whole frame (pilots, sailing, batteries, balls, effects, physics
// steps, the frame's bookkeeping). Counters: mean and 99th percentile of the frame, the
// cost per ship, objects made and destroyed and ray and sphere casts per simulated second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "looks/Weather.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectCounts.h"
#include "platform/core/Time.h"
#include "platform/io/Resources.h"
#include "platform/math/Random.h"
#include "platform/physics/QueryCounts.h"
#include "ships/CannonBall.h"
#include "ships/Ship.h"
#include "ships/ShipSpawner.h"
#include "ships/ShipsList.h"
#include "ships/ShipsManager.h"
#include "state/Player.h"
#include "state/ShipData.h"

namespace {

constexpr float frameSeconds = 1.0f / 60;
// Warships from a sloop of war to a frigate.
constexpr int shipTypes[] = {650, 750, 950, 2050, 2250, 450};
constexpr int rowLength = 10;

void Reset() {
    Engine::Get().ResetForTests();
    ShipsManager::ResetForTests();
    ShipData::ResetForTests();
    Player::ResetForTests();
    CannonBall::ResetForTests();
    Ship::ResetForTests();
    Time::SetTimeScale(1);
}

// One fleet of `count` ships of the party in rows of ten, the first row at z, the others
// behind it (away from the enemy along `back`).
bool SpawnFleet(int count, eParty party, float z, float back) {
    for (int first = 0, row = 0; first < count; first += rowLength, ++row) {
        const int k = std::min(rowLength, count - first);
        ShipsList list;
        list.Init(k, party, eAI::attack);
        for (int i = 0; i < k; ++i) (*list.type)[size_t(i)] = shipTypes[size_t(first + i) % std::size(shipTypes)];
        auto ships = ShipSpawner::Spawn(list, Vector3(0, 0, z + back * 60 * float(row)));
        if (!ships) return false;
        for (Ship* s : *ships)
            if (s == nullptr) return false;
    }
    return true;
}

void BM_Battle(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const float speed = static_cast<float>(state.range(1));
    Reset();
    Resources::SetRoot(GALEBORN_ASSETS_DIR);
    ShipData::Initiate();
    Random::InitState(1);
    Weather::windDir = Vector3(1, 0, 0);
    GameObject::Create("ShipsManager")->AddComponent<ShipsManager>();
    if (!SpawnFleet(n / 2, eParty::british, 0, -1) || !SpawnFleet(n - n / 2, eParty::spain, 350, +1)) {
        state.SkipWithError("a ship could not be made");
        Reset();
        return;
    }
    Engine& engine = Engine::Get();
    Time::SetTimeScale(speed);
    // The pilots' start-up, their first target checks and the approach: 20 s of game time.
    const int warmUp = static_cast<int>(20 / (frameSeconds * speed));
    for (int i = 0; i < warmUp; ++i) engine.RunFrame(frameSeconds);
    Ship::SetAllShipsImmune(1);

    const ObjectCounts objects0 = ObjectCounts::Get();
    const QueryCounts queries0 = QueryCounts::Get();
    std::vector<double> micros;
    micros.reserve(1 << 16);
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        engine.RunFrame(frameSeconds);
        auto t1 = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    const ObjectCounts objects1 = ObjectCounts::Get();
    const QueryCounts queries1 = QueryCounts::Get();
    const double simulated = double(micros.size()) * frameSeconds * speed;
    double mean = 0;
    for (double m : micros) mean += m;
    mean /= double(std::max<size_t>(micros.size(), 1));
    std::sort(micros.begin(), micros.end());
    const double p99 = micros.empty() ? 0 : micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    const auto perSecond = [&](long long count) { return simulated > 0 ? double(count) / simulated : 0.0; };
    state.counters["ships"] = n;
    state.counters["speed"] = speed;
    state.counters["mean_us"] = mean;
    state.counters["p99_us"] = p99;
    state.counters["us_per_ship"] = mean / n;
    state.counters["made_per_s"] = perSecond(objects1.created - objects0.created);
    state.counters["destroyed_per_s"] = perSecond(objects1.destroyed - objects0.destroyed);
    state.counters["raycasts_per_s"] = perSecond(queries1.raycasts - queries0.raycasts);
    state.counters["spherecasts_per_s"] = perSecond(queries1.sphereCasts - queries0.sphereCasts);
    state.counters["live_ships"] = static_cast<double>(ShipsManager::GetNumberOfNonNetPlayerShips(true, true));
    state.SetItemsProcessed(state.iterations() * n);
    Reset();
}
BENCHMARK(BM_Battle)
    ->ArgsProduct({{10, 30, 60, 120}, {1, 5}})
    ->ArgNames({"ships", "speed"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
