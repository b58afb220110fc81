/*
 * Hands a named ship to the ship controls on this same object as the player's own, then leaves it
 * alone. Update tries again each frame until both the controls and the ship exist, and `done_`
 * stops it after one success. MonsterAttack runs when its message comes and does not wait for
 * that.
 */
#include "SceneActiveShip.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "ships/Kraken.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Party.h"
#include "ui/MUI_data.h"

void SceneActiveShip::Describe(TypeBuilder<SceneActiveShip>& type) {
    type.Field("ship", &SceneActiveShip::ship)
        .Field("mode", &SceneActiveShip::mode)
        .Field("sails", &SceneActiveShip::sails)
        .Field("monsterDefeats", &SceneActiveShip::monsterDefeats);
    type.Message("MonsterAttack", &SceneActiveShip::MonsterAttack);
}

REGISTER_COMPONENT(SceneActiveShip, Component)

void SceneActiveShip::Update() {
    if (done_) return;
    ShipControl* controls = GetComponent<ShipControl>();
    GameObject* go = GameObject::Find(ship);
    Ship* s = go != nullptr ? go->GetComponent<Ship>() : nullptr;
    if (controls == nullptr || s == nullptr) return;
    // Its party is the player's, as the sea scene's start makes the campaign's.
    Party::SetPlayer(s->party);
    // Added, then selected, and only then switched: SetShipMode is passed no ship, so the
    // selection has to stand first.
    controls->AddShipLocal(s);
    controls->SelectShipLocal(s);
    if (mode >= 0) controls->SetShipMode(mode);
    if (sails >= 0) {
        // The slider's handler is called by hand with the same value that is stored for the
        // slider.
        MUI_data::SetFloat(eSlider::shipSpeed, sails);
        controls->OnSpeedSliderChanged(sails);
    }
    done_ = true;
    Log::Info("SceneActiveShip: " + ship + " is the active ship");
}

void SceneActiveShip::MonsterAttack() {
    Log::Info("SceneActiveShip: the sea monster is sent against " + ship);
    Kraken::AttackPlayer(monsterDefeats);
}
