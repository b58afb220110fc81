#pragma once
// The system's on-screen keyboard, as the game's text fields use it on touch devices: a
// keyboard is opened with a text and options, the user edits the text, and it closes as
// done, cancelled or taken away. At most one is open (the system has one); opening another
// takes the focus from the first. The handle is shared by the caller and, while it is
// open, the system. The headless driver draws nothing: text arrives through
// InputInjector::KeyboardType and the keyboard is finished by KeyboardDone / KeyboardCancel.
#include <memory>
#include <string>

#include "platform/input/RangeInt.h"
#include "platform/math/Rect.h"

namespace detail { struct InputState; }

// The layouts the game asks for.
enum class TouchScreenKeyboardType { Default, EmailAddress };

class TouchScreenKeyboard {
public:
    enum class Status { Visible, Done, Canceled, LostFocus };

    // Opens a keyboard holding `text` (cut to `characterLimit` UTF-16 code units when the
    // limit is above 0), with the selection at its end. Without a touch keyboard on the
    // device (isSupported false) nothing opens: a warning in the log and none.
    static std::shared_ptr<TouchScreenKeyboard> Open(
        const std::string& text, TouchScreenKeyboardType type = TouchScreenKeyboardType::Default,
        bool autocorrection = true, bool multiline = false, bool secure = false,
        bool alert = false, const std::string& textPlaceholder = "", int characterLimit = 0);

    const std::string& text() const { return text_; }
    // Cut to the character limit; the selection moves to the end.
    void SetText(std::string text);
    // True while open. Setting false closes it with status LostFocus; setting true opens a
    // closed keyboard again (Visible, taking the focus) when the device has a touch keyboard.
    bool active() const { return status_ == Status::Visible; }
    void SetActive(bool active);
    Status status() const { return status_; }
    // In UTF-16 code units of the text; clamped to the text when set.
    RangeInt selection() const { return selection_; }
    void SetSelection(RangeInt selection);
    // 0 = no limit; a lower limit cuts the text.
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);

    // What the keyboard was opened with.
    TouchScreenKeyboardType type() const { return type_; }
    bool autocorrection() const { return autocorrection_; }
    bool multiline() const { return multiline_; }
    bool secure() const { return secure_; }
    bool alert() const { return alert_; }
    const std::string& textPlaceholder() const { return placeholder_; }

    // Whether the device has a touch keyboard: false by default (the desktop driver).
    static bool isSupported();
    static void SetSupported(bool supported);
    // Hide the keyboard's own input line (process-wide; the field then shows the text).
    static bool hideInput();
    static void SetHideInput(bool hide);
    // A keyboard is open.
    static bool visible();
    // The part of the screen the keyboard covers, in pixels: always empty here, since the
    // headless driver draws no keyboard.
    static Rect area();

private:
    friend struct detail::InputState;
    TouchScreenKeyboard() = default;
    void Close(Status status);
    // The injected edits (see InputInjector).
    void Type(const std::string& utf8);
    void ApplyLimit();
    // The open keyboard, or none.
    static std::shared_ptr<TouchScreenKeyboard>& Current();
    static void ResetForTests();

    std::string text_;
    Status status_ = Status::Visible;
    RangeInt selection_;
    int characterLimit_ = 0;
    TouchScreenKeyboardType type_ = TouchScreenKeyboardType::Default;
    bool autocorrection_ = true;
    bool multiline_ = false;
    bool secure_ = false;
    bool alert_ = false;
    std::string placeholder_;
    std::weak_ptr<TouchScreenKeyboard> self_;
};
