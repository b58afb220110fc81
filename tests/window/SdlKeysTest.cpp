// SDL's keys in the engine's key numbering (the numbers the keyboard shortcuts store).
#include <gtest/gtest.h>
#include <SDL2/SDL_keycode.h>

#include "platform/window/SdlKeys.h"

TEST(SdlKeys, KeysMapOntoTheShortcutNumbering) {
    struct Row {
        const char* what;
        int sdl;
        int code;  // the numbering's value
    } rows[] = {
        {"escape", SDLK_ESCAPE, 27},     {"space", SDLK_SPACE, 32},       {"return", SDLK_RETURN, 13},
        {"backspace", SDLK_BACKSPACE, 8}, {"digit 1", SDLK_1, 49},        {"letter a", SDLK_a, 97},
        {"letter z", SDLK_z, 122},       {"delete", SDLK_DELETE, 127},    {"keypad 0", SDLK_KP_0, 256},
        {"keypad enter", SDLK_KP_ENTER, 271}, {"up", SDLK_UP, 273},       {"left", SDLK_LEFT, 276},
        {"F1", SDLK_F1, 282},            {"F12", SDLK_F12, 293},          {"right shift", SDLK_RSHIFT, 303},
        {"left shift", SDLK_LSHIFT, 304}, {"right control", SDLK_RCTRL, 305}, {"left alt", SDLK_LALT, 308},
        {"page down", SDLK_PAGEDOWN, 281},
        // Keys the numbering has no code for.
        {"volume up", SDLK_VOLUMEUP, 0}, {"unknown", SDLK_UNKNOWN, 0},   {"line feed", 10, 0},
    };
    for (const Row& r : rows) EXPECT_EQ(int(KeyCodeFromSdl(r.sdl)), r.code) << r.what;
}
