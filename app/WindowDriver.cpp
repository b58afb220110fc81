/*
 * Runs a game session against a real window. Open makes the window, renderer, input and audio;
 * Start connects the session and the engine's static hooks to them; Frame does one round of input,
 * game, drawing and sound; Finish disconnects and closes the session. Run calls the last three in
 * that order and paces the frames. The hooks capture this driver, so they must not outlive it.
 */
#include "WindowDriver.h"

#include <time.h>

#include <chrono>
#include <thread>

#include "GameSession.h"
#include "InputScript.h"
#include "platform/core/Application.h"
#include "platform/io/Paths.h"
#include "platform/io/Prefs.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/StartupDisplay.h"
#include "platform/window/GlRenderer.h"
#include "platform/window/GlWindow.h"
#include "platform/window/SdlAudio.h"
#include "platform/window/SdlInput.h"

WindowDriver::WindowDriver(Options options) : options_(std::move(options)) {}

WindowDriver::~WindowDriver() {
    // Finish clears these hooks too, but a stepped driver may be destroyed without it, and they
    // would then hold a dangling pointer.
    ScreenCapture::SetCapturer(nullptr);
    Camera::SetCubeRenderer(nullptr);
    Camera::SetTargetRenderer(nullptr);
    RenderTexture::SetPixelReader(nullptr);
    // GL objects go before their context.
    renderer_.reset();
    window_.reset();
}

bool WindowDriver::Open(std::string& error) {
    // The start-up display settings live in the store of the data folder asked for.
    if (!options_.dataDir.empty()) {
        Paths::SetDataDir(options_.dataDir);
        Prefs::Reset();
    }
    const StartupDisplay display = StartupDisplay::Read();
    int w = 1280, h = 720;
    bool fullScreen = false;
    // A size given in the options also overrides a stored full screen, since fullScreen stays
    // false on this branch.
    if (options_.window) {
        w = options_.window->first;
        h = options_.window->second;
    } else if (display.width > 0) {
        w = display.width;
        h = display.height;
        fullScreen = display.fullScreen();
    }
    // The quality level stored is applied before the first frame; one the renderer does
    // not have leaves its default.
    if (display.quality >= 0) QualitySettings::SetQualityLevel(display.quality);
    window_ = GlWindow::Open("Galeborn", w, h, fullScreen, display.monitor, error);
    if (!window_) return false;
    window_->SetSamples(QualitySettings::antiAliasing());
    renderer_ = std::make_unique<GlRenderer>();
    if (!renderer_->Init()) {
        error = "the shaders cannot be used (see the log)";
        // The renderer goes first here too, while the window still holds the context.
        renderer_.reset();
        window_.reset();
        return false;
    }
    input_ = std::make_unique<SdlInput>(window_->id());
    audio_ = std::make_unique<SdlAudio>();
    return true;
}

// Tells the game's changes from the user's by the remembered mode. If 1280 x 720 is remembered and
// Screen says 1920 x 1080, the game asked, so the window is told. If Screen still says 1280 x 720
// but the window is 1000 x 600, the user resized it, and Screen takes the window's size.
void WindowDriver::FollowScreen() {
    // The game changed the resolution or full screen (Screen::SetResolution): the window
    // follows; then the screen reports what the window really is.
    if (Screen::width() != screenWidth_ || Screen::height() != screenHeight_ ||
        Screen::fullScreen() != screenFullScreen_)
        window_->SetMode(Screen::width(), Screen::height(), Screen::fullScreen());
    window_->UpdateSize();
    if (window_->width() != Screen::width() || window_->height() != Screen::height())
        Screen::SetSize(window_->width(), window_->height(), window_->dpi(), window_->refreshRate());
    Screen::SetFullScreen(window_->fullScreen());
    // Remembers what the window really became, not what was asked, so a size the window could not
    // take is not requested again every frame.
    screenWidth_ = Screen::width();
    screenHeight_ = Screen::height();
    screenFullScreen_ = Screen::fullScreen();
    // The quality level the game chose: the window's samples follow.
    window_->SetSamples(QualitySettings::antiAliasing());
}

std::optional<int> WindowDriver::Start() {
    session_ = std::make_unique<GameSession>(options_);
    // Screen is filled in before the session starts, so start-up code sees the real window; a mode
    // it sets then differs from the remembered one and is applied in the first Frame.
    Screen::SetSize(window_->width(), window_->height(), window_->dpi(), window_->refreshRate());
    Screen::SetFullScreen(window_->fullScreen());
    Screen::SetResolutions(window_->resolutions());
    Screen::SetDisplays(window_->displays());
    screenWidth_ = Screen::width();
    screenHeight_ = Screen::height();
    screenFullScreen_ = Screen::fullScreen();
    // The optional is tested, not the number, so an exit code of 0 also ends the run here, before
    // any hook is set.
    if (auto code = session_->Start()) return code;
    if (InputScript* script = session_->script())
        script->SetScreenshotter([this](const std::string& file, std::string& error) { return Screenshot(file, error); });
    ScreenCapture::SetCapturer([this](const std::string& file, std::string& error) { return Screenshot(file, error); });
    Camera::SetCubeRenderer([this](Camera& camera, Cubemap& cube, int faceMask) {
        renderer_->RenderCube(camera, cube, faceMask);
    });
    Camera::SetTargetRenderer([this](Camera& camera) { renderer_->RenderTarget(camera); });
    RenderTexture::SetPixelReader([this](RenderTexture* target, int x, int y, int w, int h, std::vector<Color32>& out) {
        return renderer_->ReadPixels(target, x, y, w, h, out);
    });
    input_->Start();
    audio_->Open();
    return std::nullopt;
}

namespace {
// CPU time of the calling thread only: sleeping and other threads do not count. 2 s and 500000000
// ns give 2.5.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}
}  // namespace

bool WindowDriver::Frame() {
    // Closing the window only asks the game to quit; the loop ends when BeforeFrame gives false.
    if (!input_->Pump(window_->height())) Application::Quit();
    if (!session_->BeforeFrame()) return false;
    FollowScreen();
    const int rate = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : options_.fps;
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    // The step is fixed by the rate, not measured: at 50 frames per second the game gets 0.02 s
    // even if the last frame took longer, so a slow machine slows the game.
    session_->RunFrame(1.0f / static_cast<float>(rate));
    const auto t1 = Clock::now();
    window_->BeginFrame();
    const double cpu0 = ThreadCpuSeconds();
    renderer_->Draw(window_->width(), window_->height());
    lastRendererCpu_ = ThreadCpuSeconds() - cpu0;
    window_->Present();
    // Taken after Present, so lastDraw_ includes any wait there, while the CPU reading covers Draw
    // alone. The audio update falls in neither.
    const auto t2 = Clock::now();
    lastUpdate_ = std::chrono::duration<double>(t1 - t0).count();
    lastDraw_ = std::chrono::duration<double>(t2 - t1).count();
    audio_->Update();
    return true;
}

// Leaves session_ empty, so Frame must not be called again without a new Start.
int WindowDriver::Finish() {
    ScreenCapture::SetCapturer(nullptr);
    Camera::SetCubeRenderer(nullptr);
    Camera::SetTargetRenderer(nullptr);
    RenderTexture::SetPixelReader(nullptr);
    const int code = session_->Finish();
    session_.reset();
    return code;
}

bool WindowDriver::Screenshot(const std::string& path, std::string& error) {
    if (!window_->SavePng(path, error)) return false;
    Log::Info("Screenshot " + path);
    return true;
}

int WindowDriver::Run() {
    if (auto code = Start()) return *code;
    using Clock = std::chrono::steady_clock;
    auto due = Clock::now();
    while (Frame()) {
        // Paced at the frame rate the game asks for; a frame that ran late starts the
        // count again rather than hurrying the ones after it.
        const int rate = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : options_.fps;
        // Added to the previous due time, not to now, so small oversleeps do not add up. At 50
        // frames per second the marks are 20, 40 and 60 ms, and waking at 21 still aims for 40; a
        // frame that ends at 75 moves the mark there, and the next is 95.
        due += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
        const auto now = Clock::now();
        if (due < now) due = now;
        else std::this_thread::sleep_until(due);
    }
    return Finish();
}
