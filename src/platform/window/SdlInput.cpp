/*
 * Pump drains SDL's event queue and Handle translates each event into calls on InputInjector or
 * Application. Start comes first, as it turns on SDL's text events and connects the engine's
 * clipboard to the system's. A false result travels from Handle through Pump to the caller as the
 * request to close; nothing is closed here.
 */
#include "platform/window/SdlInput.h"

#include <SDL2/SDL.h>

#include "platform/core/Application.h"
#include "platform/input/Clipboard.h"
#include "platform/input/InputInjector.h"
#include "platform/window/SdlKeys.h"

void SdlInput::Start() {
    SDL_StartTextInput();
    Clipboard::UseSystemClipboard(
        [] {
            // SDL hands over a buffer the caller must release with SDL_free, so the text is copied
            // into a string first.
            char* text = SDL_GetClipboardText();
            std::string out = text ? text : "";
            SDL_free(text);
            return out;
        },
        [](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
}

bool SdlInput::Pump(int windowHeight) {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e))
        if (!Handle(e, windowHeight)) open = false;
    return open;
}

namespace {
// SDL's buttons 1 (left), 3 (right), 2 (middle), 4 and 5 (the side buttons) as the
// engine's 0 (primary), 1, 2, 3 and 4.
int ButtonOf(int sdlButton) {
    // Buttons beyond these five give -1, which Handle ignores.
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        case SDL_BUTTON_X1: return 3;
        case SDL_BUTTON_X2: return 4;
        default: return -1;
    }
}
}  // namespace

bool SdlInput::Handle(const SDL_Event& e, int windowHeight) {
    // Window pixels count from the top; the engine's from the bottom-left corner, at the
    // pixel's centre row.
    auto point = [windowHeight](int x, int y) { return Vector2{float(x), float(windowHeight - 1 - y)}; };
    switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped, so holding a key injects one KeyDown. Repeated characters
            // still arrive through SDL_TEXTINPUT.
            if (e.key.repeat) break;
            const KeyCode code = KeyCodeFromSdl(e.key.keysym.sym);
            if (code == KeyCode::None) break;
            if (e.type == SDL_KEYDOWN) {
                InputInjector::KeyDown(code);
                // Backspace and return reach the typed text as the system gives them.
                if (code == KeyCode::Backspace) InputInjector::Type("\b");
                if (code == KeyCode::Return || code == KeyCode::KeypadEnter) InputInjector::Type("\n");
            } else {
                InputInjector::KeyUp(code);
            }
            break;
        }
        case SDL_TEXTINPUT: InputInjector::Type(e.text.text); break;
        case SDL_MOUSEMOTION: InputInjector::MoveMouse(point(e.motion.x, e.motion.y)); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int button = ButtonOf(e.button.button);
            if (button < 0) break;
            // The pointer is moved first, so that the press or release counts at the event's own
            // place.
            InputInjector::MoveMouse(point(e.button.x, e.button.y));
            if (e.type == SDL_MOUSEBUTTONDOWN) InputInjector::MouseButtonDown(button);
            else InputInjector::MouseButtonUp(button);
            break;
        }
        case SDL_MOUSEWHEEL: {
            // With a flipped ("natural") wheel SDL reports the opposite signs; the factor turns
            // them back.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            InputInjector::Scroll({float(e.wheel.x) * flip, float(e.wheel.y) * flip});
            break;
        }
        case SDL_WINDOWEVENT:
            // Focus, minimising and closing count only for the window whose id was given to the
            // constructor.
            if (e.window.windowID != windowId_) break;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: Application::NotifyFocus(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: Application::NotifyFocus(false); break;
                case SDL_WINDOWEVENT_MINIMIZED: Application::NotifyPause(true); break;
                case SDL_WINDOWEVENT_RESTORED: Application::NotifyPause(false); break;
                case SDL_WINDOWEVENT_CLOSE: return false;
                default: break;
            }
            break;
        default: break;
    }
    return true;
}
