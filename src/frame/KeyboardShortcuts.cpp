/*
 * Answers which key a shortcut has and whether that key is pressed, from the player's rebindable
 * rows with the fixed default table behind them. Key queries, rebinding and saving call Init
 * first, so the rows are built on first use and then overlaid with the stored JSON. Rebinding and
 * resetting change the rows in memory and raise changedCustom, which SaveCustomChanges turns into
 * a write. Init, rebinding and resetting also refresh the back key held by MUI_Input.
 */
#include "frame/KeyboardShortcuts.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "frame/Trl.h"
#include "platform/core/TestResets.h"
#include "platform/input/Input.h"
#include "platform/io/Prefs.h"
#include "platform/log/Log.h"
#include "platform/text/StringUtil.h"
#include "ui/MUI_Input.h"

namespace {

using S = KbdShortcut;
using K = KeyCode;

// Rows are looked up by shortcut, so two may share a key: ShowMap and Testing_NextResolution both
// have F5. The order of the customizable rows carries over to the player's rows and to the saved
// document.
const std::vector<KbdShortcutCode>& DefaultRows() {
    static const std::vector<KbdShortcutCode> rows = {
        {S::Back, K::Escape, true},
        {S::KeyboardHelp, K::F1, true},
        {S::ShowShipInfo, K::F2, true},
        {S::ShowShipsList, K::F3, true},
        {S::ShowCargoShop, K::F4, true},
        {S::ShowMap, K::F5, true},
        {S::ShowCompass, K::F8, true},
        {S::Pause, K::P, true},
        {S::SetGameSpeed, K::O, true},
        {S::NextShip, K::Q, true},
        {S::ZoomOnOff, K::F, true},
        {S::SailsUp, K::W, true},
        {S::SailsDown, K::S, true},
        {S::SteerLeft, K::A, true},
        {S::SteerRight, K::D, true},
        {S::ShowHideBatteries, K::Z, true},
        {S::Fire, K::Space, true},
        {S::LeftRightBatteries, K::X, true},
        {S::FrontBackBatteries, K::C, true},
        {S::SelectBombs, K::Alpha1, true},
        {S::SelectChainballs, K::Alpha2, true},
        {S::SelectGrapeshots, K::Alpha3, true},
        {S::SelectCannonballs, K::Alpha4, true},
        {S::SelectDouble, K::Alpha5, true},
        {S::ThrowBarrel, K::B, true},
        {S::FireMortar, K::R, true},
        {S::MoveMortar, K::E, true},
        {S::ZoomIn, K::LeftBracket, true},
        {S::ZoomOut, K::RightBracket, true},
        {S::TopView, K::Quote, true},
        {S::FreeCameraLeft, K::LeftArrow, true},
        {S::FreeCameraRight, K::RightArrow, true},
        {S::FreeCameraForward, K::UpArrow, true},
        {S::FreeCameraBackward, K::DownArrow, true},
        {S::FreeCameraUp, K::KeypadPlus, true},
        {S::FreeCameraDown, K::KeypadMinus, true},
        {S::FreeCameraFast1, K::LeftControl, true},
        {S::FreeCameraFast2, K::RightControl, true},
        {S::ShowMultiplayerChat, K::BackQuote, false},
        {S::Testing_FreeCamera, K::F10, false},
        {S::Testing_UpdatePalmMesh, K::O, false},
        {S::Testing_ReloadTrl, K::O, false},
        {S::Testing_HitCannons, K::L, false},
        {S::Testing_NextResolution, K::F5, false},
        {S::Testing_TakeScreenshot, K::F6, false},
        {S::Testing_ShowHideUI, K::F7, false},
        {S::Testing_TakeScreenshotAllRes, K::F9, false},
        {S::Testing_NextHour, K::F12, false},
        {S::Testing_SlowMotion, K::F11, false},
        {S::Testing_ShipMove1, K::LeftAlt, false},
        {S::Testing_ShipMove2, K::RightAlt, false},
        {S::Testing_GodMode, K::G, false},
        {S::Testing_ImmortalMode, K::I, false},
        {S::Testing_MobileScaling, K::F8, false},
    };
    return rows;
}

// Accepts only whole numbers that fit int32_t and leaves out untouched otherwise: 2147483647
// passes, while 2147483648, 32.5 and "32" are refused.
bool ReadInt32(const nlohmann::json& value, int32_t& out) {
    // The JSON parser stores non-negative integers as unsigned, so they are range-checked as
    // uint64_t first; negative ones fall through to the signed branch.
    if (value.is_number_unsigned()) {
        auto v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(INT32_MAX)) return false;
        out = static_cast<int32_t>(v);
        return true;
    }
    if (!value.is_number_integer()) return false;
    auto v = value.get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int32_t>(v);
    return true;
}

}  // namespace

const std::vector<KbdShortcutCode>& KeyboardShortcuts::defaultShortcutKeys() { return DefaultRows(); }

void KeyboardShortcuts::Init() {
    if (initialized) return;
    // Set before the work below, because UpdateBackShortcut calls GetKeyCode, which calls Init
    // again; with the flag still false that would recurse without end.
    initialized = true;
    CopyCustomShortcutsFromDefault();
    LoadCustomShortcuts();
    UpdateBackShortcut();
}

// Each row is a fresh copy, so rebinding never alters the default table. The new list replaces the
// old one whole, and a row pointer taken earlier no longer belongs to the live list.
void KeyboardShortcuts::CopyCustomShortcutsFromDefault() {
    std::vector<std::shared_ptr<KbdShortcutCode>> rows;
    for (const KbdShortcutCode& row : DefaultRows())
        if (row.customizable) rows.push_back(std::make_shared<KbdShortcutCode>(row));
    customShortcutKeys = std::move(rows);
}

void KeyboardShortcuts::LoadCustomShortcuts() {
    std::string text = Prefs::GetString(shortcutsSaveName);
    if (text.empty()) return;
    // With exceptions switched off, malformed text comes back as a discarded value instead of
    // throwing.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        // The stored text is not JSON: every row keeps its default.
        Log::Warning("KeyboardShortcuts: the stored shortcuts are not a JSON document");
        return;
    }
    if (!doc.is_object() || !doc.contains("shortcuts") || !doc["shortcuts"].is_object()) return;
    const auto& members = doc["shortcuts"];
    // The loop runs over the rows, not the document: a row without a stored member keeps its
    // present key, and members that name no customizable shortcut are ignored.
    for (auto& row : customShortcutKeys) {
        auto it = members.find(KbdShortcutName(row->shortcut));
        if (it == members.end()) continue;
        int32_t code = 0;
        if (!ReadInt32(*it, code)) {
            Log::Warning("KeyboardShortcuts: stored key of " + KbdShortcutName(row->shortcut) +
                         " is not a 32-bit integer");
            // One bad value costs only its own row; the remaining rows are still read.
            continue;
        }
        row->key = static_cast<KeyCode>(code);
    }
}

KeyCode KeyboardShortcuts::GetKeyCode(KbdShortcut shortcut) {
    Init();
    // The player's row wins even when its key is None, so a shortcut the player has unbound stays
    // unbound and does not fall back to its default key. Only shortcuts without such a row, like
    // Testing_GodMode, reach the default table.
    for (const auto& row : customShortcutKeys)
        if (row->shortcut == shortcut) return row->key;
    for (const KbdShortcutCode& row : DefaultRows())
        if (row.shortcut == shortcut) return row.key;
    Log::Error("KeyboardShortcuts.GetKey - unknown shortcut " + KbdShortcutName(shortcut));
    return KeyCode::None;
}

bool KeyboardShortcuts::GetKeyDown(KbdShortcut shortcut) {
    KeyCode key = GetKeyCode(shortcut);
    // An unbound shortcut counts as not pressed, and Input is not asked about KeyCode::None.
    return key != KeyCode::None && Input::GetKeyDown(key);
}

bool KeyboardShortcuts::GetKey(KbdShortcut shortcut) {
    KeyCode key = GetKeyCode(shortcut);
    return key != KeyCode::None && Input::GetKey(key);
}

std::string KeyboardShortcuts::GetKeyName(KbdShortcut shortcut) {
    Init();
    if (shortcut == KbdShortcut::None) return "";
    KeyCode key = GetKeyCode(shortcut);
    // A stored code outside the key numbering (only a hand-edited preference holds one)
    // is labelled by its number.
    std::string name(KeyCodeName(key));
    if (name.empty()) name = std::to_string(static_cast<int32_t>(key));
    std::string translationKey = "tKeyName_" + name;
    // A translation takes precedence over the shortened form below, and is looked up by the full
    // name, such as "tKeyName_Alpha1".
    if (Trl::Has(translationKey)) return Trl::Get(translationKey);
    // "Alpha" has five characters, so "Alpha1" is shown as "1".
    if (StringUtil::StartsWith(name, "Alpha")) return name.substr(5);
    return name;
}

// The list is handed out by reference. A key changed directly through it neither raises
// changedCustom nor refreshes the back key, as SetCustomShortcutKey does.
std::vector<std::shared_ptr<KbdShortcutCode>>& KeyboardShortcuts::GetCustomShortcutKeys() {
    Init();
    return customShortcutKeys;
}

void KeyboardShortcuts::SetCustomShortcutKey(KbdShortcut shortcut, KeyCode key) {
    Init();
    // The old holder is cleared before the new key is assigned; the reverse order would also clear
    // the row just set. Binding Fire to Q on the default rows leaves NextShip at None and Fire at
    // Q.
    for (auto& row : customShortcutKeys)
        if (row->key == key) row->key = KeyCode::None;
    for (auto& row : customShortcutKeys)
        if (row->shortcut == shortcut) row->key = key;
    // The rebinding may have changed Back itself or taken its key away, so the toolkit's copy is
    // refreshed either way.
    UpdateBackShortcut();
    changedCustom = true;
}

// Restores the defaults in memory only; the stored preference keeps the old bindings until the
// next save.
void KeyboardShortcuts::ResetCustomShortcuts() {
    Init();
    CopyCustomShortcutsFromDefault();
    UpdateBackShortcut();
    changedCustom = true;
}

void KeyboardShortcuts::SaveCustomChanges() {
    Init();
    if (!changedCustom) return;
    changedCustom = false;
    SaveCustomShortcuts();
}

// Writes regardless of changedCustom. Unbound rows are written too, with the number of
// KeyCode::None, so they come back unbound on the next load instead of returning to their
// defaults.
void KeyboardShortcuts::SaveCustomShortcuts() {
    Init();
    // Members in row order, so the document lists the rows as the table does.
    nlohmann::ordered_json rows = nlohmann::ordered_json::object();
    for (const auto& row : customShortcutKeys)
        rows[KbdShortcutName(row->shortcut)] = static_cast<int32_t>(row->key);
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    doc["shortcuts"] = std::move(rows);
    Prefs::SetString(shortcutsSaveName, doc.dump());
    if (!Prefs::Save()) Log::Error("KeyboardShortcuts: the shortcuts could not be stored");
}

void KeyboardShortcuts::UpdateBackShortcut() { MUI_Input::backKeyCode = GetKeyCode(KbdShortcut::Back); }

// Holds only until the next UpdateBackShortcut, which puts the bound key back; the Back row itself
// is unchanged.
void KeyboardShortcuts::BlockBackShortcut() { MUI_Input::backKeyCode = KeyCode::None; }

void KeyboardShortcuts::ResetForTests() {
    customShortcutKeys.clear();
    // With the flag down, the next query runs Init again and rereads the preference.
    initialized = false;
    changedCustom = false;
}

REGISTER_TEST_RESET(KeyboardShortcuts)
