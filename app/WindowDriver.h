#pragma once
// The windowed driver: the game in a window on SDL2 and OpenGL, frames paced in real time
// at the frame rate the game asks for (Application::targetFrameRate, else --fps), the
// engine's render records drawn after every frame, the window's events fed in as input
// and the audio mixed to the speakers. The same session as the headless driver (scene
// "start", the script, the exit code). It can be stepped frame by frame, for tests.
#include <memory>
#include <optional>
#include <string>

#include "Options.h"

class GameSession;
class GlRenderer;
class GlWindow;
class SdlAudio;
class SdlInput;

class WindowDriver {
public:
    explicit WindowDriver(Options options);
    ~WindowDriver();

    // Opens the window (the size of --window, else the start-up display settings, else
    // 1280 x 720); false with the reason when there is no display or no OpenGL 3.3.
    bool Open(std::string& error);
    // Runs the game in the opened window; returns the process exit code.
    int Run();

    // Stepping, for tests: Start once, then Frame until it gives false, then Finish.
    std::optional<int> Start();
    // Pumps the events, runs one frame and draws it; false when the run is over.
    bool Frame();
    int Finish();

    GlWindow& window() { return *window_; }
    GlRenderer& renderer() { return *renderer_; }
    bool Screenshot(const std::string& path, std::string& error);
    // The wall-clock seconds the last frame spent in the engine and in drawing (the GL
    // work finished), for benchmarks.
    double lastUpdateSeconds() const { return lastUpdate_; }
    double lastDrawSeconds() const { return lastDraw_; }
    // The CPU seconds the game thread spent in the renderer's Draw (its own work and the
    // GL driver's on this thread; not the presenting), for benchmarks.
    double lastRendererCpuSeconds() const { return lastRendererCpu_; }

private:
    void FollowScreen();

    Options options_;
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<SdlInput> input_;
    std::unique_ptr<SdlAudio> audio_;
    // The screen mode last applied to the window, to see what the game changed.
    int screenWidth_ = 0, screenHeight_ = 0;
    bool screenFullScreen_ = false;
    double lastUpdate_ = 0, lastDraw_ = 0, lastRendererCpu_ = 0;
};
