#include "platform/core/Time.h"

#include <string>

#include "platform/log/Log.h"

void Time::SetTimeScale(float scale) {
    if (!(scale >= 0.0f)) {
        Log::Error("Time scale must be zero or positive, not " + std::to_string(scale));
        return;
    }
    timeScale_ = scale;
}
