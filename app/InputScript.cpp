#include "InputScript.h"

#include <fstream>
#include <sstream>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/InputInjector.h"
#include "platform/input/KeyCode.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/text/Invariant.h"
#include "platform/text/StringUtil.h"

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

bool InputScript::Parse(const std::string& text, std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = StringUtil::Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        size_t space = line.find(' ');
        std::string word = line.substr(0, space);
        std::string rest = space == std::string::npos ? "" : StringUtil::Trim(line.substr(space + 1));
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        };
        Command c{Kind::Quit, rest, 0, lineNo};
        if (word == "wait") {
            bool seconds = !rest.empty() && rest.back() == 's';
            if (!Invariant::TryParseDouble(seconds ? rest.substr(0, rest.size() - 1) : rest, c.number) ||
                c.number < 0)
                return fail("wait needs a number of frames or seconds (\"wait 10\", \"wait 2.5s\")");
            c.kind = seconds ? Kind::WaitSeconds : Kind::WaitFrames;
        } else if (word == "key" || word == "keydown" || word == "keyup") {
            if (KeyCodeFromName(rest) == KeyCode::None) return fail("unknown key name '" + rest + "'");
            c.kind = word == "key" ? Kind::Key : word == "keydown" ? Kind::KeyDown : Kind::KeyUp;
        } else if (word == "type") {
            c.kind = Kind::Type;
        } else if (word == "click") {
            if (rest.empty()) return fail("click needs the path of an object");
            c.kind = Kind::Click;
        } else if (word == "send") {
            auto parts = StringUtil::Split(rest, ' ');
            if (parts.size() < 2 || parts[0].empty() || parts[1].empty())
                return fail("send needs the path of an object and a method (\"send Controls ExitGame\")");
            c.kind = Kind::Send;
            c.text = parts[0];
            c.method = parts[1];
            size_t at = rest.find(' ', rest.find(' ') + 1);
            if (at != std::string::npos) c.argument = StringUtil::Trim(rest.substr(at + 1));
        } else if (word == "waitfor") {
            c.kind = Kind::WaitFor;
            c.number = 600;
            size_t last = rest.rfind(' ');
            int frames = 0;
            if (last != std::string::npos && Invariant::TryParseInt(rest.substr(last + 1), frames)) {
                c.number = frames;
                c.text = StringUtil::Trim(rest.substr(0, last));
            }
            if (c.text.empty()) return fail("waitfor needs a text");
        } else if (word == "expect" || word == "reject") {
            if (rest.empty()) return fail(word + " needs a text");
            c.kind = word == "expect" ? Kind::Expect : Kind::Reject;
        } else if (word == "quit") {
            c.kind = Kind::Quit;
        } else {
            return fail("unknown command '" + word + "'");
        }
        commands_.push_back(std::move(c));
    }
    return true;
}

void InputScript::OnLogLine(const std::string& line) {
    log_.push_back(line);
    for (auto& [text, lineNo] : rejected_)
        if (line.find(text) != std::string::npos)
            failures_.push_back("line " + std::to_string(lineNo) + ": the log shows the rejected \"" +
                                text + "\": " + line);
}

namespace {
bool Seen(const std::vector<std::string>& log, const std::string& text) {
    for (auto& l : log)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

// The screen point of an object as the camera that shows its layer sees it: the centre
// of its renderer's bounds, or its position.
std::optional<Vector2> ScreenPointOf(GameObject& go) {
    Camera* best = nullptr;
    for (Camera* cam : Camera::allCameras())
        if ((cam->cullingMask() & (1 << go.layer())) && (!best || cam->depth() > best->depth())) best = cam;
    if (!best) return std::nullopt;
    Vector3 world = go.transform()->position();
    if (auto* r = go.GetComponent<Renderer>()) world = r->bounds().center;
    Vector3 p = best->WorldToScreenPoint(world);
    return Vector2{p.x, p.y};
}
}  // namespace

bool InputScript::Run(const Command& c) {
    const long frame = Time::frameCount();
    switch (c.kind) {
        case Kind::WaitFrames: waitUntilFrame_ = frame + static_cast<long>(c.number); break;
        case Kind::WaitSeconds: waitUntilTime_ = Time::timeAsDouble() + c.number; break;
        case Kind::Key: InputInjector::PressKey(KeyCodeFromName(c.text)); break;
        case Kind::KeyDown: InputInjector::KeyDown(KeyCodeFromName(c.text)); break;
        case Kind::KeyUp: InputInjector::KeyUp(KeyCodeFromName(c.text)); break;
        case Kind::Type: InputInjector::Type(c.text); break;
        case Kind::Click: {
            GameObject* go = GameObject::Find(c.text);
            std::optional<Vector2> at = go ? ScreenPointOf(*go) : std::nullopt;
            if (!at) {
                failures_.push_back("line " + std::to_string(c.line) + ": no active object '" + c.text +
                                    "' seen by a camera to click");
                return false;
            }
            InputInjector::Click(*at);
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
        case Kind::WaitFor:
            waitingFor_ = c;
            waitForDeadline_ = frame + static_cast<long>(c.number);
            break;
        case Kind::Expect: expected_.emplace_back(c.text, c.line); break;
        case Kind::Reject:
            rejected_.emplace_back(c.text, c.line);
            if (Seen(log_, c.text))
                failures_.push_back("line " + std::to_string(c.line) + ": the log already shows \"" +
                                    c.text + "\"");
            break;
        case Kind::Quit: return false;
    }
    return true;
}

bool InputScript::Step() {
    const long frame = Time::frameCount();
    if (waitingFor_) {
        if (Seen(log_, waitingFor_->text)) {
            waitingFor_.reset();
        } else if (frame >= waitForDeadline_) {
            failures_.push_back("line " + std::to_string(waitingFor_->line) + ": \"" + waitingFor_->text +
                                "\" did not appear in the log within " +
                                std::to_string(static_cast<long>(waitingFor_->number)) + " frames");
            return Stop();
        } else {
            return true;
        }
    }
    if (waitUntilFrame_ >= 0 && frame < waitUntilFrame_) return true;
    if (waitUntilTime_ >= 0 && Time::timeAsDouble() + 1e-9 < waitUntilTime_) return true;
    waitUntilFrame_ = -1;
    waitUntilTime_ = -1;
    while (next_ < commands_.size()) {
        const Command& c = commands_[next_++];
        if (!Run(c)) return Stop();
        if (c.kind == Kind::WaitFrames || c.kind == Kind::WaitSeconds || c.kind == Kind::WaitFor) break;
    }
    return true;
}

void InputScript::EndRun() {
    if (stopped_) return;
    const std::string lineOf = next_ > 0 ? "line " + std::to_string(commands_[next_ - 1].line) + ": " : "";
    if (waitingFor_) {
        if (!Seen(log_, waitingFor_->text))
            failures_.push_back(lineOf + "the run ended before \"" + waitingFor_->text + "\" appeared in the log");
    } else if ((waitUntilFrame_ >= 0 && Time::frameCount() < waitUntilFrame_) ||
               (waitUntilTime_ >= 0 && Time::timeAsDouble() + 1e-9 < waitUntilTime_)) {
        failures_.push_back(lineOf + "the run ended during this wait");
    }
    if (next_ < commands_.size())
        failures_.push_back("line " + std::to_string(commands_[next_].line) + ": the run ended before this command (and " +
                            std::to_string(commands_.size() - next_ - 1) + " after it) ran");
}

std::vector<std::string> InputScript::Failures() const {
    std::vector<std::string> out = failures_;
    for (auto& [text, line] : expected_)
        if (!Seen(log_, text))
            out.push_back("line " + std::to_string(line) + ": the log never showed \"" + text + "\"");
    return out;
}
