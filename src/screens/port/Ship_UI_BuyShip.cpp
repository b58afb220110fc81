/*
 * Keeps the shipyard's offers in one static list and draws them into the window's slots. Each time
 * the window is enabled it hides all slots, draws new offers if the last ones are stale, and then
 * shows a slot for each offer still unsold. A purchase takes the price, hands the record to the
 * player's fleet, empties its place in the list and closes the window. Because the list is static,
 * a sold place stays empty when the window is opened again during the same visit.
 */
#include "screens/port/Ship_UI_BuyShip.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/render/TextMesh.h"
#include "screens/port/TownVisit.h"
#include "screens/ship/Ship_Info.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "state/ShipDataElement.h"
#include "state/eParty.h"
#include "world/Location.h"
#include "world/Map.h"

namespace {
// Slots 0 and 1 draw civil ships and slot 2 draws a military one, so an ordinary town's three
// offers end with the military ship.
constexpr int militarySlot = 2;

// A list shorter than the number of offers, or one with an unset entry, is skipped without error,
// so a window may leave out any of its texts.
void Write(const std::vector<Ref<TextMesh>>& texts, size_t i, const std::string& s) {
    if (i >= texts.size() || !texts[i]) return;
    texts[i]->SetText(s);
    texts[i]->gameObject()->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
}

GameObject* At(const std::vector<Ref<GameObject>>& list, size_t i) { return i < list.size() ? list[i].get() : nullptr; }
}  // namespace

void Ship_UI_BuyShip::Describe(TypeBuilder<Ship_UI_BuyShip>& type) {
    type.Field("shipSlot", &Ship_UI_BuyShip::shipSlot)
        .Field("textName", &Ship_UI_BuyShip::textName)
        .Field("textType", &Ship_UI_BuyShip::textType)
        .Field("textHull", &Ship_UI_BuyShip::textHull)
        .Field("textSails", &Ship_UI_BuyShip::textSails)
        .Field("textCrew", &Ship_UI_BuyShip::textCrew)
        .Field("textCargo", &Ship_UI_BuyShip::textCargo)
        .Field("textSpeed", &Ship_UI_BuyShip::textSpeed)
        .Field("textSpeed2", &Ship_UI_BuyShip::textSpeed2)
        .Field("textDeadAngle", &Ship_UI_BuyShip::textDeadAngle)
        .Field("textCannons", &Ship_UI_BuyShip::textCannons)
        .Field("textPrice", &Ship_UI_BuyShip::textPrice)
        .Field("buttonBuy", &Ship_UI_BuyShip::buttonBuy)
        .Field("buttonClose", &Ship_UI_BuyShip::buttonClose)
        .Field("buttonOpenWindow", &Ship_UI_BuyShip::buttonOpenWindow)
        .Message("OnBuyShip", &Ship_UI_BuyShip::OnBuyShip);
}
REGISTER_COMPONENT(Ship_UI_BuyShip, Component)
REGISTER_TEST_RESET(Ship_UI_BuyShip)

void Ship_UI_BuyShip::OnEnable() {
    // FillSlots only visits as many slots as there are offers. Without this step, slots 1 and 2
    // would keep their old state in a port with a single offer.
    for (const Ref<GameObject>& s : shipSlot)
        if (s) s->SetActive(false);
    DrawOffersIfStale();
    FillSlots();
}

// The party decides before the slot does: smugglers and cannibals each have their own draw, which
// ignores the slot, the area and the unlocked class.
int Ship_UI_BuyShip::DrawType(int slot, int party) {
    if (party == smugglersParty) return ShipData::GetSmugglerShip();
    if (party == cannibalParty) return ShipData::GetSloopShip();
    if (slot < militarySlot) return ShipData::GetCivilShipForShop(Player::maxShipClass, Player::area, slot);
    return ShipData::GetMilitaryShipForShop(Player::maxShipClass, Player::area, slot);
}

void Ship_UI_BuyShip::DrawOffersIfStale() {
    // The test is on the size of the list, not on its contents. A list whose offers are all sold
    // still holds null entries, so it is not empty and is not refilled within the same visit.
    if (!m.empty() && !IsNewTownVisit(lastArea, lastDay)) return;
    lastArea = Player::area;
    lastDay = Player::day;
    const Location* town = Map::GetLocation(Player::area);
    const int party = town ? town->GetParty() : noParty;
    const int count = party == cannibalParty || party == smugglersParty ? freePortOffers : townOffers;
    m.assign(static_cast<size_t>(count), nullptr);
    // No type has the id -1, so the first slot never counts as a repeat.
    int previous = -1;
    for (int i = 0; i < count; ++i) {
        int id = DrawType(i, party);
        // Only the slot just before is compared. With draws of 4 and 4 the second is redrawn, say
        // to 7, and the third is then checked against 7 alone, so it may be 4 again. After
        // maxRedraws tries a repeat is kept, which bounds the loop when few types are unlocked.
        for (int redraw = 0; i > 0 && id == previous && redraw < maxRedraws; ++redraw)
            id = ShipData::GetCivilShip(Player::maxShipClass);
        previous = id;
        auto ship = std::make_shared<Manifest>();
        ship->Init(eManifest::ship, id, playerParty);
        // The ship is sold without cargo, so whatever Init may have put in the hold is removed.
        if (ship->hold) ship->hold->Clear();
        m[static_cast<size_t>(i)] = ship;
    }
}

void Ship_UI_BuyShip::FillSlots() {
    for (size_t i = 0; i < m.size(); ++i) {
        GameObject* slot = At(shipSlot, i);
        // A null entry is a sold offer, and its slot stays hidden.
        if (slot) slot->SetActive(m[i] != nullptr);
        if (m[i]) FillSlot(i, *m[i]);
    }
}

void Ship_UI_BuyShip::FillSlot(size_t i, const Manifest& ship) {
    const ShipDataElement* type = ShipData::GetOrNull(ship.typeID);
    Write(textName, i, ship.myName);
    Write(textType, i, ShipData::GetTypeName(ship.typeID));
    // The values need the type's data, so for an unknown type those texts keep what they had,
    // while the name, type and price are still written.
    if (type) {
        const Ship_Info::TypeValues v = Ship_Info::TypeValuesOf(ship, *type, false);
        Write(textHull, i, v.hull);
        Write(textSails, i, v.sails);
        Write(textCrew, i, v.crew);
        Write(textCargo, i, v.cargo);
        Write(textCannons, i, v.cannons);
        Write(textSpeed, i, v.speed);
        Write(textSpeed2, i, v.sideSpeed);
        Write(textDeadAngle, i, v.deadAngle);
    }
    const int price = ship.GetBuyPrice();
    Write(textPrice, i, std::to_string(price));
    // The button reflects the gold at the time of drawing, and OnBuyShip compares gold and price
    // again when it is pressed.
    if (GameObject* buy = At(buttonBuy, i))
        buy->SendMessage("SetEnabled", Player::GetGold() >= price, SendMessageOptions::DontRequireReceiver);
}

bool Ship_UI_BuyShip::AnySlotShown() const {
    for (size_t i = 0; i < m.size(); ++i) {
        GameObject* slot = At(shipSlot, i);
        // The object's own active flag is read, so a hidden parent window does not make its slots
        // count as sold. Where no slot object is set, the offer itself decides.
        if (slot ? slot->activeSelf() : m[i] != nullptr) return true;
    }
    return false;
}

void Ship_UI_BuyShip::OnBuyShip(int idx) {
    if (idx < 0 || static_cast<size_t>(idx) >= m.size()) return;
    const size_t i = static_cast<size_t>(idx);
    // The local pointer keeps the record alive on its own, whatever happens to the entry in the
    // list.
    if (std::shared_ptr<Manifest> ship = m[i]; ship && Player::GetGold() >= ship->GetBuyPrice()) {
        Log::Info("Shipyard: bought a ship of type " + std::to_string(ship->typeID) + " for " +
                  std::to_string(ship->GetBuyPrice()));
        Player::AddGold(-ship->GetBuyPrice());
        Player::CreateBoughtShip(ship, false, false);
    }
    Player::RaiseChangesCounter();
    m[i] = nullptr;
    if (GameObject* slot = At(shipSlot, i)) slot->SetActive(false);
    // An emptied shipyard cannot be opened again until the next visit.
    if (!AnySlotShown() && buttonOpenWindow) GameObject::Destroy(buttonOpenWindow.get());
    // This runs after the slot is hidden, so the check for an emptied shipyard above already sees
    // the final state.
    if (buttonClose) buttonClose->SendMessage("Click", {}, SendMessageOptions::DontRequireReceiver);
}
