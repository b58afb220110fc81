/*
 * Turns key button names into text by position: OnKeyPressed finds a name's position in baseKeys,
 * GetCurrentKey picks the character there for shiftMode and symMode, and the input line receives
 * it. FillTextKeys must follow a change of either mode, since the button labels are rewritten only
 * there. CloseKeyboard copies the line back into the field and CancelKeyboard does not; both
 * deactivate the object, and OnDisable then brings back the screen and the windows.
 */
#include "ui/MUI_ScreenKeyboard.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/render/TextMesh.h"
#include "ui/MUI_InputText.h"

namespace {
constexpr std::string_view missingKeyText = "Can't find key button for key ";
}  // namespace

// Position i of every layout belongs to the same key button; a blank types nothing on a
// key other than the space key (position 27).
const MUI_ScreenKeyboard::Layout MUI_ScreenKeyboard::baseKeys = {
    "q", "w", "e", "r", "t", "y", "u", "i", "o", "p", "a", "s", "d", "f", "g",
    "h", "j", "k", "l", "z", "x", "c", "v", "b", "n", "m", "@", " ", "."};
const MUI_ScreenKeyboard::Layout MUI_ScreenKeyboard::shiftKeys = {
    "Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", "A", "S", "D", "F", "G",
    "H", "J", "K", "L", "Z", "X", "C", "V", "B", "N", "M", "@", " ", "."};
const MUI_ScreenKeyboard::Layout MUI_ScreenKeyboard::sym1Keys = {
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "_", "&", "%", "=", "+",
    "-", "*", "(", ")", "!", "?", "'", "\"", ":", ";", ",", "@", " ", "."};
const MUI_ScreenKeyboard::Layout MUI_ScreenKeyboard::sym2Keys = {
    "#", "/", "\\", "[", "]", "{", "}", "<", ">", "|", "$", "~", "^", "`", " ",
    " ", " ", " ", " ", " ", " ", " ", " ", " ", " ", " ", "@", " ", "."};

void MUI_ScreenKeyboard::Describe(TypeBuilder<MUI_ScreenKeyboard>& type) {
    type.Field("inputLabel", &MUI_ScreenKeyboard::inputLabel)
        .Field("inputText", &MUI_ScreenKeyboard::inputText)
        .Field("hideShowWindows", &MUI_ScreenKeyboard::hideShowWindows)
        .Field("errorMissingButtons", &MUI_ScreenKeyboard::errorMissingButtons)
        .Message("OnKeyPressed", &MUI_ScreenKeyboard::OnKeyPressed)
        .Message("CancelKeyboard", &MUI_ScreenKeyboard::CancelKeyboard);
}
REGISTER_COMPONENT(MUI_ScreenKeyboard, Component)

std::string MUI_ScreenKeyboard::TrimEndLineCharacters(const std::string& text) {
    // Line ends inside the text stay: "\r\nab\nc\n" has its first other character at 2 and its
    // last at 5, so 4 characters from 2 give "ab\nc".
    const auto first = text.find_first_not_of("\r\n");
    // Text of nothing but line ends has no start to cut from; substr would throw on npos.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of("\r\n") - first + 1);
}

int MUI_ScreenKeyboard::FindKeyIndex(std::string_view key) {
    if (key.empty()) return -1;
    // Only first characters are compared, against the lower case layout: "q" gives 0 and "Q" gives
    // -1, so shifted characters do not work as key names.
    for (int i = 0; i < keyCount; ++i)
        if (baseKeys[i].front() == key.front()) return i;
    return -1;
}

std::string_view MUI_ScreenKeyboard::GetCurrentKey(int i) const {
    // The symbol layouts win over shiftMode, which keeps its value meanwhile: leaving them shows
    // upper case again if it was on. i must lie in 0..28, as the index is not checked.
    if (symMode == 1) return sym1Keys[i];
    if (symMode == 2) return sym2Keys[i];
    return shiftMode ? shiftKeys[i] : baseKeys[i];
}

GameObject* MUI_ScreenKeyboard::FindObject(GameObject* parent, std::string_view name) {
    if (!parent) return nullptr;
    Transform* t = parent->transform();
    // A child's whole subtree is searched before its next sibling, so of several objects with one
    // name the first in that order wins.
    for (int i = 0; i < t->childCount(); ++i) {
        GameObject* child = t->GetChild(i)->gameObject();
        if (child->name() == name) return child;
        if (GameObject* found = FindObject(child, name)) return found;
    }
    return nullptr;
}

void MUI_ScreenKeyboard::Show(MUI_InputText* field, const std::string& label, GameObject* screen) {
    // Activation comes first so that OnEnable can find the keys and link the input line before the
    // line is filled.
    gameObject()->SetActive(true);
    // Set even when null, so that the next enter does not write to the field of an earlier
    // opening.
    fillInput = field;
    hideScreen = screen;
    if (MUI_InputText* line = inputText.get()) {
        line->passwordInput = field ? field->passwordInput : false;
        line->nameInput = field ? field->nameInput : false;
        line->characterLimit = field ? field->characterLimit : 0;
        line->SetText(field ? field->GetText() : std::string());
        if (!line->selected) line->Click();
    }
    if (TextMesh* l = inputLabel.get()) l->SetText(label);
    if (screen) screen->SetActive(false);
}

void MUI_ScreenKeyboard::CloseKeyboard() {
    if (GameObject* screen = hideScreen.get()) screen->SetActive(true);
    if (MUI_InputText* field = fillInput.get(); field && inputText)
        field->SetText(field->FilterInput(TrimEndLineCharacters(inputText->GetText())));
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

void MUI_ScreenKeyboard::CancelKeyboard() {
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

void MUI_ScreenKeyboard::OnKeyPressed(const std::string& key) {
    if (key == "SHIFT") {
        // Shift swaps the two symbol layouts while one of them is shown; only over letters does it
        // toggle shiftMode.
        if (symMode == 1) symMode = 2;
        else if (symMode == 2) symMode = 1;
        else shiftMode = !shiftMode;
        FillTextKeys();
    } else if (key == "SYMBOLS") {
        symMode = symMode == 0 ? 1 : 0;
        FillTextKeys();
    } else if (key == "BACKSPACE") {
        if (inputText) inputText->AddScreenKeyboardInput("\b");
    } else if (key == "ENTER") {
        CloseKeyboard();
    } else {
        const int i = FindKeyIndex(key);
        if (i < 0) {
            Log::Warning("Unknown key");
            return;
        }
        const std::string_view c = GetCurrentKey(i);
        // In symMode 2 the button "g" is position 14, whose entry is a blank, so the press is
        // dropped. The space key passes because its entry in baseKeys is a blank too.
        if (c == " " && baseKeys[i] != " ") return;
        if (inputText) inputText->AddScreenKeyboardInput(std::string(c));
    }
}

void MUI_ScreenKeyboard::FillTextKeys() {
    for (int i = 0; i < keyCount; ++i)
        if (TextMesh* label = textKeys[i].get()) label->SetText(std::string(GetCurrentKey(i)));
    if (TextMesh* sym = textSYMBOLS.get()) sym->SetText(symMode != 0 ? "aB" : "#12");
    // The shift key shows its icons over letters and a text over symbols. The text names the
    // layout it leads to: "#/" from sym1Keys, "12" from sym2Keys.
    for (auto& icon : iconSHIFT)
        if (icon) icon->SetActive(symMode == 0);
    for (auto& label : textSHIFT) {
        if (!label) continue;
        label->gameObject()->SetActive(symMode != 0);
        label->SetText(symMode == 1 ? "#/" : "12");
    }
}

void MUI_ScreenKeyboard::Initialize() {
    if (initialized) return;
    // OnEnable and Start both come here; a second InitTextKeys would append the shift key's
    // children to textSHIFT and iconSHIFT again.
    initialized = true;
    InitTextKeys();
}

void MUI_ScreenKeyboard::InitTextKeys() {
    GameObject* root = gameObject();
    for (int i = 0; i < keyCount; ++i) {
        GameObject* key = FindObject(root, baseKeys[i]);
        if (key) textKeys[i] = key->GetComponentInChildren<TextMesh>(true);
        else if (errorMissingButtons) Log::Error(std::string(missingKeyText) + std::string(baseKeys[i]));
    }
    if (GameObject* shift = FindObject(root, "SHIFT")) {
        Transform* t = shift->transform();
        for (int i = 0; i < t->childCount(); ++i) {
            GameObject* child = t->GetChild(i)->gameObject();
            if (TextMesh* label = child->GetComponent<TextMesh>()) textSHIFT.emplace_back(label);
            else iconSHIFT.emplace_back(child);
        }
    } else if (errorMissingButtons) {
        Log::Error(std::string(missingKeyText) + "SHIFT");
    }
    if (GameObject* sym = FindObject(root, "SYMBOLS")) textSYMBOLS = sym->GetComponentInChildren<TextMesh>(true);
    else if (errorMissingButtons) Log::Error(std::string(missingKeyText) + "SYMBOLS");
    FillTextKeys();
    if (MUI_InputText* line = inputText.get()) line->SetIsInputOfScreenKeyboard(this);
    else Log::Error("inputText missing");
}

void MUI_ScreenKeyboard::ShowHideWindows(bool show) {
    for (auto& window : hideShowWindows)
        if (window) window->SetActive(show);
}

void MUI_ScreenKeyboard::OnEnable() {
    Initialize();
    ShowHideWindows(false);
    shiftMode = false;
    symMode = 0;
    // Needed on later openings, when Initialize returns at once and the labels still show the last
    // mode.
    FillTextKeys();
}

void MUI_ScreenKeyboard::OnDisable() {
    if (MUI_InputText* line = inputText.get()) line->CloseKeyboard();
    if (GameObject* screen = hideScreen.get()) screen->SetActive(true);
    ShowHideWindows(true);
}
