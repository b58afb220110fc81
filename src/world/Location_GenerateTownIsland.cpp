#include "world/Location_GenerateTownIsland.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Texture2D.h"
#include "platform/render/Textures.h"
#include "state/Player.h"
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
    if (!hmap.empty() && island) {
        // Area numbers of places are never negative; the remainder keeps a's sign all the same.
        const int count = static_cast<int>(hmap.size());
        std::shared_ptr<Texture2D> picked = hmap[static_cast<size_t>(((a % count) + count) % count)];
        island->SendMessage("SetSeed", a, SendMessageOptions::DontRequireReceiver);
        island->SendMessage("SetHMap", picked, SendMessageOptions::DontRequireReceiver);
        island->SendMessage("InitRandom", {}, SendMessageOptions::DontRequireReceiver);
    }
    StartCoroutine(BuildFort());
}

Routine Location_GenerateTownIsland::BuildFort() {
    co_await WaitForFixedUpdate{};
    co_await WaitForFixedUpdate{};
    co_await NextFrame{};
    if (fort) fort->Init();
}
