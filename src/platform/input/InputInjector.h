#pragma once
// Feeds input to the engine: the headless driver's input scripts and the tests call these
// instead of a window system. A class of statics for the game thread. Every call queues an
// event; the events queued between two frames form one batch, applied in order in the
// engine's input phase at the start of the next frame (Input.h then reports it).
//
// Rules of a batch, as the engine gives input:
// - a key (or mouse button) that goes down and up within one batch reports GetKeyDown
//   (and is held) in that frame and GetKeyUp in the next: its release, and any later event
//   of the same key in the batch, moves to the next frame;
// - a touch that begins and ends within one batch is reported Began in that frame and
//   Ended in the next; moves of a touch in the frame it began only move its position;
// - typed text and wheel movement are reported for one frame; an ended or cancelled touch
//   is reported for one frame and then removed.
#include <string>

#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

class InputInjector {
public:
    // Codes without a name (and KeyCode::None) are refused with an error in the log.
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    // Down in the next frame, up in the frame after.
    static void PressKey(KeyCode key);
    // Characters for Input::inputString (UTF-8; ill-formed bytes become U+FFFD, with a
    // warning). Use "\b" for backspace and "\n" for return. Keys are not pressed by it.
    static void Type(const std::string& utf8);

    // Mouse position in pixels from the bottom-left corner.
    static void MoveMouse(Vector2 position);
    // Buttons 0 .. 6 (Mouse0 .. Mouse6); others are refused with an error in the log.
    static void MouseButtonDown(int button);
    static void MouseButtonUp(int button);
    // Moves the mouse and presses the button in the next frame, releases it in the frame
    // after.
    static void Click(Vector2 position, int button = 0);
    // Wheel movement; several in one batch add up.
    static void Scroll(Vector2 delta);

    // Touches by finger id. A finger that is already down cannot begin again, and a finger
    // that is not down cannot move or end: such events are warnings in the log.
    static void TouchBegin(int fingerId, Vector2 position);
    static void TouchMove(int fingerId, Vector2 position);
    static void TouchEnd(int fingerId);
    static void TouchCancel(int fingerId);

    // The open system touch keyboard (TouchScreenKeyboard.h), applied in the same batch
    // order. KeyboardType adds text at the end ("\b" removes the last character; in a
    // single-line keyboard "\n" finishes it as Done and drops the rest); the character
    // limit applies. Without an open keyboard these are warnings in the log.
    static void KeyboardType(const std::string& utf8);
    static void KeyboardDone();
    static void KeyboardCancel();

    // Forgets every queued event and all input state (keys up, mouse at the origin, no
    // touches, no open keyboard, an empty clipboard, device settings back to their
    // defaults); for tests.
    static void Reset();
};
