#pragma once
// A script of inputs and expectations played into the running game, one command per
// line (see Options::Usage for the language). It is stepped once per frame before the
// frame runs; it watches the log for its expectations.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

class GameObject;

class InputScript {
public:
    InputScript() = default;
    InputScript(const InputScript&) = delete;
    InputScript& operator=(const InputScript&) = delete;
    // Stops tracing messages.
    ~InputScript();

    // Parses the text; false with `error` ("line N: ...") on a malformed line.
    bool Parse(const std::string& text, std::string& error);
    bool Load(const std::string& path, std::string& error);

    // Runs the commands due before the next frame. Returns false once the script asked
    // to quit.
    bool Step();
    // Called with every log line.
    void OnLogLine(const std::string& line);
    // Called once when the run ends: a script that had not finished by then (a wait still
    // going on, commands not yet run) fails, unless it had stopped (quit or a failure).
    void EndRun();
    // After the run: the expectations that failed, as readable lines (empty: success).
    std::vector<std::string> Failures() const;
    // Who writes the window's image for "screenshot FILE": true when written, else false
    // with the reason. Without one (the headless driver draws nothing) the command fails.
    using Screenshotter = std::function<bool(const std::string& file, std::string& error)>;
    void SetScreenshotter(Screenshotter screenshotter) { screenshotter_ = std::move(screenshotter); }
    // Every command has run and no wait is pending.
    bool finished() const {
        return next_ >= commands_.size() && waitUntilFrame_ < 0 && waitUntilTime_ < 0 && !waitingFor_ &&
               gesture_.empty();
    }

private:
    enum class Kind { WaitFrames, WaitSeconds, Key, KeyDown, KeyUp, Type, Click, ClickIf, Drag, Wheel, Touch, Trace,
                      Send, Dialogue, MessageBox, EndMission, ExpectText, WaitFor, Expect, Reject, Screenshot, Quit };
    struct Command {
        Kind kind = Kind::Quit;
        std::string text;
        double number = 0;
        int line = 0;
        // send: the method and its text argument (none: no argument); drag: the end point;
        // touch: the phase ("down", "move", "up"); waitforfile: the file watched.
        std::string method;
        // dialogue, messagebox: ask yes or no; dialogue: with the fade that stops game time.
        bool yesno = false;
        bool fade = false;
        // waitfornew: only a log line written after the wait began ends it.
        bool onlyNew = false;
        // touch: the point (empty for "up").
        std::string point;
        std::optional<std::string> argument;
    };
    bool Run(const Command& c);
    bool Stop() {
        stopped_ = true;
        return false;
    }
    // A screen point: "X,Y" in pixels, or where the camera that shows the object at the path
    // sees it; none (a failure noted for the line) when there is no such object.
    std::optional<Vector2> PointOf(const std::string& where, const Command& c);

    // A gesture spanning frames: the inputs of each coming frame, one per step.
    std::deque<std::function<void()>> gesture_;
    // Objects whose messages are logged ("trace"), with the path they were named by.
    std::vector<std::pair<Ref<GameObject>, std::string>> traced_;

    Screenshotter screenshotter_;
    std::vector<Command> commands_;
    size_t next_ = 0;
    bool stopped_ = false;  // quit, or a command failed
    // The wait in progress.
    long waitUntilFrame_ = -1;
    double waitUntilTime_ = -1;
    std::optional<Command> waitingFor_;
    long waitForDeadline_ = 0;
    // The first log line the pending wait looks at.
    size_t waitFromLine_ = 0;
    // "waitforfile": what of the watched file has been read, and its unfinished last line.
    std::streamoff waitFileRead_ = 0;
    std::string waitFileLine_;
    // Whether the text of the pending wait has shown: in the log, or in the watched file.
    bool WaitedTextSeen();
    std::vector<std::string> log_;
    std::vector<std::pair<std::string, int>> expected_;
    std::vector<std::pair<std::string, int>> rejected_;
    std::vector<std::string> failures_;
};
