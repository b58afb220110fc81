/*
 * Creates a quest ship in two stages: Execute finds free water, fills a record, spawns the ship
 * and sets its flags, then Step decides what a missing result means. Through placementFailed, a
 * lack of free water makes Step wait, while a failed spawn ends the action. Registration in the
 * store happens in Step alone, so a direct call of Execute leaves the store as it is.
 */
#include "quests/QAction_CreateShip.h"

#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "quests/Mission.h"
#include "quests/ProjectItem.h"
#include "quests/QuestEnumNames.h"
#include "quests/QActionPlacement.h"
#include "quests/QuestsManager.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "state/eAI.h"
#include "state/eManifest.h"
#include "state/eParty.h"
#include "world/OpenWorldGenerator.h"
#include "world/TreasureIsland.h"

namespace {

constexpr int fullPercent = 100;

// full × percent / 100 below 100 percent, else full.
int Share(int full, int percent) { return percent < fullPercent ? full * percent / fullPercent : full; }

}  // namespace

bool QAction_CreateShip::Step() {
    if (TreasureIsland::instance) return false;
    // After a failure at rebuild count 7 the search is skipped while the count stays 7 and runs
    // again once it differs, which spares a search of the same surroundings each step.
    if (waitForRebuild >= 0 && waitForRebuild == OpenWorldGenerator::rebuildCount) return false;
    std::shared_ptr<Manifest> m = Execute();
    if (!m && placementFailed) {
        waitForRebuild = OpenWorldGenerator::rebuildCount;
        return false;
    }
    const std::string storeId = data->StringValue(param_StoreId);
    if (m && !storeId.empty()) QuestsManager::AddStoreData(storeId, m->uid, *this, QActionItemsStore::eType::ship);
    return true;
}

std::shared_ptr<Manifest> QAction_CreateShip::Execute() {
    // Reset first, so the flag describes this call and not an earlier one.
    placementFailed = false;
    int typeId = data->IntValue(param_Id);
    // A negative id lets ShipData pick a military type from the player's maxShipClass.
    if (typeId < 0) typeId = ShipData::GetMilitaryShip(Player::maxShipClass);
    const std::optional<Vector3> at =
        QActionPlacement::FindFreePoint(data->StringValue(param_CreateMarker), "QAction_CreateShip");
    // Left before a record exists, so there is nothing to undo.
    if (!at) {
        placementFailed = true;
        return nullptr;
    }
    const int party = static_cast<int>(data->EnumValue<eParty>(param_Party));

    auto m = std::make_shared<Manifest>();
    m->Init(eManifest::ship, typeId, party);
    const int hullPercent = data->IntValue(param_HullPercent);
    // A full hull of 250 at 30 percent gives 250 * 30 / 100 = 75, any fraction being dropped. At
    // 100 or more the values from Init stay.
    if (hullPercent < fullPercent) {
        m->hull = Share(ShipData::GetHull(*m), hullPercent);
        m->hullLeft = m->hull;
    }
    const int sailsPercent = data->IntValue(param_SailsPercent);
    if (sailsPercent < fullPercent && m->HaveSails()) {
        m->sail = Share(ShipData::GetSail(*m), sailsPercent);
        m->sailBack = m->sail;
    }
    const int crewPercent = data->IntValue(param_CrewPercent);
    if (crewPercent < fullPercent) m->crew = Share(ShipData::GetCrew(*m), crewPercent);
    // Follows the damage, so the shares above are taken from the record before its random
    // upgrades.
    m->AddRandomUpgrades();

    Ship* ship = m->SpawnShip(at->x, at->y, at->z, Random::Range(0.0f, 360.0f));
    if (!ship) {
        Log::Error("QAction_CreateShip - ship of type " + std::to_string(typeId) + " could not be spawned");
        return nullptr;
    }
    ship->SetParty(party);
    ship->gameObject()->SendMessage("SetBehaviour", static_cast<int>(data->EnumValue<eAI>(param_AIBehaviour)),
                                    SendMessageOptions::DontRequireReceiver);
    ship->isQuestShip = true;
    ship->SetImmortal(data->BoolValue(param_Immortal) ? 1 : 0, data->BoolValue(param_UseImmortalFog));
    // An absent property leaves the ship's own setting alone, whereas one given as false
    // overwrites it.
    if (data->HaveValue(param_DisabledBoarding)) ship->disabledBoarding = data->BoolValue(param_DisabledBoarding);
    if (data->HaveValue(param_KrakenResistant)) ship->krakenResistant = data->BoolValue(param_KrakenResistant);
    if (data->HaveValue(param_PartialImmortalPercent))
        ship->partialImmortalPercent = data->IntValue(param_PartialImmortalPercent);

    if (m->hold) {
        if (ShipData::IsCivil(typeId)) {
            m->hold->FillMerchant();
        } else {
            // Ships of the player's party are not recoloured here.
            if (party != playerParty) ship->SetColor(Mission::GetMilitaryColor(party));
            m->hold->FillMilitary();
        }
    }
    // The name goes into the save record: its separators are dropped.
    if (const std::string name = data->StringValue(param_Name); !name.empty())
        m->myName = Manifest::CleanName(Trl::Get(name));
    Log::Info("QAction_CreateShip: ship " + std::to_string(m->uid) + " of type " + std::to_string(typeId) +
              " for party " + std::to_string(party) + " in area " + std::to_string(Player::area));
    // The record joins the player's before UpdateShips runs, so that the refresh can take the new
    // ship into account.
    if (party == playerParty) {
        Player::AddManifest(m);
        if (ShipControl::instance) ShipControl::instance->UpdateShips();
    }
    return m;
}
