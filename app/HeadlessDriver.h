#pragma once
// The default driver: boots scene "start" and runs frames on a simulated clock (a fixed
// step per frame), optionally paced against real time, playing an input script.
#include "Options.h"

class HeadlessDriver {
public:
    explicit HeadlessDriver(Options options) : options_(std::move(options)) {}
    // Runs the game; returns the process exit code.
    int Run();

private:
    Options options_;
};
