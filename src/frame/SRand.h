#pragma once
// Deterministic random values from a seed and an index, drawn from the engine's global
// generator inside a save-reseed-restore block, so the caller's own random sequence goes
// on as if nothing had been drawn. Stateless; game thread only.
class SRand {
public:
    // The (idx + 1)-th integer drawn from [min, max) after seeding with seed; 0 for idx < 0.
    static int Range(int seed, int idx, int min, int max);
    static int Range(int seed, int min, int max) { return Range(seed, 0, min, max); }
    // The same for floats, from [min, max] (both ends included).
    static float Range(int seed, int idx, float min, float max);
    static float Range(int seed, float min, float max) { return Range(seed, 0, min, max); }
};
