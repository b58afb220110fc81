#pragma once
// The engine's input queries: keys, mouse, wheel, touches, typed text and the device's
// acceleration, as they stand for the current frame. A class of statics, read on the game
// thread. The state changes only in the engine's input phase at the start of each frame,
// where the events queued since the last frame (InputInjector.h) are applied, so every
// query gives the same answer for the whole frame.
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/DeviceOrientation.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

class Input {
public:
    // Held now; went down in this frame; went up in this frame. Mouse buttons are keys too
    // (Mouse0 .. Mouse6). KeyCode::None and codes without a name are never held.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Any key or mouse button held; any went down in this frame.
    static bool anyKey();
    static bool anyKeyDown();

    // The characters typed during this frame, UTF-8: "\b" for backspace and "\n" for
    // return, as the system's text input gives them. Typed text is a stream of its own:
    // key presses do not add to it (see InputInjector::Type).
    static const std::string& inputString();

    // Pixels from the bottom-left corner of the screen; z is 0.
    static Vector3 mousePosition();
    // Buttons 0 (left, primary), 1 (right), 2 (middle) and 3 .. 6 are the keys Mouse0 ..
    // Mouse6; any other number is an error in the log and reads false.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // The wheel movement of this frame (y: forward is positive, in notches).
    static Vector2 mouseScrollDelta();
    static bool mousePresent();
    static void SetMousePresent(bool present);

    // The axis of the input settings. Only "Mouse ScrollWheel" is set up: the wheel's y
    // movement of this frame times 0.1 (the engine's default sensitivity of that axis, so
    // one notch reads 0.1). Any other name is an error in the log and reads 0.
    static float GetAxis(std::string_view axisName);

    // The touches of this frame, in the order the fingers went down.
    static int touchCount();
    // The touch at `index`; an index outside 0 .. touchCount() - 1 is an error in the log
    // and gives a default Touch.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    // Whether the device has a touch screen: false by default (the desktop driver).
    static bool touchSupported();
    static void SetTouchSupported(bool supported);
    // With multi-touch off, only the first finger down is reported; fingers that go down
    // while another is down are ignored until they lift. On by default.
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
    // With this on (the default), the first finger down also acts as the primary mouse
    // button: it moves the mouse position and presses Mouse0 while it is down. A finger
    // the system cancels lets Mouse0 go without GetMouseButtonUp: it is no release.
    static bool simulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool simulate);

    // The device's acceleration in g; zero on the desktop. Set by the driver or a test.
    static Vector3 acceleration();
    static void SetAcceleration(const Vector3& acceleration);
    // How the device is held; Unknown on the desktop. Set by the driver or a test.
    static DeviceOrientation deviceOrientation();
    static void SetDeviceOrientation(DeviceOrientation orientation);
};
