#pragma once
// Internal to the input area: the one input state of the process, which Input reads and
// InputInjector feeds. Events wait in batches until the engine's input phase applies the
// next batch (see InputInjector.h for the rules). Game thread only.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/DeviceOrientation.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace detail {

struct InputEvent {
    enum class Kind {
        KeyDown, KeyUp, Text, MouseMove, Scroll,
        TouchBegin, TouchMove, TouchEnd, TouchCancel,
        KeyboardType, KeyboardDone, KeyboardCancel,
    };
    Kind kind = Kind::KeyDown;
    int code = 0;  // key code or finger id
    Vector2 value;
    std::string text;
};

struct InputState {
    static InputState& Get();

    // The input phase: starts a new frame of input state and applies the next batch.
    void ApplyNextBatch();
    void Reset();
    void Queue(InputEvent event) { pending.push_back(std::move(event)); }
    void QueueAfterNext(InputEvent event) { afterNext.push_back(std::move(event)); }

    // Key state of the current frame, by key code.
    std::array<std::uint8_t, keyCodeCount> held{};
    std::array<std::uint8_t, keyCodeCount> down{};
    std::array<std::uint8_t, keyCodeCount> up{};
    int heldCount = 0;
    int downCount = 0;

    std::string inputString;
    Vector2 mousePosition;
    Vector2 scrollDelta;
    std::vector<Touch> touches;

    bool mousePresent = true;
    bool touchSupported = false;
    bool multiTouchEnabled = true;
    bool simulateMouseWithTouches = true;
    Vector3 acceleration;
    DeviceOrientation deviceOrientation = DeviceOrientation::Unknown;

private:
    struct TouchBook {
        double lastChange = 0;  // real time of the last recorded change
        bool began = false;     // began in the batch being applied
    };
    void Apply(const InputEvent& e, std::vector<InputEvent>& deferred);
    void Press(int code);
    void Release(int code);
    Touch* FindTouch(int fingerId);
    void BeginTouch(int fingerId, Vector2 position);
    void SimulateMouse();

    std::vector<InputEvent> pending;    // applied at the next input phase
    std::vector<InputEvent> afterNext;  // applied at the one after
    std::vector<TouchBook> touchBooks;  // parallel to touches
    std::vector<int> ignoredFingers;    // fingers refused while multi-touch is off
    int mouseFinger = -1;               // finger acting as the primary mouse button
    // The last tap, for counting taps.
    Vector2 lastTapPosition;
    double lastTapEnd = -1e9;
    int lastTapCount = 0;
};

}  // namespace detail
