#include "ui/MUI_InputText.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/log/Log.h"
#include "platform/render/TextMesh.h"
#include "platform/text/Utf16.h"
#include "ui/MUI_Input.h"
#include "ui/MUI_ScreenKeyboard.h"

namespace {
constexpr float backQuoteGuardSeconds = 0.2f;
constexpr int closeAfterUpdates = 3;
const std::string passwordBullet = "\xE2\x80\xA2";

// The characters a record line or a text tag is made of: a name field drops them.
bool BreaksRecord(char c) { return c == ',' || c == ';' || c == '<' || c == '>'; }

// The text without its last code point (a surrogate pair counts as one character).
void DropLastCharacter(std::string& text) {
    if (text.empty()) return;
    std::size_t i = text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
    text.erase(i);
}
}  // namespace

void MUI_InputText::Describe(TypeBuilder<MUI_InputText>& type) {
    type.Field("textMesh", &MUI_InputText::textMesh)
        .Field("emptyTextTip", &MUI_InputText::emptyTextTip)
        .Field("passwordInput", &MUI_InputText::passwordInput)
        .Field("nameInput", &MUI_InputText::nameInput)
        .Field("characterLimit", &MUI_InputText::characterLimit)
        .Field("screenKeyboardOwner", &MUI_InputText::screenKeyboardOwner)
        .Field("allowInputInScreenKeyboard", &MUI_InputText::allowInputInScreenKeyboard)
        .Field("textVal", &MUI_InputText::textVal)
        .Message("Down", &MUI_InputText::Down)
        .Message("Click", &MUI_InputText::Click);
}
REGISTER_COMPONENT(MUI_InputText, Component)
REGISTER_TEST_RESET(MUI_InputText)

void MUI_InputText::SetText(const std::string& text) { SetText(text, Utf16::Length(text)); }

void MUI_InputText::SetText(const std::string& text, int cursorPos) {
    textVal = text;
    const int at = std::clamp(cursorPos, 0, Utf16::Length(text));
    textBeforeCursor = Utf16::Substring(text, 0, at);
    textAfterCursor = Utf16::Substring(text, at);
    Redraw();
}

void MUI_InputText::UpdateText() {
    SetText(textBeforeCursor + textAfterCursor, Utf16::Length(textBeforeCursor));
}

void MUI_InputText::Redraw() {
    std::string shown = textVal;
    if (passwordInput) {
        shown.clear();
        for (int i = 0, n = Utf16::Length(textVal); i < n; ++i) shown += passwordBullet;
    }
    if (TextMesh* mesh = textMesh.get()) mesh->SetText(shown);
    if (GameObject* tip = emptyTextTip.get()) tip->SetActive(shown.empty());
}

void MUI_InputText::Click() {
    updatesSinceClick = 0;
    if (!selected) Select();
}

void MUI_InputText::SetKeyboardInputActive(bool active) {
    if (active) {
        if (!selected) Click();
    } else {
        CloseKeyboard();
    }
}

void MUI_InputText::Select() {
    if (MUI_InputText* other = currentInputOwner.get(); other && other != this) other->CloseKeyboard();
    selected = true;
    currentInputOwner = this;
    SetText(textVal);
}

void MUI_InputText::SetIsInputOfScreenKeyboard(MUI_ScreenKeyboard* owner) { screenKeyboardOwner = owner; }

void MUI_InputText::AddScreenKeyboardInput(const std::string& c) {
    if (!screenKeyboardOwner) Log::Error("AddScreenKeyboardInput - only for InputOfScreenKeyboard");
    screenKeyboardInput += c;
}

void MUI_InputText::CloseKeyboard() {
    if (!selected) return;
    selected = false;
    SetText(textVal);
    if (currentInputOwner.get() == this) currentInputOwner = nullptr;
}

std::string MUI_InputText::FilterInput(const std::string& text) const {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (!nameInput || !BreaksRecord(c)) out += c;
    if (characterLimit > 0 && Utf16::Length(out) > characterLimit) out = Utf16::Substring(out, 0, characterLimit);
    return out;
}

void MUI_InputText::TakeCharacters(const std::string& typed) {
    const bool owned = static_cast<bool>(screenKeyboardOwner);
    std::string chars;
    for (char c : typed)
        if (!nameInput || !BreaksRecord(c)) chars += c;
    std::string before = textBeforeCursor;
    for (char c : chars) {
        if (c == '`' && Time::time() - showTime < backQuoteGuardSeconds) continue;
        if (c == '\b') {
            DropLastCharacter(before);
        } else if (!owned && (c == '\n' || c == '\r')) {
            SetText(before + textAfterCursor, Utf16::Length(before));
            CloseKeyboard();
            return;
        } else {
            before += c;
        }
    }
    if (before == textBeforeCursor) return;
    // A limited field keeps what fits: the characters past the limit are dropped.
    if (characterLimit > 0 && Utf16::Length(before + textAfterCursor) > characterLimit)
        before = Utf16::Substring(before, 0, std::max(0, characterLimit - Utf16::Length(textAfterCursor)));
    SetText(before + textAfterCursor, Utf16::Length(before));
}

void MUI_InputText::Update() {
    const bool owned = static_cast<bool>(screenKeyboardOwner);
    if (selected) {
        std::string chars;
        if (owned) chars.swap(screenKeyboardInput);
        if (!owned || allowInputInScreenKeyboard) chars += Input::inputString();
        TakeCharacters(chars);
    }
    if (selected) {
        if (Input::GetKeyDown(KeyCode::Home) || Input::GetKeyDown(KeyCode::UpArrow)) SetText(textVal, 0);
        else if (Input::GetKeyDown(KeyCode::End) || Input::GetKeyDown(KeyCode::DownArrow)) SetText(textVal);
        else if (Input::GetKeyDown(KeyCode::Delete) && !textAfterCursor.empty())
            SetText(textBeforeCursor + Utf16::Substring(textAfterCursor, 1), Utf16::Length(textBeforeCursor));
        else if (Input::GetKeyDown(KeyCode::Return) && owned) screenKeyboardOwner->OnInputEnter();
    }
    if (selected && !owned && MUI_Input::WasNowClickDown() && updatesSinceClick > closeAfterUpdates)
        CloseKeyboard();
    ++updatesSinceClick;
}

void MUI_InputText::OnEnable() { showTime = Time::time(); }
void MUI_InputText::OnDisable() { CloseKeyboard(); }
void MUI_InputText::OnDestroy() { CloseKeyboard(); }
