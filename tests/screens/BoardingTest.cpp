// Tests of boarding at sea: the boarding screen's capture with its record, the crew-move
// refusal, goods that never overfill the receiving hold, a floating cargo taken whole and
// removed once empty, a freed slave ship; and the boarding fight's rules (strength,
// damage range, cooldowns, ghost ships, the AI's start, the quest line's stop) and a
// fight fought frame by frame to a win, with the block on AI fights after it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "multiplayer/MultiplayerGame.h"
#include "platform/core/GameObject.h"
#include "quests/Project.h"
#include "quests/QAction.h"
#include "quests/QuestsManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "screens/Ship_UI_Abordage.h"
#include "screens/Ship_UI_Fight.h"
#include "ships/ShipAI.h"
#include "state/eCargo.h"
#include "support/BroadsideFixture.h"
#include "support/PlayerWrite.h"

namespace {

// Brigs of crew 57 (minimum 20) and 71 (minimum 25), and the floating cargo's kind (crew 0).
constexpr int small = 671, large = 672, cargoType = 71;

// Gives the boarding tests one active ship, one ship alongside and a screen wired by hand instead
// of from the sea scene. The usual order is Mine, then Other, then Board, because boarding needs
// both ships to exist.
class BoardingTest : public BroadsideFixture {
protected:
    void SetUp() override {
        BroadsideFixture::SetUp();
        AddTypes({{small, eShipType::brig, 100, 100, 57, 1000},
                  {large, eShipType::brig, 100, 100, 71, 1000},
                  {cargoType, eShipType::cargo, 100, 100, 0, 1000}});
        // The player is put in area 5, the same area Mine uses for its record. A captured ship is
        // later expected to take over this value.
        PlayerWrite(Player::area) = 5;
        // Only the objects these tests look at are created; the remaining fields of the screen
        // stay unset. A test that needs another one, such as the no-space notice, creates it
        // itself.
        screen = GameObject::Create("HUD")->AddComponent<Ship_UI_Abordage>();
        screen->abordageScreen = GameObject::Create("AbordageScreen");
        screen->abordageScreen->SetActive(false);
        screen->mainScreen = GameObject::Create("MainScreen");
        screen->abordageNoCaptureInfo = GameObject::Create("NoCaptureInfo");
        screen->abordageNoCaptureInfo->SetActive(false);
        screen->takeAllButton = GameObject::Create("TakeAll");
    }

    // The player's active ship (a record of the fleet) with this crew and an empty hold of 1000.
    Ship* Mine(int crew, int type = large) {
        // Crew and hold are set on the record before the ship is spawned from it, so the ship
        // starts with these values. The hold is cleared first, so that later counts come only from
        // what the test puts in.
        auto m = Record(5, type);
        m->crew = crew;
        m->hold->Clear();
        m->hold->SetSize(1000);
        Ship* s = m->SpawnShip(0, 0, 0, 0);
        s->SetParty(playerParty);
        ShipControl* c = Controls({s});
        // Makes the new ship the active one, the side from which the screen gives crew and goods.
        c->ship = s;
        // Gives the new objects two frames to start up before a test boards or fights.
        Frames(2);
        return s;
    }
    // Another ship alongside, of the party, with this crew and an empty hold.
    static Ship* Other(int party, int crew, int type = small) {
        // Placed at x = 10, close to the ship that Mine spawns at the origin. The default type is
        // the smaller brig, so its minimum of 20 and full crew of 57 apply unless a test passes
        // another type.
        Ship* s = SetOut(party, 10, 0, 0, type);
        s->manifest->crew = crew;
        s->manifest->hold->Clear();
        s->manifest->hold->SetSize(1000);
        return s;
    }
    void Board(Ship* other) {
        // The ship alongside must be set before Abordage, which takes no argument and works on
        // this field.
        screen->aShip = other;
        screen->Abordage();
    }

    Ship_UI_Abordage* screen = nullptr;
};

// The trace: the active ship has 60 men and needs 25, so 35 can go; the prize has 10 and needs 20,
// so 10 are missing. Since 10 is within 35 the capture is allowed, and it moves just those 10,
// leaving 50 and 20.
TEST_F(BoardingTest, ACaptureMovesTheShortfallAndTheShipJoinsTheFleetWithItsRecord) {
    Ship* mine = Mine(60);
    mine->manifest->flag = 24;
    Ship* prize = Other(3, 10);
    // The prize first belongs to party 3 and then strikes its colours, so it is boarded as a
    // beaten ship.
    prize->SetParty(whiteFlagParty);
    // Protection, area 9 and the flag are given values that differ from the expected ones, so the
    // checks after the capture prove that the record was rewritten.
    prize->manifest->townProtection = true;
    prize->manifest->area = 9;
    Board(prize);
    ASSERT_TRUE(screen->IsScreenShown());
    EXPECT_TRUE(Ship_UI_Abordage::abordage);
    EXPECT_TRUE(screen->CanCaptureShip()) << "35 spare men against 10 short";
    // Taken before the capture, so the later check measures growth by exactly one and does not
    // depend on how many records the fixture made.
    const size_t fleet = Player::manifest->size();

    screen->AbordageCaptureShip();
    EXPECT_EQ(mine->GetCrewCount(), 50);
    EXPECT_EQ(prize->GetCrewCount(), 20) << "exactly the shortfall";
    EXPECT_EQ(prize->party, playerParty);
    EXPECT_EQ(prize->manifest->flag, 24) << "the active ship's flag";
    EXPECT_EQ(prize->manifest->area, 5);
    EXPECT_FALSE(prize->manifest->townProtection);
    EXPECT_EQ(Player::manifest->size(), fleet + 1);
    EXPECT_GE(Player::FindManifestIndex(prize->manifest.get()), 0);
    EXPECT_EQ(prize->hiddenGold, 0) << "a captured ship carries no hidden gold";
}

// Together the ships hold 35 men but need 25 + 20 = 45, so only one of them can be properly
// manned. Moving crew by hand is therefore either refused or amounts to changing ships.
TEST_F(BoardingTest, ManningTheOtherShipByHandCapturesItAndTheRefusalHoldsForTheOnlyShipHere) {
    Ship* mine = Mine(30);
    Ship* prize = Other(whiteFlagParty, 5);
    prize->SetParty(whiteFlagParty);
    Board(prize);
    EXPECT_FALSE(screen->CanCaptureShip()) << "5 spare men against 15 short";

    // Ten men: the active ship falls below its minimum, the other stays below its own.
    EXPECT_FALSE(screen->MoveCrew(mine->manifest, prize->manifest, 10));
    EXPECT_TRUE(screen->abordageNoCaptureInfo->activeSelf());
    EXPECT_EQ(mine->GetCrewCount(), 30);
    EXPECT_EQ(prize->GetCrewCount(), 5);

    // Fifteen men bring the other ship to its minimum: allowed, and it is captured; the
    // active ship, now below its minimum, strikes its colours and leaves the fleet.
    EXPECT_TRUE(screen->MoveCrew(mine->manifest, prize->manifest, 15));
    EXPECT_EQ(prize->party, playerParty);
    EXPECT_EQ(prize->GetCrewCount(), 20);
    EXPECT_TRUE(IsWhiteFlag(mine->party));
    // The former party is kept when the colours are struck, so it can still be told whose ship
    // this was.
    EXPECT_EQ(mine->partyBeforeWhiteFlag, playerParty);
}

// Moving goods takes two calls: PutCargo chooses the kind, then CargoHelperEnd delivers the amount
// picked. The amount is cut to what the receiver can hold, and the remainder stays with the giver.
TEST_F(BoardingTest, GoodsAndCrewNeverOverfillTheReceiverAndWhatDoesNotFitStays) {
    Ship* mine = Mine(60);
    Ship* other = Other(playerParty, 30);
    other->SetParty(playerParty);
    // The hold shrinks to 100 and one cannon takes 50 of it. The 50 left hold two planks at 25
    // each, so a request for 10 moves 2 and leaves 8.
    other->manifest->hold->SetSize(100);
    other->manifest->hold->SetHold(ToInt(eCargo::cannon), 1);  // 50 of 100 used
    mine->manifest->hold->SetHold(ToInt(eCargo::planks), 10);  // 25 a unit
    Board(other);
    EXPECT_FALSE(screen->captureShipButton) << "no capture controls for an own ship";

    screen->PutCargo(ToInt(eCargo::planks));
    screen->CargoHelperEnd(10);  // more than the two units that fit
    EXPECT_EQ(other->manifest->hold->GetCount(ToInt(eCargo::planks)), 2);
    EXPECT_EQ(mine->manifest->hold->GetCount(ToInt(eCargo::planks)), 8);

    // A full hold opens no picker: the no-space notice shows.
    screen->noSpaceWondow = GameObject::Create("NoSpace");
    screen->noSpaceWondow->SetActive(false);
    // The hold is now exactly full, 50 for the cannon and 2 x 25 for the planks, so there is no
    // amount left to choose.
    screen->PutCargo(ToInt(eCargo::planks));
    EXPECT_TRUE(screen->noSpaceWondow->activeSelf());

    // Crew: the receiving ship's room (57 - 30) bounds the move.
    screen->AbordageMoveCrew1();
    screen->CargoHelperEnd(40);
    EXPECT_EQ(other->GetCrewCount(), 57);
    EXPECT_EQ(mine->GetCrewCount(), 33);
}

// Sugar takes 50 a unit, so the three units need 150. The first boarding has room for two, the
// second for the last one, and the floating object may go only after that.
TEST_F(BoardingTest, AFloatingCargoIsTakenWholeOnlyWhenItFitsAndGoesOnceEmpty) {
    Ship* mine = Mine(60);
    mine->manifest->hold->SetSize(100);
    Ship* cargo = Other(whiteFlagParty, 0, cargoType);
    cargo->SetParty(whiteFlagParty);
    cargo->manifest->hold->SetHold(ToInt(eCargo::sugar), 3);  // 150: more than the free 100
    // A Ref turns false once its object is destroyed, so it can be tested after the removal. The
    // raw pointer could not tell.
    const Ref<Ship> kept = cargo;
    Board(cargo);
    EXPECT_FALSE(screen->takeAllButton->activeSelf());
    EXPECT_FALSE(screen->CanCaptureShip());
    // Called directly although the button is hidden, which shows that the handler itself limits
    // the amount: 100 / 50 = 2 units move and 1 remains.
    screen->AbordageTakeAll();
    EXPECT_EQ(mine->manifest->hold->GetCount(ToInt(eCargo::sugar)), 2);
    EXPECT_EQ(cargo->manifest->hold->GetCount(ToInt(eCargo::sugar)), 1) << "the rest stays afloat";
    screen->EndAbordageNow();
    // One frame passes after closing so that a pending removal would have taken effect; without it
    // the check that the cargo stays would prove little.
    Frames(1);
    EXPECT_TRUE(kept) << "a cargo that still holds goods stays";

    // With the larger hold the last unit fits whole, so the same cargo now offers the take-all
    // button.
    mine->manifest->hold->SetSize(1000);
    Board(cargo);
    EXPECT_TRUE(screen->takeAllButton->activeSelf());
    screen->AbordageTakeAll();
    EXPECT_EQ(mine->manifest->hold->GetCount(ToInt(eCargo::sugar)), 3);
    screen->EndAbordage();
    Frames(1);
    EXPECT_FALSE(kept) << "the emptied cargo is removed when the screen closes";
    EXPECT_FALSE(screen->IsScreenShown());
}

// Boarding a slave ship is settled inside Abordage itself. Both crews are filled up, to 57 on the
// smaller brig and 71 on the larger, though the two ships began with only 34 men between them.
TEST_F(BoardingTest, ASlaveShipIsFreedAndJoinsTheFleetWithoutTheScreen) {
    Ship* mine = Mine(30);
    Ship* slaves = Other(3, 4);
    // The mark must be set before boarding, since it decides that the screen stays closed.
    slaves->SetSlaveShip(true);
    Board(slaves);
    EXPECT_FALSE(screen->IsScreenShown());
    EXPECT_EQ(slaves->GetCrewCount(), 57);
    EXPECT_EQ(mine->GetCrewCount(), 71);
    EXPECT_FALSE(slaves->IsSlaveShip());
    EXPECT_EQ(slaves->party, playerParty);
    EXPECT_GE(Player::FindManifestIndex(slaves->manifest.get()), 0);
}

TEST_F(BoardingTest, AFloatingCargoStaysPastItsTimeWhileTheScreenShowsIt) {
    Mine(60);
    Ship* cargo = Other(whiteFlagParty, 0, cargoType);
    cargo->SetParty(whiteFlagParty);
    cargo->manifest->hold->SetHold(ToInt(eCargo::sugar), 3);
    const Ref<Ship> kept = cargo;
    cargo->DelayedDestroyCargo();  // 300 s in calm weather
    Board(cargo);
    // Two seconds beyond the 300 s lifetime, so the timer has run out while the screen still shows
    // the cargo.
    Seconds(302);
    EXPECT_TRUE(kept) << "kept while the screen shows it";
    // Closing the screen lifts the hold on the removal. The cargo still contains sugar, so it goes
    // here because its time is over, not because it is empty.
    screen->EndAbordageNow();
    Frames(2);
    EXPECT_FALSE(kept) << "removed once the screen closed";
}

// ---- The boarding fight ------------------------------------------------------------------

TEST(BoardingFightRules, StrengthDamageRangeAndTheAIStart) {
    // The rules are static functions of plain numbers, so no ships or frames are needed. In the
    // row 300 against 300 both strengths are 21, yet the minimum damages are 4 and 5: the two
    // sides use different rules and must not be merged. The row with no crew still gives the
    // player a strength of 1.
    struct Row {
        int mine, enemy, playerC, playerMin, enemyC, enemyMin;
    } rows[] = {
        {100, 40, 5, 1, 3, 1},
        {300, 300, 21, 4, 21, 5},
        {40, 100, 3, 1, 6, 1},
        {0, 50, 1, 1, 3, 1},
    };
    for (const Row& r : rows) {
        const int pc = Ship_UI_Fight::PlayerStrength(r.mine, r.enemy);
        const int ec = Ship_UI_Fight::EnemyStrength(r.mine, r.enemy);
        EXPECT_EQ(pc, r.playerC) << r.mine << " vs " << r.enemy;
        // Minimum damage is derived from the strength just computed, not from the crew counts.
        EXPECT_EQ(Ship_UI_Fight::PlayerMinDamage(pc), r.playerMin) << r.mine << " vs " << r.enemy;
        EXPECT_EQ(ec, r.enemyC) << r.mine << " vs " << r.enemy;
        EXPECT_EQ(Ship_UI_Fight::EnemyMinDamage(ec), r.enemyMin) << r.mine << " vs " << r.enemy;
    }
    // The AI starts only while the first number times 1.9 stays below the second. 105 passes with
    // 199.5 against 200, while 106 gives 201.4 and does not.
    EXPECT_TRUE(Ship_UI_Fight::AIStartsFight(105, 200)) << "105 x 1.9 = 199.5";
    EXPECT_FALSE(Ship_UI_Fight::AIStartsFight(106, 200));
}

TEST(BoardingFightRules, CooldownsGhostShipsAndTheQuestStop) {
    // The first wait and the wait after use are separate tables. After use each weapon waits 1.37
    // longer than the one before it, from 1.5 for weapon 0 to 6.98 for weapon 4; the starting
    // waits follow no such order.
    const float atStart[] = {0.8f, 1.5f, 3.0f, 2.0f, 2.0f};
    const float afterUse[] = {1.5f, 2.87f, 4.24f, 5.61f, 6.98f};
    for (int i = 0; i < Ship_UI_Fight::weaponCount; ++i) {
        EXPECT_FLOAT_EQ(Ship_UI_Fight::CooldownAtStart(i), atStart[i]) << i;
        EXPECT_NEAR(Ship_UI_Fight::CooldownAfterUse(i), afterUse[i], 1e-4) << i;
    }
    using G = Ship_UI_Fight::eGhost;
    // The outcome follows from the number and the flag alone, without chance. The same -13.7 means
    // pirates without the flag and gold with it.
    EXPECT_EQ(Ship_UI_Fight::GhostOutcome(-13.7f, false), G::pirates);
    EXPECT_EQ(Ship_UI_Fight::GhostOutcome(-13.7f, true), G::gold);
    EXPECT_EQ(Ship_UI_Fight::GhostOutcome(4.2f, false), G::treasure);
    EXPECT_EQ(Ship_UI_Fight::GhostOutcome(10.0f, false), G::empty);
    EXPECT_EQ(Ship_UI_Fight::GhostOutcome(2.9f, true), G::disease);

    bool breaks = false;
    // The limit is 50 % of 80, which is 40 men. From 45 a blow of 10 is cut to 5 so that exactly
    // 40 remain, and the flag reports that the fight has to stop.
    EXPECT_EQ(Ship_UI_Fight::QuestBreakDamage(10, 45, 80, 50, breaks), 5);
    EXPECT_TRUE(breaks);
    EXPECT_EQ(Ship_UI_Fight::QuestBreakDamage(4, 45, 80, 50, breaks), 4);
    EXPECT_FALSE(breaks) << "45 - 4 stays above the limit of 40";
    // With no room left above the limit the cut would come to zero, but the blow still takes one
    // man and the fight still stops.
    EXPECT_EQ(Ship_UI_Fight::QuestBreakDamage(10, 40, 80, 50, breaks), 1) << "at the limit already: one man";
    EXPECT_TRUE(breaks);
    // A share of 0 turns the rule off: the full 10 goes through and the flag is cleared, even
    // though it was true from the call before.
    EXPECT_EQ(Ship_UI_Fight::QuestBreakDamage(10, 45, 80, 0, breaks), 10);
    EXPECT_FALSE(breaks);
}

// A fight fought frame by frame: the player strikes with every weapon whenever it can.
class BoardingFightTest : public BoardingTest {
protected:
    // Only the fight screen object is wired, and the enemy must be set before StartFight reads it.
    // The member fight is the component, whereas Ship_UI_Fight::fight is the static flag that
    // tells whether a fight is running.
    Ship_UI_Fight* Start(Ship* enemy) {
        fight = GameObject::Create("FightHUD")->AddComponent<Ship_UI_Fight>();
        fight->fightScreen = GameObject::Create("FightScreen");
        fight->fightScreen->SetActive(false);
        fight->aShip = enemy;
        fight->StartFight();
        return fight;
    }
    // Blows that took crew from the enemy.
    int FightOn(Ship* enemy) {
        int blows = 0;
        // The cap of 7200 frames ends the loop should the fight never finish; the callers then
        // notice through the static flag.
        for (int f = 0; f < 60 * 120 && Ship_UI_Fight::fight; ++f) {
            Frames(1);
            for (int i = 0; i < Ship_UI_Fight::weaponCount; ++i) {
                const int before = enemy->GetCrewCount();
                fight->Fight(i);
                // A blow counts only if the crew fell during this very call, so a strike refused
                // during its cooldown adds nothing.
                blows += enemy->GetCrewCount() < before ? 1 : 0;
            }
        }
        return blows;
    }
    Ship_UI_Fight* fight = nullptr;
};

// The win changes shared state in several places: the fight flag, the AI's hold on its guns, the
// screen and the enemy's party. Each is checked, since one left behind would disturb the sailing
// that follows.
TEST_F(BoardingFightTest, AFightIsFoughtToAWinAndNoAIFightStartsWithinTheBlockAfterIt) {
    Ship* mine = Mine(71);
    Ship* enemy = Other(3, 40);
    Start(enemy);
    ASSERT_TRUE(Ship_UI_Fight::fight);
    EXPECT_TRUE(ShipAI::holdFire);
    EXPECT_TRUE(fight->fightScreen->activeSelf());
    // The distance the ships are held at depends on both hulls: 0.7 of the sum of their x sizes,
    // not a fixed number.
    EXPECT_NEAR(fight->fightDist, (mine->sizeV.x + enemy->sizeV.x) * 0.7f, 1e-4);
    EXPECT_GT(FightOn(enemy), 1) << "weapon 0 struck again after each cooldown";
    EXPECT_FALSE(Ship_UI_Fight::fight);
    EXPECT_TRUE(IsWhiteFlag(enemy->party));
    EXPECT_EQ(mine->party, playerParty);
    EXPECT_FALSE(ShipAI::holdFire);
    EXPECT_FALSE(fight->fightScreen->activeSelf());
    // AIFightTime is a moment on the game clock, not a remaining duration, so it is compared with
    // the current time plus 15. The tolerance covers the last frame.
    EXPECT_NEAR(fight->AIFightTime, Time::time() + 15.0f, 0.1f) << "no AI fight for 15 s";

    // The loser can now be boarded and captured.
    Board(enemy);
    EXPECT_TRUE(screen->IsScreenShown());
}

TEST_F(BoardingFightTest, AFightLostStrikesThePlayersColours) {
    Ship* mine = Mine(27);
    Ship* enemy = Other(3, 57);
    Start(enemy);
    ASSERT_TRUE(Ship_UI_Fight::fight);
    FightOn(enemy);
    EXPECT_FALSE(Ship_UI_Fight::fight);
    EXPECT_TRUE(IsWhiteFlag(mine->party));
    EXPECT_FALSE(IsWhiteFlag(enemy->party));
    // An index of -1 means that the record is not found in the fleet.
    EXPECT_EQ(Player::FindManifestIndex(mine->manifest.get()), -1) << "the ship left the fleet";
}

// Half of the full crew of 57 is 28.5, and the stop lies at 28. The share is taken from the full
// crew and not from the 40 men aboard, which would give 20.
TEST_F(BoardingFightTest, TheQuestLineStopsTheFightAtItsShareOfTheTargetsCrewAndItsWaitFinishes) {
    Mine(71);
    Ship* target = Other(3, 40);  // full crew 57, minimum 20: the stop at 50 % lies at 28 men
    QActionItemsStore store;
    store.storeId = "Prize";
    // The store entry names the target by its record's uid. The quest action refers to the store
    // by the name Prize, and so finds the ship.
    store.items.push_back({target->manifest->uid, 9, 5});
    QuestsManager::storeData.push_back(store);
    QuestsManager::FillActionObjectTypes();
    QuestsManager::project = std::make_unique<Qorquest::Project>();
    ASSERT_TRUE(QuestsManager::project->LoadText(
        "<p><item><template_id>QAction_WaitCaptureShip</template_id><uid>9</uid>"
        "<property><template_id>TargetStoreId</template_id><template_type>typeString</template_type><value>Prize"
        "</value></property><property><template_id>BreakBoardingOnCrewPercent</template_id><template_type>typeInt"
        "</template_type><value>50</value></property></item></p>"));
    QuestsManager::SetActiveAction(QuestsManager::project->root->childs[0].get());
    QAction* wait = QuestsManager::GetActiveAction();
    // The action must be waiting before the fight begins; the later true from Step then shows that
    // the stopped fight finished it.
    ASSERT_FALSE(wait->Step());
    Start(target);
    FightOn(target);
    EXPECT_FALSE(Ship_UI_Fight::fight);
    EXPECT_EQ(target->GetCrewCount(), 28) << "the last blow was cut to leave the limit";
    // Stopping is not winning: the target keeps its party and does not strike its colours.
    EXPECT_FALSE(IsWhiteFlag(target->party));
    EXPECT_TRUE(wait->Step()) << "the wait finishes without the capture";
    // The active action is shared static state and is cleared so that it does not outlast this
    // test.
    QuestsManager::SetActiveAction(nullptr);
}

TEST_F(BoardingTest, NeitherScreenExistsDuringAMatch) {
    auto* match = GameObject::Create("Match")->AddComponent<MultiplayerGame>();
    // The match is announced before the screens are added, because they have to see it when they
    // start up.
    MultiplayerGame::instance = match;
    GameObject* hud = GameObject::Create("MatchHUD");
    hud->AddComponent<Ship_UI_Abordage>();
    hud->AddComponent<Ship_UI_Fight>();
    // The components take themselves off the object, which needs a frame to complete.
    Frames(1);
    EXPECT_EQ(hud->GetComponent<Ship_UI_Abordage>(), nullptr);
    EXPECT_EQ(hud->GetComponent<Ship_UI_Fight>(), nullptr);
    EXPECT_EQ(Ship_UI_Fight::instance.get(), nullptr);
    EXPECT_EQ(Ship_UI_Abordage::instance.get(), screen) << "the screen of the sea HUD stays the one";
    // Cleared so that later tests do not run as if a match were on.
    MultiplayerGame::instance = nullptr;
}

// A ship without crew counts as a ghost ship, and its x position decides what waits aboard. Only
// the pirates lead to a fight; the other outcomes end at once with the white flag.
TEST_F(BoardingFightTest, GhostShipsEndWithoutAFightSaveThePiratesOnes) {
    Mine(71);
    struct Row {
        const char* name;
        float x;
        bool fights, whiteFlag;
        int gold;
    } rows[] = {
        {"pirates at -13.7", -13.7f, true, false, 0},
        {"gold at 11", 11.0f, false, true, 200},
        {"empty at 10", 10.0f, false, true, 0},
        {"treasure at 14", 14.0f, false, true, 0},
    };
    for (const Row& r : rows) {
        Ship* ghost = Other(3, 0);
        // The position has to be set before Start, where the outcome is decided.
        ghost->transform()->SetPosition(Vector3(r.x, 0, 0));
        // Gold is compared as a difference, since the amount won in one row is still there in the
        // next.
        const int gold = Player::GetGold();
        Start(ghost);
        EXPECT_EQ(Ship_UI_Fight::fight, r.fights) << r.name;
        EXPECT_EQ(IsWhiteFlag(ghost->party), r.whiteFlag) << r.name;
        EXPECT_EQ(Player::GetGold() - gold, r.gold) << r.name;
        if (r.fights) EXPECT_EQ(ghost->GetCrewCount(), 57) << r.name << ": the pirates come up, a full crew";
        // The pirates' fight is still running here and must be closed before its screen and ship
        // are destroyed, or the static flag would carry over into the next row.
        if (Ship_UI_Fight::fight) fight->CloseWindow();
        Object::Destroy(ghost->gameObject());
        Object::Destroy(fight->gameObject());
        Frames(1);
    }
}

TEST_F(BoardingFightTest, BothShipsArePulledSideBySideDuringTheFight) {
    Ship* mine = Mine(71);
    Ship* enemy = Other(3, 57);
    // The enemy starts about 15.3 away (15 across, 3 ahead) and turned by 30 degrees, so there is
    // both a distance and an angle to reduce.
    enemy->transform()->SetPositionAndRotation(Vector3(15, 0, 3), Quaternion::Euler(0, 30, 0));
    Start(enemy);
    ASSERT_TRUE(Ship_UI_Fight::fight);
    const float before = (enemy->transform()->position() - mine->transform()->position()).magnitude();
    // Forward of one ship against right of the other gives 0 when they lie parallel and about 0.5
    // at 30 degrees. The absolute value treats bow to bow and bow to stern alike.
    const float angleBefore = std::fabs(Vector3::Dot(enemy->transform()->forward(), mine->transform()->right()));
    Frames(60);
    const float after = (enemy->transform()->position() - mine->transform()->position()).magnitude();
    const float angleAfter = std::fabs(Vector3::Dot(enemy->transform()->forward(), mine->transform()->right()));
    EXPECT_LT(after, before) << "pulled towards each other beyond " << fight->fightDist;
    EXPECT_LT(angleAfter, angleBefore) << "turned towards parallel";
    EXPECT_EQ(mine->GetSailState(), eSailState::none) << "both stopped";
    EXPECT_EQ(enemy->GetSailState(), eSailState::none);
}

}  // namespace
