#pragma once
// The application as the engine exposes it to game code: the frame rate the game asks
// for and the request to quit. The headless driver runs frames on its own clock, so the
// target frame rate is recorded, not enforced.
class Application {
public:
    // -1 (the default) lets the platform choose.
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    // Ends the run after the current frame.
    static void Quit();

private:
    friend class Engine;
    static inline int targetFrameRate_ = -1;
};
