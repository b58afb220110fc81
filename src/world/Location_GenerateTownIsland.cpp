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
    if (!hmap.empty() && island) {
        std::shared_ptr<Texture2D> picked = hmap[static_cast<size_t>(AreaPoints::Pick(a, static_cast<int>(hmap.size())))];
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
