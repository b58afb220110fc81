#pragma once
// Test fixture for the side quests at sea: the fleet fixture with a small translation
// table of side-quest texts (given as the downloaded English table), a world of towns and
// free islands, the player's active ship, and the side-quest component run frame by frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/GameConfig.h"
#include "frame/Trl.h"
#include "platform/core/Engine.h"
#include "platform/io/Prefs.h"
#include "quests/SideQuestsManager.h"
#include "state/CargoHold.h"
#include "state/eShipPurpose.h"
#include "support/FleetFixture.h"
#include "support/PlayerWrite.h"
#include "ui/game/IngameUI.h"

// Every text names its parameters, so a test can read what was filled in.
inline const char* sideQuestTexts =
    "tSQD_Ghost_Start_destroyOneShip_A = Sink the {1} ship at {0}. {2} Pay: {3}\n"
    "tSQD_Ghost_Start_destroyManyShips_A = Sink {1} at {0}. {2} Pay: {3}\n"
    "tSQD_Ghost_Start_captureShip_A = Take {8} of {1} at {0}. {2} Pay: {3}\n"
    "tSQ_Ghost_StartReward_gold_A = {0} gold\n"
    "tSQ_Ghost_DescrReward_gold_A = ({0})\n"
    "tSQ_Ghost_Descr_destroyOneShip_A = Sink at {0} {3}\n"
    "tSQ_Ghost_StartStory_destroyOneShip_A = Story A at {0}.\n"
    "tSQ_Ghost_StartStory_destroyOneShip_B = Story B at {0}.\n"
    "tSQD_Ghost_Done_destroyOneShip_A = Well done: {3}\n"
    "tSQD_Ghost_DoneStory_destroyOneShip_B = Story B done: {3}\n"
    "tSQ_Ghost_DoneReward_gold_A = {0} gold\n"
    "tSQD_Ghost_Failed_destroyOneShip_A = Failed.\n"
    "tSQD_Ghost_Victory_destroyOneShip_A = Victory.\n"
    "tSQD_Ghost_Defeat_destroyOneShip_A = Defeat.\n"
    "tSQD_Ghost_Introduce_A = I am the Ghost.\n"
    "tSQD_Ghost_Idle_A = Nothing today.\n"
    "tSQD_Merchant_Start_buySellGoods_A = Bring {6} {7} to {0}. Pay: {3}\n"
    "tSQ_Merchant_StartReward_buySellGoods_gold_A = cost {0} profit {1}\n"
    "tSQD_Merchant_Break_A = Here come {0}!\n"
    "tSQD_Merchant_Step_smuggler_A = Met at {0}, now to {4}.\n"
    "tSQD_Merchant_Step_passengerTransport_A = Aboard at {0}, to {4}.\n"
    "tCargoOf_rum = rum\n";

class SideQuestsFixture : public FleetFixture {
protected:
    void SetUp() override {
        FleetFixture::SetUp();
        UseTexts(sideQuestTexts);
        PlayerWrite(Player::day) = 10;
        PlayerWrite(Player::area) = -1;
    }
    void TearDown() override {
        SideQuestsManager::ResetForTests();
        FleetFixture::TearDown();
    }

    // A military and a civil type of every class, and a smuggler, on the sloop's model.
    static void AddMissionShipTypes() {
        GameObject* root = ShipData::inst->gameObject();
        for (int cls = 1; cls < static_cast<int>(eShipType::num); ++cls) {
            if (cls == static_cast<int>(eShipType::submarine)) continue;
            const auto type = static_cast<eShipType>(cls);
            AddShipType(root, cls * 100 + 50, type, 100, 50, 30, 200, {4, 4, 2, 2}, {}, {});
            AddShipType(root, cls * 100 + 60, type, 100, 50, 30, 200, {4, 4, 2, 2}, {}, {})->purpose =
                eShipPurpose::civil;
        }
        AddShipType(root, 370, eShipType::ketch, 100, 50, 30, 200, {4, 4, 2, 2}, {}, {})->purpose =
            eShipPurpose::smuggler;
        for (ShipDataElement* e : root->GetComponentsInChildren<ShipDataElement>(true))
            e->modelName = "ships/Ship_sloop";
        ShipData::inst->InitiateData();
    }

    // The English table replaced by this text, as a download would.
    static void UseTexts(const std::string& text) {
        GameConfig::Initialize();  // which forgets a download older than the configuration
        Prefs::SetString(GameConfig::languageFilePrefix + "EN", text);
        Prefs::SetString(GameConfig::languageFilePrefix + "EN_ver", "1");
        Trl::ResetForTests();
        Trl::Init();
    }

    // A town (party 1 by default) and a free island of the world map.
    static Location* Town(int area, int party = 1) {
        Location* l = AddLocation(area, true, party);
        l->size = 2;
        Player::UncoverLocation(area);
        return l;
    }
    static Location* Island(int area) {
        Location* l = AddLocation(area, false, 0);
        l->treasureIsland = true;
        return l;
    }

    static std::shared_ptr<SideQuestData> Giver(eSideQuestsGiver giver) {
        auto d = std::make_shared<SideQuestData>();
        d->giver = giver;
        d->nextQuestDay = Player::day;
        SideQuestsManager::questsData.push_back(d);
        return d;
    }

    // The player's active ship at sea (hold 100) and its record.
    static std::shared_ptr<Manifest> PlayerShip(int area) {
        auto record = Record(area);
        record->hold = std::make_shared<CargoHold>();
        record->hold->Init(100);
        Ship* ship = record->SpawnShip(0, 0, 0, 0);
        ship->SetParty(playerParty);
        ShipControl* c = ShipControl::instance ? ShipControl::instance.get() : Controls({});
        c->AddShipLocal(ship);
        if (!c->ship) c->ship = ship;
        return record;
    }

    // The side-quest component of the sea scene, started, with the HUD showing.
    static SideQuestsManager* Manager() {
        GameObject::Create("HUD")->AddComponent<IngameUI>();
        auto* m = GameObject::Create("SideQuests")->AddComponent<SideQuestsManager>();
        Frames(1);
        return m;
    }

    static void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) Engine::Get().RunFrame(dt);
    }
    static void Seconds(float s) { Frames(static_cast<int>(s / 0.1f) + 1); }

    // A voyage over the world map: the player is in the new area at once.
    static void Voyage(int area) {
        PlayerWrite(Player::area) = area;
        Frames(1);
    }
    // The player sails into an area from the open sea (or out to it).
    static void SailTo(int area) {
        PlayerWrite(Player::area) = -1;
        Frames(1);
        PlayerWrite(Player::area) = area;
        Frames(1);
    }
};
