// The fleet control's keyboard step: what each shortcut of the sea scene does, in three
// states (keys free with the HUD shown, keys free with the HUD hidden, keys taken by a
// screen). Most shortcuts click the HUD button the player would touch, so that the button's
// own condition and action apply. Run by the per-frame step once the fleet is found and
// while there is an active ship.
#include <algorithm>

#include "frame/KeyboardShortcuts.h"
#include "frame/LockGameInput.h"
#include "frame/Window_KeyboardCustomization.h"
#include "multiplayer/MultiplayerGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Player.h"
#include "ui/MUI_SliderVertical.h"
#include "ui/MUI_data.h"
#include "ui/eSlider.h"
#include "ui/game/IngameUI.h"

namespace {

// A held sail key lifts a slider at 0 at least to here, past the 0.1 of full sail.
constexpr float sailKeyFirstStep = 0.11f;

// A HUD button counts when it exists and is shown together with all its parents.
bool Available(const Ref<GameObject>& button) { return button && button->activeInHierarchy(); }

bool Pressed(KbdShortcut shortcut) { return KeyboardShortcuts::GetKeyDown(shortcut); }
bool Held(KbdShortcut shortcut) { return KeyboardShortcuts::GetKey(shortcut); }

void Click(const Ref<GameObject>& button) {
    button->SendMessage("Click", {}, SendMessageOptions::DontRequireReceiver);
}

// Clicks the first of the buttons that is available; false when none is.
bool ClickFirst(std::initializer_list<const Ref<GameObject>*> buttons) {
    for (const Ref<GameObject>* b : buttons)
        if (Available(*b)) {
            Click(*b);
            return true;
        }
    return false;
}

// A fire button counts when it is available and drawn.
bool Drawn(const Ref<GameObject>& button) {
    if (!Available(button)) return false;
    const auto* r = button->GetComponent<MeshRenderer>();
    return r == nullptr || r->enabled();
}

}  // namespace

void ShipControl::SwapBatteries(int x, int y) {
    // From one of the pair to the other; from any other battery to y, else to x.
    if (batteryDir == y)
        SetBattery(x, false);
    else if (!SetBattery(y, false) && batteryDir != x)
        SetBattery(x, false);
}

void ShipControl::WeaponKeys() {
    if (Pressed(KbdShortcut::ThrowBarrel)) ThrowBarrelIfCaptain();
    if (Pressed(KbdShortcut::Fire)) {
        if (Available(showBatteriesButton))
            Click(showBatteriesButton);
        else if (Drawn(fireButton))
            Click(fireButton);
        else if (Drawn(fireButton2))
            Click(fireButton2);
    }
    if (Pressed(KbdShortcut::ShowHideBatteries)) ClickFirst({&showBatteriesButton, &hideBatteriesButton});
    const bool guns = ship && ship->mode == eShipMode::guns;
    if (guns && Pressed(KbdShortcut::FireMortar)) FireMortar();
    if (guns && Pressed(KbdShortcut::MoveMortar)) MoveMortar();
    if (Pressed(KbdShortcut::LeftRightBatteries) && !ClickFirst({&showBatteriesButton})) SwapBatteries(0, 1);
    if (Pressed(KbdShortcut::FrontBackBatteries) && !ClickFirst({&showBatteriesButton})) SwapBatteries(3, 2);
    if (!guns) return;
    if (Pressed(KbdShortcut::SelectBombs)) SetAmmo(3);
    if (Pressed(KbdShortcut::SelectChainballs)) SetAmmo(1);
    if (Pressed(KbdShortcut::SelectGrapeshots)) SetAmmo(2);
    if (Pressed(KbdShortcut::SelectCannonballs)) SetAmmo(0);
    if (Pressed(KbdShortcut::SelectDouble)) SetDouble();
}

void ShipControl::SailKeys() {
    if (ship->IsSailsManualControl()) {
        if (Pressed(KbdShortcut::SailsUp)) ClickFirst({&sailManualOnButton, &sailManualOffButton});
        if (Pressed(KbdShortcut::SailsDown)) ClickFirst({&sailManualOnBackButton, &sailManualOffBackButton});
        return;
    }
    // A scene without the slider widget keeps the setting alone.
    if (shipSpeedSlider && !shipSpeedSlider->gameObject()->activeInHierarchy()) return;
    const float before = MUI_data::GetFloat(eSlider::shipSpeed);
    float delta = 0;
    if (Held(KbdShortcut::SailsUp))
        delta = std::max(setSailsKbdSpeed * Time::unscaledDeltaTime(), sailKeyFirstStep - before);
    else if (Held(KbdShortcut::SailsDown))
        delta = -setSailsKbdSpeed * Time::unscaledDeltaTime();
    if (delta == 0) return;
    if (shipSpeedSlider) {
        shipSpeedSlider->AddVal(delta);
        return;
    }
    MUI_data::SetFloat(eSlider::shipSpeed, before + delta);
    const float after = MUI_data::GetFloat(eSlider::shipSpeed);
    if (after != before) OnSpeedSliderChanged(after);
}

void ShipControl::ScreenKeys() {
    if (Pressed(KbdShortcut::KeyboardHelp) && keyboardHelpScreen) {
        if (keyboardHelpScreen->activeSelf()) {
            IngameUI::Show();
            keyboardHelpScreen->SetActive(false);
            keyboardHelpOpened = false;
        } else {
            IngameUI::Hide();
            Window_KeyboardCustomization::OnOpeningFromShortcut();
            keyboardHelpScreen->SetActive(true);
            keyboardHelpOpened = true;
        }
    }
    if (Pressed(KbdShortcut::ShowShipInfo)) ClickFirst({&showShipInfoButton});
    if (Pressed(KbdShortcut::ShowShipsList)) ClickFirst({&showShipsList1Button, &showShipsList2Button});
    if (Pressed(KbdShortcut::ShowCargoShop)) ClickFirst({&showCargoShopButton});
    if (Pressed(KbdShortcut::ShowMap) && Available(showMapButton) &&
        std::none_of(mapOffButtons.begin(), mapOffButtons.end(), [](const Ref<GameObject>& b) { return Available(b); }))
        Click(showMapButton);
    if (Pressed(KbdShortcut::ShowMultiplayerChat)) ClickFirst({&showKeyboardInputButton});
    if (Pressed(KbdShortcut::ShowCompass)) ClickFirst({&showCompassButton, &hideCompassButton});
}

void ShipControl::ClosingKeys() {
    if (Pressed(KbdShortcut::KeyboardHelp) && keyboardHelpScreen && keyboardHelpScreen->activeSelf()) {
        IngameUI::Show();
        keyboardHelpScreen->SetActive(false);
        keyboardHelpOpened = false;
    }
    if (Pressed(KbdShortcut::ShowShipInfo)) ClickFirst({&hideShipInfoButton1, &hideShipInfoButton2});
    if (Pressed(KbdShortcut::ShowShipsList)) ClickFirst({&hideShipsList1Button, &hideShipsList2Button});
    if (Pressed(KbdShortcut::ShowCargoShop)) ClickFirst({&hideCargoShopButton1, &hideCargoShopButton2});
    if (Pressed(KbdShortcut::ShowMap)) ClickFirst({&hideMapButton});
}

void ShipControl::UpdateKeyboard() {
    // The help panel closed by its own button ("back to the game") brings the HUD back.
    if (keyboardHelpOpened && keyboardHelpScreen && !keyboardHelpScreen->activeSelf()) {
        keyboardHelpOpened = false;
        IngameUI::Show();
    }
    // Before a match has begun no shortcut acts.
    if (MultiplayerGame::instance && !MultiplayerGame::instance->IsGameStarted()) return;
    // A screen holds the keys: the shortcuts that open screens close them again.
    if (LockGameInput::IsLockedInputKeys()) {
        ClosingKeys();
        return;
    }
    if (IngameUI::IsVisible()) {
        if (Pressed(KbdShortcut::NextShip)) ChangeShip(+1);
        const bool atSea = !Player::IsInTown();
        if (atSea && Pressed(KbdShortcut::ZoomOnOff)) ZoomOnOff();
        if (atSea && Pressed(KbdShortcut::TopView)) SwitchTopView();
        if (atSea) WeaponKeys();
        if (atSea && ship) SailKeys();
        ScreenKeys();
        return;
    }
    // The HUD is hidden (the spyglass overlay shows): the overlay's button leaves it.
    if (Pressed(KbdShortcut::ZoomOnOff)) ClickFirst({&hideSpyglassButton});
    if (Pressed(KbdShortcut::TopView) && Available(hideSpyglassButton)) SwitchTopView();
}
