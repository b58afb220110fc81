/*
 * Gives the same number for the same seed, index and bounds, and restores the shared generator's
 * state so that other draws are not disturbed.
 */
#include "frame/SRand.h"

#include "platform/math/Random.h"

namespace {
template <class T>
T Draw(int seed, int idx, T min, T max) {
    Random::State saved = Random::GetState();
    Random::InitState(seed);
    T result = 0;
    // Index 2 draws three times and keeps the third; a negative index draws nothing and gives 0.
    for (int i = 0; i <= idx; ++i) result = Random::Range(min, max);
    Random::SetState(saved);
    return result;
}
}  // namespace

int SRand::Range(int seed, int idx, int min, int max) { return Draw<int>(seed, idx, min, max); }

float SRand::Range(int seed, int idx, float min, float max) {
    return Draw<float>(seed, idx, min, max);
}
