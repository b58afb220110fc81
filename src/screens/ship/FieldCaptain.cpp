/*
 * Fills one captain's row and answers its button. OnEnable, and then Update about once a second,
 * fetch the record of the ship that carries captain id, and UpdateButtonsInt prints from that
 * stored record. A captain without a record gets the unlock text and no button. OnClickUnlock
 * works from the same record: a spawned ship is selected, while for any other the world map is
 * centred on the ship's location.
 */
#include "screens/ship/FieldCaptain.h"

#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "screens/Mission_UI.h"
#include "screens/ScreenWidgets.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Captain.h"
#include "state/Captains.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/eParty.h"
#include "ui/game/IngameUI.h"
#include "world/Location.h"
#include "world/Map.h"

namespace {
constexpr float refreshEverySec = 1;

using ScreenWidgets::Print;
using ScreenWidgets::Show;

// A null object is ignored, and so is one with no handler for Click, so callers can pass an
// optional button straight in.
void Click(GameObject* go) {
    if (go) go->SendMessage("Click", {}, SendMessageOptions::DontRequireReceiver);
}
}  // namespace

void FieldCaptain::Describe(TypeBuilder<FieldCaptain>& type) {
    type.Field("id", &FieldCaptain::id)
        .Field("unlockText", &FieldCaptain::unlockText)
        .Field("portrait", &FieldCaptain::portrait)
        .Field("buttonUnlock", &FieldCaptain::buttonUnlock)
        .Field("captainName", &FieldCaptain::captainName)
        .Field("captainShort", &FieldCaptain::captainShort)
        .Message("OnClickUnlock", &FieldCaptain::OnClickUnlock)
        .Message("UpdateButtonsInt", &FieldCaptain::UpdateButtonsInt);
}
REGISTER_COMPONENT(FieldCaptain, Component)

void FieldCaptain::OnEnable() {
    manifest = Player::GetCaptainManifest(id);
    UpdateButtonsInt();
}

void FieldCaptain::Update() {
    if (Time::time() < time) return;
    manifest = Player::GetCaptainManifest(id);
    UpdateButtonsInt();
}

// Prints from the manifest already stored and does not fetch it, so OnEnable and Update fetch
// first. It sets the next refresh time itself, so a call by message also puts off the timed
// refresh.
void FieldCaptain::UpdateButtonsInt() {
    time = Time::time() + refreshEverySec;
    captain = manifest && manifest->captains ? manifest->captains->GetCaptain(id) : nullptr;
    if (Renderer* r = portrait.get()) r->SetSharedMaterial(Captain::GetPortrait(id));
    Print(captainName.get(), Captain::GetName(id));
    std::string s;
    if (manifest) {
        s = Trl::Get("tOnShip") + " " + manifest->myName;
        // The place is named only for a ship that is not spawned; an area below 0 or without a
        // location leaves just the ship's name.
        if (!manifest->ship && manifest->area >= 0)
            if (Location* l = Map::GetLocation(manifest->area))
                s += " " + Trl::Get("tCaptainOnShipInLocation") + " " + l->GetName();
        s += "\n";
    }
    s += Captain::GetShortDescription(id);
    if (!manifest) s += "\n" + Trl::Get(unlockText);
    Print(captainShort.get(), s);

    GameObject* button = buttonUnlock.get();
    if (!manifest) {
        Show(button, false);
        return;
    }
    if (!button) return;
    button->SetActive(true);
    if (auto* label = button->GetComponentInChildren<TextMesh>()) Print(label, Trl::Get("tShowCaptain"));
    button->SendMessage("SetObjectToCall", gameObject(), SendMessageOptions::DontRequireReceiver);
}

void FieldCaptain::OnClickUnlock() {
    if (!manifest) return;
    // The captains list: the row's grandparent.
    Transform* parent = transform()->parent();
    GameObject* list = parent && parent->parent() ? parent->parent()->gameObject() : nullptr;
    if (Ship* ship = manifest->ship.get()) {
        // A ship that is not alive or belongs to another party ends the click here, with the list
        // still open.
        if (!ship->IsAlive() || ship->party != playerParty) return;
        ShipControl::SelectShip(ship);
        Show(list, false);
        IngameUI::Show();
        if (ShipControl* c = ShipControl::instance.get())
            if (GameObject* info = c->showShipInfoButton.get(); info && info->activeInHierarchy()) Click(info);
        return;
    }
    Show(list, false);
    IngameUI::Show();
    Mission_UI* ui = Mission_UI::Instance();
    if (!ui) return;
    // When the no-map button is showing, it takes the click instead and the map is not touched.
    if (GameObject* locked = ui->noMapButton.get(); locked && locked->activeInHierarchy()) {
        Click(locked);
        return;
    }
    // The click comes before Map::instance is read below. An area without a location ends with
    // this click, and nothing is centred.
    Click(ui->mapButton.get());
    if (Location* l = Map::GetLocation(manifest->area))
        if (Map* map = Map::instance.get()) {
            map->CenterOnLocation(l, true);
            l->Click();
        }
}
