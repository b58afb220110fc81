#pragma once
// The engine's one global random generator (a class of static members), with its state
// saved and restored around seeded generation. Game thread only: it is not locked.
//
// Generator: Marsaglia's xorshift128 (four 32-bit words). InitState(seed) fills the words
// from the seed through splitmix64: two outputs of splitmix64 started at the seed as an
// unsigned 32-bit number give s0 (low half of the first), s1 (its high half), s2 and s3.
// Before any InitState the state is that of InitState(0); the game's drivers seed it once
// at process start from EntropySeed() (or a seed given for a reproducible run), as the
// engine does, so that draws differ from one start to the next.
//
// Each call takes a fixed number of raw 32-bit draws, so sequences repeat exactly:
//   value(), Range(float, float), Range(int, int)      1 draw (Range(int) even when empty)
//   insideUnitCircle()   2 draws per try, tried again until inside (on average 2.5 draws)
//   insideUnitSphere()   3 draws per try, tried again until inside (on average 5.7 draws)
//   onUnitSphere()       as insideUnitSphere (points within 0.001 of the centre are also
//                        tried again), then normalised
//   rotation()           4 draws per try, tried again until inside the unit 4-ball (on
//                        average 13 draws), then normalised
// Only float arithmetic, square roots and comparisons are used, so results are the same
// on every IEEE platform.
#include <cstdint>

struct Quaternion;
struct Vector2;
struct Vector3;

class Random {
public:
    struct State {
        std::uint32_t s0, s1, s2, s3;
        constexpr bool operator==(const State&) const = default;
    };

    static void InitState(int seed);
    // A seed from the system's entropy source (the clock's low bits if it has none).
    static int EntropySeed();
    static State GetState();
    // Restores a state from GetState. The all-zero state, which the generator never
    // reaches and cannot leave, is refused with a warning and replaced by InitState(0).
    static void SetState(const State& state);

    // min < max: an integer in [min, max). min == max: min. max < min: an integer in
    // (max, min], i.e. [max + 1, min].
    static int Range(int min, int max);
    // A float between min and max, both ends included; min may be above max.
    static float Range(float min, float max);
    // A float in [0, 1], both ends included (in steps of 1 / (2^23 - 1)).
    static float value();
    // A point inside or on the unit circle, uniformly spread.
    static Vector2 insideUnitCircle();
    // A point inside or on the unit sphere, uniformly spread.
    static Vector3 insideUnitSphere();
    // A point on the unit sphere, uniformly spread.
    static Vector3 onUnitSphere();
    // A rotation, uniformly spread over all rotations.
    static Quaternion rotation();
};
