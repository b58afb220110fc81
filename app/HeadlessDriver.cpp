#include "HeadlessDriver.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "InputScript.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/http/Http.h"
#include "platform/io/Paths.h"
#include "platform/io/Prefs.h"
#include "platform/io/Resources.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"

namespace {
// The log files kept in the data folder: this run's and the three before it.
constexpr int kLogRuns = 4;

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
    // What the game logs goes to standard output (and to the log file).
    Log::SetEchoToStderr(false);
    int sink = Log::AddSink([](Log::Level level, std::string_view line) {
        const char* prefix = level == Log::Level::Error ? "[error] " : level == Log::Level::Warning ? "[warning] " : "";
        std::fprintf(stdout, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
        std::fflush(stdout);
    });
    if (!options_.dataDir.empty()) {
        Paths::SetDataDir(options_.dataDir);
        Prefs::Reset();
    }
    const std::string logFile = (Paths::DataDir() / "galeborn.log").string();
    Log::RotateFiles(logFile, kLogRuns);
    Log::SetFile(logFile);
    // Seeded once per process: afresh from the system, or as asked for a run that repeats.
    const int seed = options_.seed ? *options_.seed : Random::EntropySeed();
    Random::InitState(seed);
    Log::Info("Random seed " + std::to_string(seed));
    if (!options_.assetsDir.empty()) Resources::SetRoot(options_.assetsDir);

    // A store that cannot be used (another copy of the game holds it past the wait, the
    // folder cannot be written) would start a new campaign in place of the stored one and
    // lose every save of the run. A player would rather be told at once and start again
    // than play a game that cannot be kept, so the run stops here.
    if (!Prefs::IsOpen()) {
        Log::Error("The save file in " + Paths::DataDir().string() +
                   " cannot be used, so the game stops without loading or saving anything; "
                   "if another copy of the game is running, close it and start again");
        Prefs::Reset();
        Log::SetFile("");
        Log::RemoveSink(sink);
        return 1;
    }

    std::unique_ptr<InputScript> script;
    if (!options_.scriptFile.empty()) {
        script = std::make_unique<InputScript>();
        std::string error;
        if (!script->Load(options_.scriptFile, error)) {
            Log::Error("Script: " + error);
            return 2;
        }
    }
    int scriptSink = 0;
    if (script)
        scriptSink = Log::AddSink([&script](Log::Level, std::string_view line) { script->OnLogLine(std::string(line)); });

    Engine& engine = Engine::Get();
    if (!engine.LoadSceneNow("start")) return 1;

    const float dt = 1.0f / static_cast<float>(options_.fps);
    const auto begin = std::chrono::steady_clock::now();
    long frames = 0;
    bool sceneRequested = false;
    while (!engine.quitRequested()) {
        if (options_.frames && frames >= *options_.frames) break;
        if (options_.seconds && Time::timeAsDouble() + 1e-9 >= *options_.seconds) break;
        // --scene: the main menu hands over to the asked scene once, as its start would.
        if (!options_.scene.empty() && !sceneRequested && SceneManager::GetActiveScene().name() == "mainmenu") {
            sceneRequested = true;
            SceneManager::LoadScene(options_.scene);
        }
        if (script && !script->Step()) break;
        // A script without a set length ends the run when it is done.
        if (script && script->finished() && !options_.frames && !options_.seconds) break;
        engine.RunFrame(dt);
        ++frames;
        if (options_.speed > 0) std::this_thread::sleep_until(DueTime(begin, frames, dt, options_.speed));
    }

    int code = 0;
    if (script) {
        script->EndRun();
        for (auto& failure : script->Failures()) {
            Log::Error("Script: " + failure);
            code = 1;
        }
        Log::RemoveSink(scriptSink);
    }
    engine.Shutdown();
    Http::Shutdown();
    // The last save of the run (whatever is still pending) decides the exit code too.
    if (!Prefs::Shutdown()) {
        Log::Error("The last save failed: the save file keeps the game of the last successful save");
        code = 1;
    }
    Log::Info("Stopped after " + std::to_string(frames) + " frames");
    Log::SetFile("");
    Log::RemoveSink(sink);
    return code;
}
