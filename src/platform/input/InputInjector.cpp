/*
 * Turns each injection call into an InputEvent and queues it in the shared InputState, which
 * applies it later. Keys and mouse buttons are checked here and dropped with a log entry when
 * invalid, and text is repaired before it is queued. Calls that press and release in one go put
 * the release in a later batch through QueueAfterNext. Reset is the exception: it acts on the
 * state at once.
 */
#include "platform/input/InputInjector.h"

#include "platform/input/InputState.h"
#include "platform/log/Log.h"
#include "platform/text/Utf16.h"

namespace {

using Kind = detail::InputEvent::Kind;

detail::InputState& State() { return detail::InputState::Get(); }

// One event shape serves all kinds: code holds a key code or a finger id, value a position or a
// wheel movement. Fields a kind does not use keep their defaults.
detail::InputEvent Event(Kind kind, int code = 0, Vector2 value = {}, std::string text = {}) {
    detail::InputEvent e;
    e.kind = kind;
    e.code = code;
    e.value = value;
    e.text = std::move(text);
    return e;
}

// The code of a key that can be injected, or -1 (logged).
int KeyIndex(KeyCode key, const char* call) {
    // Stricter than a range check: a number inside the key range that has no name is refused too.
    if (key == KeyCode::None || KeyCodeName(key).empty()) {
        Log::Error(std::string("InputInjector.") + call + ": no key has the code " +
                   std::to_string(static_cast<int>(key)));
        return -1;
    }
    return static_cast<int>(key);
}

int MouseKey(int button, const char* call) {
    if (button < 0 || button > 6) {
        Log::Error(std::string("InputInjector.") + call + ": invalid mouse button " +
                   std::to_string(button));
        return -1;
    }
    // Mouse buttons become ordinary key codes, so they travel as KeyDown and KeyUp events and
    // follow the same batch rules as keys.
    return static_cast<int>(KeyCode::Mouse0) + button;
}

// Text as well-formed UTF-8: ill-formed bytes become U+FFFD.
std::string WellFormed(const std::string& utf8, const char* call) {
    // The round trip through UTF-16 does both jobs: it replaces bad bytes, and any difference from
    // the input shows that there were some. The repaired text is still used after the warning.
    std::string clean = Utf16::ToUtf8(Utf16::ToUtf16(utf8));
    if (clean != utf8)
        Log::Warning(std::string("InputInjector.") + call + ": text is not valid UTF-8");
    return clean;
}

}  // namespace

void InputInjector::KeyDown(KeyCode key) {
    if (int code = KeyIndex(key, "KeyDown"); code >= 0) State().Queue(Event(Kind::KeyDown, code));
}

void InputInjector::KeyUp(KeyCode key) {
    if (int code = KeyIndex(key, "KeyUp"); code >= 0) State().Queue(Event(Kind::KeyUp, code));
}

void InputInjector::PressKey(KeyCode key) {
    if (int code = KeyIndex(key, "PressKey"); code >= 0) {
        State().Queue(Event(Kind::KeyDown, code));
        // Kept out of the batch of the press, so the key reads as held for a frame before it goes
        // up.
        State().QueueAfterNext(Event(Kind::KeyUp, code));
    }
}

void InputInjector::Type(const std::string& utf8) {
    State().Queue(Event(Kind::Text, 0, {}, WellFormed(utf8, "Type")));
}

void InputInjector::MoveMouse(Vector2 position) {
    State().Queue(Event(Kind::MouseMove, 0, position));
}

void InputInjector::MouseButtonDown(int button) {
    if (int code = MouseKey(button, "MouseButtonDown"); code >= 0)
        State().Queue(Event(Kind::KeyDown, code));
}

void InputInjector::MouseButtonUp(int button) {
    if (int code = MouseKey(button, "MouseButtonUp"); code >= 0)
        State().Queue(Event(Kind::KeyUp, code));
}

void InputInjector::Click(Vector2 position, int button) {
    // An invalid button drops the whole click, the mouse move included.
    if (int code = MouseKey(button, "Click"); code >= 0) {
        // The move is queued ahead of the press because a batch is applied in order: the button
        // then goes down at the new position.
        State().Queue(Event(Kind::MouseMove, 0, position));
        State().Queue(Event(Kind::KeyDown, code));
        State().QueueAfterNext(Event(Kind::KeyUp, code));
    }
}

void InputInjector::Scroll(Vector2 delta) { State().Queue(Event(Kind::Scroll, 0, delta)); }

void InputInjector::TouchBegin(int fingerId, Vector2 position) {
    // Whether the finger is already down is not checked here, as events queued earlier in the
    // batch may still change that.
    State().Queue(Event(Kind::TouchBegin, fingerId, position));
}

void InputInjector::TouchMove(int fingerId, Vector2 position) {
    State().Queue(Event(Kind::TouchMove, fingerId, position));
}

void InputInjector::TouchEnd(int fingerId) { State().Queue(Event(Kind::TouchEnd, fingerId)); }

void InputInjector::TouchCancel(int fingerId) {
    State().Queue(Event(Kind::TouchCancel, fingerId));
}

void InputInjector::KeyboardType(const std::string& utf8) {
    State().Queue(Event(Kind::KeyboardType, 0, {}, WellFormed(utf8, "KeyboardType")));
}

void InputInjector::KeyboardDone() { State().Queue(Event(Kind::KeyboardDone)); }

void InputInjector::KeyboardCancel() { State().Queue(Event(Kind::KeyboardCancel)); }

void InputInjector::Reset() { State().Reset(); }
