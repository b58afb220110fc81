#pragma once
// The engine's clock, read by game code. Game time follows the time scale (0 pauses it);
// unscaled and real time do not. Real time since start is stamped once per frame, so it
// reads the same for the whole frame. The headless driver advances every clock by a
// fixed step per frame, so runs are deterministic. The local wall clock (DateTime::Now)
// can be set by tests and the driver (see platform/text/DateTime.h).
class Time {
public:
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    static float deltaTime() { return deltaTime_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float realtimeSinceStartup() { return static_cast<float>(realtime_); }
    static double realtimeSinceStartupAsDouble() { return realtime_; }
    static int frameCount() { return frameCount_; }
    static float timeScale() { return timeScale_; }
    // Negative values are refused (logged) and leave the scale unchanged.
    static void SetTimeScale(float scale);
    // The physics step: 0.02 s of game time unless set; a value that is not positive and
    // finite is refused (logged).
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static void SetFixedDeltaTime(float seconds);
    // The largest frame step: a longer frame advances game time (and the physics steps)
    // by this much only, so a stall does not make the world jump. 1/3 s unless set.
    static float maximumDeltaTime() { return maximumDeltaTime_; }
    static void SetMaximumDeltaTime(float seconds);
    static double fixedTime() { return fixedTime_; }
    static long long fixedStepCount() { return fixedStepCount_; }

private:
    friend class Engine;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline double realtime_ = 0;
    static inline double fixedTime_ = 0;
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline float timeScale_ = 1;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline float maximumDeltaTime_ = 1.0f / 3.0f;
    static inline int frameCount_ = 0;
    static inline long long fixedStepCount_ = 0;
};
