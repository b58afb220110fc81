/*
 * Checks new clock settings before storing them; a refused value is logged and the old one stays.
 */
#include "platform/core/Time.h"

#include <string>

#include "platform/log/Log.h"

void Time::SetTimeScale(float scale) {
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(scale >= 0.0f)) {
        Log::Error("Time scale must be zero or positive, not " + std::to_string(scale));
        return;
    }
    timeScale_ = scale;
}

namespace {
bool PositiveFinite(float v, const char* what) {
    // The upper bound keeps out infinity; NaN fails both tests.
    if (v > 0.0f && v < 1e30f) return true;
    Log::Error(std::string(what) + " must be positive, not " + std::to_string(v));
    return false;
}
}  // namespace

void Time::SetFixedDeltaTime(float seconds) {
    if (PositiveFinite(seconds, "Time.fixedDeltaTime")) fixedDeltaTime_ = seconds;
}

void Time::SetMaximumDeltaTime(float seconds) {
    if (PositiveFinite(seconds, "Time.maximumDeltaTime")) maximumDeltaTime_ = seconds;
}
