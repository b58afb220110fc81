/*
 * Builds a town's island one frame after Start and then has the fort set itself up. The two
 * coroutines run in sequence: BuildFort is started by BuildIsland and waits two physics steps and
 * a frame more, so the fort comes after the island.
 */
#include "world/Location_GenerateTownIsland.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Texture2D.h"
#include "platform/render/Textures.h"
#include "state/Player.h"
#include "world/AreaPoints.h"
#include "world/FortGenerator.h"

void Location_GenerateTownIsland::Describe(TypeBuilder<Location_GenerateTownIsland>& type) {
    type.Field("island", &Location_GenerateTownIsland::island)
        .Field("hmap", &Location_GenerateTownIsland::hmap)
        .Field("fort", &Location_GenerateTownIsland::fort);
}
REGISTER_COMPONENT(Location_GenerateTownIsland, Component)

void Location_GenerateTownIsland::Start() { StartCoroutine(BuildIsland()); }

Routine Location_GenerateTownIsland::BuildIsland() {
    co_await NextFrame{};
    const int a = Player::area;
    // Without a heightmap the island is not asked to build.
    if (!hmap.empty() && island) AreaPoints::BuildIsland(*island, a, hmap);
    // Runs even when no island was built, so a town without heightmaps still gets its fort.
    StartCoroutine(BuildFort());
}

Routine Location_GenerateTownIsland::BuildFort() {
    co_await WaitForFixedUpdate{};
    co_await WaitForFixedUpdate{};
    co_await NextFrame{};
    if (fort) fort->Init();
}
