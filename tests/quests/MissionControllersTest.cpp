// The mission controllers at sea, each to its end: the town attack (the fort reported
// destroyed before the capture, the capture with the side quest's capture mission done,
// nothing said while the quest line hides town information), the own town's defence, the
// cargo mission (pirates timed by level, the reward once after the cargo ship was met, the
// defeat), the defeat of a mission lost with every ship, and the plain ship fight.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/render/TextMesh.h"
#include "quests/Mission_AttackTown.h"
#include "quests/Mission_Cargo.h"
#include "quests/Mission_MapDefeat.h"
#include "quests/Mission_ship.h"
#include "quests/Window_Quest.h"
#include "screens/Mission_UI.h"
#include "state/Party.h"
#include "world/Fleet.h"
#include "world/Fort.h"

#include "SideQuestsFixture.h"

namespace {

constexpr int townArea = 40;

class MissionControllersTest : public SideQuestsFixture {
protected:
    void SetUp() override {
        SideQuestsFixture::SetUp();
        UseTexts(std::string(sideQuestTexts) +
                 "tEnemyTownReadyToBeAttackedNoFort = no fort\n"
                 "tEnemyTownNotReadyToBeAttacked = not ready\n"
                 "tEnemyFortDestroyed = fort down\n"
                 "tQD_Town_Conquered_Start = #Bosun^taken: {0}\n"
                 "tParty_TownOf_british = the British town\n"
                 "tOurTownIsUnderAttack = under attack\n"
                 "tOurTownWasDefended = defended\n");
        GameObject::Create("HUD")->AddComponent<IngameUI>();
        GameObject* root = GameObject::Create("UI");
        ui = root->AddComponent<Mission_UI>();
        ui->VictoryWindow = GameObject::Create("Victory");
        ui->DefeatWindow = GameObject::Create("Defeat");
        ui->VictoryWindow->SetActive(false);
        ui->DefeatWindow->SetActive(false);
        GameObject* w = GameObject::Create("Window_Quest");
        ui->windowQuest = w->AddComponent<Window_Quest>();
        w->SetActive(false);
        Mission_UI::inst = ui;
        PlayerWrite(Player::area) = townArea;
        me = PlayerShip(townArea);
    }

    // What the dialogue window said since the last call (its speaker parts joined), and
    // the window closed again.
    std::string Said() {
        Window_Quest* w = ui->windowQuest.get();
        if (!w->gameObject()->activeSelf()) return "";
        std::string all;
        for (const std::string& t : w->characterTexts) all += t;
        if (w->characterTexts.empty() && w->dialogText) all = w->dialogText->text();
        w->OnClose();
        Frames(2);
        return all;
    }
    // Runs s seconds and collects what was said meanwhile, closing each dialogue.
    std::string SayingsFor(float s) {
        std::string all;
        for (int i = 0; i < static_cast<int>(s / 0.1f) + 1; ++i) {
            Frames(1);
            all += Said();
        }
        return all;
    }

    // The lost cargo ship under the white flag, 50 units from the player's ship.
    static Ship* CargoShipNearby() {
        auto cargo = Record(townArea, 101);
        Player::RemoveManifest(cargo);
        Ship* prize = cargo->SpawnShip(50, 0, 0, 0);
        prize->SetParty(whiteFlagParty);
        return prize;
    }

    Ship* Guard(int party) {
        auto record = Record(townArea, 101);
        Player::RemoveManifest(record);
        record->townProtection = true;
        Ship* s = record->SpawnShip(300, 0, 300, 0);
        s->SetParty(party);
        return s;
    }
    bool Won() const { return ui->VictoryWindow->activeSelf(); }
    bool Lost() const { return ui->DefeatWindow->activeSelf(); }

    Mission_UI* ui = nullptr;
    std::shared_ptr<Manifest> me;
};

TEST_F(MissionControllersTest, AnEnemyTownWithoutFortIsTakenOnceItsLastGuardIsGone) {
    Town(townArea, 1);
    Ship* guard = Guard(1);
    auto quest = Giver(eSideQuestsGiver::Ghost);
    quest->currentMissionType = eSideQuestMissionType::captureTown;
    quest->currentMissionTargetLocation = townArea;
    ASSERT_TRUE(quest->IsRunning());
    GameObject::Create("SideQuests")->AddComponent<SideQuestsManager>();
    GameObject::Create("Area")->AddComponent<Mission_AttackTown>();

    EXPECT_EQ(SayingsFor(8), "") << "no announcement at the target of a side quest";
    EXPECT_FALSE(Player::IsTownConquered(townArea)) << "a guard is left";
    Object::DestroyImmediate(guard->gameObject());
    const std::string said = SayingsFor(3);
    EXPECT_NE(said.find("taken: the British town"), std::string::npos) << said;
    EXPECT_TRUE(Player::IsTownConquered(townArea));
    Seconds(10);
    EXPECT_TRUE(quest->currentMissionDone) << "the capture mission completes";
}

TEST_F(MissionControllersTest, TheFortsFallIsReportedFirstAndTheCaptureFollowsLater) {
    Location* town = Town(townArea, 1);
    Fort* fort = GameObject::Create("Fort")->AddComponent<Fort>();
    // The attempts by hand, without the watch's own routine: the town and its fort as the
    // watch finds them in a town with a fort building.
    GameObject* area = GameObject::Create("Area");
    area->SetActive(false);
    auto* attack = area->AddComponent<Mission_AttackTown>();
    attack->location = town;
    attack->fort = fort;
    attack->hadFort = true;
    EXPECT_FALSE(attack->ProceedAttackTown()) << "the fort stands";
    EXPECT_FALSE(Player::IsTownConquered(townArea));
    fort->exist = false;
    EXPECT_FALSE(attack->ProceedAttackTown()) << "first the fort's fall is told";
    EXPECT_EQ(Said(), "fort down");
    EXPECT_FALSE(Player::IsTownConquered(townArea));
    EXPECT_TRUE(attack->ProceedAttackTown()) << "then the next attempt takes the town";
    EXPECT_TRUE(Player::IsTownConquered(townArea));
}

TEST_F(MissionControllersTest, AGiversBaseIsNeverTaken) {
    Location* base = Town(townArea, 1);
    base->sideQuestsGiverBase = 1;
    auto* attack = GameObject::Create("Area")->AddComponent<Mission_AttackTown>();
    Seconds(12);
    EXPECT_FALSE(attack->ProceedAttackTown());
    EXPECT_FALSE(Player::IsTownConquered(townArea));
    EXPECT_EQ(Said(), "") << "nothing announced at a giver's base";
}

TEST_F(MissionControllersTest, TheOwnTownUnderSiegeIsDefendedWhenNoHostileShipIsLeft) {
    Town(townArea, playerParty);
    Ship* enemy = Guard(1);
    auto* fleet = GameObject::Create("Fleet")->AddComponent<Fleet>();
    fleet->destinationArea = townArea;
    fleet->arrivedDay = 1;
    Fleet::fleets.emplace();
    Fleet::fleets->emplace_back(fleet);
    ASSERT_TRUE(ShipsManager::IsEnemyShip(playerParty));
    GameObject::Create("Area")->AddComponent<Mission_AttackTown>();
    EXPECT_NE(SayingsFor(8).find("under attack"), std::string::npos);
    EXPECT_EQ(SayingsFor(5).find("defended"), std::string::npos) << "the enemy is still there";
    Object::DestroyImmediate(enemy->gameObject());
    EXPECT_NE(SayingsFor(3).find("defended"), std::string::npos);
    EXPECT_EQ(SayingsFor(6), "") << "once only";
}

TEST_F(MissionControllersTest, TheOwnTownWithoutAFleetStartsNoWatch) {
    Town(townArea, playerParty);
    Guard(1);
    GameObject::Create("Area")->AddComponent<Mission_AttackTown>();
    EXPECT_EQ(SayingsFor(12), "");
}

TEST_F(MissionControllersTest, TheCargoPiratesWaitLongerAtLowerLevels) {
    struct Row {
        int level, minSec, maxSec;
    } rows[] = {{1, -1, -1}, {2, 150, 299}, {3, 75, 239}, {4, 15, 149}, {9, 15, 149}};
    for (const Row& r : rows) {
        int lo = 100000, hi = -100000;
        for (int seed = 0; seed < 400; ++seed) {
            Random::InitState(seed);
            const int d = Mission_Cargo::PirateDelaySeconds(r.level);
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
        EXPECT_EQ(lo, r.minSec) << "level " << r.level;
        EXPECT_EQ(hi, r.maxSec) << "level " << r.level;
    }
}

TEST_F(MissionControllersTest, TheCargoRewardIsPaidOnceAfterTheCargoShipWasMetAndLeftBehind) {
    Ship* prize = CargoShipNearby();
    auto* mission = GameObject::Create("Mission_Cargo")->AddComponent<Mission_Cargo>();
    const int exp = Player::GetExperience();
    Seconds(3);
    EXPECT_EQ(mission->progress, Mission_Cargo::Progress::met);
    EXPECT_EQ(Player::GetExperience(), exp) << "the cargo ship is still near";
    Object::DestroyImmediate(prize->gameObject());
    Seconds(2);
    EXPECT_EQ(mission->progress, Mission_Cargo::Progress::rewarded);
    EXPECT_EQ(Player::GetExperience(), exp + 5);
    Seconds(5);
    EXPECT_EQ(Player::GetExperience(), exp + 5) << "once";
    EXPECT_FALSE(Lost());
    // The watch goes on after the reward: the player's last record leaves the area.
    me->area = townArea + 1;
    Seconds(2);
    EXPECT_TRUE(Lost());
}

// With no active ship (between two ships) the cargo ship is not left behind: the reward
// waits for the next active ship to be far from it.
TEST_F(MissionControllersTest, NoCargoRewardWhileThereIsNoActiveShip) {
    Ship* prize = CargoShipNearby();
    auto* mission = GameObject::Create("Mission_Cargo")->AddComponent<Mission_Cargo>();
    const int exp = Player::GetExperience();
    Seconds(3);
    ASSERT_EQ(mission->progress, Mission_Cargo::Progress::met);
    Ship* active = ShipControl::instance->ship.get();
    ShipControl::instance->ship = nullptr;
    Seconds(3);
    EXPECT_EQ(mission->progress, Mission_Cargo::Progress::met);
    EXPECT_EQ(Player::GetExperience(), exp);
    EXPECT_FALSE(Lost()) << "the record is still in the area";
    ShipControl::instance->ship = active;
    Object::DestroyImmediate(prize->gameObject());
    Seconds(2);
    EXPECT_EQ(mission->progress, Mission_Cargo::Progress::rewarded);
    EXPECT_EQ(Player::GetExperience(), exp + 5);
}

TEST_F(MissionControllersTest, NoCargoRewardWithoutMeetingTheCargoShip) {
    auto* mission = GameObject::Create("Mission_Cargo")->AddComponent<Mission_Cargo>();
    const int exp = Player::GetExperience();
    Seconds(5);
    EXPECT_EQ(mission->progress, Mission_Cargo::Progress::notMet);
    EXPECT_EQ(Player::GetExperience(), exp);
}

// The open world of every single-player sea scene carries the watch, so that the player's
// last ship lost anywhere at sea loses the game.
TEST_F(MissionControllersTest, LosingEveryShipLosesAMapMission) {
    GameObject* world = Templates::Get("Area/Area_OpenWorld");
    ASSERT_NE(world, nullptr);
    EXPECT_NE(world->GetComponent<Mission_MapDefeat>(), nullptr) << "the open world watches for the last ship";
    GameObject::Create("Mission")->AddComponent<Mission_MapDefeat>();
    Seconds(8);
    EXPECT_FALSE(Lost()) << "the ship sails";
    ShipControl::instance->RemoveShipLocal(me->ship.get());
    Object::DestroyImmediate(me->ship->gameObject());
    Seconds(3);
    EXPECT_TRUE(Lost());
}

TEST_F(MissionControllersTest, AShipFightEndsInVictoryOrDefeat) {
    // Victory: the last enemy is gone.
    Ship* enemy = Guard(1);
    auto* fight = GameObject::Create("Mission_ship")->AddComponent<Mission_ship>();
    Seconds(3);
    EXPECT_FALSE(Won());
    Object::DestroyImmediate(enemy->gameObject());
    Seconds(2);
    EXPECT_TRUE(Won());
    EXPECT_FALSE(Lost());
    Object::DestroyImmediate(fight->gameObject());

    // Defeat, though no enemy is left: the player has nothing left in the area.
    ui->VictoryWindow->SetActive(false);
    me->area = townArea + 1;
    GameObject::Create("Mission_ship")->AddComponent<Mission_ship>();
    Seconds(2);
    EXPECT_TRUE(Lost());
    EXPECT_FALSE(Won());
}

}  // namespace
