#pragma once
// One run of the game as both drivers share it: the log, the data folder, the seed, the
// content and the store set up; scene "start" booted; the run's limits, the --scene
// hand-over and the input script checked before each frame; the last save and the exit
// code at the end. The driver owns the session and decides how frames are paced and
// what, besides the engine, runs in each.
#include <memory>
#include <optional>

#include "Options.h"

class InputScript;

class GameSession {
public:
    explicit GameSession(const Options& options);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;
    ~GameSession();

    // Sets everything up and loads scene "start". None when the game can run; otherwise
    // the exit code of a run that cannot start (1: the store or the scene cannot be used,
    // 2: a bad script or a --scene the content does not have).
    std::optional<int> Start();
    // Before each frame: false when the run is over (quit, a limit reached, the script
    // done or stopped); else the script's inputs for the frame are queued.
    bool BeforeFrame();
    // Runs one frame of `deltaSeconds`.
    void RunFrame(float deltaSeconds);
    // Ends the run (the script's verdict, the engine's shutdown, the last save) and gives
    // the exit code.
    int Finish();

    // The script being played, or none.
    InputScript* script() const { return script_.get(); }
    long frames() const { return frames_; }

private:
    void DetachLog();

    const Options& options_;
    std::unique_ptr<InputScript> script_;
    int sink_ = 0;
    int scriptSink_ = 0;
    long frames_ = 0;
    bool sceneRequested_ = false;
};
