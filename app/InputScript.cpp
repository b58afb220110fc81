/*
 * Turns a text script into a list of commands and plays them into the running game, gathering
 * failures as readable lines. Load hands the file's text to Parse, which checks the syntax up
 * front so that Run can rely on it. Step, called before a frame, first serves whatever still spans
 * frames (a wait for text, a drag, a timed wait) and then runs commands until one of them spans
 * frames again. OnLogLine fills the stored log that the text waits, expectations and rejections
 * search. When the run is over, EndRun has to come before Failures, since it adds the entries for
 * unfinished work.
 */
#include "InputScript.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/InputInjector.h"
#include "platform/input/KeyCode.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "platform/text/Invariant.h"
#include "platform/text/StringUtil.h"
#include "quests/Window_Quest.h"
#include "screens/Mission_UI.h"

// The whole file is read before parsing. An unreadable file gives an error without a line number,
// unlike the errors of Parse.
bool InputScript::Load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the script " + path;
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), error);
}

// Commands are appended to commands_ as their lines pass, so after a false return the lines before
// the bad one are already in the list. Line numbers count blank and comment lines too, so they
// match what an editor shows.
bool InputScript::Parse(const std::string& text, std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = StringUtil::Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        // Without a space, find gives npos: the word is then the whole line and the rest is empty.
        // "click List" splits into "click" and "List".
        size_t space = line.find(' ');
        std::string word = line.substr(0, space);
        std::string rest = space == std::string::npos ? "" : StringUtil::Trim(line.substr(space + 1));
        // The reason quotes the line, which may hold any bytes (a binary file): escaped.
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + StringUtil::Escaped(why);
            return false;
        };
        Command c;
        c.kind = Kind::Quit;
        // The branches that leave c.text alone (key, type, click, trace, expect, reject,
        // screenshot) use the whole rest of the line, inner spaces included.
        c.text = rest;
        c.line = lineNo;
        if (word == "wait") {
            // The empty check has to come first, because back() on an empty string is undefined.
            // For "2.5s" the last letter is cut off and 2.5 is parsed as seconds; "10" is parsed
            // whole as frames.
            bool seconds = !rest.empty() && rest.back() == 's';
            if (!Invariant::TryParseDouble(seconds ? rest.substr(0, rest.size() - 1) : rest, c.number) ||
                c.number < 0)
                return fail("wait needs a number of frames or seconds (\"wait 10\", \"wait 2.5s\")");
            // A fraction of a frame is dropped when Run converts the number, so "wait 2.9" waits 2
            // frames.
            c.kind = seconds ? Kind::WaitSeconds : Kind::WaitFrames;
        } else if (word == "key" || word == "keydown" || word == "keyup") {
            // Run translates the same name again without checking the result, so an unknown one
            // has to be refused here.
            if (KeyCodeFromName(rest) == KeyCode::None) return fail("unknown key name '" + rest + "'");
            c.kind = word == "key" ? Kind::Key : word == "keydown" ? Kind::KeyDown : Kind::KeyUp;
        } else if (word == "type") {
            c.kind = Kind::Type;
        } else if (word == "click" || word == "clickif") {
            if (rest.empty()) return fail(word + " needs the path of an object");
            c.kind = word == "click" ? Kind::Click : Kind::ClickIf;
        } else if (word == "drag") {
            // drag FROM TO [FRAMES]
            auto parts = StringUtil::Split(rest, ' ');
            // Repeated spaces leave empty parts, which are removed before counting. Since spaces
            // separate the parts, a path given to drag cannot contain one, while click takes the
            // whole rest.
            std::erase(parts, std::string());
            int frames = 10;
            if (parts.size() < 2 || parts.size() > 3 ||
                (parts.size() == 3 && (!Invariant::TryParseInt(parts[2], frames) || frames < 1)))
                return fail("drag needs a start, an end and optionally a number of frames (\"drag List 640,100 8\")");
            c.kind = Kind::Drag;
            // "drag List 640,100 8" is stored as text "List", method "640,100" and number 8;
            // without the last part the number is 10.
            c.text = parts[0];
            c.method = parts[1];
            c.number = frames;
        } else if (word == "wheel") {
            if (!Invariant::TryParseDouble(rest, c.number) || c.number == 0)
                return fail("wheel needs a number of notches, forward positive (\"wheel -2\")");
            c.kind = Kind::Wheel;
        } else if (word == "touch") {
            // touch FINGER down|move POINT, touch FINGER up
            auto parts = StringUtil::Split(rest, ' ');
            std::erase(parts, std::string());
            int finger = 0;
            // The order of the tests matters: the size is checked before any part is read. "up"
            // must stand without a point, and "down" and "move" must have one, which lets Run
            // resolve the point without checking that it was given.
            const bool shape = parts.size() >= 2 && Invariant::TryParseInt(parts[0], finger) && finger >= 0 &&
                               ((parts[1] == "up" && parts.size() == 2) ||
                                ((parts[1] == "down" || parts[1] == "move") && parts.size() == 3));
            if (!shape) return fail("touch needs a finger and \"down POINT\", \"move POINT\" or \"up\"");
            c.kind = Kind::Touch;
            c.number = finger;
            c.method = parts[1];
            if (parts.size() == 3) c.point = parts[2];
        } else if (word == "trace") {
            if (rest.empty()) return fail("trace needs the path of an object");
            c.kind = Kind::Trace;
        } else if (word == "send") {
            auto parts = StringUtil::Split(rest, ' ');
            // Empty parts are kept here on purpose of the search below: a double space between
            // path and method makes parts[1] empty and is refused, so the second space in the rest
            // is sure to be the one after the method.
            if (parts.size() < 2 || parts[0].empty() || parts[1].empty())
                return fail("send needs the path of an object and a method (\"send Controls ExitGame\")");
            c.kind = Kind::Send;
            c.text = parts[0];
            c.method = parts[1];
            // In "A Do hello world" the first space is at 1 and the second at 4, so the argument
            // is "hello world" with its inner space kept. With no second space the argument stays
            // unset, which Run tells apart from a text.
            size_t at = rest.find(' ', rest.find(' ') + 1);
            if (at != std::string::npos) c.argument = StringUtil::Trim(rest.substr(at + 1));
        } else if (word == "dialogue" || word == "messagebox") {
            // dialogue KEY [yesno] [fade], messagebox KEY [yesno]
            auto parts = StringUtil::Split(rest, ' ');
            std::erase(parts, std::string());
            const bool dialogue = word == "dialogue";
            if (parts.empty()) return fail(word + " needs a translation key (\"" + word + " tKey yesno\")");
            c.kind = dialogue ? Kind::Dialogue : Kind::MessageBox;
            c.text = parts[0];
            // The options may come in any order; "fade" is accepted for a dialogue only.
            for (size_t i = 1; i < parts.size(); ++i) {
                if (parts[i] == "yesno") c.yesno = true;
                else if (dialogue && parts[i] == "fade") c.fade = true;
                else return fail("unknown option '" + parts[i] + "' of " + word);
            }
        } else if (word == "endmission") {
            // Run treats whatever is neither victory nor defeat as a draw, so it depends on this
            // check.
            if (rest != "victory" && rest != "defeat" && rest != "draw")
                return fail("endmission needs victory, defeat or draw");
            c.kind = Kind::EndMission;
            c.text = rest;
        } else if (word == "expecttext") {
            // expecttext PATH TEXT
            const size_t space = rest.find(' ');
            if (space == std::string::npos) return fail("expecttext needs the path of a text and the text");
            c.kind = Kind::ExpectText;
            // The path ends at the first space and the text is all that follows. The argument is
            // set on this path, which is why Run reads it without a test.
            c.text = rest.substr(0, space);
            c.argument = StringUtil::Trim(rest.substr(space + 1));
        } else if (word == "waitfor" || word == "waitfornew") {
            c.kind = Kind::WaitFor;
            c.onlyNew = word == "waitfornew";
            c.number = 600;
            // A last word that parses as an integer is the frame limit, not part of the text:
            // "Wave 2" waits 2 frames for "Wave", so a text ending in a number needs a limit after
            // it, as in "Wave 2 600". A single word such as "300" has no space and stays the text.
            // A limit of zero or less allows just one look, at the next Step.
            size_t last = rest.rfind(' ');
            int frames = 0;
            if (last != std::string::npos && Invariant::TryParseInt(rest.substr(last + 1), frames)) {
                c.number = frames;
                c.text = StringUtil::Trim(rest.substr(0, last));
            }
            if (c.text.empty()) return fail(word + " needs a text");
        } else if (word == "waitforfile") {
            // waitforfile FILE TEXT [N]: another program's log, such as a second game's.
            const size_t space = rest.find(' ');
            if (space == std::string::npos) return fail("waitforfile needs a file and a text");
            c.kind = Kind::WaitFor;
            // The file name goes into method, and a method that is not empty is what later marks
            // the wait as one on a file instead of the log. The name ends at the first space.
            c.method = rest.substr(0, space);
            c.number = 600;
            c.text = StringUtil::Trim(rest.substr(space + 1));
            const size_t last = c.text.rfind(' ');
            int frames = 0;
            if (last != std::string::npos && Invariant::TryParseInt(c.text.substr(last + 1), frames)) {
                c.number = frames;
                c.text = StringUtil::Trim(c.text.substr(0, last));
            }
            if (c.text.empty()) return fail("waitforfile needs a text");
        } else if (word == "expect" || word == "reject") {
            if (rest.empty()) return fail(word + " needs a text");
            c.kind = word == "expect" ? Kind::Expect : Kind::Reject;
        } else if (word == "screenshot") {
            if (rest.empty()) return fail("screenshot needs a file name (\"screenshot sea.png\")");
            c.kind = Kind::Screenshot;
        } else if (word == "quit") {
            c.kind = Kind::Quit;
        } else {
            return fail("unknown command '" + word + "'");
        }
        commands_.push_back(std::move(c));
    }
    return true;
}

// Only rejections already run are in rejected_; lines from before that are searched by Run when
// the command comes up. A match adds a failure but does not stop the script, and a line that holds
// two rejected texts adds two.
void InputScript::OnLogLine(const std::string& line) {
    log_.push_back(line);
    for (auto& [text, lineNo] : rejected_)
        if (line.find(text) != std::string::npos)
            failures_.push_back("line " + std::to_string(lineNo) + ": the log shows the rejected \"" +
                                text + "\": " + line);
}

namespace {
// A plain substring search, case included. When `from` equals the size of the log, nothing has
// been added yet and the answer is false.
bool Seen(const std::vector<std::string>& log, const std::string& text, size_t from = 0) {
    for (size_t i = from; i < log.size(); ++i)
        if (log[i].find(text) != std::string::npos) return true;
    return false;
}

// The screen point of an object as the camera that shows its layer sees it: the centre
// of its renderer's bounds, or its position.
std::optional<Vector2> ScreenPointOf(GameObject& go) {
    Camera* best = nullptr;
    // A camera qualifies when its mask has the bit of the object's layer, for example 1 << 5 = 32
    // for layer 5. The greatest depth wins, and of two equal depths the one met first is kept.
    for (Camera* cam : Camera::allCameras())
        if ((cam->cullingMask() & (1 << go.layer())) && (!best || cam->depth() > best->depth())) best = cam;
    if (!best) return std::nullopt;
    Vector3 world = go.transform()->position();
    // The centre of the bounds is preferred because an object's position may lie away from what it
    // draws.
    if (auto* r = go.GetComponent<Renderer>()) world = r->bounds().center;
    Vector3 p = best->WorldToScreenPoint(world);
    return Vector2{p.x, p.y};
}
}  // namespace

// The observer set by a trace captures this script, so it must be gone before the script is.
// Nothing is ever taken out of traced_, so a filled list means this script set the observer, and
// an empty one leaves the observer alone.
InputScript::~InputScript() {
    if (!traced_.empty()) GameObject::SetMessageObserver(nullptr);
}

// "640,100" is taken as pixels when both halves parse; any other text, even one with a comma, is
// looked up as an object path. The failure is noted here, so callers only have to return false.
std::optional<Vector2> InputScript::PointOf(const std::string& where, const Command& c) {
    const size_t comma = where.find(',');
    double x = 0, y = 0;
    if (comma != std::string::npos && Invariant::TryParseDouble(where.substr(0, comma), x) &&
        Invariant::TryParseDouble(where.substr(comma + 1), y))
        return Vector2{static_cast<float>(x), static_cast<float>(y)};
    GameObject* go = GameObject::Find(where);
    std::optional<Vector2> at = go ? ScreenPointOf(*go) : std::nullopt;
    if (!at)
        failures_.push_back("line " + std::to_string(c.line) + ": no active object '" + where +
                            "' seen by a camera");
    return at;
}

// False makes Step stop the script for good: either quit was reached or a failure has just been
// noted. Waits and drags do not block here; they only set the state that later Steps work through.
bool InputScript::Run(const Command& c) {
    const long frame = Time::frameCount();
    switch (c.kind) {
        // The end is stored as an absolute frame: "wait 10" run at frame 100 gives 110, and the
        // next command runs in the Step at frame 110.
        case Kind::WaitFrames: waitUntilFrame_ = frame + static_cast<long>(c.number); break;
        case Kind::WaitSeconds: waitUntilTime_ = Time::timeAsDouble() + c.number; break;
        case Kind::Key: InputInjector::PressKey(KeyCodeFromName(c.text)); break;
        case Kind::KeyDown: InputInjector::KeyDown(KeyCodeFromName(c.text)); break;
        case Kind::KeyUp: InputInjector::KeyUp(KeyCodeFromName(c.text)); break;
        case Kind::Type: InputInjector::Type(c.text); break;
        case Kind::Click:
        case Kind::ClickIf: {
            GameObject* go = GameObject::Find(c.text);
            std::optional<Vector2> at = go ? ScreenPointOf(*go) : std::nullopt;
            // clickif: a window that may or may not be open is closed when it is.
            if (!at && c.kind == Kind::ClickIf) break;
            if (!at) {
                failures_.push_back("line " + std::to_string(c.line) + ": no active object '" + c.text +
                                    "' seen by a camera to click");
                return false;
            }
            InputInjector::Click(*at);
            break;
        }
        case Kind::Drag: {
            // The button goes down at the start, the mouse moves there in even steps, one per
            // frame, and the button goes up at the end in the frame after the last step.
            std::optional<Vector2> from = PointOf(c.text, c);
            // The end is looked up only when the start was found, so a bad drag notes one failure
            // and testing `to` covers both points. Both are fixed now; an object that moves during
            // the drag is not followed.
            std::optional<Vector2> to = from ? PointOf(c.method, c) : std::nullopt;
            if (!to) return false;
            InputInjector::MoveMouse(*from);
            InputInjector::MouseButtonDown(0);
            const int steps = static_cast<int>(c.number);
            // With 4 steps from x 0 to x 100 the moves go to 25, 50, 75 and 100, followed by one
            // more entry for the release. The cast before the division keeps it from being an
            // integer division, and p is captured by value because the entries run in later
            // frames.
            for (int i = 1; i <= steps; ++i) {
                const Vector2 p = Vector2::LerpUnclamped(*from, *to, static_cast<float>(i) / steps);
                gesture_.emplace_back([p] { InputInjector::MoveMouse(p); });
            }
            gesture_.emplace_back([] { InputInjector::MouseButtonUp(0); });
            break;
        }
        case Kind::Wheel: InputInjector::Scroll({0, static_cast<float>(c.number)}); break;
        case Kind::Touch: {
            const int finger = static_cast<int>(c.number);
            if (c.method == "up") {
                InputInjector::TouchEnd(finger);
                break;
            }
            std::optional<Vector2> at = PointOf(c.point, c);
            if (!at) return false;
            if (c.method == "down") InputInjector::TouchBegin(finger, *at);
            else InputInjector::TouchMove(finger, *at);
            break;
        }
        case Kind::Trace: {
            GameObject* go = GameObject::Find(c.text);
            if (!go) {
                failures_.push_back("line " + std::to_string(c.line) + ": no active object '" + c.text + "' to trace");
                return false;
            }
            // The observer is set again with each trace, but it walks all of traced_, so one
            // serves every traced object. An object traced twice is logged twice.
            traced_.emplace_back(go, c.text);
            GameObject::SetMessageObserver([this](const GameObject& target, const std::string& method) {
                for (auto& [ref, path] : traced_)
                    if (ref.get() == &target) Log::Info("Trace: " + path + " " + method);
            });
            break;
        }
        case Kind::Send: {
            GameObject* go = GameObject::Find(c.text);
            if (!go) {
                failures_.push_back("line " + std::to_string(c.line) + ": no active object '" + c.text +
                                    "' to send " + c.method + " to");
                return false;
            }
            go->SendMessage(c.method, c.argument ? MessageArg(*c.argument) : MessageArg());
            break;
        }
        case Kind::Dialogue:
        case Kind::MessageBox: {
            // As the game's callers do: the sea HUD's dialogue window or message box shows the
            // translated key; the answer, with the game time and time scale, goes to the log.
            Mission_UI* ui = Mission_UI::Instance();
            Window_Quest* window = ui ? ui->windowQuest.get() : nullptr;
            if (!window) {
                failures_.push_back("line " + std::to_string(c.line) + ": no sea HUD to show " + c.text + " in");
                return false;
            }
            const std::string what = c.kind == Kind::Dialogue ? "Dialogue" : "Message box";
            // The answer can come long after this command has returned, so the callback holds its
            // own copy of the label and uses nothing of the script. The script does not pause for
            // it: the next command runs in the same frame unless a wait follows.
            auto answer = [what](bool yes) {
                Log::Info(what + " answer: " + (yes ? "yes" : "no") + " at game time " +
                          Invariant::ToString(Time::time()) + ", time scale " + Invariant::ToString(Time::timeScale()));
            };
            // Logged before the window is opened, so this line precedes anything logged while
            // opening it.
            Log::Info(what + " " + c.text + " shown at game time " + Invariant::ToString(Time::time()));
            if (c.kind == Kind::Dialogue) window->ShowText(Trl::Get(c.text), c.yesno, c.fade, answer);
            else Mission_UI::MessageBox(c.text, c.yesno, answer);
            break;
        }
        case Kind::EndMission:
            // As a mission controller ends its mission, through the HUD controller.
            if (!Mission_UI::Instance()) {
                failures_.push_back("line " + std::to_string(c.line) + ": no sea HUD to end the mission in");
                return false;
            }
            Log::Info("Mission end: " + c.text + " at game time " + Invariant::ToString(Time::time()));
            if (c.text == "victory") Mission_UI::Victory();
            else if (c.text == "defeat") Mission_UI::Defeat();
            else Mission_UI::Draw();
            break;
        case Kind::ExpectText: {
            // The text as shown, its line breaks read as spaces.
            GameObject* go = GameObject::Find(c.text);
            TextMesh* mesh = go ? go->GetComponent<TextMesh>() : nullptr;
            const std::string shown = mesh ? StringUtil::Replace(mesh->text(), "\n", " ") : std::string();
            // The comparison is exact and made once, at this moment; a mismatch ends the script,
            // unlike "expect", which is judged after the run. A text that appears late needs a
            // wait in front of it.
            if (!mesh || shown != *c.argument) {
                failures_.push_back("line " + std::to_string(c.line) + ": " + c.text +
                                    (mesh ? " shows \"" + shown + "\"" : " is no active text") + ", not \"" +
                                    *c.argument + "\"");
                return false;
            }
            break;
        }
        case Kind::WaitFor:
            // The command is copied, and its number is kept for the message if the limit passes.
            waitingFor_ = c;
            waitForDeadline_ = frame + static_cast<long>(c.number);
            waitFromLine_ = c.onlyNew ? log_.size() : 0;
            // A file is read from its beginning, so text already in it counts. Both fields are
            // reset so that nothing of an earlier file wait carries over.
            waitFileRead_ = 0;
            waitFileLine_.clear();
            break;
        // Only recorded here and judged in Failures against the whole log, so lines from before
        // this command count too. An expectation the script did not reach is not judged.
        case Kind::Expect: expected_.emplace_back(c.text, c.line); break;
        case Kind::Reject:
            // Recording covers the lines still to come and the search below those already logged.
            // Either way the script goes on.
            rejected_.emplace_back(c.text, c.line);
            if (Seen(log_, c.text))
                failures_.push_back("line " + std::to_string(c.line) + ": the log already shows \"" +
                                    c.text + "\"");
            break;
        case Kind::Screenshot: {
            // This reason stands when no screenshotter is set; the test below then skips the call,
            // since calling an empty std::function throws.
            std::string error = "the headless driver has no window to take it from";
            if (!screenshotter_ || !screenshotter_(c.text, error)) {
                failures_.push_back("line " + std::to_string(c.line) + ": no screenshot " + c.text + ": " + error);
                return false;
            }
            break;
        }
        case Kind::Quit: return false;
    }
    return true;
}

// For a file, a call consumes what it reads: it moves the offset and the kept partial line
// forward, so later calls see only newer bytes.
bool InputScript::WaitedTextSeen() {
    const std::string& file = waitingFor_->method;
    if (file.empty()) return Seen(log_, waitingFor_->text, waitFromLine_);
    // The file's lines written since the last look (none while it does not exist yet).
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened yet is no failure; the offset stays and the next Step tries
    // again until the frame limit.
    if (!in || !in.seekg(waitFileRead_)) return false;
    std::string chunk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The offset counts bytes, which agrees with the file because it is opened in binary mode,
    // without newline translation.
    waitFileRead_ += static_cast<std::streamoff>(chunk.size());
    // A line may be caught half written. If one look reads "Ser" and the next "ver up", the kept
    // part is put in front and "Server up" is found.
    std::istringstream lines(waitFileLine_ + chunk);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.find(waitingFor_->text) != std::string::npos) return true;
        // End of file is set here only when the last line has no newline, so that line is kept.
        // With nothing new in the file, the kept part passes through and is stored again
        // unchanged.
        if (lines.eof()) waitFileLine_ = line;
    }
    // After a final newline the loop does not touch the kept part, so it is dropped here;
    // otherwise it would be joined to the next line as well.
    if (!chunk.empty() && chunk.back() == '\n') waitFileLine_.clear();
    return false;
}

// Commands that span frames end the loop below, so only one such wait or drag is in progress at a
// time.
bool InputScript::Step() {
    const long frame = Time::frameCount();
    if (waitingFor_) {
        // The text is looked for before the limit is tested, so one that shows up on the last
        // allowed frame still counts. The script then goes on in this same Step.
        if (WaitedTextSeen()) {
            waitingFor_.reset();
        } else if (frame >= waitForDeadline_) {
            const std::string where = waitingFor_->method.empty() ? "the log" : waitingFor_->method;
            failures_.push_back("line " + std::to_string(waitingFor_->line) + ": \"" + waitingFor_->text +
                                "\" did not appear in " + where + " within " +
                                std::to_string(static_cast<long>(waitingFor_->number)) + " frames");
            return Stop();
        } else {
            return true;
        }
    }
    if (!gesture_.empty()) {
        // One input per frame, with the release taking a frame of its own. A 10-step drag begun in
        // frame 100 moves in frames 101 to 110, releases in 111, and the next command runs in 112.
        gesture_.front()();
        gesture_.pop_front();
        return true;
    }
    if (waitUntilFrame_ >= 0 && frame < waitUntilFrame_) return true;
    // The small tolerance keeps a time sum that falls a rounding error short from costing one more
    // frame.
    if (waitUntilTime_ >= 0 && Time::timeAsDouble() + 1e-9 < waitUntilTime_) return true;
    // Negative means no timed wait. finished() tests for this, so a script ending in a wait counts
    // as finished only after the Step that clears it.
    waitUntilFrame_ = -1;
    waitUntilTime_ = -1;
    while (next_ < commands_.size()) {
        // The index moves on before the command runs, so next_ - 1 is the latest command begun;
        // EndRun uses it to name the line of a pending wait or drag.
        const Command& c = commands_[next_++];
        if (!Run(c)) return Stop();
        // Other commands take no frame, so a key, a click and a trace in a row all act before the
        // same frame.
        if (c.kind == Kind::WaitFrames || c.kind == Kind::WaitSeconds || c.kind == Kind::WaitFor ||
            c.kind == Kind::Drag)
            break;
    }
    return true;
}

void InputScript::EndRun() {
    // A script that quit or failed has had its say; the commands left after that point are not
    // failures.
    if (stopped_) return;
    const std::string lineOf = next_ > 0 ? "line " + std::to_string(commands_[next_ - 1].line) + ": " : "";
    if (waitingFor_) {
        // One last look, because the text may have been written during the final frame, after the
        // last Step.
        if (!WaitedTextSeen())
            failures_.push_back(lineOf + "the run ended before \"" + waitingFor_->text + "\" appeared in " +
                                (waitingFor_->method.empty() ? std::string("the log") : waitingFor_->method));
    } else if ((waitUntilFrame_ >= 0 && Time::frameCount() < waitUntilFrame_) ||
               (waitUntilTime_ >= 0 && Time::timeAsDouble() + 1e-9 < waitUntilTime_)) {
        // The test is the one Step uses, so a wait that has just come due is not a failure
        // although no Step cleared it: one due at frame 110 passes if the run ends at 110.
        failures_.push_back(lineOf + "the run ended during this wait");
    } else if (!gesture_.empty()) {
        failures_.push_back(lineOf + "the run ended during this drag");
    }
    // This is added on top of a failure for a pending wait or drag. With 10 commands and next_ at
    // 7, it names the command at index 7 and counts 10 - 7 - 1 = 2 after it.
    if (next_ < commands_.size())
        failures_.push_back("line " + std::to_string(commands_[next_].line) + ": the run ended before this command (and " +
                            std::to_string(commands_.size() - next_ - 1) + " after it) ran");
}

std::vector<std::string> InputScript::Failures() const {
    // Works on a copy, so failures_ is unchanged. GameSession::Finish logs these lines while its
    // sink still feeds OnLogLine, which may add to failures_ but not to the list being walked.
    std::vector<std::string> out = failures_;
    for (auto& [text, line] : expected_)
        if (!Seen(log_, text))
            out.push_back("line " + std::to_string(line) + ": the log never showed \"" + text + "\"");
    return out;
}
