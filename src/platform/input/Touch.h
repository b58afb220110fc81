#pragma once
// One finger on the touch screen as Input reports it for the current frame (a plain
// value copied out of Input; whoever holds one owns it). Positions are in pixels from the
// bottom-left corner of the screen.
#include "platform/math/Vector2.h"

// Began in the frame the finger went down; Moved or Stationary while it stays down;
// Ended (lifted) or Canceled (taken away by the system) in its last frame, after which
// the touch is gone from the list.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    // Movement since the previous frame (zero in the frame the touch began).
    Vector2 deltaPosition;
    // Real seconds since the previous recorded change of this touch (0 when it began).
    float deltaTime = 0;
    // 1 for a single tap, 2 for the second tap of a double tap, and so on.
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};
