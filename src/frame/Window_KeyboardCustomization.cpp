/*
 * Lists the rebindable shortcuts and runs a small state machine over clicks and key presses. Start
 * clones one line per shortcut, and the line's index ties together its click, its row in
 * KeyboardShortcuts and its text. OnClickShortcut turns two quick clicks into a selected line, and
 * while one is selected Update waits for a key and binds it. The back shortcut is blocked during
 * the capture and updated again when the capture ends or the screen closes. OnDisable saves the
 * changes.
 */
#include "frame/Window_KeyboardCustomization.h"

#include "frame/KbdShortcut.h"
#include "frame/KeyboardShortcuts.h"
#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/render/TextMesh.h"

// The flag is static, so it can be set before the screen is enabled; OnEnable picks the close
// button from it.
void Window_KeyboardCustomization::OnOpeningFromShortcut() { openingFromShortcut = true; }

void Window_KeyboardCustomization::OnEnable() {
    if (buttonCloseToIngame) buttonCloseToIngame->SetActive(openingFromShortcut);
    if (buttonCloseToSettings) buttonCloseToSettings->SetActive(!openingFromShortcut);
}

void Window_KeyboardCustomization::Start() {
    if (!firstLine) return;
    Transform* first = firstLine->transform();
    // The pitch is signed: with the templates at y 10 and 8 it is -2, and row 3 lands at 10 + 3 *
    // -2 = 4. Without nextLine it is 0 and the lines share one place.
    const float pitch = nextLine ? nextLine->transform()->position().y - first->position().y : 0;
    const auto& rows = KeyboardShortcuts::GetCustomShortcutKeys();
    for (size_t i = 0; i < rows.size(); ++i) {
        const Vector3 at = first->position() + Vector3{0, static_cast<float>(i) * pitch, 0};
        GameObject* line = Object::Instantiate(*firstLine, at, first->rotation(), first->parent());
        line->SendMessage("MUI_SetParam", static_cast<int>(i),
                          SendMessageOptions::DontRequireReceiver);
        // The line must be in shortcutLines before its text is set, since UpdateLineText ignores
        // an index beyond that list.
        shortcutLines.emplace_back(line);
        UpdateLineText(static_cast<int>(i));
    }
    // The templates are hidden only after the loop, so the clones are made before firstLine is
    // switched off.
    firstLine->SetActive(false);
    if (nextLine) nextLine->SetActive(false);
}

void Window_KeyboardCustomization::UpdateLineText(int index) {
    if (index < 0 || index >= static_cast<int>(shortcutLines.size())) return;
    const auto& rows = KeyboardShortcuts::GetCustomShortcutKeys();
    if (index >= static_cast<int>(rows.size()) || !shortcutLines[index]) return;
    TextMesh* mesh = shortcutLines[index]->GetComponentInChildren<TextMesh>(true);
    if (!mesh) return;
    const KbdShortcut shortcut = rows[index]->shortcut;
    const std::string key = index == selectedIndex ? Trl::Get("tKeyboardEditingKey")
                                                   : KeyboardShortcuts::GetKeyName(shortcut);
    mesh->SetText(key + "  -  " + Trl::Get("tKbdShortcut_" + KbdShortcutName(shortcut)));
    mesh->gameObject()->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
}

void Window_KeyboardCustomization::UpdateAllLines() {
    for (int i = 0; i < static_cast<int>(shortcutLines.size()); ++i) UpdateLineText(i);
}

void Window_KeyboardCustomization::OnClickShortcut(int index) {
    if (index < 0 || index >= static_cast<int>(shortcutLines.size())) return;
    if (selectedIndex >= 0) {
        // A click while a key is being captured cancels the capture.
        const int cancelled = selectedIndex;
        // The selection is cleared before the redraw, or the line would go on showing the editing
        // text.
        selectedIndex = -1;
        KeyboardShortcuts::UpdateBackShortcut();
        UpdateLineText(cancelled);
        return;
    }
    const float now = Time::time();
    // Clicks at 10.0 and 10.3 s select a line; with 10.0 and 10.7 s the second becomes a new first
    // click.
    if (firstClickIndex >= 0 && now - firstClickTime < doubleClickSeconds) {
        // The second click selects the line of the first, wherever it fell.
        selectedIndex = firstClickIndex;
        KeyboardShortcuts::BlockBackShortcut();
        UpdateLineText(selectedIndex);
        firstClickIndex = -1;
        firstClickTime = 0;
    } else if (firstClickIndex >= 0 && now - firstClickTime == doubleClickSeconds) {
        // A gap of exactly the limit counts as neither case, and both clicks are dropped.
        firstClickIndex = -1;
        firstClickTime = 0;
    } else {
        firstClickIndex = index;
        firstClickTime = now;
    }
}

void Window_KeyboardCustomization::Update() {
    if (selectedIndex < 0) return;
    if (!Input::anyKeyDown()) return;
    KeyCode pressed = KeyCode::None;
    for (int code = 1; code < keyCodeCount; ++code) {
        // The left mouse button clicks the lines; it is never bound here.
        if (code == static_cast<int>(KeyCode::Mouse0)) continue;
        const auto key = static_cast<KeyCode>(code);
        // Codes without a name are passed over, as the line would have no label for them. When
        // several keys go down in one frame, the lowest code wins.
        if (!KeyCodeName(key).empty() && Input::GetKeyDown(key)) {
            pressed = key;
            break;
        }
    }
    // A left click also counts as a key down, so the capture goes on when nothing bindable was
    // pressed.
    if (pressed == KeyCode::None) return;
    const auto& rows = KeyboardShortcuts::GetCustomShortcutKeys();
    if (selectedIndex < static_cast<int>(rows.size()))
        KeyboardShortcuts::SetCustomShortcutKey(rows[selectedIndex]->shortcut, pressed);
    selectedIndex = -1;
    KeyboardShortcuts::UpdateBackShortcut();
    // Every line is redrawn, so a change to another row would show as well.
    UpdateAllLines();
}

void Window_KeyboardCustomization::OnClickReset() {
    KeyboardShortcuts::ResetCustomShortcuts();
    // The selection is left alone, so a line in capture still shows the editing text after a
    // reset.
    UpdateAllLines();
}

void Window_KeyboardCustomization::OnDisable() {
    // Cleared on closing, so the next opening shows the settings button unless the shortcut sets
    // the flag again.
    openingFromShortcut = false;
    KeyboardShortcuts::UpdateBackShortcut();
    KeyboardShortcuts::SaveCustomChanges();
}

void Window_KeyboardCustomization::Describe(TypeBuilder<Window_KeyboardCustomization>& type) {
    type.Field("firstLine", &Window_KeyboardCustomization::firstLine)
        .Field("nextLine", &Window_KeyboardCustomization::nextLine)
        .Field("buttonCloseToSettings", &Window_KeyboardCustomization::buttonCloseToSettings)
        .Field("buttonCloseToIngame", &Window_KeyboardCustomization::buttonCloseToIngame)
        .Message("OnClickShortcut", &Window_KeyboardCustomization::OnClickShortcut)
        .Message("OnClickReset", &Window_KeyboardCustomization::OnClickReset);
}

REGISTER_COMPONENT(Window_KeyboardCustomization, Component)

REGISTER_TEST_RESET_AS(Window_KeyboardCustomization, [] { Window_KeyboardCustomization::openingFromShortcut = false; })
