#pragma once
// The screen size in pixels as the widget toolkit uses it (full-screen overlays, the
// console's wrapping). No state of its own: it reads the engine's screen.
class MUI_Screen {
public:
    static int width();
    static int height();
};
