/*
 * Keeps the player's list of ships and the cursor into it, makes one of them the active ship and
 * hangs the HUD on it. Every change of ship ends in ActivateShip, which reads the list and the
 * index and then refreshes markers, battery, mode and ammunition text, so both must be set before
 * it runs. The start-up routine waits until ships have spawned and only then raises the ready flag
 * that lets the frame update work. The static entry points go through the single instance. The
 * chosen ship's uid is static, so a later instance can pick the same ship again.
 */
#include "platform/core/ToInt.h"
#include "ships/ShipControl.h"

#include <algorithm>

#include "looks/koloSterowe.h"
#include "frame/SoundManager.h"
#include "frame/KeyboardShortcuts.h"
#include "frame/LoadingLevel.h"
#include "frame/Trl.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/eBackFromMulti.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Material.h"
#include "platform/render/Materials.h"
#include "platform/render/MeshRenderer.h"
#include "screens/Message.h"
#include "ships/CameraMovement.h"
#include "ships/CannonBattery.h"
#include "ships/Ship.h"
#include "ships/Ship_HP_bar.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "ui/GameConditionResult.h"
#include "screens/Mission_UI.h"
#include "ui/MUI_SliderVertical.h"
#include "ui/MUI_data.h"
#include "ui/eCheckNotSaved.h"
#include "ui/eSlider.h"
#include "world/Fleet.h"

// Binds the names that prefabs and SendMessage callers use to fields and methods. The strings are
// the contract: renaming a method is harmless, while changing its string cuts off whoever sends
// it.
void ShipControl::Describe(TypeBuilder<ShipControl>& type) {
    type.Field("ammoText", &ShipControl::ammoText).Field("extraText", &ShipControl::extraText);
    type.Message("ExitGame", &ShipControl::ExitGame);
    // The message name and the method differ here: "ExitGameNow" reaches ConfirmExitGame, which
    // closes the warning panel and then starts the coroutine that bears the message's name.
    type.Message("ExitGameNow", &ShipControl::ConfirmExitGame);
    type.Message("NextShip", &ShipControl::NextShip);
    type.Message("PreviousShip", &ShipControl::PreviousShip);
    type.Message("UpdateShips", &ShipControl::UpdateShips);
    type.Message("SetShipMode", &ShipControl::SetShipMode);
    type.Message("OnAnchored", &ShipControl::OnAnchored);
    type.Message("ChangeShip", &ShipControl::ChangeShip);
    type.Message("ZoomOnOff", &ShipControl::ZoomOnOff);
    type.Message("ZoomOff", &ShipControl::ZoomOff);
    type.Message("SwitchTopView", &ShipControl::SwitchTopView);
    type.Field("zoomOnOffScreen", &ShipControl::zoomOnOffScreen)
        .Field("hideSpyglassButton", &ShipControl::hideSpyglassButton)
        .Field("playerHPbar", &ShipControl::playerHPbar)
        .Field("enemyHPbar", &ShipControl::enemyHPbar);
    // The weapon HUD.
    type.Field("ammoButton", &ShipControl::ammoButton)
        .Field("ammoButtonMaterial", &ShipControl::ammoButtonMaterial)
        .Field("rangeR", &ShipControl::rangeR)
        .Field("rangeL", &ShipControl::rangeL)
        .Field("rangeIcon", &ShipControl::rangeIcon)
        .Field("rangeIcon2", &ShipControl::rangeIcon2)
        .Field("rangeIconMaterial", &ShipControl::rangeIconMaterial)
        .Field("buttonAmmoDoubleBall", &ShipControl::buttonAmmoDoubleBall)
        .Field("throwBarrelDirButton", &ShipControl::throwBarrelDirButton)
        .Field("throwBarrelDirIcons", &ShipControl::throwBarrelDirIcons)
        .Field("fireButton", &ShipControl::fireButton)
        .Field("fireButton2", &ShipControl::fireButton2)
        .Field("showBatteriesButton", &ShipControl::showBatteriesButton)
        .Field("hideBatteriesButton", &ShipControl::hideBatteriesButton)
        .Field("fireUI", &ShipControl::fireUI)
        .Field("sailUI", &ShipControl::sailUI)
        .Field("cannonDirectionArea", &ShipControl::cannonDirectionArea)
        .Field("batteryPivot2", &ShipControl::batteryPivot2)
        .Field("mortarRange", &ShipControl::mortarRange)
        .Field("buttonSpeedAccelerate", &ShipControl::buttonSpeedAccelerate);
    type.Field("batteryInfo", &ShipControl::batteryInfo)
        .Field("batteryPos", &ShipControl::batteryPos)
        .Field("infoLuneta", &ShipControl::infoLuneta)
        .Field("exitWarning", &ShipControl::exitWarning)
        .Field("exitWarningText", &ShipControl::exitWarningText);
    type.Message("ClearSavegame", &ShipControl::ClearSavegame);
    type.Message("StartSpeedAccelerate", &ShipControl::StartSpeedAccelerate);
    // SetBattery is overloaded, so the cast picks the one-argument form for the message; the form
    // with a second flag is the one called from code here.
    type.Message("SetBattery", static_cast<void (ShipControl::*)(int)>(&ShipControl::SetBattery));
    type.Message("SetAmmo", &ShipControl::SetAmmo);
    type.Message("SetDouble", &ShipControl::SetDouble);
    type.Message("FireAuto", &ShipControl::FireAuto);
    type.Message("OnClickCannonDirection", &ShipControl::OnClickCannonDirection);
    type.Message("OnSwitchDirectionalCannonShootMode", &ShipControl::OnSwitchDirectionalCannonShootMode);
    type.Message("FireMortar", &ShipControl::FireMortar);
    type.Message("MoveMortar", &ShipControl::MoveMortar);
    type.Message("ThrowBarrel", &ShipControl::ThrowBarrel);
    type.Message("ThrowOil", &ShipControl::ThrowOil);
    type.Message("SummonKraken", &ShipControl::SummonKraken);
    type.Message("SetThrowDir", &ShipControl::SetThrowDir);
    type.Message("UseRum", &ShipControl::UseRum);
    type.Message("SwitchRepairMode", &ShipControl::SwitchRepairMode);
    // The sails and the sea helpers.
    type.Field("shipSpeedSlider", &ShipControl::shipSpeedSlider)
        .Field("shipSpeedSliderButton", &ShipControl::shipSpeedSliderButton)
        .Field("shipSpeedSliderButtonManualScale", &ShipControl::shipSpeedSliderButtonManualScale)
        .Field("shipSpeedSliderManualHideTime", &ShipControl::shipSpeedSliderManualHideTime)
        .Field("shipSpeedPosAuto", &ShipControl::shipSpeedPosAuto)
        .Field("shipSpeedPosManual", &ShipControl::shipSpeedPosManual)
        .Field("sailManualGroup", &ShipControl::sailManualGroup)
        .Field("sailManualOnButton", &ShipControl::sailManualOnButton)
        .Field("sailManualOffButton", &ShipControl::sailManualOffButton)
        .Field("sailManualOnBackButton", &ShipControl::sailManualOnBackButton)
        .Field("sailManualOffBackButton", &ShipControl::sailManualOffBackButton)
        .Field("captainsSkillsButton", &ShipControl::captainsSkillsButton)
        .Field("batteryPivot", &ShipControl::batteryPivot)
        .Field("cannonTargetDirection", &ShipControl::cannonTargetDirection)
        .Field("deadAngleMeter", &ShipControl::deadAngleMeter)
        .Field("deadAngleMaterial", &ShipControl::deadAngleMaterial)
        .Field("sailsRootObject", &ShipControl::sailsRootObject)
        .Field("sailsPosForWheelVisible", &ShipControl::sailsPosForWheelVisible)
        .Field("sailsPosForWheelInvisible", &ShipControl::sailsPosForWheelInvisible);
    type.Field("showShipInfoButton", &ShipControl::showShipInfoButton)
        .Field("hideShipInfoButton1", &ShipControl::hideShipInfoButton1)
        .Field("hideShipInfoButton2", &ShipControl::hideShipInfoButton2)
        .Field("showCargoShopButton", &ShipControl::showCargoShopButton)
        .Field("hideCargoShopButton1", &ShipControl::hideCargoShopButton1)
        .Field("hideCargoShopButton2", &ShipControl::hideCargoShopButton2)
        .Field("showShipsList1Button", &ShipControl::showShipsList1Button)
        .Field("hideShipsList1Button", &ShipControl::hideShipsList1Button)
        .Field("showShipsList2Button", &ShipControl::showShipsList2Button)
        .Field("hideShipsList2Button", &ShipControl::hideShipsList2Button)
        .Field("showMapButton", &ShipControl::showMapButton)
        .Field("hideMapButton", &ShipControl::hideMapButton)
        .Field("mapOffButtons", &ShipControl::mapOffButtons)
        .Field("showKeyboardInputButton", &ShipControl::showKeyboardInputButton)
        .Field("keyboardHelpScreen", &ShipControl::keyboardHelpScreen)
        .Field("showCompassButton", &ShipControl::showCompassButton)
        .Field("hideCompassButton", &ShipControl::hideCompassButton);
    // "SetSail" and "SetSailBack" lead to the Step methods, so a search for the message name alone
    // won't find the handler.
    type.Message("SetSail", &ShipControl::SetSailStep);
    type.Message("SetSailBack", &ShipControl::SetSailBackStep);
    type.Message("OnSwitchManualSpeed", &ShipControl::OnSwitchManualSpeed);
    type.Message("UpdateSailManual", &ShipControl::UpdateSailManual);
    type.Message("GameCondition_IsShowSteeringWheel", &ShipControl::GameCondition_IsShowSteeringWheel);
    type.Message("GameCondition_ActiveShipHaveSails", &ShipControl::GameCondition_ActiveShipHaveSails);
    type.Message("GameCondition_ActiveShipDoesNotHaveSails", &ShipControl::GameCondition_ActiveShipDoesNotHaveSails);
    type.Message("GameCondition_ActiveShipHaveSpeedAccelerate", &ShipControl::GameCondition_ActiveShipHaveSpeedAccelerate);
    type.Message("GameCondition_ActiveShipDoesNotHaveSpeedAccelerate",
                 &ShipControl::GameCondition_ActiveShipDoesNotHaveSpeedAccelerate);
    type.Message("GameCondition_ActiveShipIsNautilus", &ShipControl::GameCondition_ActiveShipIsNautilus);
    type.Message("GameCondition_ActiveShipIsNotNautilus", &ShipControl::GameCondition_ActiveShipIsNotNautilus);
    type.Message("GameCondition_ActiveShipHaveDirectionalCannonShootModeNormal",
                 &ShipControl::GameCondition_ActiveShipHaveDirectionalCannonShootModeNormal);
    type.Message("GameCondition_ActiveShipHaveDirectionalCannonShootModeMortar",
                 &ShipControl::GameCondition_ActiveShipHaveDirectionalCannonShootModeMortar);
    type.Message("GameCondition_IsTopViewOn", &ShipControl::GameCondition_IsTopViewOn);
    type.Message("GameCondition_IsTopViewOff", &ShipControl::GameCondition_IsTopViewOff);
    type.Message("GameCondition_IsTopViewDisabled", &ShipControl::GameCondition_IsTopViewDisabled);
}

REGISTER_COMPONENT(ShipControl, Component)

namespace {

// Linear search by pointer. Gives -1 for a missing list, a null ship or a ship not listed, so
// callers need a single test. The null check also keeps a null argument from matching an entry
// whose reference has become empty.
int FindIn(const std::optional<std::vector<Ref<Ship>>>& list, const Ship* s) {
    if (!list || s == nullptr) return -1;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == s) return static_cast<int>(i);
    return -1;
}

// Strictly below: a crew equal to the minimum is enough. A null ship or one without a record
// counts as not below, so it never triggers a switch to another ship.
bool BelowMinCrew(const Ship* s) {
    return s != nullptr && s->manifest && s->manifest->GetCrew() < ShipData::GetMinCrew(s->manifest->typeID);
}

// Keeps the difference between no list and an empty one: nullopt stays nullopt, an empty vector
// stays an empty vector. UpdateShips clears the active ship only in the first case.
std::optional<std::vector<Ref<Ship>>> ToRefs(const std::optional<std::vector<Ship*>>& ships) {
    if (!ships) return std::nullopt;
    std::vector<Ref<Ship>> out;
    out.reserve(ships->size());
    for (Ship* s : *ships) out.emplace_back(s);
    return out;
}

}  // namespace

Ship* ShipControl::GetShip() { return instance ? instance->ship.get() : nullptr; }

// Hands out the live member, not a copy. AddShip, RemoveShip, NextShip, PreviousShip and
// UpdateShips change or replace its contents, so iterators into it must not be kept across those
// calls. A non-null result may still be an empty list; HasShips tests for that.
const std::optional<std::vector<Ref<Ship>>>* ShipControl::GetShips() {
    if (!instance || !instance->ships) return nullptr;
    return &instance->ships;
}

bool ShipControl::HasShips() { return instance && instance->ships && !instance->ships->empty(); }

void ShipControl::AddShip(Ship* ship) {
    if (instance) instance->AddShipLocal(ship);
}

// Creates the list on first use and skips a ship already in it, so adding twice is harmless. The
// active ship and the cursor are left alone.
void ShipControl::AddShipLocal(Ship* s) {
    if (!s) return;
    if (!ships) ships.emplace();
    if (FindIn(ships, s) < 0) ships->emplace_back(s);
}

void ShipControl::RemoveShip(Ship* ship) {
    if (instance) instance->RemoveShipLocal(ship);
}

void ShipControl::RemoveShipLocal(Ship* s) {
    if (s == nullptr) return;
    // The switch happens while the ship is still listed, so that the cursor steps on from its
    // place. If it is the only ship, the step wraps to itself, (0 + 1) % 1 = 0, and it stays
    // active until the last line of this method clears it.
    if (ship.get() == s) ChangeShip(+1);
    int i = FindIn(ships, s);
    if (i >= 0) {
        // The last ship takes the removed one's place; the cursor stays where it was.
        (*ships)[static_cast<size_t>(i)] = ships->back();
        ships->pop_back();
    }
    // Still equal only when the switch above found no other ship to take over.
    if (ship.get() == s) ship = nullptr;
}

void ShipControl::SelectShip(Ship* s) {
    if (instance) instance->SelectShipLocal(s);
}

// A ship that isn't in the list is ignored, and the current one stays active.
void ShipControl::SelectShipLocal(Ship* s) {
    int i = FindIn(ships, s);
    if (i < 0) return;
    index = i;
    ActivateShip();
}

// In a town every spawned ship is offered, undermanned ones too. At sea those with enough crew are
// preferred, and the full list is the fallback when that gives none.
std::optional<std::vector<Ship*>> ShipControl::GetSpawnedShips() {
    if (Player::IsInTown()) return Player::GetSpawnedShips(true, true);
    auto withCrew = Player::GetSpawnedShips(true, false);
    if (withCrew && !withCrew->empty()) return withCrew;
    // Every ship is below its minimum crew: the player still commands one of them.
    return Player::GetSpawnedShips(true, true);
}

// Only the sign of step counts: above zero moves one forward, anything else one back, both
// wrapping. With three ships, index 2 goes forward to (2 + 1) % 3 = 0, and index 0 goes back to -1
// and so to 2. An index of -1 with a forward step lands on 0, which UpdateShips uses to select the
// first ship.
void ShipControl::ChangeShip(int step) {
    // The camera comes back from a town building to the ship.
    CameraMovement::town = nullptr;
    if (ships && !ships->empty()) {
        int n = static_cast<int>(ships->size());
        if (step > 0) {
            index = (index + 1) % n;
            if (index < 0) index = 0;
        } else {
            index = index - 1;
            if (index < 0) index = n - 1;
        }
    }
    ActivateShip();
}

// Rebuilds the list first, since ships may have spawned, sunk or lost crew since the last time.
// The new list can have another order, so the cursor is set to the active ship's new place before
// the step; if that ship is no longer in it, the old index is stepped and the modulo brings it
// into range.
void ShipControl::NextShip() {
    if (!ships) return;
    ships = ToRefs(GetSpawnedShips());
    int i = FindIn(ships, ship.get());
    if (i >= 0) index = i;
    ChangeShip(+1);
}

void ShipControl::PreviousShip() {
    if (!ships) return;
    ships = ToRefs(GetSpawnedShips());
    int i = FindIn(ships, ship.get());
    if (i >= 0) index = i;
    ChangeShip(-1);
}

// Makes the ship under the cursor the active one and moves the HUD to it. With no list, an empty
// one or an index out of range it returns at once and the previous ship stays active.
void ShipControl::ActivateShip() {
    if (!ships || ships->empty() || index < 0 || index >= static_cast<int>(ships->size())) return;
    ship = (*ships)[static_cast<size_t>(index)];
    if (!ship) return;
    // The uid is not recorded while a level is loading or after this component is destroyed: ships
    // removed during the teardown pass through here by way of RemoveShip and would overwrite the
    // player's choice. Matches don't touch it either.
    if (!isLoadingNewLevel && !isDestroyed && !MultiplayerGame::instance && ship->manifest)
        lastSelectedShipUID = ship->manifest->uid;
    // The slider follows the new ship's sails (full under manual sails, where a slider on
    // screen starts its time to hide again).
    if (ship->IsSailsManualControl()) {
        MUI_data::SetFloat(eSlider::shipSpeed, 1);
        if (shipSpeedSlider && shipSpeedSlider->gameObject()->activeSelf())
            shipSpeedSliderManualShowTime = Time::unscaledTime();
    } else {
        // The slider knows two positions here: any sail state other than none shows as 1.
        MUI_data::SetFloat(eSlider::shipSpeed, ship->sailState != eSailState::none ? 1.0f : 0.0f);
    }
    if (shipSpeedSlider) shipSpeedSlider->UpdateSquarePos();
    // The range markers hang under the active ship; the arcs and icons of a directional
    // cannon under its distance marker, so that they turn and reach out with the turret.
    Transform* markers = ship->HaveDirectionalCannon() ? ship->GetCannonDirectionParticlesParent() : nullptr;
    // Without a directional cannon, or when it has no marker parent, the ship itself carries the
    // markers.
    if (markers == nullptr) markers = ship->transform();
    for (const Ref<GameObject>* m : {&rangeR, &rangeL, &rangeIcon, &rangeIcon2})
        if (*m) (*m)->transform()->SetParent(markers, false);
    // Turned once the markers hang under the ship, so that it keeps the ship's heading.
    if (follow) follow->SetRotation(ship->transform()->rotation());
    hasMortar = ComputeHasMortar(*ship);
    if (mortarRange) {
        mortarRange->SetActive(hasMortar);
        Transform* t = mortarRange->transform();
        t->SetParent(markers, false);
        // A directional cannon's: 170 units behind the marker, the marker's own height taken off.
        if (ship->HaveDirectionalCannon()) t->SetLocalPosition(Vector3{0, -markers->localPosition().y, -170});
    }
    // The battery dial of a submarine is its own.
    const bool nautilus = ship->manifest && ship->manifest->nautilus;
    if (batteryPivot) batteryPivot->gameObject()->SetActive(!nautilus);
    if (batteryPivot2) batteryPivot2->gameObject()->SetActive(nautilus);
    // The old battery belongs to the ship just left. It is dropped first because in a town the
    // selection below is skipped and the reference would otherwise stay.
    battery = nullptr;
    if (!Player::IsInTown()) SetBattery(0, true);
    // Passes the ship's own mode back through the setter for its side effects: the battery refresh
    // and, for a ship in guns mode, the sound. Before a match has started the setter returns
    // early, which is why the mode display is updated again below.
    SetShipMode(ToInt(ship->mode));
    UpdateAmmoText();
    UpdateShipMode(true);
    UpdateThrowBarrelDir();
    UpdateSailManual();
    for (const Ref<Ship_HP_bar>* plate : {&playerHPbar, &enemyHPbar})
        if (*plate) (*plate)->UpdateBar();
}

void ShipControl::UpdateShips() {
    ships = ToRefs(GetSpawnedShips());
    if (ships) {
        // The active ship is still available, so nothing is switched and the HUD is not rebuilt.
        // The index may now be stale; NextShip and PreviousShip look it up again before they step.
        if (FindIn(ships, ship.get()) >= 0) return;
        index = -1;
        ChangeShip(+1);
    } else {
        ship = nullptr;
        // 0 stands for no remembered ship; the start-up skips its search on it.
        lastSelectedShipUID = 0;
    }
}

// Ignored without an active ship and in a match that has not started. The number is cast without a
// range check, so senders must pass a value of eShipMode.
void ShipControl::SetShipMode(int mode) {
    if ((MultiplayerGame::instance && !MultiplayerGame::instance->IsGameStarted()) || !ship) return;
    ship->mode = static_cast<eShipMode>(mode);
    UpdateShipMode(true);
    UpdateBattery();
    if (ship->mode == eShipMode::guns) SoundManager::Play(eSoundFX::start_armed);
}

void ShipControl::SwitchRepairMode() {
    if (ship) ship->SwitchRepairMode();
}

// Pulls the slider down to 0 when the sails have been struck by something other than the slider.
// Under manual sails it is left alone, because there it doesn't mirror the sail state.
void ShipControl::UpdateSlider() {
    Ship* s = GetShip();
    if (s == nullptr || s->IsSailsManualControl()) return;
    if (s->sailState == eSailState::none && MUI_data::GetFloat(eSlider::shipSpeed) > 0.01f)
        MUI_data::SetFloat(eSlider::shipSpeed, 0);
    if (instance && instance->shipSpeedSlider) instance->shipSpeedSlider->UpdateSquarePos();
}

void ShipControl::OnSpeedSliderChanged(float value) {
    if (!ship) return;
    // Under manual sails the slider only shows; moving it keeps it up a while longer.
    if (ship->IsSailsManualControl()) {
        shipSpeedSliderManualShowTime = Time::unscaledTime();
        return;
    }
    // The slider acts as a switch: 0.05 stops the ship, while 0.1 and anything above sets full
    // sail.
    if (value < 0.1f)
        ship->Stop();
    else
        ship->FullSail();
}

void ShipControl::Update() {
    // Until the start-up has found ships, there is nothing to steer or show.
    if (!ready) return;
    ReadSailAndRudderKeys();
    if (!ship) return;
    UpdateDials();
    UpdateWindAndDeadAngle();
    // No battery selected means the reload display and the automatic fire are both skipped for
    // this frame.
    if (CannonBattery* b = battery.get()) {
        // The range icons show the reload; the arcs brighten when the battery is ready.
        const bool loaded = b->Ready();
        // While loading, the icon shows the load fraction plus 0.01, so half loaded gives 0.51;
        // once ready it drops back to a fixed 0.02. The arcs change only in alpha, from 0.1 to
        // 0.4.
        const float progress = loaded ? 0.02f : b->LoadPercent() + 0.01f;
        const Color tint{0.2f, 0.2f, 0.2f, loaded ? 0.4f : 0.1f};
        for (const Ref<GameObject>* icon : {&rangeIcon, &rangeIcon2})
            if (*icon)
                if (auto* r = (*icon)->GetComponent<MeshRenderer>(); r && r->material()) r->material()->SetFloat("_progress", progress);
        for (const Ref<GameObject>* arc : {&rangeR, &rangeL})
            if (*arc)
                if (auto* r = (*arc)->GetComponent<MeshRenderer>(); r && r->material()) r->material()->SetColor("_TintColor", tint);
        if (loaded && MUI_data::GetNS(eCheckNotSaved::autoFire)) StartCoroutine(CheckAutoFire());
    }
    UpdateKeyboard();
    UpdateSteeringWheelPlace();
    // The flag is taken down before the refresh, so each raising of it costs one refresh however
    // many frames pass.
    if (updatedCaptains) {
        updatedCaptains = false;
        UpdateAmmoText();
        UpdateBattery();
    }
    UpdateSpeedAccelerate();
}

// Fallback for the rudder when the on-screen wheel isn't handling it; reading the keys in both
// places would steer twice per frame. It runs before the ship check in Update and so makes its
// own.
void ShipControl::ReadSailAndRudderKeys() {
    Ship* s = ship.get();
    if (s == nullptr || Player::IsInTown()) return;
    // The on-screen wheel, while the HUD shows it, reads the steering keys itself.
    if (koloSterowe::instance && IsShowSteeringWheel()) return;
    // The sail keys are read by the keyboard step.
    if (KeyboardShortcuts::GetKey(KbdShortcut::SteerLeft)) s->SternLeft();
    if (KeyboardShortcuts::GetKey(KbdShortcut::SteerRight)) s->SternRight();
}

void ShipControl::OnAnchored(bool anchored) {
    // Putting to sea with too small a crew hands command to another ship. NextShip rebuilds the
    // list itself, so UpdateShips isn't needed on this path.
    if (!anchored && ship && BelowMinCrew(ship.get())) {
        NextShip();
        return;
    }
    UpdateShips();
    if (anchored) koloSterowe::SetIsInTown();
}

// Leaves at once outside a match or when the match needs no warning. Otherwise it only fills and
// opens the panel, and the exit waits for ConfirmExitGame.
void ShipControl::ExitGame() {
    const MultiplayerGame* match = MultiplayerGame::instance.get();
    if (!match || match->IsExitGameWithoutWarning()) {
        StartCoroutine(ExitGameNow());
        return;
    }
    // A running match: the player is told what leaving costs and leaves from the panel.
    std::string text = Trl::Get(match->IsExitGameWithoutPenalty() ? "tExitWarningMultiNoPenalty" : "tExitWarningMultiWithPenalty");
    // The fairness line is added on its own condition, so it can follow either of the two penalty
    // texts.
    if (!match->IsExitGameWithoutFairnessPenalty()) text += "\n" + Trl::Get("tExitWarningMulti2FairnessRating");
    if (exitWarning) exitWarning->SetActive(true);
    if (TextMesh* t = exitWarningText.get()) {
        t->SetText(text);
        t->gameObject()->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
    }
}

void ShipControl::ConfirmExitGame() {
    if (exitWarning) exitWarning->SetActive(false);
    StartCoroutine(ExitGameNow());
}

Routine ShipControl::ExitGameNow() {
    if (MultiplayerGame::instance) {
        // The coroutine is started on the mission screen, not on this component, so it belongs to
        // that object. Campaign saving and the main menu load below are not part of leaving a
        // match.
        if (Mission_UI* ui = Mission_UI::Instance()) ui->StartCoroutine(ui->BackFromMissionToBase(eBackFromMulti::Exit));
        co_return;
    }
    // Saving comes before LeaveCampaign, while the campaign is still the current one. The fleets
    // are cleared a frame later, just before the level load.
    Player::SaveOnExitToMainMenu();
    Player::LeaveCampaign();
    co_await NextFrame{};
    Fleet::ClearAllFleets();
    LoadingLevel::LoadLevel(LoadingLevel::levelMainMenu, false);
}

// From here on ActivateShip no longer records the selected ship, so the choice survives the
// unloading of the level.
void ShipControl::OnLoadingNewLevel() { isLoadingNewLevel = true; }

// Publishes the instance that the static methods use and holds Update back until the start-up has
// finished its wait.
void ShipControl::Awake() {
    instance = this;
    if (zoomOnOffScreen.size() > 1 && zoomOnOffScreen[1]) zoomOnOffScreen[1]->SetActive(false);
    ready = false;
    // The designed scale is taken here, before anything in this component can resize the button.
    if (shipSpeedSliderButton) shipSpeedSliderButtonScaleOrg = shipSpeedSliderButton->localScale();
    // The camera's centre in guns mode: the point "Follow" that the selected battery's
    // range marker carries (the icon at the middle of the arc, else an arc).
    for (const Ref<GameObject>* m : {&rangeIcon, &rangeR, &rangeL}) {
        // The test stands before the lookup, so the first marker that has the point wins, and a
        // point already set is not replaced.
        if (follow) break;
        if (*m) follow = (*m)->transform()->Find("Follow");
    }
}

void ShipControl::ClearSavegame() { Player::ClearSavegame(false); }

void ShipControl::Start() { StartCoroutine(StartRoutine()); }

// Start-up spread over frames: wait for ships, hook up the slider, give the orders, restore the
// last selection, then start the running routines. The list is a member that other calls can
// replace during each wait, so it must be tested again after one.
Routine ShipControl::StartRoutine() {
    for (int i = 0; i < 7; ++i) co_await NextFrame{};
    throwTime = Time::time();
    // Polls once per frame with no time limit; as long as no ship has spawned, ready stays false
    // and the HUD idles.
    for (;;) {
        ships = ToRefs(GetSpawnedShips());
        if (ships && !ships->empty()) break;
        co_await NextFrame{};
    }
    ready = true;
    if (shipSpeedSlider) {
        // The callback can outlive this component, so it holds a Ref and tests it before use
        // instead of capturing a bare this.
        Ref<ShipControl> self(this);
        shipSpeedSlider->SetValChangedCallback([self](MUI_SliderVertical*, float value) {
            if (self) self->OnSpeedSliderChanged(value);
        });
    }
    // Each ship's pilot gets the order stored in its record; for example ShipAI::SetBehaviour
    // answers this message. A ship without a receiver is passed over silently.
    for (const Ref<Ship>& s : *ships)
        if (s && s->manifest)
            s->gameObject()->SendMessage("SetBehaviour", ToInt(s->manifest->aiType),
                                         SendMessageOptions::DontRequireReceiver);
    // Returns to the ship the player last commanded, matched by uid because the objects are new
    // after a level load. If it isn't found, the index is left as it was.
    if (lastSelectedShipUID != 0) {
        for (size_t i = 0; i < ships->size(); ++i) {
            const Ref<Ship>& s = (*ships)[i];
            if (s && s->manifest && s->manifest->uid == lastSelectedShipUID) {
                index = static_cast<int>(i);
                break;
            }
        }
    }
    ActivateShip();
    Player::SaveWaitingForFleet();
    for (int i = 0; i < 3; ++i) co_await NextFrame{};
    // Selected again after three more frames; this call, unlike the one in ActivateShip, is not
    // skipped in a town.
    SetBattery(0, true);
    UpdateAmmoText();
    StartCoroutine(BatteryInfoRoutine());
    StartCoroutine(UpdatePlayerAndEnemyInfo());
    UpdateThrowBarrelDir();
    // In a town the fleet lies still, and the mode display says so without the HUD's line.
    if (Player::IsInTown()) {
        if (ship) ship->Stop();
        UpdateShipMode(true);
        // Checked again because frames have passed since the list was filled, and UpdateShips can
        // have emptied the optional meanwhile.
        if (ships)
            for (const Ref<Ship>& s : *ships) Ship::Stop(s.get());
        Message::Hide();
    }
    // The inbox routines belong to the campaign and are left out during a match.
    if (!MultiplayerGame::instance) StartInboxRoutines();
}

void ShipControl::OnDestroy() {
    // Set first, so that a ship change that still arrives doesn't record its uid.
    isDestroyed = true;
    // Cleared only if it is still this object: when a new ShipControl has already run Awake, the
    // instance is the new one and must stay.
    if (instance.get() == this) instance = nullptr;
}

// Resets the static state that would carry over from one test to the next; members of an instance
// go with the instance.
void ShipControl::ResetForTests() {
    instance = nullptr;
    lastSelectedShipUID = 0;
}

REGISTER_TEST_RESET(ShipControl)
