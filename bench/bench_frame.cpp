// The frame loop's own cost: 10 000 components with an empty Update, 10 000 routines
// that wait one frame at a time, and a scene full of inactive objects (a sea scene's
// switched-off markers, effects and templates) whose components wait to start.
#include <benchmark/benchmark.h>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/log/Log.h"

namespace {
class Idle : public Component {
public:
    void Update() override { benchmark::DoNotOptimize(this); }
};

class Looper : public Component {
public:
    Routine Loop() {
        for (;;) co_await NextFrame{};
    }
};

void BM_FrameWithEmptyUpdates(benchmark::State& state) {
    Engine& engine = Engine::Get();
    engine.ResetForTests();
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("Idle")->AddComponent<Idle>();
    engine.RunFrame(1.0f / 60);  // Start runs in the first frame
    for (auto _ : state) engine.RunFrame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine.ResetForTests();
}
BENCHMARK(BM_FrameWithEmptyUpdates)->Arg(10000)->Unit(benchmark::kMicrosecond);

// 100 active components with an empty Update beside N switched-off objects whose
// components woke but never started: they wait outside the start queue for their
// object's next activation, so what is left per inactive object is the update lists'
// walk, which skips it.
void BM_FrameWithInactiveObjects(benchmark::State& state) {
    Engine& engine = Engine::Get();
    engine.ResetForTests();
    for (int i = 0; i < 100; ++i) GameObject::Create("Idle")->AddComponent<Idle>();
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* go = GameObject::Create("Off");
        go->AddComponent<Idle>();
        go->SetActive(false);
    }
    engine.RunFrame(1.0f / 60);
    for (auto _ : state) engine.RunFrame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine.ResetForTests();
}
BENCHMARK(BM_FrameWithInactiveObjects)
    ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithWaitingRoutines(benchmark::State& state) {
    Engine& engine = Engine::Get();
    engine.ResetForTests();
    auto* looper = GameObject::Create("Looper")->AddComponent<Looper>();
    for (int i = 0; i < state.range(0); ++i) looper->StartCoroutine(looper->Loop());
    engine.RunFrame(1.0f / 60);
    for (auto _ : state) engine.RunFrame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine.ResetForTests();
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_StartRoutine(benchmark::State& state) {
    Engine& engine = Engine::Get();
    engine.ResetForTests();
    auto* looper = GameObject::Create("Looper")->AddComponent<Looper>();
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) looper->StartCoroutine(looper->Loop());
        state.PauseTiming();
        looper->StopAllCoroutines();
        engine.RunFrame(1.0f / 60);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    engine.ResetForTests();
}
BENCHMARK(BM_StartRoutine)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
