#include "platform/input/InputState.h"

#include <algorithm>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Clipboard.h"
#include "platform/input/InputInjector.h"
#include "platform/input/TouchScreenKeyboard.h"
#include "platform/log/Log.h"

namespace detail {
namespace {

// Taps: a touch that begins at most this long (real seconds) after the previous tap was
// lifted, and at most this far (pixels) from where it was lifted, counts one tap more.
constexpr double multiTapSeconds = 0.5;
constexpr float multiTapPixels = 50;

constexpr int mouse0 = static_cast<int>(KeyCode::Mouse0);

bool IsOver(const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
}

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The input phase runs before any component's Start or Update of the frame.
[[maybe_unused]] const bool registered = [] {
    Engine::Get().AddSystem(EnginePhase::Input, [] { InputState::Get().ApplyNextBatch(); });
    Engine::Get().AddSystem(EnginePhase::Reset, [] { InputInjector::Reset(); });
    return true;
}();

}  // namespace

InputState& InputState::Get() {
    // Never destroyed: components may still read input while statics are torn down.
    static InputState* state = new InputState();
    return *state;
}

void InputState::ApplyNextBatch() {
    // A new frame: what was reported for one frame only is cleared, touches that ended
    // are removed and the others stand still until an event moves them.
    down.fill(0);
    up.fill(0);
    downCount = 0;
    inputString.clear();
    scrollDelta = Vector2::zero;
    for (std::size_t i = touches.size(); i-- > 0;) {
        if (IsOver(touches[i])) {
            touches.erase(touches.begin() + static_cast<std::ptrdiff_t>(i));
            touchBooks.erase(touchBooks.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (std::size_t i = 0; i < touches.size(); ++i) {
        touches[i].phase = TouchPhase::Stationary;
        touches[i].deltaPosition = Vector2::zero;
        touchBooks[i].began = false;
    }

    std::vector<InputEvent> batch = std::move(pending);
    pending = std::move(afterNext);
    afterNext.clear();
    std::vector<InputEvent> deferred;
    for (const InputEvent& e : batch) Apply(e, deferred);
    // What moves to the next frame goes before what was already queued for it.
    pending.insert(pending.begin(), std::make_move_iterator(deferred.begin()),
                   std::make_move_iterator(deferred.end()));
    SimulateMouse();
}

void InputState::Apply(const InputEvent& e, std::vector<InputEvent>& deferred) {
    // Keys and fingers whose events wait for the next frame: every later event of the same
    // key or finger in this batch waits too, so their order is kept.
    auto deferKey = [&](int code) {
        for (const InputEvent& d : deferred)
            if ((d.kind == InputEvent::Kind::KeyDown || d.kind == InputEvent::Kind::KeyUp) &&
                d.code == code)
                return true;
        return false;
    };
    auto deferFinger = [&](int finger) {
        for (const InputEvent& d : deferred)
            if (d.kind >= InputEvent::Kind::TouchBegin &&
                d.kind <= InputEvent::Kind::TouchCancel && d.code == finger)
                return true;
        return false;
    };
    double now = Time::realtimeSinceStartupAsDouble();

    switch (e.kind) {
    case InputEvent::Kind::KeyDown:
        if (deferKey(e.code)) deferred.push_back(e);
        else if (!held[e.code]) Press(e.code);
        break;
    case InputEvent::Kind::KeyUp:
        if (deferKey(e.code)) deferred.push_back(e);
        else if (held[e.code] && down[e.code]) deferred.push_back(e);  // down in this frame
        else if (held[e.code]) Release(e.code);
        break;
    case InputEvent::Kind::Text:
        inputString += e.text;
        break;
    case InputEvent::Kind::MouseMove:
        mousePosition = e.value;
        break;
    case InputEvent::Kind::Scroll:
        scrollDelta += e.value;
        break;
    case InputEvent::Kind::TouchBegin: {
        if (deferFinger(e.code)) { deferred.push_back(e); break; }
        Touch* t = FindTouch(e.code);
        if (t && IsOver(*t)) { deferred.push_back(e); break; }  // lifted in this frame
        if (t || Contains(ignoredFingers, e.code)) {
            Log::Warning("InputInjector: finger " + std::to_string(e.code) + " is already down");
            break;
        }
        bool anyDown = std::any_of(touches.begin(), touches.end(),
                                   [](const Touch& other) { return !IsOver(other); });
        if (!multiTouchEnabled && anyDown) {
            ignoredFingers.push_back(e.code);
            break;
        }
        BeginTouch(e.code, e.value);
        break;
    }
    case InputEvent::Kind::TouchMove:
    case InputEvent::Kind::TouchEnd:
    case InputEvent::Kind::TouchCancel: {
        if (deferFinger(e.code)) { deferred.push_back(e); break; }
        if (Contains(ignoredFingers, e.code)) {
            if (e.kind != InputEvent::Kind::TouchMove) std::erase(ignoredFingers, e.code);
            break;
        }
        Touch* t = FindTouch(e.code);
        if (!t || IsOver(*t)) {
            Log::Warning("InputInjector: finger " + std::to_string(e.code) + " is not down");
            break;
        }
        TouchBook& book = touchBooks[static_cast<std::size_t>(t - touches.data())];
        if (e.kind == InputEvent::Kind::TouchMove) {
            if (book.began) {
                t->position = e.value;  // still Began: the touch starts where it is now
            } else if (e.value.x != t->position.x || e.value.y != t->position.y) {
                t->deltaPosition += e.value - t->position;
                t->position = e.value;
                t->phase = TouchPhase::Moved;
                t->deltaTime = static_cast<float>(now - book.lastChange);
                book.lastChange = now;
            }
            break;
        }
        if (book.began) { deferred.push_back(e); break; }  // ends in the next frame
        bool ended = e.kind == InputEvent::Kind::TouchEnd;
        t->phase = ended ? TouchPhase::Ended : TouchPhase::Canceled;
        t->deltaTime = static_cast<float>(now - book.lastChange);
        book.lastChange = now;
        if (ended) {
            lastTapPosition = t->position;
            lastTapEnd = now;
            lastTapCount = t->tapCount;
        }
        break;
    }
    case InputEvent::Kind::KeyboardType:
    case InputEvent::Kind::KeyboardDone:
    case InputEvent::Kind::KeyboardCancel: {
        std::shared_ptr<TouchScreenKeyboard> keyboard = TouchScreenKeyboard::Current();
        if (!keyboard) {
            Log::Warning("InputInjector: no touch keyboard is open");
            break;
        }
        if (e.kind == InputEvent::Kind::KeyboardType) keyboard->Type(e.text);
        else if (e.kind == InputEvent::Kind::KeyboardDone)
            keyboard->Close(TouchScreenKeyboard::Status::Done);
        else keyboard->Close(TouchScreenKeyboard::Status::Canceled);
        break;
    }
    }
}

void InputState::Press(int code) {
    held[code] = 1;
    down[code] = 1;
    ++heldCount;
    ++downCount;
}

void InputState::Release(int code) {
    held[code] = 0;
    up[code] = 1;
    --heldCount;
}

Touch* InputState::FindTouch(int fingerId) {
    for (Touch& t : touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void InputState::BeginTouch(int fingerId, Vector2 position) {
    double now = Time::realtimeSinceStartupAsDouble();
    Touch t;
    t.fingerId = fingerId;
    t.position = position;
    t.phase = TouchPhase::Began;
    bool again = now - lastTapEnd <= multiTapSeconds &&
                 Vector2::Distance(position, lastTapPosition) <= multiTapPixels;
    t.tapCount = again ? lastTapCount + 1 : 1;
    touches.push_back(t);
    touchBooks.push_back({now, true});
}

void InputState::SimulateMouse() {
    if (!simulateMouseWithTouches) {
        if (mouseFinger >= 0 && held[mouse0]) Release(mouse0);
        mouseFinger = -1;
        return;
    }
    if (mouseFinger >= 0) {
        Touch* t = FindTouch(mouseFinger);
        if (t) mousePosition = t->position;
        if (t && !IsOver(*t)) return;
        if (held[mouse0]) {
            // A touch the system took away is no release: the button lets go unreported.
            if (t && t->phase == TouchPhase::Canceled) {
                held[mouse0] = 0;
                --heldCount;
            } else {
                Release(mouse0);
            }
        }
        mouseFinger = -1;
    }
    // A finger that went down in this frame takes the mouse over.
    for (const Touch& t : touches) {
        if (t.phase != TouchPhase::Began) continue;
        mouseFinger = t.fingerId;
        mousePosition = t.position;
        if (!held[mouse0]) Press(mouse0);
        break;
    }
}

void InputState::Reset() {
    *this = InputState();
    TouchScreenKeyboard::ResetForTests();
    Clipboard::SetText("");
}

}  // namespace detail
