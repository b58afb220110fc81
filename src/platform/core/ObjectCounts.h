#pragma once
// How many engine objects (game objects, their transforms and components) have been made
// and really destroyed since the process started: figures for benchmarks and diagnostics,
// counted by Object's constructors and destructor on the game thread.
struct ObjectCounts {
    long long created = 0;
    long long destroyed = 0;

    static ObjectCounts Get();
};
