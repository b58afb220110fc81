#pragma once
// How many ray casts and sphere casts the scene's physics queries (Physics) have run since
// the process started: figures for benchmarks and diagnostics, game thread only.
struct QueryCounts {
    long long raycasts = 0;
    long long sphereCasts = 0;

    static QueryCounts Get();
};
