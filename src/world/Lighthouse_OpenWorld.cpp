/*
 * Switches the listed variants off before it picks one by the area's remainder, so variants left
 * active in the scene do not stay on beside it. An empty list or an unset entry shows none.
 */
#include "world/Lighthouse_OpenWorld.h"

#include <cstdlib>

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "state/Player.h"
#include "world/Location.h"
#include "world/OpenWorldGenerator.h"

void Lighthouse_OpenWorld::Describe(TypeBuilder<Lighthouse_OpenWorld>& type) {
    type.Field("lighthouse", &Lighthouse_OpenWorld::lighthouse);
}
REGISTER_COMPONENT(Lighthouse_OpenWorld, Component)

int Lighthouse_OpenWorld::VariantFor(int area, int count) {
    if (count <= 0) return -1;
    // The remainder keeps the area's sign: -7 % 3 is -1, which becomes index 1.
    return std::abs(area % count);
}

void Lighthouse_OpenWorld::OnEnable() {
    for (const auto& l : lighthouse)
        if (l) l->SetActive(false);
    const Location* current = OpenWorldGenerator::currentLocation.get();
    const int area = current ? current->area : Player::area;
    const int index = VariantFor(area, static_cast<int>(lighthouse.size()));
    if (index < 0) return;
    if (GameObject* shown = lighthouse[static_cast<std::size_t>(index)].get()) shown->SetActive(true);
}
