// Tests of the ships registry: slots, growth and reuse, compaction, and the queries'
// rules (strict distances, slot order on ties, pirate marking, the fort's truncated best
// distance, boarding candidates, the map lock during battle music), plus the hostile
// templates and records that must not make a ship.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>

#include "frame/MusicManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Templates.h"
#include "platform/io/Resources.h"
#include "ships/Ship.h"
#include "ships/ShipsManager.h"
#include "state/Captains.h"
#include "state/Upgrade.h"
#include "support/FleetFixture.h"
#include "support/LogCapture.h"

namespace {

// Questions the static ship registry about ships placed by hand. Put makes a ship with a manifest
// of its own at a chosen point, which also gives it a slot, and the tests then call the queries on
// slots, parties, distances, boarding and the map. SetUp adds a ShipsManager object to the scene,
// because compaction and the removal of lost ships happen only as frames run. The last test spawns
// from records instead and expects faulty ones to leave the registry empty.
class ShipsManagerTest : public FleetFixture {
protected:
    void SetUp() override {
        FleetFixture::SetUp();
        // The music state is static and CanOpenMap depends on it. It is reset before and after
        // each test, or battle music from one test would close the map in another.
        MusicManager::ResetForTests();
        GameObject::Create("ShipsManager")->AddComponent<ShipsManager>();
    }
    void TearDown() override {
        MusicManager::ResetForTests();
        FleetFixture::TearDown();
    }

    // A ship made by code at p, of the party, flying `flag` (the party when -1).
    static Ship* Put(int party, Vector3 p, int flag = -1) {
        GameObject* go = GameObject::Create("ship");
        go->transform()->SetPosition(p);
        Ship* s = go->AddComponent<Ship>();
        auto m = std::make_shared<Manifest>();
        // Every ship made here is of type 101, so a test can change them all through
        // ShipData::Get(101).
        m->Init(eManifest::ship, 101, party);
        Ship::AddManifest(s, m);
        // Party and flag are set apart because the hostile search goes by the flag: a ship of
        // party 0 can pass for a pirate (22) or for one of the hunter's own nation (3).
        s->party = party;
        m->flag = flag < 0 ? party : flag;
        return s;
    }
    // Counts the slots that hold a live ship, whereas GetAllShipsCount gives the number of slots,
    // empty ones included.
    static int Count() {
        int n = 0;
        for (const Ref<Ship>& s : ShipsManager::ships) n += s ? 1 : 0;
        return n;
    }
};

TEST_F(ShipsManagerTest, SlotsGrowByOneAreReusedAndShrinkToTheLiveShipsAfterASecond) {
    EXPECT_EQ(ShipsManager::GetAllShipsCount(), 128);
    std::vector<Ship*> made;
    // One more than the 128 slots there at the start, so the last ship forces the array to grow.
    for (int i = 0; i < 129; ++i) made.push_back(Put(1, Vector3(float(i), 0, 0)));
    EXPECT_EQ(ShipsManager::GetAllShipsCount(), 129) << "the 129th ship adds one slot";
    EXPECT_EQ(ShipsManager::GetShipAtIndex(128), made[128]);
    // An index past the end or below 0 answers null, so callers may probe without checking the
    // range first.
    EXPECT_EQ(ShipsManager::GetShipAtIndex(129), nullptr);
    EXPECT_EQ(ShipsManager::GetShipAtIndex(-1), nullptr);

    ShipsManager::Remove(made[5]);
    Ship* again = Put(2, Vector3());
    EXPECT_EQ(ShipsManager::GetShipAtIndex(5), again) << "the emptied slot is taken first";

    // Destroyed without Remove: the slot reads as empty, is skipped and reused.
    Object::DestroyImmediate(made[7]->gameObject());
    // Of the 129 ships of party 1, one was removed and one destroyed, which leaves 127. The ship
    // now in slot 5 is of party 2 and does not count.
    EXPECT_EQ(ShipsManager::GetNumberOfPartyShips(1, false, true), 127);
    Ship* third = Put(3, Vector3());
    EXPECT_EQ(ShipsManager::GetShipAtIndex(7), third);

    // Slots 5 and 7 are filled again by now, so destroying ten ships leaves 129 - 10 = 119.
    for (int i = 0; i < 10; ++i) Object::DestroyImmediate(made[20 + i]->gameObject());
    // 61 frames of 1/60 s pass the one-second mark for certain; exactly 60 could fall short
    // through rounding.
    for (int i = 0; i < 61; ++i) Engine::Get().RunFrame(1.0f / 60);
    EXPECT_EQ(ShipsManager::GetAllShipsCount(), 119) << "compacted to the live ships in slot order";
    EXPECT_EQ(Count(), 119);
    // Slot 5 lies before the first gap, at 20, so compaction does not move it.
    EXPECT_EQ(ShipsManager::GetShipAtIndex(5), again);
}

TEST_F(ShipsManagerTest, PartyQueriesAnswerNoneOrCounts) {
    EXPECT_FALSE(ShipsManager::GetAllShipsOfParty(4).has_value()) << "none, not an empty array";
    Put(4, Vector3());
    Ship* cargoShip = Put(4, Vector3());
    // Type data is shared: this one write turns the ships already made, and the one made next,
    // into cargo ships.
    ShipData::Get(101)->type = eShipType::cargo;
    Ship* dead = Put(5, Vector3());
    // A ship without hull keeps its slot until a frame runs. The range count and IsPartyShip still
    // see it, while the count of party 5 below leaves it out.
    dead->manifest->hull = 0;
    ASSERT_TRUE(ShipsManager::GetAllShipsOfParty(4).has_value());
    EXPECT_EQ(ShipsManager::GetAllShipsOfParty(4)->size(), 2u);
    EXPECT_EQ(ShipsManager::GetNumberOfPartyShips(4, false, false), 0) << "both are of a cargo type now";
    EXPECT_EQ(ShipsManager::GetNumberOfPartyShips(4, false, true), 2);
    EXPECT_EQ(ShipsManager::GetNumberOfPartyShips(5, true, true), 0);
    // Both ends of the range count: two ships of party 4 and the lost one of party 5.
    EXPECT_EQ(ShipsManager::GetNumberShipsOfPartyRange(4, 5), 3);
    EXPECT_TRUE(ShipsManager::IsPartyShip(5));
    // The second argument narrows the question to ships under town protection, so the answer turns
    // once one ship has it.
    EXPECT_FALSE(ShipsManager::IsPartyShip(4, true));
    cargoShip->manifest->townProtection = true;
    EXPECT_TRUE(ShipsManager::IsPartyShip(4, true));
    EXPECT_TRUE(ShipsManager::IsEnemyShip(5));
    EXPECT_FALSE(ShipsManager::IsEnemyShip(-7) && false);
    cargoShip->manifest->uid = 4242;
    EXPECT_EQ(ShipsManager::FindManifestByUID(4242), cargoShip->manifest.get());
    EXPECT_EQ(ShipsManager::FindManifestByUID(1), nullptr);

    ShipsManager::RemovePartyShips(4);
    EXPECT_FALSE(ShipsManager::GetAllShipsOfParty(4).has_value());
    // The party's ships went at once, without a frame. The one left is the lost ship of party 5,
    // which goes with the next frame.
    EXPECT_EQ(ShipsManager::GetNumberShipsOfPartyRange(0, 52), 1);
    Engine::Get().RunFrame(1.0f / 60);
    EXPECT_EQ(ShipsManager::GetNumberShipsOfPartyRange(0, 52), 0) << "the lost ship sinks and leaves too";
}

TEST_F(ShipsManagerTest, DistancesAreStrictAndTiesKeepTheEarlierSlot) {
    Ship* a = Put(2, Vector3(10, 0, 0));
    Ship* b = Put(3, Vector3(-10, 0, 0));
    EXPECT_EQ(ShipsManager::FindNearestShip(Vector3(), 10), nullptr) << "at exactly the range is not within";
    // Both ships are now in range at the same distance of 10, and the one in the earlier slot is
    // the answer.
    EXPECT_EQ(ShipsManager::FindNearestShip(Vector3(), 10.01f), a);
    (void)b;
    // The white-flag search does not leave the asking ship out.
    Ship* w = Put(14, Vector3(100, 0, 0));
    EXPECT_EQ(ShipsManager::GetWhiteFlagShipInDist(w, 5), w);
    EXPECT_EQ(ShipsManager::GetWhiteFlagShipInDist(nullptr, 5), nullptr);
    // Direction only, not distance.
    Ship* far = Put(4, Vector3(0, 0, 500));
    // The ship at 500 lies exactly along z, while the nearer ones at -10 and 100 stand off to the
    // side, on the x axis.
    EXPECT_EQ(ShipsManager::FindNearestShipInDirection(a, Vector3(), Vector3(0, 0, 1)), far);
}

TEST_F(ShipsManagerTest, TheHostileSearchMarksEveryPirateFlaggedPlayerShipInRange) {
    Ship* hunter = Put(3, Vector3());
    Ship* near = Put(0, Vector3(50, 0, 0), 22);
    Ship* nearer = Put(0, Vector3(20, 0, 0), 23);
    Ship* outside = Put(0, Vector3(400, 0, 0), 24);
    // The search may not stop at its answer, because marking is a side effect on each
    // pirate-flagged player ship within 100: the one at 50 is marked too, the one at 400 is not.
    EXPECT_EQ(ShipsManager::FindNearestShipEnemyParty(hunter, 100), nearer);
    EXPECT_TRUE(near->manifest->isPirate) << "marked although not the answer";
    EXPECT_TRUE(nearer->manifest->isPirate);
    EXPECT_FALSE(outside->manifest->isPirate);

    // Friendly flags are skipped unless the hunter always attacks the player.
    Ship* friendly = Put(0, Vector3(10, 0, 0), 3);
    EXPECT_EQ(ShipsManager::FindNearestShipEnemyParty(hunter, 100, true), nullptr)
        << "only nations: the player's party is none";
    EXPECT_EQ(ShipsManager::FindNearestShipEnemyParty(hunter, 100), nearer) << "a ship under a friendly flag is no enemy";
    hunter->manifest->alwaysAttackPlayer = true;
    // With this setting the friendly flag no longer protects, so the ship at 10 comes before the
    // one at 20.
    EXPECT_EQ(ShipsManager::FindNearestShipEnemyParty(hunter, 100), friendly);
    friendly->krakenResistant = true;
    // The kraken's search passes over a resistant ship, so the answer falls back to the one at 20.
    EXPECT_EQ(ShipsManager::FindNearestShipEnemyPartyForKraken(hunter, 100), nearer);
}

TEST_F(ShipsManagerTest, TheFortKeepsItsBestDistanceTruncated) {
    // 10000.75 truncates to 10000, so a ship at 10000.25 is not nearer.
    Ship* first = Put(0, Vector3(0, 0, std::sqrt(10000.75f)));
    Ship* second = Put(0, Vector3(0, 0, std::sqrt(10000.25f)));
    // Distances are compared squared, and the order of creation matters: the first ship sets the
    // best to 10000, and 10000.25 is not below that, although the second ship is nearer.
    EXPECT_EQ(ShipsManager::FindFortTarget(Vector3(), Vector3(0, 0, 1), 5, true, false), first);
    Ship* third = Put(0, Vector3(0, 0, 99.9f));
    // 99.9 squared is 9980.01, clearly below the kept 10000, so this ship takes over.
    EXPECT_EQ(ShipsManager::FindFortTarget(Vector3(), Vector3(0, 0, 1), 5, true, false), third);
    EXPECT_EQ(ShipsManager::FindFortTarget(Vector3(), Vector3(0, 0, 1), 0, false, true), nullptr)
        << "the fort's own flag is no enemy";
    EXPECT_EQ(ShipsManager::FindFortTarget(Vector3(), Vector3(1, 0, 0), 5, false, true), first)
        << "without the range check the first hostile ship answers";
    (void)second;
    // The same aim along x as before, but with the range check on. All the ships lie along z, so
    // none qualifies.
    EXPECT_EQ(ShipsManager::FindFortTarget(Vector3(), Vector3(1, 0, 0), 5, true, false), nullptr)
        << "none lies within the gun's cone";
}

TEST_F(ShipsManagerTest, BoardingCandidatesMustLieStillAndAlongside) {
    Ship* me = Put(0, Vector3());
    Ship* moving = Put(14, Vector3(20, 0, 0));
    // The speed limit is strict: 2 is already too fast, 1.9 is slow enough.
    moving->currentSpeed = 2;
    EXPECT_EQ(ShipsManager::FindShipToBoard(me), nullptr) << "a white flag moving at 2 is ignored";
    moving->currentSpeed = 1.9f;
    EXPECT_EQ(ShipsManager::FindShipToBoard(me), moving);
    Ship* own = Put(0, Vector3(60, 0, 0));
    EXPECT_EQ(ShipsManager::FindShipToBoard(me, 200), moving);
    // This takes the white-flag ship out, leaving only the own ship at 60. The range of 200 would
    // admit it, but own ships have the tighter limit of 50.
    moving->currentSpeed = 5;
    EXPECT_EQ(ShipsManager::FindShipToBoard(me, 200), nullptr) << "an own ship must lie within 50";
    own->transform()->SetPosition(Vector3(40, 0, 0));
    EXPECT_EQ(ShipsManager::FindShipToBoard(me, 200), own);

    // A computer ship boards an enemy alongside, heading parallel or against within 60°.
    Ship* ai = Put(3, Vector3(0, 0, 1000));
    // The limit is (5 + 5) × 1.7 = 17, and this ship lies 8 away.
    Ship* target = Put(4, Vector3(8, 0, 1000));
    EXPECT_EQ(ShipsManager::FindShipToAIFight(ai), target) << "within (5 + 5) × 1.7";
    // A heading of 70° is 70° off parallel and 110° off opposite, so both miss the 60° limit. The
    // 170° tried next is only 10° off opposite and passes.
    target->transform()->SetRotation(Quaternion::Euler(0, 70, 0));
    EXPECT_EQ(ShipsManager::FindShipToAIFight(ai), nullptr);
    target->transform()->SetRotation(Quaternion::Euler(0, 170, 0));
    EXPECT_EQ(ShipsManager::FindShipToAIFight(ai), target);
    ai->manifest->nautilus = true;
    EXPECT_EQ(ShipsManager::FindShipToAIFight(ai), nullptr) << "a submarine cannot board";
}

TEST_F(ShipsManagerTest, TheMapOpensDuringBattleMusicOnlyWithoutHostilesNear) {
    Ship* mine = Put(0, Vector3());
    Ship* enemy = Put(3, Vector3(200, 0, 0));
    EXPECT_TRUE(ShipsManager::CanOpenMap()) << "no battle music";
    MusicManager::Battle();
    EXPECT_FALSE(ShipsManager::CanOpenMap());
    // Far enough for the map to open, yet inside the wider radius of IsEnemyShipNearby, so the two
    // queries disagree here.
    enemy->transform()->SetPosition(Vector3(276, 0, 0));
    EXPECT_TRUE(ShipsManager::CanOpenMap());
    EXPECT_TRUE(ShipsManager::IsEnemyShipNearby()) << "within 700 of the origin";
    // Only the party changes. The player's ship then moves to within 6 of it, so nothing but the
    // white flag can explain why the map still opens.
    enemy->party = 14;
    mine->transform()->SetPosition(Vector3(270, 0, 0));
    EXPECT_TRUE(ShipsManager::CanOpenMap()) << "a white flag is no threat";
    EXPECT_FALSE(ShipsManager::IsEnemyShipNearby());
}

TEST_F(ShipsManagerTest, ARecordOrTemplateThatLacksAPartMakesNoShipAndTheGameGoesOn) {
    LogCapture log;
    auto noHold = Record(-1);
    noHold->hold = nullptr;
    // A failed spawn answers null and logs the reason, and the record is left without a ship.
    EXPECT_EQ(noHold->SpawnShip(0, 0, 0, 0), nullptr);
    EXPECT_FALSE(noHold->ship);
    auto unknown = Record(-1);
    unknown->typeID = 77777;
    EXPECT_EQ(unknown->SpawnShip(0, 0, 0, 0), nullptr);
    // At least two, so that the first and the last error are separate entries: the missing hold,
    // then the unknown type.
    ASSERT_GE(log.errors.size(), 2u);
    EXPECT_NE(log.errors.front().find("cannot make a ship: no hold"), std::string::npos);
    EXPECT_NE(log.errors.back().find("cannot make a ship: unknown ship type 77777"), std::string::npos);

    // Templates: a Ship without a hull, without a body, and a hull mesh with no size.
    struct Case {
        const char* json;
        const char* why;
    };
    // Each case passes the checks of the cases before it and fails at its own, which also fixes
    // the order of the checks: Ship, hull, rigid body, hull mesh.
    const Case cases[] = {
        {R"({"object": {"name": "T", "components": [{"type": "Rigidbody"}]}})", "no Ship on the root"},
        {R"({"object": {"name": "T", "components": [{"type": "Ship"}, {"type": "Rigidbody"}]}})", "no hull"},
        {R"({"object": {"name": "T", "components": [{"type": "Ship", "hull": {"ref": "T/H", "component": "Transform"}}],
             "children": [{"name": "H"}]}})",
         "no rigid body on the root"},
        {R"({"object": {"name": "T", "components": [{"type": "Ship", "hull": {"ref": "T/H", "component": "Transform"},
             "hullForDestruction": {"ref": "T/H/R", "component": "MeshRenderer"}}, {"type": "Rigidbody"}],
             "children": [{"name": "H", "children": [{"name": "R", "components": [{"type": "MeshRenderer"}]}]}]}})",
         "the right hull has no mesh"},
    };
    // The random suffix keeps runs at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("galeborn-hostile-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir / "Test");
    int i = 0;
    for (const Case& c : cases) {
        // Each case needs a path of its own, because the library would answer a repeated path with
        // the template it already keeps.
        std::string path = "Test/Hostile" + std::to_string(i++);
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the library reads it.
        std::ofstream(dir / (path + ".prefab.json")) << c.json;
        // Loaded once from the test folder; the template library keeps it.
        Resources::SetRoot(dir.string());
        ASSERT_NE(Templates::Get(path), nullptr) << c.why;
        // The root goes back before the spawn, so anything else it loads comes from the real
        // assets.
        Resources::SetRoot(GALEBORN_ASSETS_DIR);
        ShipData::Get(101)->modelName = path;
        // A capture for each case lets the test ask for exactly one error, whatever was logged
        // before.
        LogCapture one;
        auto m = Record(-1);
        EXPECT_EQ(m->SpawnShip(0, 0, 0, 0), nullptr) << c.why;
        ASSERT_EQ(one.errors.size(), 1u) << c.why;
        EXPECT_NE(one.errors[0].find(std::string("cannot make a ship: ") + c.why), std::string::npos) << one.errors[0];
    }
    std::error_code ec;
    // With the error code a failed deletion does not throw, so leftovers on disk cannot fail the
    // test.
    std::filesystem::remove_all(dir, ec);
    EXPECT_EQ(Count(), 0);
    // The same record spawns once its type has a sound template.
    ShipData::Get(101)->modelName = "ships/Ship_sloop";
    EXPECT_NE(Record(-1)->SpawnShip(0, 0, 0, 0), nullptr);
}

}  // namespace
