#pragma once
// The random draws of the ship looks and ambience (crew placement and dress, seagulls,
// the ambience's timing): a generator of their own, so that what is only seen or heard
// never shifts the game's random sequence (the wind, the spawns, the pilots). Process-wide
// state, game thread only.
#include <cstdint>

class LooksRandom {
public:
    // A whole number in [min, max) (min when the range is empty).
    static int Range(int min, int max);
    // A number in [min, max].
    static float Range(float min, float max);
    static void ResetForTests() { state = initialState; }

    static constexpr uint32_t initialState = 0x2545F491u;
    static inline uint32_t state = initialState;

private:
    static uint32_t Next();
};
