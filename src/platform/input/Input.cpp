/*
 * Answers input queries straight from the one shared InputState, which the event queue fills
 * elsewhere. Key and mouse button queries first turn their argument into an index, with -1 for a
 * bad one, and then look it up in the held, down or up table. The setters write the same state
 * directly, without queueing an event, so a query made right after one already sees the new value.
 */
#include "platform/input/Input.h"

#include "platform/input/InputState.h"
#include "platform/log/Log.h"

namespace {

detail::InputState& State() { return detail::InputState::Get(); }

// Gives -1 for zero, negative codes and codes from keyCodeCount up, so callers must test i >= 0
// before they index a table. A bad key reads false without a log entry, unlike a bad mouse button.
int Index(KeyCode key) {
    int code = static_cast<int>(key);
    return code > 0 && code < keyCodeCount ? code : -1;
}

// The key of a mouse button, or -1 (logged) for a button the numbering does not have.
int MouseKey(int button, const char* query) {
    if (button < 0 || button > 6) {
        Log::Error(std::string("Input.") + query + ": invalid mouse button " +
                   std::to_string(button));
        return -1;
    }
    // Relies on the seven mouse codes being consecutive: button 2 gives Mouse0 + 2. The callers
    // index the key tables with this result without another range check.
    return static_cast<int>(KeyCode::Mouse0) + button;
}

// The engine's default sensitivity of the wheel axis: one notch reads 0.1.
constexpr float scrollWheelSensitivity = 0.1f;

}  // namespace

bool Input::GetKey(KeyCode key) {
    int i = Index(key);
    return i >= 0 && State().held[i];
}

bool Input::GetKeyDown(KeyCode key) {
    int i = Index(key);
    return i >= 0 && State().down[i];
}

bool Input::GetKeyUp(KeyCode key) {
    int i = Index(key);
    return i >= 0 && State().up[i];
}

// Reads a running count instead of scanning the key table, so whatever changes held must keep
// heldCount in step.
bool Input::anyKey() { return State().heldCount > 0; }

bool Input::anyKeyDown() { return State().downCount > 0; }

const std::string& Input::inputString() { return State().inputString; }

Vector3 Input::mousePosition() {
    Vector2 p = State().mousePosition;
    return Vector3(p.x, p.y, 0);
}

bool Input::GetMouseButton(int button) {
    int key = MouseKey(button, "GetMouseButton");
    return key >= 0 && State().held[key];
}

bool Input::GetMouseButtonDown(int button) {
    int key = MouseKey(button, "GetMouseButtonDown");
    return key >= 0 && State().down[key];
}

bool Input::GetMouseButtonUp(int button) {
    int key = MouseKey(button, "GetMouseButtonUp");
    return key >= 0 && State().up[key];
}

Vector2 Input::mouseScrollDelta() { return State().scrollDelta; }

bool Input::mousePresent() { return State().mousePresent; }

void Input::SetMousePresent(bool present) { State().mousePresent = present; }

float Input::GetAxis(std::string_view axisName) {
    // The name must match exactly, case included. Only y counts: a movement of 3 notches reads
    // 0.3, and -2 reads -0.2.
    if (axisName == "Mouse ScrollWheel") return State().scrollDelta.y * scrollWheelSensitivity;
    Log::Error("Input.GetAxis: the axis '" + std::string(axisName) + "' is not set up");
    return 0;
}

int Input::touchCount() { return static_cast<int>(State().touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& touches = State().touches;
    // The size is cast to int so that a negative index compares as negative. With two touches, 0
    // and 1 pass and 2 is refused; with none, every index is.
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Log::Error("Input.GetTouch: index " + std::to_string(index) + " out of bounds (" +
                   std::to_string(touches.size()) + " touches)");
        return Touch();
    }
    return touches[static_cast<std::size_t>(index)];
}

// Refers to the live list, not a copy: keep a copy of what must outlast the frame.
const std::vector<Touch>& Input::touches() { return State().touches; }

bool Input::touchSupported() { return State().touchSupported; }

void Input::SetTouchSupported(bool supported) { State().touchSupported = supported; }

bool Input::multiTouchEnabled() { return State().multiTouchEnabled; }

void Input::SetMultiTouchEnabled(bool enabled) { State().multiTouchEnabled = enabled; }

bool Input::simulateMouseWithTouches() { return State().simulateMouseWithTouches; }

void Input::SetSimulateMouseWithTouches(bool simulate) {
    State().simulateMouseWithTouches = simulate;
}

Vector3 Input::acceleration() { return State().acceleration; }

void Input::SetAcceleration(const Vector3& acceleration) { State().acceleration = acceleration; }

DeviceOrientation Input::deviceOrientation() { return State().deviceOrientation; }

void Input::SetDeviceOrientation(DeviceOrientation orientation) {
    State().deviceOrientation = orientation;
}
