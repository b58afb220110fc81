// The fleet control's keyboard step at sea: what the view and weapon shortcuts do. Run by
// the per-frame step once the fleet is found and while there is an active ship. The
// shortcuts that open and close screens come with those screens.
#include "frame/KeyboardShortcuts.h"
#include "frame/LockGameInput.h"
#include "multiplayer/MultiplayerGame.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Player.h"
#include "ui/game/IngameUI.h"

namespace {

// A HUD button counts when it exists and is shown together with all its parents.
bool Available(const Ref<GameObject>& button) { return button && button->activeInHierarchy(); }

bool Pressed(KbdShortcut shortcut) { return KeyboardShortcuts::GetKeyDown(shortcut); }

void Click(const Ref<GameObject>& button) {
    button->SendMessage("Click", {}, SendMessageOptions::DontRequireReceiver);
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
    if (Pressed(KbdShortcut::ShowHideBatteries)) {
        if (Available(showBatteriesButton))
            Click(showBatteriesButton);
        else if (Available(hideBatteriesButton))
            Click(hideBatteriesButton);
    }
    const bool guns = ship && ship->mode == eShipMode::guns;
    if (guns && Pressed(KbdShortcut::FireMortar)) FireMortar();
    if (guns && Pressed(KbdShortcut::MoveMortar)) MoveMortar();
    if (Pressed(KbdShortcut::LeftRightBatteries)) {
        if (Available(showBatteriesButton))
            Click(showBatteriesButton);
        else
            SwapBatteries(0, 1);
    }
    if (Pressed(KbdShortcut::FrontBackBatteries)) {
        if (Available(showBatteriesButton))
            Click(showBatteriesButton);
        else
            SwapBatteries(3, 2);
    }
    if (!guns) return;
    if (Pressed(KbdShortcut::SelectBombs)) SetAmmo(3);
    if (Pressed(KbdShortcut::SelectChainballs)) SetAmmo(1);
    if (Pressed(KbdShortcut::SelectGrapeshots)) SetAmmo(2);
    if (Pressed(KbdShortcut::SelectCannonballs)) SetAmmo(0);
    if (Pressed(KbdShortcut::SelectDouble)) SetDouble();
}

void ShipControl::UpdateKeyboard() {
    // While a screen holds the keys only the shortcuts that close screens act, and those
    // screens are not part of the sea scene yet.
    if (LockGameInput::IsLockedInputKeys()) return;
    // Before a match has begun no shortcut acts.
    if (MultiplayerGame::instance && !MultiplayerGame::instance->gameStarted) return;
    if (IngameUI::IsVisible()) {
        if (Pressed(KbdShortcut::NextShip)) ChangeShip(+1);
        const bool atSea = !Player::IsInTown();
        if (atSea && Pressed(KbdShortcut::ZoomOnOff)) ZoomOnOff();
        if (atSea && Pressed(KbdShortcut::TopView)) SwitchTopView();
        if (atSea) WeaponKeys();
        return;
    }
    // The HUD is hidden (the spyglass overlay shows): the overlay's button leaves it.
    if (Pressed(KbdShortcut::ZoomOnOff) && Available(hideSpyglassButton))
        hideSpyglassButton->SendMessage("Click", {}, SendMessageOptions::DontRequireReceiver);
    if (Pressed(KbdShortcut::TopView) && Available(hideSpyglassButton)) SwitchTopView();
}
