// Ships sailing in one sea scene, headless at a fixed frame of 1/60 s: 10, 60 and 120
// ships made from their class templates, under full sail on varied courses, far enough
// apart not to touch. Each iteration is one whole frame (every ship's sailing step, the
// physics steps that fall in it, the frame's bookkeeping); the counters give the mean and
// the 99th percentile of the frame and the mean cost per ship.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "looks/Weather.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/io/Resources.h"
#include "ships/Ship.h"
#include "ships/ShipsManager.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"

namespace {

constexpr float kFrame = 1.0f / 60;
// A spread of classes, from sloops to three-deckers.
constexpr int kTypes[] = {101, 201, 301, 401, 601, 750, 861, 970, 1081, 1286, 2050, 2181};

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
    const int side = static_cast<int>(std::ceil(std::sqrt(float(n))));
    for (int i = 0; i < n; ++i) {
        auto m = std::make_shared<Manifest>();
        m->Init(eManifest::ship, kTypes[i % std::size(kTypes)], 3);
        records.push_back(m);
        float x = float(i % side) * 400, z = float(i / side) * 400;
        Ship* s = m->SpawnShip(x, 0, z, float((i * 37) % 360));
        if (s == nullptr) {
            state.SkipWithError("a ship could not be made");
            return;
        }
        s->SetParty(3);
        s->FullSail();
    }
    // Start-up and a few seconds of sailing before measuring.
    for (int i = 0; i < 300; ++i) engine.RunFrame(kFrame);

    std::vector<double> micros;
    micros.reserve(1 << 16);
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        engine.RunFrame(kFrame);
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
