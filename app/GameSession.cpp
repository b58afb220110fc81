#include "GameSession.h"

#include <cstdio>

#include "InputScript.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/http/Http.h"
#include "platform/io/Paths.h"
#include "platform/io/Prefs.h"
#include "platform/io/Resources.h"
#include "platform/text/DateTime.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"

namespace {
// The log files kept in the data folder: this run's and the three before it.
constexpr int logRuns = 4;
}  // namespace

GameSession::GameSession(const Options& options) : options_(options) {}

GameSession::~GameSession() { DetachLog(); }

void GameSession::DetachLog() {
    if (scriptSink_) Log::RemoveSink(scriptSink_);
    scriptSink_ = 0;
    if (sink_) {
        Log::SetFile("");
        Log::RemoveSink(sink_);
    }
    sink_ = 0;
}

std::optional<int> GameSession::Start() {
    // What the game logs goes to standard output (and to the log file).
    Log::SetEchoToStderr(false);
    sink_ = Log::AddSink([](Log::Level level, std::string_view line) {
        const char* prefix = level == Log::Level::Error ? "[error] " : level == Log::Level::Warning ? "[warning] " : "";
        std::fprintf(stdout, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
        std::fflush(stdout);
    });
    if (!options_.dataDir.empty()) {
        Paths::SetDataDir(options_.dataDir);
        Prefs::Reset();
    }
    const std::string logFile = (Paths::DataDir() / "galeborn.log").string();
    Log::RotateFiles(logFile, logRuns);
    Log::SetFile(logFile);
    // Seeded once per process: afresh from the system, or as asked for a run that repeats.
    const int seed = options_.seed ? *options_.seed : Random::EntropySeed();
    Random::InitState(seed);
    Log::Info("Random seed " + std::to_string(seed));
    if (options_.clock) DateTime::SetNowOverride(*options_.clock);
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
        DetachLog();
        return 1;
    }

    // A scene asked for that the content does not have is a bad option: said at once,
    // rather than a main menu that waits for ever.
    if (!options_.scene.empty() && !Engine::HasScene(options_.scene)) {
        Log::Error("--scene: the content has no scene \"" + options_.scene + "\"");
        DetachLog();
        return 2;
    }

    if (!options_.scriptFile.empty()) {
        script_ = std::make_unique<InputScript>();
        std::string error;
        if (!script_->Load(options_.scriptFile, error)) {
            Log::Error("Script: " + error);
            return 2;
        }
        scriptSink_ = Log::AddSink([this](Log::Level, std::string_view line) { script_->OnLogLine(std::string(line)); });
    }

    if (!Engine::Get().LoadSceneNow("start")) return 1;
    return std::nullopt;
}

bool GameSession::BeforeFrame() {
    if (Engine::Get().quitRequested()) return false;
    if (options_.frames && frames_ >= *options_.frames) return false;
    if (options_.seconds && Time::timeAsDouble() + 1e-9 >= *options_.seconds) return false;
    // --scene: the main menu hands over to the asked scene once, as its start would.
    if (!options_.scene.empty() && !sceneRequested_ && SceneManager::GetActiveScene().name() == "mainmenu") {
        sceneRequested_ = true;
        SceneManager::LoadScene(options_.scene);
    }
    if (script_ && !script_->Step()) return false;
    // A script without a set length ends the run when it is done.
    if (script_ && script_->finished() && !options_.frames && !options_.seconds) return false;
    return true;
}

void GameSession::RunFrame(float deltaSeconds) {
    Engine::Get().RunFrame(deltaSeconds);
    if (options_.clock) DateTime::AdvanceNowOverride(deltaSeconds);
    ++frames_;
}

int GameSession::Finish() {
    int code = 0;
    if (script_) {
        script_->EndRun();
        for (auto& failure : script_->Failures()) {
            Log::Error("Script: " + failure);
            code = 1;
        }
        Log::RemoveSink(scriptSink_);
        scriptSink_ = 0;
    }
    Engine::Get().Shutdown();
    Http::Shutdown();
    // The last save of the run (whatever is still pending) decides the exit code too.
    if (!Prefs::Shutdown()) {
        Log::Error("The last save failed: the save file keeps the game of the last successful save");
        code = 1;
    }
    Log::Info("Stopped after " + std::to_string(frames_) + " frames");
    DetachLog();
    return code;
}
