// The sea scene's shore rebuilt as the open-world streaming rebuilds it after each shift of
// the floating origin: the game's own shore template and world shore map, the window of
// 2000 scene units around a map point. Each iteration is one "GenerateGround" (grid,
// smoothing, triangles, normals, tangents and the collider's mesh). At the start town the
// window holds land; far out at sea it holds none, which gives the grid's floor.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/io/Resources.h"
#include "platform/math/Quaternion.h"
#include "ui/SendMessageParams.h"
#include "world/ShoreGenerator.h"

namespace {

// The world square's corner and side, and the window's side, map units.
constexpr float leftEdge = -17.685f, bottomEdge = -13.355f, sideLength = 32.62f, windowSide = 0.1f;

void BM_ShoreRebuild(benchmark::State& state, float mapX, float mapY) {
    Engine& engine = Engine::Get();
    engine.ResetForTests();
    Templates::Clear();
    Resources::SetRoot(GALEBORN_ASSETS_DIR);
    GameObject* root = Templates::Get("Area/Area_OpenWorld");
    Transform* shoreTemplate = root ? root->transform()->Find("Shore") : nullptr;
    if (shoreTemplate == nullptr) {
        state.SkipWithError("no shore in the open-world template");
        return;
    }
    GameObject* shore = Object::Instantiate(*shoreTemplate->gameObject(), Vector3(0, -4, 0), Quaternion::identity);
    shore->SetActive(true);
    auto* generator = shore->GetComponent<ShoreGenerator>();
    generator->SetCenter(Vector2{(mapX - leftEdge) / sideLength, (mapY - bottomEdge) / sideLength});
    generator->SetScaleXZ(windowSide / sideLength);
    generator->SetSize(2000);
    SendMessageParams p;
    for (auto _ : state) {
        generator->GenerateGround(&p);
        benchmark::DoNotOptimize(p.iret1);
    }
    state.counters["triangles"] = p.iret1 / 3;
    engine.ResetForTests();
    Templates::Clear();
}
BENCHMARK_CAPTURE(BM_ShoreRebuild, start_town, -2.3f, 6.532f)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ShoreRebuild, open_sea, 14.5f, 18.5f)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
