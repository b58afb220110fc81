// Tests of the live ship's binding to its record, hull repair and the ship registry.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "ships/Ship.h"
#include "ships/ShipsManager.h"
#include "state/Captains.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/ShipData.h"
#include "state/Player.h"
#include "state/ShipDataElement.h"
#include "state/Upgrade.h"
#include "state/eUpgrade.h"

namespace {

// The cases drive the Ship class against a hand-built Manifest and a catalogue with a single type.
// Ship::AddManifest joins the two: it clamps the record, copies the hold, works out speeds and
// draws hidden gold, and later calls read or change that shared record. The catalogue, the ship
// registry and the engine are global state, so the fixture clears them on both sides of each test.
// The expected numbers come from the catalogue entry filled in by SetUp, so a change there shifts
// them.
constexpr int shipType = 101;

class ShipTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clearing comes first, since leftovers from an earlier test would show: the registry
        // test, for one, counts exactly two slots.
        Reset();
        // A one-type catalogue: hull 50 on each side.
        GameObject* root = GameObject::Create("ShipData");
        auto* catalogue = root->AddComponent<ShipData>();
        GameObject* go = GameObject::Create("type101");
        go->transform()->SetParent(root->transform());
        auto* e = go->AddComponent<ShipDataElement>();
        e->id = shipType;
        e->type = eShipType::sloop;
        e->hull = 50;
        e->sail = 30;
        e->Crew = 20;
        e->cargo = 100;
        e->guns = {2, 2, 0, 0};
        // Each axis has its own base, so a factor applied to the wrong one shows up. The sail
        // upgrades raise x and y, steer raises z.
        e->speed = Vector3(10, 20, 30);
        e->deadAngle = 20;
        ShipData::inst = catalogue;
        // The element is parented and filled in, and ShipData::inst is set, before the catalogue
        // is initiated; the tests then look the type up by its id.
        catalogue->InitiateData();
    }
    void TearDown() override { Reset(); }
    static void Reset() {
        Engine::Get().ResetForTests();
        ShipData::ResetForTests();
        ShipsManager::ResetForTests();
    }

    // Both hull sides start at 40, ten below the type's 50, which leaves room for repairs. Slot 5
    // holds two units so that the hold copy has something to show. The record is unbound until a
    // test passes it to AddManifest.
    static std::shared_ptr<Manifest> Record() {
        auto m = std::make_shared<Manifest>();
        m->type = eManifest::ship;
        m->typeID = shipType;
        m->upgrade = std::make_shared<Upgrade>();
        m->upgrade->Init();
        m->hull = m->hullLeft = 40;
        m->crew = 10;
        m->hold = std::make_shared<CargoHold>();
        m->hold->Init(100);
        m->hold->SetHold(5, 2);
        return m;
    }
    // The component belongs to its GameObject, so the raw pointer is good only until that object
    // is destroyed or the engine is reset. Creating the ship also enters it in
    // ShipsManager::ships.
    static Ship* MakeShip() { return GameObject::Create("ship")->AddComponent<Ship>(); }
};

TEST_F(ShipTest, BindingClampsTheRecordAndCopiesTheHold) {
    Ship* ship = MakeShip();
    auto m = Record();
    m->crew = -3;
    m->hull = 0;
    m->hullLeft = -20;
    Ship::AddManifest(ship, m);
    EXPECT_EQ(ship->manifest, m);
    EXPECT_EQ(m->ship.get(), ship);
    EXPECT_EQ(m->crew, 0);
    EXPECT_EQ(m->hull, 1);
    EXPECT_EQ(m->hullLeft, 1);
    ASSERT_TRUE(m->holdCopyAtStart);
    EXPECT_NE(m->holdCopyAtStart, m->hold) << "a copy, not the hold itself";
    // Slot 5 goes from 2 to 9 only after binding, so a copy that still reads 2 was taken at
    // binding and does not follow the hold.
    m->hold->SetHold(5, 9);
    EXPECT_EQ(m->holdCopyAtStart->GetHold(5), 2);
}

TEST_F(ShipTest, SpeedFiguresFollowTheUpgrades) {
    Ship* ship = MakeShip();
    auto m = Record();
    // The party is set before binding because AddManifest decides on hidden gold by it; the last
    // check of this test relies on that.
    ship->party = 0;
    Ship::AddManifest(ship, m);
    EXPECT_EQ(ship->speed, Vector3(10, 20, 30));
    for (eUpgrade u : {eUpgrade::speed, eUpgrade::yard_Sail, eUpgrade::stay_Sail, eUpgrade::steer})
        m->upgrade->Add(static_cast<int>(u));
    // Binding the same record again works the speeds out with the upgrades in place: x is 10 × 1.1
    // × 1.2 = 13.2, y is 26.4 and z is 30 × 1.3 = 39.
    Ship::AddManifest(ship, m);
    EXPECT_FLOAT_EQ(ship->speed.x, 10 * 1.1f * 1.2f);
    EXPECT_FLOAT_EQ(ship->speed.y, 20 * 1.1f * 1.2f);
    EXPECT_FLOAT_EQ(ship->speed.z, 30 * 1.3f);
    m->upgrade->Remove(static_cast<int>(eUpgrade::steer));
    // The upgrade was taken straight out of the set, so the ship is told separately, and z falls
    // from 39 back to 30.
    Ship::UpdateAfterRemovedUpgrades(ship);
    EXPECT_FLOAT_EQ(ship->speed.z, 30);
    EXPECT_EQ(ship->hiddenGold, 0) << "the player's ships carry no hidden gold";
}

TEST_F(ShipTest, OtherPartiesDrawHiddenGoldFromTheirHull) {
    // A hull of 40 allows 20 to 39 gold. A hull of 1 halves to 0 in integer division and leaves 0
    // as the only value, the smallest range the draw must cope with.
    for (int hull : {40, 1}) {
        Ship* ship = MakeShip();
        ship->party = 3;
        auto m = Record();
        m->hull = hull;
        Ship::AddManifest(ship, m);
        EXPECT_GE(ship->hiddenGold, hull / 2) << hull;
        EXPECT_LE(ship->hiddenGold, std::max(hull - 1, hull / 2)) << hull;
        // Joining the player's party also wipes gold that was already drawn.
        Ship::SetParty(ship, 0);
        EXPECT_EQ(ship->hiddenGold, 0);
    }
}

TEST_F(ShipTest, CaptainBonuses) {
    struct Case {
        int party;
        std::vector<int> captains;
        float speed, fire, ram, repair, hit, deadAngle;
        int explode;
    };
    // Speed is an added share with 0 as neutral, while the columns from fire to deadAngle are
    // factors with 1 as neutral. The deadAngle factor applies to the type's 20, so 0.6 expects 12.
    const Case cases[] = {
        {0, {}, -0.4f, 1, 1, 1, 1, 1, 0},          // a player ship needs a captain
        {3, {}, 0, 1, 1, 1, 1, 1, 0},              // others do not
        {0, {1}, 0, 1, 1, 1, 1, 1, 0},             // a captain without a ship advantage
        {0, {4, 7}, 0, 2, 3, 1, 1, 1, 1},          // Tellquin, Coldray
        {0, {12, 11, 13}, 0.1f, 1, 1, 3, 0.5f, 0.6f, 0},  // Soveen, Liraveth, Tamsyl
        {3, {4, 7, 11}, 0, 1, 1, 1, 1, 1, 0},      // bonuses only for the player's party
    };
    for (const Case& c : cases) {
        Ship* ship = MakeShip();
        ship->party = c.party;
        auto m = Record();
        m->captains = std::make_shared<Captains>();
        // A captain who is not taken on ends the test here; otherwise the row would check the
        // bonuses of a smaller company.
        for (int id : c.captains) ASSERT_TRUE(m->captains->AddCaptain(id));
        // Raised by hand so that the check below means something: the mark must be down once the
        // parameters are updated.
        m->captains->updateCaptains = true;
        Ship::AddManifest(ship, m);
        Ship::UpdateShipCaptainParams(ship);
        EXPECT_FALSE(m->captains->updateCaptains);
        EXPECT_FLOAT_EQ(ship->captainAddSpeedPercent, c.speed) << c.party << " " << c.captains.size();
        EXPECT_FLOAT_EQ(ship->captainFireMul, c.fire);
        EXPECT_FLOAT_EQ(ship->captainRamMul, c.ram);
        EXPECT_FLOAT_EQ(ship->captainRepairMul, c.repair);
        EXPECT_FLOAT_EQ(ship->captainHitMul, c.hit);
        EXPECT_FLOAT_EQ(ship->deadAngle, 20 * c.deadAngle);
        EXPECT_EQ(ship->captainFireExplode, c.explode);
    }
}

TEST_F(ShipTest, RepairHullIsCappedAndNeedsALiveShip) {
    Ship* ship = MakeShip();
    auto m = Record();
    Ship::AddManifest(ship, m);
    // The second argument picks the side: 0 is hull, 1 is hullLeft. The first goes from 40 to 45,
    // while 40 + 1000 stops at the type's 50.
    Ship::RepairHull(ship, 0, 5);
    Ship::RepairHull(ship, 1, 1000);
    EXPECT_EQ(m->hull, 45);
    EXPECT_EQ(m->hullLeft, 50);
    // 45 plus INT32_MAX does not fit in an int, so the cap has to hold without the sum overflowing
    // first.
    Ship::RepairHull(ship, 0, INT32_MAX);
    EXPECT_EQ(m->hull, 50);
    // One side at zero is enough to lose the ship, even with the other at 50. After that neither a
    // negative nor a positive repair may change the record.
    m->hullLeft = 0;
    EXPECT_FALSE(ship->IsAlive());
    Ship::RepairHull(ship, 0, -100);
    Ship::RepairHull(ship, 1, 10);
    EXPECT_EQ(m->hull, 50);
    EXPECT_EQ(m->hullLeft, 0);
}

TEST_F(ShipTest, PartyReachesTheRecord) {
    Ship* ship = MakeShip();
    auto m = Record();
    Ship::AddManifest(ship, m);
    Ship::SetParty(ship, 22);
    EXPECT_EQ(ship->party, 22);
    EXPECT_EQ(m->flag, 22);
}

TEST_F(ShipTest, RegistryKeepsEmptySlotsAndReusesThem) {
    Ship* a = MakeShip();
    Ship* b = MakeShip();
    ASSERT_EQ(ShipsManager::ships.size(), 2u);
    auto m = Record();
    Ship::AddManifest(a, m);
    // Destroying the ship empties its slot without closing the gap, so b keeps index 1. The next
    // ship made takes slot 0 and the list stays at two, which means that code walking the list
    // must expect empty entries.
    Object::DestroyImmediate(a->gameObject());
    EXPECT_FALSE(ShipsManager::ships[0]);
    EXPECT_EQ(ShipsManager::ships[1].get(), b);
    EXPECT_FALSE(m->ship) << "the record outlives its ship";
    Ship* c = MakeShip();
    EXPECT_EQ(ShipsManager::ships.size(), 2u);
    EXPECT_EQ(ShipsManager::ships[0].get(), c);
    ShipsManager::Remove(b);
    EXPECT_FALSE(ShipsManager::ships[1]);
}

TEST_F(ShipTest, ASpawnedShipUnderTheWhiteFlagIsReadiedForThePlayer) {
    struct Case {
        const char* name;
        int party, flag, crew, hull, hullLeft, sail, sailBack;
        bool haveSails;
        int expFlag, expCrew, expHull, expHullLeft, expSail, expSailBack;
    };
    // Type: hull 50, sails 30, crew 20; 30 percent is 15 and 9. The minimum crew is 35
    // percent of the crew, 7, and a ship at it gets 7 + 20 percent of 20, 11.
    constexpr int minCrew = 7, raised = 11;
    // Readying needs both party 0 and flag 14; the last two rows each lack one and stay as they
    // are. Each side is raised to its floor by itself: in the second row hullLeft goes from 14 to
    // 15 and sailBack from 8 to 9, while hull 15 and sail 9 already stand at theirs.
    const Case cases[] = {
        {.name = "at the minimum crew, low hull and sails",
         .party = 0, .flag = 14, .crew = minCrew, .hull = 5, .hullLeft = 40, .sail = 2, .sailBack = 20,
         .haveSails = true,
         .expFlag = 22, .expCrew = raised, .expHull = 15, .expHullLeft = 40, .expSail = 9, .expSailBack = 20},
        {.name = "above the minimum crew, just below 30 percent",
         .party = 0, .flag = 14, .crew = minCrew + 1, .hull = 15, .hullLeft = 14, .sail = 9, .sailBack = 8,
         .haveSails = true,
         .expFlag = 22, .expCrew = minCrew + 1, .expHull = 15, .expHullLeft = 15, .expSail = 9, .expSailBack = 9},
        {.name = "no sails: left alone",
         .party = 0, .flag = 14, .crew = 0, .hull = 1, .hullLeft = 1, .sail = 0, .sailBack = 0, .haveSails = false,
         .expFlag = 22, .expCrew = raised, .expHull = 15, .expHullLeft = 15, .expSail = 0, .expSailBack = 0},
        {.name = "not the white flag",
         .party = 0, .flag = 3, .crew = 0, .hull = 1, .hullLeft = 1, .sail = 0, .sailBack = 0, .haveSails = true,
         .expFlag = 3, .expCrew = 0, .expHull = 1, .expHullLeft = 1, .expSail = 0, .expSailBack = 0},
        {.name = "not the player's party",
         .party = 4, .flag = 14, .crew = 0, .hull = 1, .hullLeft = 1, .sail = 0, .sailBack = 0, .haveSails = true,
         .expFlag = 14, .expCrew = 0, .expHull = 1, .expHullLeft = 1, .expSail = 0, .expSailBack = 0},
    };
    // The crew columns rest on this minimum, so a changed crew rule stops the test here instead of
    // failing row after row.
    ASSERT_EQ(ShipData::GetMinCrew(shipType), minCrew);
    // A ship that gives up the white flag takes the player's, hence 22 in expFlag.
    Player::SetFlag(22);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ship* ship = MakeShip();
        auto m = Record();
        Ship::AddManifest(ship, m);
        // The row goes in after binding, since AddManifest clamps the record. Party and flag are
        // written separately because SetParty would make them equal, and the rows need party 0
        // under flag 14.
        ship->party = c.party;
        m->flag = c.flag;
        m->crew = c.crew;
        m->hull = c.hull;
        m->hullLeft = c.hullLeft;
        m->sail = c.sail;
        m->sailBack = c.sailBack;
        m->haveSails = c.haveSails;
        Ship::UpdateSpawnedShip(ship);
        EXPECT_EQ(m->flag, c.expFlag) << c.crew;
        EXPECT_EQ(m->crew, c.expCrew) << c.crew;
        EXPECT_EQ(m->hull, c.expHull) << c.crew;
        EXPECT_EQ(m->hullLeft, c.expHullLeft) << c.crew;
        EXPECT_EQ(m->sail, c.expSail) << c.crew;
        EXPECT_EQ(m->sailBack, c.expSailBack) << c.crew;
    }
    Player::SetFlag(22);
}

TEST_F(ShipTest, StoppingKeepsAnEmptySailStateSave) {
    Ship* ship = MakeShip();
    ship->sailState = eSailState::full;
    // This ship has no record, so Stop must manage without a manifest.
    Ship::Stop(ship);
    EXPECT_EQ(ship->sailState, eSailState::none);
    EXPECT_EQ(ship->backupSailState, eSailState::back);  // back stands for an empty save and stays
    ship->sailState = eSailState::front;
    // With a real state saved, Stop replaces it with none, unlike the first call.
    ship->backupSailState = eSailState::full;
    Ship::Stop(ship);
    EXPECT_EQ(ship->backupSailState, eSailState::none);
}

TEST_F(ShipTest, AmmunitionGoesIntoTheHoldAndWhatDoesNotFitComesBack) {
    Ship* ship = MakeShip();
    auto m = Record();
    Ship::AddManifest(ship, m);
    int free = m->hold->GetFreeSpaceFor(0);
    // AddAmmo returns the part left over: three more than the free space gives 3 back and fills
    // the hold. A negative amount takes balls out and returns 0.
    EXPECT_EQ(Ship::AddAmmo(ship, 0, free + 3), 3);
    EXPECT_EQ(m->hold->GetCount(0), free);
    EXPECT_EQ(Ship::AddAmmo(ship, 0, -2), 0);
    EXPECT_EQ(m->hold->GetCount(0), free - 2);
    // Guns are not loaded: nothing goes back to the hold on unloading.
    Ship::UnloadAllAmmo(ship);
    EXPECT_EQ(m->hold->GetCount(0), free - 2);
    EXPECT_EQ(Ship::AddAmmo(MakeShip(), 0, 5), 5);  // an unbound ship keeps nothing
}

}  // namespace
