#include "HeadlessDriver.h"

#include <chrono>
#include <thread>

#include "GameSession.h"

namespace {
// When frame `frames` is due at `speed` times real time. Reckoned in seconds as a double and
// capped at about a year, so no pace or run length overflows the clock's integer duration.
std::chrono::steady_clock::time_point DueTime(std::chrono::steady_clock::time_point begin, long frames,
                                              double dt, double speed) {
    constexpr double maxAheadSeconds = 3.0e7;
    double seconds = static_cast<double>(frames) * dt / speed;
    if (!(seconds < maxAheadSeconds)) seconds = maxAheadSeconds;
    return begin + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                       std::chrono::duration<double>(seconds));
}
}  // namespace

int HeadlessDriver::Run() {
    GameSession session(options_);
    if (auto code = session.Start()) return *code;
    const float dt = 1.0f / static_cast<float>(options_.fps);
    const auto begin = std::chrono::steady_clock::now();
    while (session.BeforeFrame()) {
        session.RunFrame(dt);
        if (options_.speed > 0) std::this_thread::sleep_until(DueTime(begin, session.frames(), dt, options_.speed));
    }
    return session.Finish();
}
