// Tests of the quest actions that give and take (gold, rubies, skill points, plans, ship
// classes, maps, towns, buildings, captains, cargo) and of those that switch world and map
// state (the sea monster, stores, boarding, fleet destinations, hidden buildings, the map
// button, the log, markers, known and unlocked locations), each item of the test project
// run on its own as the quest engine runs it.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "quests/Project.h"
#include "quests/QAction.h"
#include "quests/QuestsManager.h"
#include "screens/Mission_UI.h"
#include "ships/Kraken.h"
#include "state/Captain.h"
#include "state/Captains.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "QuestActionsFixture.h"
#include "support/LogCapture.h"
#include "support/PlayerWrite.h"
#include "world/Fleet.h"
#include "world/eBuilding.h"
#include "world/TreasureIsland.h"

namespace {

TEST_F(QuestActionsTest, RewardsAndGrantsChangeThePlayersPossessions) {
    Map::locations.reset();
    AddLocation(101, true);
    AddLocation(231, false);
    // A row prepares the player with before, runs the item with this uid and checks the outcome
    // with after. The text in what labels a failure, as the rows share the same two checks.
    const struct {
        const char* what;
        std::function<void()> before;
        int uid;
        std::function<bool()> after;
    } cases[] = {
        {"gold never below 0", [] { Player::SetGold(200); }, 1, [] { return Player::GetGold() == 0; }},
        {"gold added", [] { Player::SetGold(200); }, 2, [] { return Player::GetGold() == 500; }},
        {"rubies held and received",
         [] {}, 3,
         [] { return Player::GetRubyCount() == 2 && Player::GetTotalReceivedRubyCount() == 2; }},
        {"skill points", [] {}, 4, [] { return Player::GetSkillPoints() == 3; }},
        {"plans of a type", [] {}, 5, [] { return Player::GetShipPlansPercent(201) == 10; }},
        {"plans of no type", [] {}, 6, [] { return !Player::GetShipPlans().has_value(); }},
        {"ship class as given", [] {}, 7, [] { return Player::MaxShipClass() == 4; }},
        {"a premium map by name", [] {}, 8, [] { return Player::HasPremiumMap(1) && Player::premiumMap; }},
        {"premium map num", [] {}, 9, [] { return !Player::premiumMap.has_value(); }},
        {"premium map none", [] {}, 10, [] { return !Player::premiumMap.has_value(); }},
        {"treasure map: uncovered, no second map",
         [] { Player::AddTreasureMap(231); }, 11,
         [] { return Player::IsLocationKnown(231) && Player::treasureMap->size() == 1; }},
        {"a town held stays as it was conquered",
         [] {
             // The town is taken on day 3 and the item runs on day 9. A second conquest would add
             // another entry or change the recorded day to 9, so the row asks for one town and day
             // 3.
             Player::AddDays(3);
             Player::AddTown(101);
             Player::AddDays(6);
         },
         12, [] { return Player::towns->size() == 1 && (*Player::townsConquerDay)[0] == 3; }},
        {"town aggressive", [] {}, 20, [] { return Player::IsTownAggressive(101); }},
        {"town calm again", [] { Player::SetTownAggressive(101, true); }, 21, [] { return !Player::IsTownAggressive(101); }},
    };
    for (const auto& c : cases) {
        // Rows leave gold, maps and towns behind, so the player is reset before each one. The
        // fleet is then set to an empty list, and before comes last because the reset would wipe
        // what it prepares. The two locations added above are shared by the rows.
        Player::ResetForTests();
        PlayerWrite(Player::manifest) = Player::ManifestList{};
        c.before();
        // A failed EXPECT lets the loop go on, so one broken action doesn't hide the results of
        // the rows after it.
        EXPECT_TRUE(Run(c.uid)) << c.what << ": finishes in its first step";
        EXPECT_TRUE(c.after()) << c.what;
    }
}

TEST_F(QuestActionsTest, RemoveTownGivesTheTownBackAndClearsTheFleetsHeadingForIt) {
    // Party 2 is the owner the town must return to once the player loses it.
    Location* town = AddLocation(101, true, 2);
    // Makes a bare fleet with nothing but a destination. Register is what puts it among the fleets
    // that GetCount and GetFleetHeadingTo look through.
    auto fleetTo = [](int area) {
        auto* f = GameObject::Create("Fleet")->AddComponent<Fleet>();
        f->destinationArea = area;
        Fleet::Register(f);
        return f;
    };
    fleetTo(101);
    fleetTo(102);
    // Not the player's town: the fleets go all the same, as the action starts.
    std::unique_ptr<QAction> action = Start(13);
    // Of the two fleets, the one for 101 is gone after Start alone, before any Step, and the one
    // for 102 is left.
    EXPECT_EQ(Fleet::GetCount(), 1);
    EXPECT_EQ(Fleet::GetFleetHeadingTo(101), nullptr);
    // A town that isn't the player's gives the action nothing to take back, yet it finishes, so
    // the quest can go on.
    EXPECT_TRUE(action->Step());

    Player::AddTown(101);
    // Party 0 is the player's. Checking it here proves that the 2 seen after the action was
    // restored and had not simply stayed.
    EXPECT_EQ(town->party, 0);
    EXPECT_TRUE(Run(13));
    EXPECT_FALSE(Player::IsTownConquered(101));
    EXPECT_EQ(town->party, 2) << "its original party";
}

TEST_F(QuestActionsTest, AddBuildingRaisesOrConstructsButNeverLowers) {
    std::shared_ptr<Manifest> yard = Building(static_cast<int>(eBuilding::Shipyard), 101);
    // Item 14 asks for level 2, which the two runs show from both sides: a yard at level 3 stays
    // at 3, and one at level 1 is raised to 2.
    yard->b_level = 3;
    EXPECT_TRUE(Run(14));
    EXPECT_EQ(yard->b_level, 3);
    yard->b_level = 1;
    EXPECT_TRUE(Run(14));
    EXPECT_EQ(yard->b_level, 2);

    // With no tavern in the town beforehand, the one found after item 15 must have been
    // constructed by it.
    ASSERT_EQ(Player::GetBuildingManifestInBase(static_cast<int>(eBuilding::Tavern), 101), nullptr);
    EXPECT_TRUE(Run(15));
    std::shared_ptr<Manifest> tavern = Player::GetBuildingManifestInBase(static_cast<int>(eBuilding::Tavern), 101);
    ASSERT_NE(tavern, nullptr);
    EXPECT_EQ(tavern->b_level, 1);
    EXPECT_EQ(tavern->area, 101);
    EXPECT_FALSE(tavern->isAutoInitBuilding);
}

TEST_F(QuestActionsTest, CaptainAndCargoWaitForAnActiveShipAtSea) {
    // Both actions are started while there is no ship and the same objects are stepped again
    // later. A Step that returns false must therefore leave the action able to try again.
    std::unique_ptr<QAction> captain = Start(16);
    std::unique_ptr<QAction> cargo = Start(17);
    EXPECT_FALSE(captain->Step()) << "no active ship";
    EXPECT_FALSE(cargo->Step());
    Ship* ship = ActiveShip();
    // The presence of this component is what makes the scene count as running, and the reset below
    // ends it. The ship is already active here, so the island alone holds the actions back.
    GameObject::Create("Island")->AddComponent<TreasureIsland>();
    EXPECT_FALSE(captain->Step()) << "the treasure-island scene runs";
    EXPECT_FALSE(cargo->Step());
    TreasureIsland::ResetForTests();

    EXPECT_TRUE(captain->Step());
    ASSERT_TRUE(ship->manifest->captains);
    ASSERT_TRUE(ship->manifest->captains->HasCaptain(static_cast<int>(eCaptain::Quessel)));
    EXPECT_EQ(ship->manifest->captains->GetCaptain(static_cast<int>(eCaptain::Quessel))->level, 3);
    EXPECT_TRUE(cargo->Step());
    // Quest cargo is put in without regard to free space, so all 5000 arrive.
    EXPECT_EQ(ship->manifest->hold->GetCount(ToInt(eCargo::rum)), 5000) << "beyond the hold's space";
    EXPECT_TRUE(Run(18));
    EXPECT_EQ(ship->manifest->hold->GetCount(ToInt(eCargo::rum)), 0) << "down to 0";

    // The captain leaves every record that carries him; records without captains are skipped.
    auto other = Record(0);
    // Two more records test the search: one carries the captain but has no ship made here, the
    // other has a null captains pointer, which would crash the action if it were followed
    // unchecked.
    other->captains = std::make_shared<Captains>();
    other->captains->AddCaptain(static_cast<int>(eCaptain::Quessel));
    Record(0)->captains.reset();
    EXPECT_TRUE(Run(19));
    EXPECT_FALSE(ship->manifest->captains->HasCaptain(static_cast<int>(eCaptain::Quessel)));
    EXPECT_FALSE(other->captains->HasCaptain(static_cast<int>(eCaptain::Quessel)));
}

TEST_F(QuestActionsTest, MapActionsSwitchTheQuestHeldState) {
    const struct {
        const char* what;
        std::function<void()> before;
        int uid;
        std::function<bool()> after;
    } cases[] = {
        {"kraken blocked", [] {}, 30, [] { return QuestsManager::IsBlockedKrakenUse(); }},
        {"kraken rested",
         [] { Kraken::lastSummonDay = 4, Kraken::lastSummonHour = 3; }, 31,
         [] { return Kraken::HoursToSummonKraken() == 0 && Kraken::lastSummonDay == 0; }},
        {"two stores cleared, a missing one ignored",
         [] {
             // Item 34 names two of these stores and one that doesn't exist. "Kept" must remain as
             // the only store, which shows that the missing name neither stops the action nor
             // removes something else.
             QuestsManager::storeData.clear();
             for (const char* id : {"Escort", "Wrecks", "Kept"}) {
                 QActionItemsStore s;
                 s.storeId = id;
                 QuestsManager::storeData.push_back(s);
             }
         },
         34,
         [] { return QuestsManager::storeData.size() == 1 && QuestsManager::storeData[0].storeId == "Kept"; }},
        {"boarding disabled", [] {}, 35, [] { return QuestsManager::IsDisabledBoarding(); }},
        {"all fleets kept off",
         [] {}, 36,
         [] {
             // The last argument picks the kind of fleet, true for warships and false for civil
             // ones. The two are held separately, so a ban on all fleets has to show up under
             // both.
             return QuestsManager::IsFleetDestinationDisabled(101, true) &&
                    QuestsManager::IsFleetDestinationDisabled(101, false);
         }},
        {"warships allowed again, civil still kept off",
         [] {
             // Both kinds are banned first. Item 37 lifts the ban for warships only, so the civil
             // ban must outlast it.
             QuestsManager::DisableFleetsDestination(true, 101, true);
             QuestsManager::DisableFleetsDestination(true, 101, false);
         },
         37,
         [] {
             return !QuestsManager::IsFleetDestinationDisabled(101, true) &&
                    QuestsManager::IsFleetDestinationDisabled(101, false);
         }},
        {"hidden twice, shown once: shown",
         [] { QuestsManager::HideBuildingOnMap(true, 101, 12); }, 39,
         [] { return !QuestsManager::IsHiddenBuildingOnMap(101, 12); }},
        {"a fort hidden", [] {}, 38, [] { return QuestsManager::IsHiddenBuildingOnMap(101, 12); }},
        {"locked only: not hidden",
         [] { QuestsManager::hiddenMapUI = 1; }, 40,
         [] { return QuestsManager::IsLockedMapUI() && !QuestsManager::IsHiddenMapUI(); }},
        {"hidden, unlocked",
         [] { QuestsManager::lockedMapUI = 1; }, 41,
         [] { return !QuestsManager::IsLockedMapUI() && QuestsManager::IsHiddenMapUI(); }},
        {"a marker moved", [] {}, 43,
         [] {
             // An entry pairs a key with a position, and the key joins area and marker name: area
             // 5 and "A" give "#5_A". The coordinates 1.5 and -2.25 are exact in binary, so
             // comparing floats with == holds here.
             const auto& m = QuestsManager::changedLocationMarkerPositions;
             return m.size() == 1 && m[0].first == "#5_A" && m[0].second.x == 1.5f && m[0].second.z == -2.25f;
         }},
        {"the town form resets it at (0, 0)",
         [] { QuestsManager::SetLocationMarkerPosition(5, "A", Vector3(1, 0, 1)); }, 44,
         [] { return QuestsManager::changedLocationMarkerPositions.empty(); }},
        {"a mission uncovered", [] {}, 45, [] { return Player::IsLocationKnown(300); }},
        {"a town uncovered", [] {}, 46, [] { return Player::IsLocationKnown(102); }},
        {"a hidden location unlocked, not known yet",
         [] { AddLocation(301, false)->hiddenByQuests = true; }, 47,
         [] { return QuestsManager::IsUnlockedHiddenLocation(301) && !Player::IsLocationKnown(301); }},
        {"a location not hidden records nothing",
         [] { AddLocation(102, true); }, 48, [] { return !QuestsManager::IsUnlockedHiddenLocation(102); }},
    };
    for (const auto& c : cases) {
        // Quest state, known locations and the map are emptied before each row, since many rows
        // check a flag or an empty list that an earlier row could have changed. A row that needs a
        // location adds it in its own before.
        QuestsManager::ClearAllMembers();
        PlayerWrite(Player::knownLocations).reset();
        Map::locations.reset();
        c.before();
        EXPECT_TRUE(Run(c.uid)) << c.what << ": finishes in its first step";
        EXPECT_TRUE(c.after()) << c.what;
    }
}

TEST_F(QuestActionsTest, TheMapButtonFollowsTheLockAtOnce) {
    GameObject* go = GameObject::Create("Mission_UI");
    auto* ui = go->AddComponent<Mission_UI>();
    // Only the two button objects are filled in, as the test reads nothing else of the screen.
    ui->mapButton = GameObject::Create("Map");
    ui->noMapButton = GameObject::Create("NoMap");
    EXPECT_TRUE(Run(40));
    // The state is read straight after Run, with no frame run here in between, so the action
    // itself has to refresh the buttons. A locked map shows the second button on top of the first
    // instead of replacing it.
    EXPECT_TRUE(ui->mapButton->activeSelf());
    EXPECT_TRUE(ui->noMapButton->activeSelf()) << "locked";
    EXPECT_TRUE(Run(41));
    EXPECT_FALSE(ui->mapButton->activeSelf()) << "hidden";
    // Item 41 hides and unlocks in one go, so neither button may stay visible.
    EXPECT_FALSE(ui->noMapButton->activeSelf());
    Mission_UI::ResetForTests();
}

TEST_F(QuestActionsTest, TheSeaMonsterRisesOnceWithTheItemsAttackChoice) {
    std::unique_ptr<QAction> summon = Start(32);
    EXPECT_FALSE(summon->Step()) << "waits for an active ship";
    EXPECT_EQ(Kraken::aliveCnt, 0);
    ActiveShip();
    EXPECT_TRUE(summon->Step());
    ASSERT_EQ(Kraken::aliveCnt, 1);
    Kraken* k = GameObject::FindObjectOfType<Kraken>();
    ASSERT_NE(k, nullptr);
    EXPECT_TRUE(k->attackEnemy) << "AttackEnemy absent: true";
    EXPECT_TRUE(k->cameraLookAtOnStart);
    // The monster starts 50 below the water line.
    EXPECT_EQ(k->transform()->position(), Vector3(0, -50, 0));
    // One alive: the next summons finishes without a second monster.
    EXPECT_TRUE(Run(33));
    EXPECT_EQ(Kraken::aliveCnt, 1);
    // The immediate form is needed because the count is checked on the next line, while an
    // ordinary destroy takes effect only at the end of a frame.
    Object::DestroyImmediate(k->gameObject());
    EXPECT_EQ(Kraken::aliveCnt, 0);
    EXPECT_TRUE(Run(33));
    // The old pointer is dead after the destroy, so the monster is looked up again. The same item
    // 33 that made nothing while one was alive now makes one, with both of its choices off.
    k = GameObject::FindObjectOfType<Kraken>();
    ASSERT_NE(k, nullptr);
    EXPECT_FALSE(k->attackEnemy);
    EXPECT_FALSE(k->cameraLookAtOnStart);
}

TEST_F(QuestActionsTest, FleetDestinationsWaitWhileTheTreasureIslandRuns) {
    GameObject::Create("Island")->AddComponent<TreasureIsland>();
    std::unique_ptr<QAction> action = Start(36);
    EXPECT_FALSE(action->Step());
    // A waiting step must leave nothing half done: the ban appears only with the step that
    // finishes.
    EXPECT_FALSE(QuestsManager::IsFleetDestinationDisabled(101, true));
    TreasureIsland::ResetForTests();
    EXPECT_TRUE(action->Step());
    EXPECT_TRUE(QuestsManager::IsFleetDestinationDisabled(101, true));
}

TEST_F(QuestActionsTest, TheLogTextFollowsTheLanguageAndItsParameters) {
    Map::locations.reset();
    // The second parameter of the log item is a location, and its name replaces {1} in the text.
    AddLocation(101, true)->lName = "Port Royal";
    Trl::SetLanguageFromText("tTestLog = Sail {0} leagues to {1}.\n", false);
    EXPECT_EQ(QuestsManager::GetCurrentLogText(), "") << "no log item yet";
    EXPECT_TRUE(Run(42));
    // Only the uid of the log item is held, and the text is put together each time it is asked
    // for. That is why the new language below changes the log without running the action again.
    EXPECT_EQ(QuestsManager::logTextActionUID, 42);
    EXPECT_EQ(QuestsManager::GetCurrentLogText(), "Sail 7 leagues to Port Royal.");
    Trl::SetLanguageFromText("tTestLog = Naviguez {0} lieues jusqu'à {1}.\n", false);
    EXPECT_EQ(QuestsManager::GetCurrentLogText(), "Naviguez 7 lieues jusqu'à Port Royal.");
    // An item of another class, or a uid outside the campaign, gives no log.
    QuestsManager::logTextActionUID = 1;
    EXPECT_EQ(QuestsManager::GetCurrentLogText(), "");
    QuestsManager::logTextActionUID = 4242;
    EXPECT_EQ(QuestsManager::GetCurrentLogText(), "");
}

}  // namespace
