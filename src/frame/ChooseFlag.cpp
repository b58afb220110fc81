/*
 * Carries the flag choice into the ship records and the preview. SetFlag takes button numbers and
 * SetFlagDirect ready flag numbers; both end in Apply, which writes the records, raises the shared
 * Flag::updateFlags and redraws the preview. Update watches the allFlags setting and, once it is
 * switched on, spreads the active ship's flag over the fleet.
 */
#include "frame/ChooseFlag.h"

#include <string>

#include "looks/Flag.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Manifest.h"
#include "state/Party.h"
#include "state/Player.h"
#include "ui/MUI_data.h"

namespace {
// Flags 22 to 45 are pirate flags: flying one makes the ship a pirate.
constexpr int firstPirateFlag = 22;
constexpr int lastPirateFlag = 45;
}  // namespace

void ChooseFlag::Describe(TypeBuilder<ChooseFlag>& type) {
    type.Field("flag", &ChooseFlag::flag)
        .Field("flags", &ChooseFlag::flags)
        .Field("isPirateInfoButton", &ChooseFlag::isPirateInfoButton)
        .Message("SetFlag", &ChooseFlag::SetFlag)
        .Message("SetFlagDirect", &ChooseFlag::SetFlagDirect);
}
REGISTER_COMPONENT(ChooseFlag, Component)

void ChooseFlag::UpdateFlags() { Flag::updateFlags = true; }

void ChooseFlag::ShowFlag(int flagNumber) {
    if (Renderer* r = flag.get()) r->SetSharedMaterial(Party::GetFlagMaterial(flagNumber));
}

void ChooseFlag::OnEnable() {
    ship = ShipControl::GetShip();
    Manifest* record = ship ? ship->manifest.get() : nullptr;
    ShowFlag(record ? record->flag : 0);
    if (record) {
        // The index doubles as the captain number, so the order of flags matters; slot 0 is left
        // as it is.
        for (std::size_t i = 1; i < flags.size(); ++i)
            if (GameObject* button = flags[i].get())
                button->SetActive(Player::GetCaptainManifest(static_cast<int>(i)) != nullptr);
    }
    if (GameObject* info = isPirateInfoButton.get()) info->SetActive(record && record->isPirate);
    // Starting from the current setting keeps the first Update from taking it for a change.
    prevOnAll = MUI_data::Get(eCheck::allFlags);
}

void ChooseFlag::Apply(int flagNumber, bool setPlayerFlag) {
    if (MUI_data::Get(eCheck::allFlags)) {
        if (setPlayerFlag) Player::SetFlag(flagNumber);
        if (Player::manifest)
            for (auto& record : *Player::manifest)
                if (record && record->ship) record->flag = flagNumber;
    } else if (Ship* s = ship.get(); s && s->manifest) {
        s->manifest->flag = flagNumber;
        if (setPlayerFlag) Log::Info("Ship Flag: " + std::to_string(flagNumber));
    }
    UpdateFlags();
    ShowFlag(flagNumber);
}

void ChooseFlag::SetFlag(int i) {
    Log::Info("SetFlag: " + std::to_string(i));
    // Button 2 gives flag 22, the first pirate flag; 0 and below pass unchanged.
    Apply(i > 0 ? i + buttonFlagBase : i, true);
}

void ChooseFlag::SetFlagDirect(int flagNumber) { Apply(flagNumber, false); }

void ChooseFlag::Update() {
    const bool onAll = MUI_data::Get(eCheck::allFlags);
    if (onAll == prevOnAll) return;
    // Stored before the checks below, so switching on without an active ship is not made up for
    // later.
    prevOnAll = onAll;
    Ship* s = ShipControl::GetShip();
    if (!onAll || !s || !s->manifest) return;
    const int shipFlag = s->manifest->flag;
    SetFlagDirect(shipFlag);
    // SetFlagDirect leaves the player's own flag alone, so a pirate flag is passed on here: 45 is,
    // 46 is not.
    if (shipFlag >= firstPirateFlag && shipFlag <= lastPirateFlag) {
        if (ShipControl::instance) ShipControl::instance->UpdateIsPirate();
        Player::SetFlag(shipFlag);
    }
}
