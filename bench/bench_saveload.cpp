// Saving and loading a late-game campaign, headless: 200 ships, 100 conquered towns with
// three buildings each, and 64 fleets on the world map. Save: the record written and the
// preferences store flushed to disk (one durable transaction in a fresh data folder); load:
// the stored record read back into the state, fleets and their markers included. Each
// iteration is one save or one load. Counters: mean and 99th percentile in microseconds,
// the record's length, and the time of a bare read of the same bytes from the store's
// file, which bounds how fast a load could be.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/ToInt.h"
#include "platform/io/Paths.h"
#include "platform/io/Prefs.h"
#include "platform/io/Resources.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "world/Fleet.h"
#include "world/eBuilding.h"

namespace {

constexpr int shipCount = 200;
constexpr int townCount = 100;
constexpr int buildingsPerTown = 3;
constexpr int fleetCount = 64;
constexpr int firstTown = 300;
constexpr float frameSeconds = 1.0f / 60;
// Warships from a sloop of war to a frigate.
constexpr int shipTypes[] = {650, 750, 950, 2050, 2250, 450};

// The fleets' save text: count, then per fleet uid, party, x, y, military, seed, arrival
// day, ship count and the ships' types.
std::string FleetsRecord() {
    std::string s = std::to_string(fleetCount) + ",";
    for (int i = 0; i < fleetCount; ++i) {
        s += std::to_string(100 + i) + "," + std::to_string(1 + i % 5) + "," + std::to_string(i * 3.25 - 90) + "," +
             std::to_string(40 - i * 1.5) + "," + (i % 2 ? "1," : "0,") + std::to_string(100001 + i * 7) + "," +
             std::to_string(i % 3 ? -1 : i) + ",4,";
        for (int k = 0; k < 4; ++k) s += std::to_string(shipTypes[size_t(i + k) % std::size(shipTypes)]) + ",";
    }
    return s;
}

class Campaign {
public:
    Campaign() {
        dir_ = std::filesystem::temp_directory_path() / ("galeborn-bench-saveload-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_);
        Paths::SetDataDir(dir_);
        Prefs::Reset();
        Log::SetEchoToStderr(false);  // a line per save would time the terminal
        Resources::SetRoot(GALEBORN_ASSETS_DIR);
        ShipData::Initiate();
        Random::InitState(1);
        Player::Init();
        for (int i = 1; i < shipCount; ++i) Player::AddShip(shipTypes[size_t(i) % std::size(shipTypes)])->myName = "Ship " + std::to_string(i);
        for (int t = 0; t < townCount; ++t) {
            Player::AddTown(firstTown + t);
            for (int b = 0; b < buildingsPerTown; ++b) {
                auto m = std::make_shared<Manifest>();
                m->Init(eManifest::building, ToInt(eBuilding::Lumbermill) + b, ToInt(eParty::num));
                m->area = firstTown + t;
                m->b_level = 1 + b;
                Player::AddManifest(m);
            }
        }
        Fleet::LoadFromString(FleetsRecord());
        record_ = Player::GetSaveString();
        Player::StoreGameSave(record_);
    }
    ~Campaign() {
        Player::ResetForTests();
        Fleet::ResetForTests();
        ShipData::ResetForTests();
        Engine::Get().ResetForTests();
        Prefs::Reset();
        Paths::SetDataDir("");
        Resources::SetRoot("");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    const std::string& record() const { return record_; }
    std::filesystem::path file() const { return dir_ / "prefs.sqlite"; }

private:
    std::filesystem::path dir_;
    std::string record_;
};

void Report(benchmark::State& state, std::vector<double>& micros) {
    double mean = 0;
    for (double m : micros) mean += m;
    mean /= double(std::max<size_t>(micros.size(), 1));
    std::sort(micros.begin(), micros.end());
    state.counters["mean_us"] = mean;
    state.counters["p99_us"] = micros.empty() ? 0 : micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}

double Micros(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

void BM_Save(benchmark::State& state) {
    Campaign campaign;
    std::vector<double> micros;
    for (auto _ : state) {
        Player::RaiseChangesCounter();  // every save writes a record that differs
        const auto t0 = std::chrono::steady_clock::now();
        if (!Player::StoreGameSave(Player::GetSaveString())) state.SkipWithError("the save failed");
        micros.push_back(Micros(t0));
    }
    state.counters["record_bytes"] = double(campaign.record().size());
    Report(state, micros);
}

void BM_Load(benchmark::State& state) {
    Campaign campaign;
    std::vector<double> micros;
    double bareRead = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (!Player::Load()) state.SkipWithError("the load failed");
        micros.push_back(Micros(t0));
        state.PauseTiming();
        // The markers of the fleets replaced go at the end of a frame.
        Engine::Get().RunFrame(frameSeconds);
        const auto r0 = std::chrono::steady_clock::now();
        std::ifstream in(campaign.file(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        benchmark::DoNotOptimize(bytes.data());
        bareRead += Micros(r0);
        state.ResumeTiming();
    }
    if (Fleet::GetCount() != fleetCount) state.SkipWithError("the fleets did not load");
    state.counters["bare_read_us"] = bareRead / double(std::max<int64_t>(state.iterations(), 1));
    state.counters["record_bytes"] = double(campaign.record().size());
    Report(state, micros);
}

}  // namespace

BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
