/*
 * Prices a new name for the player's active ship and, on confirmation, stores the name and takes
 * the gold. OnEnable fills the screen through SetManifest and then remembers the starting name,
 * which OnRename compares with the typed text. The price charged is the one SetManifest worked out
 * for the record.
 */
#include "screens/ship/Ship_UI_Rename.h"

#include <algorithm>

#include "frame/NameGenerator.h"
#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/TextMesh.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "ui/MUI_InputText.h"

void Ship_UI_Rename::Describe(TypeBuilder<Ship_UI_Rename>& type) {
    type.Field("infoText", &Ship_UI_Rename::infoText)
        .Field("inputName", &Ship_UI_Rename::inputName)
        .Field("buttonRename", &Ship_UI_Rename::buttonRename)
        .Field("buttonClose", &Ship_UI_Rename::buttonClose)
        .Field("maxNameLength", &Ship_UI_Rename::maxNameLength)
        .Message("OnRename", &Ship_UI_Rename::OnRename)
        .Message("OnGenerateShipName", &Ship_UI_Rename::OnGenerateShipName);
}
REGISTER_COMPONENT(Ship_UI_Rename, Component)

void Ship_UI_Rename::OnEnable() {
    Ship* s = ShipControl::GetShip();
    SetManifest(s ? s->manifest : nullptr);
    // Has to follow SetManifest, which sets m.
    startInputName = m ? m->myName : std::string{};
}

void Ship_UI_Rename::SetManifest(std::shared_ptr<Manifest> mi) {
    m = std::move(mi);
    if (!m) {
        if (inputName) inputName->SetText("");
        return;
    }
    if (m->ship) ShipControl::SelectShip(m->ship.get());
    if (inputName) inputName->SetText(m->myName);
    // A type price of 100 becomes 700 when isPirate is set. The flag also picks the info text,
    // which names the same amount the rename will charge.
    price = ShipData::GetRenamePrice(m->typeID) * (m->isPirate ? pirateRenameMul : 1);
    std::string info = m->isPirate ? Trl::GetFormat("tRenameAndClearShipInfo", std::to_string(price))
                                   : Trl::GetFormat("tRenameShipInfo", std::to_string(price));
    const bool affords = Player::GetGold() >= price;
    if (!affords) info += "\n" + Trl::Get("tRenameShipGoldMissing");
    if (buttonRename) buttonRename->SendMessage("SetEnabled", affords, SendMessageOptions::DontRequireReceiver);
    if (infoText) {
        infoText->SetText(info);
        infoText->gameObject()->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
    }
}

void Ship_UI_Rename::OnGenerateShipName() {
    if (inputName) inputName->SetText(NameGenerator::Get());
}

std::string Ship_UI_Rename::CutOffName(const std::string& name) const {
    return Manifest::CutOffName(name, maxNameLength);
}

void Ship_UI_Rename::OnRename() {
    if (!m || !inputName) return;
    const std::string& typed = inputName->GetText();
    // An empty or unchanged name costs nothing and leaves the screen open.
    if (typed.empty() || typed == startInputName) return;
    m->myName = CutOffName(typed);
    // The floor keeps the balance from going negative: 50 gold at a price of 80 would leave 0.
    Player::SetGold(std::max(0, Player::GetGold() - price));
    m->isPirate = false;
    Player::RaiseChangesCounter();
    // Closes by sending a click to the close button, so whatever that button is set up to do
    // happens here too.
    if (buttonClose) buttonClose->SendMessage("Click", {}, SendMessageOptions::DontRequireReceiver);
}
