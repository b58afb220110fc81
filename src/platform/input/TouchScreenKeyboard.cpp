/*
 * Keeps the state of the on-screen keyboard: its text, selection, limit and status, and which
 * keyboard, if any, is open. Current() holds a shared reference to the open one; SetActive fills
 * it and Close empties it, so these two keep it in step with the status. Text from the caller and
 * from injected typing both pass through SetText, which applies the limit and moves the selection
 * to the end.
 */
#include "platform/input/TouchScreenKeyboard.h"

#include <algorithm>
#include <utility>

#include "platform/log/Log.h"
#include "platform/text/Utf16.h"

namespace {
// Read when a keyboard is opened or reopened; clearing it does not close one that is already open.
bool supported = false;
bool hideInputLine = false;
}  // namespace

// Returns the slot itself, so callers can replace its content. It is an owner: an open keyboard
// lives on even if the game drops its handle.
std::shared_ptr<TouchScreenKeyboard>& TouchScreenKeyboard::Current() {
    static auto* current = new std::shared_ptr<TouchScreenKeyboard>();
    return *current;
}

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Open(
    const std::string& text, TouchScreenKeyboardType type, bool autocorrection, bool multiline,
    bool secure, bool alert, const std::string& textPlaceholder, int characterLimit) {
    if (!supported) {
        Log::Warning("TouchScreenKeyboard.Open: this device has no touch keyboard");
        return nullptr;
    }
    std::shared_ptr<TouchScreenKeyboard> keyboard(new TouchScreenKeyboard());
    // Must be set before SetActive, which locks it to obtain the owner stored in Current().
    keyboard->self_ = keyboard;
    keyboard->type_ = type;
    keyboard->autocorrection_ = autocorrection;
    keyboard->multiline_ = multiline;
    keyboard->secure_ = secure;
    keyboard->alert_ = alert;
    keyboard->placeholder_ = textPlaceholder;
    // A negative limit becomes 0, meaning none. It is set before SetText so that the initial text
    // is cut as well.
    keyboard->characterLimit_ = std::max(0, characterLimit);
    keyboard->status_ = Status::LostFocus;  // not open until SetActive below
    keyboard->SetText(text);
    keyboard->SetActive(true);
    return keyboard;
}

void TouchScreenKeyboard::SetText(std::string text) {
    text_ = std::move(text);
    ApplyLimit();
    selection_ = {Utf16::Length(text_), 0};
}

void TouchScreenKeyboard::SetActive(bool active) {
    if (!active) {
        // Only an open keyboard is closed, so one that ended as Done or Canceled keeps that
        // status.
        if (status_ == Status::Visible) Close(Status::LostFocus);
        return;
    }
    if (status_ == Status::Visible || !supported) return;
    std::shared_ptr<TouchScreenKeyboard>& current = Current();
    // The previous keyboard is closed first: its Close empties the slot that is filled below.
    if (current && current.get() != this) current->Close(Status::LostFocus);
    status_ = Status::Visible;
    current = self_.lock();
}

void TouchScreenKeyboard::SetSelection(RangeInt selection) {
    int length = Utf16::Length(text_);
    // The start is clamped first because the room left for the length depends on it. With 5 code
    // units, start 3 and length 10 become 3 and 2; start 9 becomes 5 with length 0.
    selection.start = std::clamp(selection.start, 0, length);
    selection.length = std::clamp(selection.length, 0, length - selection.start);
    selection_ = selection;
}

void TouchScreenKeyboard::SetCharacterLimit(int limit) {
    characterLimit_ = std::max(0, limit);
    ApplyLimit();
    // Fits the old selection to the shortened text instead of moving it to the end as SetText
    // does. Start 4, length 6 under a new limit of 6 becomes start 4, length 2.
    SetSelection(selection_);
}

void TouchScreenKeyboard::ApplyLimit() {
    if (characterLimit_ > 0 && Utf16::Length(text_) > characterLimit_)
        text_ = Utf16::Substring(text_, 0, characterLimit_);
}

void TouchScreenKeyboard::Close(Status status) {
    status_ = status;
    std::shared_ptr<TouchScreenKeyboard>& current = Current();
    if (current.get() == this) current.reset();  // may release the last owner: nothing after
}

// Edits at the end of the text, whatever the selection. With limit 3 and text "ab", typing c, d,
// backspace, e gives "abe": d finds no room, backspace removes c, and e takes its place.
void TouchScreenKeyboard::Type(const std::string& utf8) {
    std::u16string text = Utf16::ToUtf16(text_);
    std::u16string typed = Utf16::ToUtf16(utf8);
    bool finished = false;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        char16_t c = typed[i];
        if (c == u'\b') {
            // Backspace removes one character: both halves of a surrogate pair.
            if (!text.empty()) {
                // Tested before the pop, while the last unit can still be read.
                bool low = text.back() >= 0xDC00 && text.back() <= 0xDFFF;
                text.pop_back();
                if (low && !text.empty() && text.back() >= 0xD800 && text.back() <= 0xDBFF)
                    text.pop_back();
            }
            continue;
        }
        if (c == u'\n' && !multiline_) {
            // Return on a single-line keyboard is its done key.
            finished = true;
            // Whatever follows the line break in the same input is dropped.
            break;
        }
        // One character: a surrogate pair is two code units and goes in whole or not at all.
        std::size_t width =
            (c >= 0xD800 && c <= 0xDBFF && i + 1 < typed.size()) ? 2 : 1;
        // A full keyboard takes no more characters (backspace still works).
        if (characterLimit_ <= 0 ||
            text.size() + width <= static_cast<std::size_t>(characterLimit_))
            text.append(typed, i, width);
        // Skips the second half of a pair even when the pair was refused, so it is never taken as
        // a character of its own.
        i += width - 1;
    }
    // The text is stored before closing, since Close may release the last owner of this object.
    SetText(Utf16::ToUtf8(text));
    if (finished) Close(Status::Done);
}

bool TouchScreenKeyboard::isSupported() { return supported; }

void TouchScreenKeyboard::SetSupported(bool on) { supported = on; }

bool TouchScreenKeyboard::hideInput() { return hideInputLine; }

void TouchScreenKeyboard::SetHideInput(bool hide) { hideInputLine = hide; }

bool TouchScreenKeyboard::visible() { return Current() != nullptr; }

Rect TouchScreenKeyboard::area() { return Rect(); }

void TouchScreenKeyboard::ResetForTests() {
    // The local copy keeps the keyboard alive while Close empties the slot.
    if (std::shared_ptr<TouchScreenKeyboard> open = Current()) open->Close(Status::LostFocus);
    supported = false;
    hideInputLine = false;
}
