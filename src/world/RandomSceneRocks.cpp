/*
 * Destroys the listed rocks for which the table, read from an offset given by the area, holds 0.
 */
#include "world/RandomSceneRocks.h"

#include <cstdlib>

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "state/Player.h"

// 28 of the 64 entries are 1, so a bit under half the rocks stay.
const std::array<int, 64> RandomSceneRocks::rnd = [] {
    std::array<int, 64> t{};
    for (int i : {2, 4, 6, 8, 9, 11, 14, 16, 17, 20, 21, 23, 24, 28, 29, 30, 36, 37, 39, 42, 43, 46, 49, 51, 54, 58,
                  60, 61})
        t[static_cast<std::size_t>(i)] = 1;
    return t;
}();

void RandomSceneRocks::Describe(TypeBuilder<RandomSceneRocks>& type) {
    type.Field("rocks", &RandomSceneRocks::rocks);
}
REGISTER_COMPONENT(RandomSceneRocks, Component)

bool RandomSceneRocks::Keeps(int area, int i) {
    // The remainder comes first, so abs gets a small number. Area -70 gives 6, and rock 60 reads
    // entry 66 % 64 = 2, which keeps it.
    const int a = std::abs(area % 64);
    return rnd[static_cast<std::size_t>((a + i) % 64)] >= 1;
}

void RandomSceneRocks::Start() {
    for (std::size_t i = 0; i < rocks.size(); ++i) {
        if (!Keeps(Player::area, static_cast<int>(i)) && rocks[i]) Object::Destroy(rocks[i].get());
    }
}
