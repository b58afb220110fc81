#include "platform/math/Random.h"

#include <chrono>
#include <cmath>
#include <exception>
#include <random>

#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

// Sequences must come out bit for bit the same everywhere: no fused multiply-adds.
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#endif

namespace {

constexpr std::uint64_t SplitMix64(std::uint64_t& counter) {
    std::uint64_t z = (counter += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr Random::State Seeded(int seed) {
    std::uint64_t counter = static_cast<std::uint32_t>(seed);
    std::uint64_t first = SplitMix64(counter), second = SplitMix64(counter);
    Random::State s{static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(first >> 32),
                    static_cast<std::uint32_t>(second), static_cast<std::uint32_t>(second >> 32)};
    if ((s.s0 | s.s1 | s.s2 | s.s3) == 0) s.s0 = 1;  // xorshift cannot leave all-zero
    return s;
}

constinit Random::State gState = Seeded(0);

// One raw draw (xorshift128).
std::uint32_t Next() {
    std::uint32_t t = gState.s0 ^ (gState.s0 << 11);
    gState.s0 = gState.s1;
    gState.s1 = gState.s2;
    gState.s2 = gState.s3;
    gState.s3 = gState.s3 ^ (gState.s3 >> 19) ^ t ^ (t >> 8);
    return gState.s3;
}

// The top 23 bits of a draw over 2^23 - 1: [0, 1] with both ends reachable, exact in float.
float Unit() { return static_cast<float>(Next() >> 9) / 8388607.0f; }

// [-1, 1].
float Signed() { return Unit() * 2.0f - 1.0f; }

}  // namespace

void Random::InitState(int seed) { gState = Seeded(seed); }

int Random::EntropySeed() {
    std::uint32_t seed = 0;
    try {
        std::random_device device;
        seed = device();
    } catch (const std::exception& e) {
        Log::Warning(std::string("Random: no entropy source (") + e.what() + "); seeding from the clock");
        seed = static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                          std::chrono::system_clock::now().time_since_epoch().count());
    }
    return static_cast<int>(seed);
}

Random::State Random::GetState() { return gState; }

void Random::SetState(const State& state) {
    if ((state.s0 | state.s1 | state.s2 | state.s3) == 0) {
        Log::Warning("Random::SetState: the all-zero state is not a state of the generator; "
                     "using InitState(0)");
        gState = Seeded(0);
        return;
    }
    gState = state;
}

int Random::Range(int min, int max) {
    std::uint32_t draw = Next();
    if (min == max) return min;
    // The span as an unsigned 32-bit count (up to 2^32 - 1), then the draw scaled onto it
    // by multiply-and-shift, which needs one draw and no division.
    std::int64_t lo = min < max ? min : max, hi = min < max ? max : min;
    auto span = static_cast<std::uint64_t>(hi - lo);
    auto offset = static_cast<std::int64_t>((static_cast<std::uint64_t>(draw) * span) >> 32);
    return static_cast<int>(min < max ? lo + offset : hi - offset);
}

float Random::Range(float min, float max) {
    float t = Unit();
    // t × max + (1 - t) × min gives each end exactly at t = 1 and t = 0; the clamp keeps
    // rounding from stepping outside.
    float r = t * max + (1.0f - t) * min;
    float lo = min < max ? min : max, hi = min < max ? max : min;
    return r < lo ? lo : r > hi ? hi : r;
}

float Random::value() { return Unit(); }

Vector2 Random::insideUnitCircle() {
    for (;;) {
        float x = Signed(), y = Signed();
        if (x * x + y * y <= 1.0f) return {x, y};
    }
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        float x = Signed(), y = Signed(), z = Signed();
        if (x * x + y * y + z * z <= 1.0f) return {x, y, z};
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        float x = Signed(), y = Signed(), z = Signed();
        float sq = x * x + y * y + z * z;
        if (sq <= 1.0f && sq > 1e-6f) {
            float length = std::sqrt(sq);
            return {x / length, y / length, z / length};
        }
    }
}

Quaternion Random::rotation() {
    // A point uniform in the 4-ball, projected onto the sphere, is uniform on the sphere of
    // unit quaternions, and so uniform over rotations.
    for (;;) {
        float x = Signed(), y = Signed(), z = Signed(), w = Signed();
        float sq = x * x + y * y + z * z + w * w;
        if (sq <= 1.0f && sq > 1e-6f) {
            float length = std::sqrt(sq);
            return {x / length, y / length, z / length, w / length};
        }
    }
}
