#pragma once
// Feeds the window's events into the engine's input (InputInjector), as a window system
// would give them: keys in the engine's numbering, typed text, mouse buttons, position
// (pixels from the bottom-left corner) and wheel; the mouse acts as the first finger for
// the parts of the game that read touches (Input::touchSupported is false on the desktop,
// so they go by the mouse, the primary button being the touch); the focus and the
// minimising of the window become the application's focus and pause. Owned by the
// windowed driver; game thread only.
union SDL_Event;

class SdlInput {
public:
    explicit SdlInput(unsigned windowId) : windowId_(windowId) {}
    // Starts the system's text input (typed characters).
    void Start();
    // Handles every waiting event; false when the window was asked to close.
    bool Pump(int windowHeight);
    // One event (tests push their own through SDL's queue and Pump).
    bool Handle(const SDL_Event& event, int windowHeight);

private:
    unsigned windowId_;
};
