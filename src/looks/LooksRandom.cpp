/*
 * Both ranges draw from one shared state, so each draw changes those that follow; an empty
 * whole-number range draws nothing. The state must not be 0, from which xorshift yields only
 * zeros.
 */
#include "looks/LooksRandom.h"

#include "platform/core/TestResets.h"

REGISTER_TEST_RESET(LooksRandom)

uint32_t LooksRandom::Next() {
    // xorshift32
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

int LooksRandom::Range(int min, int max) {
    if (max <= min) return min;
    return min + static_cast<int>(Next() % static_cast<uint32_t>(max - min));
}

float LooksRandom::Range(float min, float max) {
    // The upper 24 bits fit a float exactly, and dividing by 2^24 - 1 lets u reach 1.
    const float u = static_cast<float>(Next() >> 8) / static_cast<float>((1u << 24) - 1);
    return min + (max - min) * u;
}
