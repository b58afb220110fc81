// Ships sailing in one sea scene, headless at a fixed frame of 1/60 s: 10, 60 and 120
// ships made from their class templates, under full sail with the wind abeam, each in a
// lane of its own (so that they never touch however long the run) and weaving on a
// gently swinging rudder, as a pilot would keep them. Each iteration is one whole frame
// (every ship's sailing step and turn, the physics steps that fall in it, the frame's
// bookkeeping); the counters give the mean and the 99th percentile of the frame and the
// mean cost per ship.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "looks/Weather.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/io/Resources.h"
#include "ships/Ship.h"
#include "ships/ShipsManager.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"

namespace {

constexpr float frameSeconds = 1.0f / 60;
// A spread of classes, from sloops to three-deckers.
constexpr int shipTypes[] = {101, 201, 301, 401, 601, 750, 861, 970, 1081, 1286, 2050, 2181};

void BM_SeaFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Engine& engine = Engine::Get();
    engine.ResetForTests();
    ShipData::ResetForTests();
    ShipsManager::ResetForTests();
    Player::ResetForTests();
    Resources::SetRoot(GALEBORN_ASSETS_DIR);
    ShipData::Initiate();
    Weather::windDir = Vector3(1, 0, 0);
    GameObject::Create("ShipsManager")->AddComponent<ShipsManager>();
    std::vector<std::shared_ptr<Manifest>> records;
    std::vector<Ship*> ships;
    for (int i = 0; i < n; ++i) {
        auto m = std::make_shared<Manifest>();
        m->Init(eManifest::ship, shipTypes[i % std::size(shipTypes)], 3);
        records.push_back(m);
        Ship* s = m->SpawnShip(float(i) * 250, 0, 0, 0);
        if (s == nullptr) {
            state.SkipWithError("a ship could not be made");
            return;
        }
        s->SetParty(3);
        s->FullSail();
        ships.push_back(s);
    }
    // The rudder the pilot would hold: a slow swing of ±10°, out of step between ships.
    auto steer = [&] {
        const float t = Time::time();
        for (int i = 0; i < n; ++i) ships[size_t(i)]->SetStern(10 * std::sin(0.5f * t + float(i)));
    };
    // Start-up and a few seconds of sailing before measuring.
    for (int i = 0; i < 300; ++i) {
        steer();
        engine.RunFrame(frameSeconds);
    }

    std::vector<double> micros;
    micros.reserve(1 << 16);
    for (auto _ : state) {
        steer();
        auto t0 = std::chrono::steady_clock::now();
        engine.RunFrame(frameSeconds);
        auto t1 = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    double mean = 0;
    for (double m : micros) mean += m;
    mean /= double(std::max<size_t>(micros.size(), 1));
    std::sort(micros.begin(), micros.end());
    double p99 = micros.empty() ? 0 : micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    state.counters["ships"] = n;
    state.counters["mean_us"] = mean;
    state.counters["p99_us"] = p99;
    state.counters["us_per_ship"] = mean / n;
    state.SetItemsProcessed(state.iterations() * n);

    records.clear();
    engine.ResetForTests();
    ShipsManager::ResetForTests();
    ShipData::ResetForTests();
    Player::ResetForTests();
}
BENCHMARK(BM_SeaFrame)->Arg(10)->Arg(60)->Arg(120)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
