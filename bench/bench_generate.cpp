// The seeded generators of the open world, one build an iteration: a size-4 town with all
// its houses (in-code piece templates and small piece meshes, so only the layout and the
// objects count), the island of a mission place from the game's own area template with its
// palms scattered over it, and the treasure island's grid with 14 clues.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/io/Resources.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/physics/Physics.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "state/Player.h"
#include "world/HouseGenerator.h"
#include "world/IslandGenerator.h"
#include "world/PalmGenerator.h"
#include "world/TownGenerator.h"
#include "world/TreasureIsland.h"

namespace {

// Makes count separate meshes, each one quad of two triangles that share the edge between vertices
// 1 and 2. The quad slopes from y 0 at z -1 up to y 2 at z 1, so its bounds are 2 units on every
// axis.
HouseGenerator::MeshList Box(int count) {
    HouseGenerator::MeshList list;
    for (int i = 0; i < count; ++i) {
        auto m = std::make_shared<Mesh>();
        m->SetVertices({Vector3{-1, 0, -1}, Vector3{1, 0, -1}, Vector3{-1, 2, 1}, Vector3{1, 2, 1}});
        m->SetTriangles({0, 2, 1, 1, 2, 3});
        list.push_back(m);
    }
    return list;
}

// Builds a switched-off template object with an empty mesh filter and renderer and hangs it under
// parent, which must not be null. It is deactivated before it joins the parent.
GameObject* Piece(const char* name, GameObject* parent) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<MeshFilter>();
    go->AddComponent<MeshRenderer>();
    go->SetActive(false);
    go->transform()->SetParent(parent->transform(), false);
    return go;
}

// Everything that outlives a build is set up once before the loop; what a build uses up is made
// again in each iteration with the clock stopped. The mesh lists are static members of
// HouseGenerator, so filling them here serves every house.
void BM_Town(benchmark::State& state) {
    Engine::Get().ResetForTests();
    for (HouseGenerator::MeshList* l :
         {&HouseGenerator::basis, &HouseGenerator::floor, &HouseGenerator::balcony_short, &HouseGenerator::balcony_long,
          &HouseGenerator::chimney, &HouseGenerator::door, &HouseGenerator::window, &HouseGenerator::wall_long,
          &HouseGenerator::wall_short})
        *l = Box(3);
    HouseGenerator::roof = Box(5);
    GameObject* town = GameObject::Create("Town");
    auto* t = town->AddComponent<TownGenerator>();
    t->size = 4;
    t->root = GameObject::Create("root");
    GameObject* house = GameObject::Create("block");
    auto* h = house->AddComponent<HouseGenerator>();
    h->block = Piece("block", house);
    h->blockBase = Piece("blockBase", house);
    h->blockWall = Piece("blockWall", house);
    t->block = house;
    t->church.emplace_back(Piece("church", town));
    size_t houses = 0;
    for (auto _ : state) {
        // Each build destroys the waterfront and wall templates: new ones every time.
        state.PauseTiming();
        // The lists still hold the entries of the previous build. Without clearing they would grow
        // by 3, 2 and 2 entries an iteration.
        t->bank.clear();
        t->wall.clear();
        t->side.clear();
        for (int i = 0; i < 3; ++i) t->bank.emplace_back(Piece("bank", town));
        for (int i = 0; i < 2; ++i) t->wall.emplace_back(Piece("wall", town));
        for (int i = 0; i < 2; ++i) t->side.emplace_back(Piece("side", town));
        state.ResumeTiming();
        // Set before every Init, so that each iteration starts from the same seed and the times
        // compare.
        t->seed = 12;
        t->Init();
        houses = t->houses.size();
        // The clock stops before the frame, so the clean-up is not counted as part of the build.
        state.PauseTiming();
        Engine::Get().RunFrame(0.02f);  // the destroyed templates go
        state.ResumeTiming();
    }
    state.counters["houses"] = static_cast<double>(houses);
    Engine::Get().ResetForTests();
}
BENCHMARK(BM_Town)->Unit(benchmark::kMillisecond);

// One copy of the island is made before the loop, and each iteration regenerates that same copy
// and its palms.
void BM_IslandWithPalms(benchmark::State& state) {
    Engine::Get().ResetForTests();
    // Cleared here and again at the end, so that templates are not carried from one benchmark into
    // the next.
    Templates::Clear();
    Resources::SetRoot(GALEBORN_ASSETS_DIR);
    GameObject* area = Templates::Get("Area/Area_Mission");
    Transform* islandTemplate = area ? area->transform()->Find("Island") : nullptr;
    // Covers both a missing area template and an area without a child of that name.
    if (!islandTemplate) {
        state.SkipWithError("no island in the mission area template");
        return;
    }
    GameObject* island = Object::Instantiate(*islandTemplate->gameObject(), Vector3::zero, Quaternion::identity);
    island->SetActive(true);
    auto* gen = island->GetComponent<IslandGenerator>();
    GameObject* palms = GameObject::Create("Palms");
    palms->AddComponent<MeshFilter>();
    palms->AddComponent<MeshRenderer>();
    auto* p = palms->AddComponent<PalmGenerator>();
    // The palms come from the explicit Generate call in the timed loop.
    p->generateOnStart = false;
    palms->transform()->SetParent(island->transform(), false);
    size_t count = 0;
    int area7 = 7;
    for (auto _ : state) {
        // The order matters: the seed goes in before InitRandom uses it, and physics is
        // synchronised with the rebuilt island before the palms are scattered.
        gen->SetSeed(area7);
        gen->InitRandom();
        Physics::SyncTransforms();
        p->Generate();
        count = p->palmPos.size();
    }
    state.counters["palms"] = static_cast<double>(count);
    state.counters["vertices"] = static_cast<double>(gen->vertices.size());
    Engine::Get().ResetForTests();
    Templates::Clear();
}
BENCHMARK(BM_IslandWithPalms)->Unit(benchmark::kMillisecond);

// The seeds run through 0 to 199 and start over (iteration 200 takes seed 0 again), so the time is
// an average over many layouts instead of the cost of one.
void BM_TreasureIsland(benchmark::State& state) {
    Engine::Get().ResetForTests();
    TreasureIsland::size = 20;
    std::vector<int32_t> clues;
    int seed = 0;
    for (auto _ : state) {
        Random::InitState(seed++ % 200);
        // Keeps the result in use, so that the compiler cannot drop it as dead.
        benchmark::DoNotOptimize(TreasureIsland::Generate(14, clues));
    }
    TreasureIsland::ResetForTests();
    Engine::Get().ResetForTests();
}
BENCHMARK(BM_TreasureIsland)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
