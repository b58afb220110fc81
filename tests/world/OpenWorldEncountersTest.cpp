// Tests of the sea encounters run by the open-world generator: the ship wave's guards and
// chances, the civil or military draw, the whaler and ghost-ship counters, the reef
// groups, the quiet start, the wreck beside a shore, ships aground and the player's
// ships left behind. Draws come from the engine's generator, seeded by each test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "frame/MusicManager.h"
#include "frame/Trl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "quests/SideQuestsManager.h"
#include "quests/Window_Quest.h"
#include "screens/Mission_UI.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/ShipData.h"
#include "state/ShipDataElement.h"
#include "state/eShipPurpose.h"
#include "support/BroadsideFixture.h"
#include "support/PlayerWrite.h"
#include "ui/game/IngameUI.h"
#include "world/Location.h"
#include "world/OpenWorldGenerator.h"
#include "world/Reef.h"
#include "world/TerrainGrid.h"

namespace {

// Type id under which SetUp registers the whaler; the tests recognise a whaler by comparing a
// ship's manifest with it.
constexpr int whalerType = 2301;

// The purpose belongs to the ship type and not to the ship, so the type must have been registered
// in ShipData.
bool IsCivil(const Ship* s) { return ShipData::Get(s->manifest->typeID)->purpose == eShipPurpose::civil; }

// Keeps the informational lines of the log that begin with "OpenWorld: ".
class TraceLines {
public:
    // The sink holds a pointer to this object, so the destructor must remove it; a line logged
    // later would otherwise be written into a dead vector.
    TraceLines() {
        id_ = Log::AddSink([this](Log::Level, std::string_view line) {
            // The line arrives as a view and is stored as a string of its own, so it stays
            // readable after the log call returns.
            if (line.find("OpenWorld: ") != std::string_view::npos) lines.emplace_back(line);
        });
    }
    ~TraceLines() { Log::RemoveSink(id_); }
    bool Has(const std::string& part) const {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    std::vector<std::string> lines;

private:
    int id_ = 0;
};

class OpenWorldEncountersTest : public BroadsideFixture {
protected:
    void SetUp() override {
        BroadsideFixture::SetUp();
        Reset();
        GameObject* root = ShipData::inst->gameObject();
        // Merchants with 12 and 9 broadside guns in each class of the smallest rank, a
        // warship for the one that has none yet, and the whaler.
        for (const auto& [id, cls] : {std::pair{102, eShipType::sloop}, std::pair{202, eShipType::cutter},
                                      std::pair{302, static_cast<eShipType>(3)}})
            AddShipType(root, id, cls, 60, 30, 20, 300, {12, 9, 2, 2}, {}, {})->purpose = eShipPurpose::civil;
        // Unlike its neighbours this type is not marked civil, so class 3 offers both a merchant
        // and a warship to the civil or military draw.
        AddShipType(root, 301, static_cast<eShipType>(3), 60, 30, 20, 300, {4, 4, 0, 0}, {}, {});
        AddShipType(root, whalerType, eShipType::whaler, 60, 30, 20, 300, {2, 2, 0, 0}, {}, {})->purpose =
            eShipPurpose::civil;
        // Every registered type gets the same model, inactive elements included, so whichever type
        // a draw picks can be spawned from one template.
        for (ShipDataElement* e : root->GetComponentsInChildren<ShipDataElement>(true)) e->modelName = "ships/Ship_sloop";
        // Runs after the types are added and edited, so that the ship data is set up from the
        // finished set.
        ShipData::inst->InitiateData();
        Player::UnlockShipClass(0);
        Random::InitState(11);
        // Waves are held back while this object is hidden, so an active HUD is part of the normal
        // starting state.
        IngameUI::go = GameObject::Create("HUD");
        // The player's ship stands at the origin with heading 0. The expected places in the tests
        // below, such as 900 ahead along +z, depend on it.
        mine = SetOut(0, 0, 0);
        ASSERT_NE(mine, nullptr);
        controls = Controls({mine});
        controls->SelectShipLocal(mine);
    }
    void TearDown() override {
        Reset();
        BroadsideFixture::TearDown();
    }
    // The counters, the wreck, the crate and the battle time are static and outlive a test.
    // Resetting both before and after keeps one test's values, such as a battle time of 1e9, from
    // reaching another.
    static void Reset() {
        OpenWorldGenerator::ResetForTests();
        Reef::ResetForTests();
        Mission_UI::ResetForTests();
        MusicManager::battleTime = -1;
    }

    // The generator of a sea scene without shore or area object, after its creation.
    OpenWorldGenerator* Generator() {
        GameObject* go = GameObject::Create("Area_OpenWorld");
        // Kept inactive until the wreck templates are assigned, so the generator's start-up on
        // activation already finds them.
        go->SetActive(false);
        auto* g = go->AddComponent<OpenWorldGenerator>();
        g->wreckTemplates = {Templates::Get("Wreck_1")};
        go->SetActive(true);
        return g;
    }
    // Sets the count and the array together, since they must agree in length, and empties every
    // slot.
    static void Slots(OpenWorldGenerator* g, int count) {
        g->otherShipCount = count;
        g->otherShipArr.assign(static_cast<size_t>(count), nullptr);
    }
    // Gives the indices of slots with a living ship. A destroyed ship still counts until a frame
    // has run, hence the Frames(1) before many checks.
    static std::vector<int> Filled(const OpenWorldGenerator* g) {
        std::vector<int> filled;
        for (size_t i = 0; i < g->otherShipArr.size(); ++i)
            if (g->otherShipArr[i]) filled.push_back(static_cast<int>(i));
        return filled;
    }
    // The HUD's dialogue window, which shows the bosun's messages.
    static Window_Quest* DialogueWindow() {
        GameObject* go = GameObject::Create("Mission_UI");
        go->SetActive(false);
        auto* ui = go->AddComponent<Mission_UI>();
        GameObject* quest = GameObject::Create("Window_Quest");
        quest->transform()->SetParent(go->transform(), false);
        quest->SetActive(false);
        // Linked while both objects are inactive, so Mission_UI knows its window when it is
        // activated.
        ui->windowQuest = quest->AddComponent<Window_Quest>();
        go->SetActive(true);
        return ui->windowQuest.get();
    }
    // A seed whose first integer draw in [0, 100) is `draw`.
    static int SeedDrawing(int draw) {
        // Tries seeds from 1 upwards. The search has no end for a draw outside 0 to 99, and it
        // uses up the draw it looks for, so the caller must seed again with the result before
        // running the code under test.
        for (int seed = 1;; ++seed) {
            Random::InitState(seed);
            if (Random::Range(0, 100) == draw) return seed;
        }
    }
    static Ship* SlotShip(const OpenWorldGenerator* g, int slot) { return g->otherShipArr[size_t(slot)].get(); }

    Ship* mine = nullptr;
    ShipControl* controls = nullptr;
};

TEST_F(OpenWorldEncountersTest, AWaveTriesEachSlotByItsChanceAndSlotsPastTheTableUseSlotFour) {
    struct Row {
        const char* name;
        int count;
        std::array<int, 5> chance;
        std::vector<int> filled;
    };
    // The table has five entries. In the second row slots 5 and 6 lie past it and fill with slot
    // 4's chance of 100; in the third only slots 0 to 2 exist, so that 100 is never used.
    const Row rows[] = {
        {"slot 0 at 100 spawns in every wave", 5, {100, 0, 0, 0, 0}, {0}},
        {"slots 5 and 6 take slot 4's chance", 7, {0, 0, 0, 0, 100}, {4, 5, 6}},
        {"a chance of 0 never spawns", 3, {0, 0, 0, 0, 100}, {}},
    };
    for (const Row& r : rows) {
        OpenWorldGenerator* g = Generator();
        // A whaler comes when this counter runs out; 100 keeps it out of a test with a handful of
        // attempts.
        OpenWorldGenerator::whalerCounter = 100;
        Slots(g, r.count);
        g->otherShipChance = r.chance;
        // A due time of 0 has already passed, so the wave runs in the next frame.
        g->sTime = 0;
        Frames(1);
        EXPECT_EQ(Filled(g), r.filled) << r.name;
        EXPECT_NEAR(g->sTime, Time::time() + 50.2f, 0.02f) << r.name << ": the next wave after the pause";
        for (int i : r.filled) Object::Destroy(SlotShip(g, i)->gameObject());
        Object::Destroy(g->gameObject());
        Frames(1);
    }
}

TEST_F(OpenWorldEncountersTest, AWaveWaitsForTheHudAndIsPutOffNearTheAreaObjectOrAnEnemy) {
    OpenWorldGenerator* g = Generator();
    // With every chance at 100, an empty result can only come from one of the guards and not from
    // bad luck.
    g->otherShipChance = {100, 100, 100, 100, 100};

    // The HUD hidden: the wave waits and runs as soon as it shows.
    IngameUI::go->SetActive(false);
    g->sTime = 0;
    Frames(2);
    EXPECT_TRUE(Filled(g).empty());
    // The time was not moved on, so the wave is still due, unlike in the guards below, which put
    // it off.
    EXPECT_EQ(g->sTime, 0);

    // The area object 1499 from the origin: no ships, another try in 12.2 s.
    IngameUI::go->SetActive(true);
    GameObject* area = GameObject::Create("Area_Town(Clone)");
    area->transform()->SetPosition(Vector3(1499, 0, 0));
    g->locationGO = area;
    Frames(1);
    EXPECT_TRUE(Filled(g).empty());
    EXPECT_NEAR(g->sTime, Time::time() + 12.2f, 0.02f);

    // An enemy close to the player's ships during a fight: the same.
    area->transform()->SetPosition(Vector3(1501, 0, 0));
    // Picks a party that is not the friend of the player's party 0: 4 if that friend is 3,
    // otherwise 3.
    Ship* enemy = SetOut(Party::GetFriend(0) == 3 ? 4 : 3, 0, 200);
    // A battle time far ahead makes the fight last through the test.
    MusicManager::battleTime = 1e9f;
    g->sTime = 0;
    Frames(1);
    EXPECT_TRUE(Filled(g).empty()) << "an enemy 200 from the player";
    EXPECT_NEAR(g->sTime, Time::time() + 12.2f, 0.02f);

    Object::Destroy(enemy->gameObject());
    Frames(1);
    g->sTime = 0;
    Frames(1);
    EXPECT_EQ(Filled(g).size(), 5u) << "area object beyond 1500, no enemy";
}

TEST_F(OpenWorldEncountersTest, TheCivilOrMilitaryDrawAndItsBehaviours) {
    struct Row {
        int draw;
        bool civil;
        eAI behaviour;
    };
    // With the threshold 50, a draw of 50 is a warship (attacking weaker ships, kept as
    // attack) and 51 a merchant.
    for (const Row& r : {Row{50, false, eAI::attack}, Row{51, true, eAI::escape}}) {
        OpenWorldGenerator* g = Generator();
        // Both special ships are put out of reach, so the draw decides between merchant and
        // warship alone.
        OpenWorldGenerator::whalerCounter = 100;
        OpenWorldGenerator::ghostShipCounter = 100;
        g->otherShipCivilChance = 50;
        // The civil or military draw must be the first one OtherShip takes. A new draw placed
        // before it would shift the sequence and break both rows.
        Random::InitState(SeedDrawing(r.draw));
        g->OtherShip(0);
        Ship* s = SlotShip(g, 0);
        ASSERT_NE(s, nullptr) << r.draw;
        EXPECT_EQ(IsCivil(s), r.civil) << r.draw;
        EXPECT_EQ(s->manifest->aiType, r.behaviour) << r.draw;
        EXPECT_FALSE(s->isGhostShip);
        EXPECT_GE(s->party, 1);
        EXPECT_LE(s->party, 6) << "a nation";
        EXPECT_EQ(s->manifest->flag, s->party);
        // 900 ahead of the ship (heading 0: along +z) and up to 300 aside, moved to the
        // first free point of the search (10 to the west, where nothing stands).
        const Vector3 p = s->transform()->position();
        EXPECT_NEAR(p.z, 900, 0.01f);
        // The offset of up to 300 is centred on -10, so x may run from -310 to 290.
        EXPECT_LE(std::fabs(p.x + 10), 300.01f);
        Object::Destroy(s->gameObject());
        Object::Destroy(g->gameObject());
        Frames(1);
    }
}

TEST_F(OpenWorldEncountersTest, TheFourthAttemptIsAWhalerAndAttemptsThatStopEarlyDoNotCount) {
    OpenWorldGenerator* g = Generator();
    // Starting at 4, three counted attempts leave 1 and the fourth brings the whaler.
    ASSERT_EQ(OpenWorldGenerator::whalerCounter, 4);
    OpenWorldGenerator::ghostShipCounter = 100;
    Slots(g, 6);
    for (int slot = 0; slot < 3; ++slot) g->OtherShip(slot);
    // A slot whose ship is still near stops before the choice of ship.
    g->OtherShip(0);
    // Four calls were made but only three counted: 4 - 3 = 1. Had the early stop counted, the
    // whaler would already be due.
    EXPECT_EQ(OpenWorldGenerator::whalerCounter, 1);
    for (int slot = 0; slot < 3; ++slot) EXPECT_NE(SlotShip(g, slot)->manifest->typeID, whalerType) << slot;

    g->OtherShip(3);
    ASSERT_NE(SlotShip(g, 3), nullptr);
    EXPECT_EQ(SlotShip(g, 3)->manifest->typeID, whalerType);
    EXPECT_EQ(SlotShip(g, 3)->manifest->aiType, eAI::escape);
    // Once the whaler has come the counter is drawn anew, from 5 to 13, so the next one is several
    // attempts away.
    EXPECT_GE(OpenWorldGenerator::whalerCounter, 5);
    EXPECT_LE(OpenWorldGenerator::whalerCounter, 13);

    // A slot's ship that strayed beyond 1300 from the origin is let go, and nothing comes
    // in its place in the same attempt.
    const int before = OpenWorldGenerator::whalerCounter;
    // One unit past the limit of 1300. The attempt only frees the slot, so the whaler counter must
    // stay as it is.
    SlotShip(g, 1)->transform()->SetPosition(Vector3(0, 0, 1301));
    g->OtherShip(1);
    EXPECT_EQ(OpenWorldGenerator::whalerCounter, before);
    // The ship is destroyed with a delay; the slot reads as empty only after this frame.
    Frames(1);
    EXPECT_EQ(SlotShip(g, 1), nullptr);
}

TEST_F(OpenWorldEncountersTest, AGhostShipHasNoSailsOrCrewAWeakHullAFifthOfItsBroadsideAndIsAnnounced) {
    Window_Quest* dialogue = DialogueWindow();
    std::set<int> hulls, guns0;
    // Forty seeds are enough to see both ends of the ranges that are collected in the sets and
    // checked after the loop.
    for (int seed = 1; seed <= 40; ++seed) {
        Random::InitState(seed);
        OpenWorldGenerator* g = Generator();
        OpenWorldGenerator::whalerCounter = 100;
        // At 1 the counter runs out with this attempt, so each round gives a ghost ship.
        OpenWorldGenerator::ghostShipCounter = 1;
        // The draw is never below 0 and thus always above -1, which makes the ship civil.
        g->otherShipCivilChance = -1;  // every ship a merchant
        g->OtherShip(0);
        Ship* s = SlotShip(g, 0);
        ASSERT_NE(s, nullptr);
        const Manifest& m = *s->manifest;
        EXPECT_TRUE(s->isGhostShip);
        EXPECT_TRUE(IsCivil(s));
        EXPECT_EQ(m.sail, 0);
        EXPECT_EQ(m.sailBack, 0);
        EXPECT_EQ(m.crew, 0);
        // Both hull values go into one set, whose smallest and largest members must be exactly 2
        // and 7 over all seeds.
        hulls.insert(m.hull);
        hulls.insert(m.hullLeft);
        guns0.insert(m.GetGunsCount(0));
        EXPECT_EQ(m.GetGunsCount(1), 0) << "9 guns: a fifth is less than one";
        EXPECT_EQ(m.GetGunsCount(2), 0);
        EXPECT_EQ(m.GetGunsCount(3), 0);
        int goods = 0;
        for (int k = 0; k < 14; ++k) goods += m.hold->GetCount(k);
        // Two draws of at most 2 each give 4 at the most; more would mean that the merchant's
        // usual cargo was left in the hold.
        EXPECT_LE(goods, 4) << "the hold emptied, then two draws of 0..2 of one good each";
        EXPECT_EQ(m.aiType, eAI::stay);
        EXPECT_NE(s->party, Player::flag) << "a party hostile to the player's flag";
        EXPECT_GE(OpenWorldGenerator::ghostShipCounter, 6);
        EXPECT_LE(OpenWorldGenerator::ghostShipCounter, 10);
        Object::Destroy(s->gameObject());
        Object::Destroy(g->gameObject());
        Frames(1);
    }
    EXPECT_EQ(*hulls.begin(), 2);
    EXPECT_EQ(*hulls.rbegin(), 7);
    EXPECT_EQ(guns0, (std::set<int>{0, 1})) << "12 guns: at most two fifths would be wrong";
    ASSERT_FALSE(dialogue->characterTexts.empty());
    EXPECT_EQ(dialogue->characterTags.front(), "Bosun");
    EXPECT_EQ(dialogue->characterTexts.front(), Trl::Get("tGhostShipOnHorizon"));
    // The check before this one compares two lookups of the same key and would also pass if both
    // gave back the bare key.
    EXPECT_NE(Trl::Get("tGhostShipOnHorizon"), "tGhostShipOnHorizon") << "the text is translated";
}

TEST_F(OpenWorldEncountersTest, TheNextCivilShipAfterTheGhostCounterRanOutIsAGhostShipNotAWarship) {
    OpenWorldGenerator* g = Generator();
    OpenWorldGenerator::whalerCounter = 100;
    OpenWorldGenerator::ghostShipCounter = 1;
    Slots(g, 2);
    // No draw from 0 to 99 exceeds 100, so the ship is a warship and cannot become the ghost.
    g->otherShipCivilChance = 100;  // every ship a warship
    g->OtherShip(0);
    EXPECT_FALSE(SlotShip(g, 0)->isGhostShip);
    // The warship used up the last count without turning into a ghost. The counter rests at 0 and
    // the ghost stays due until a civil ship comes.
    EXPECT_EQ(OpenWorldGenerator::ghostShipCounter, 0);
    g->otherShipCivilChance = -1;
    g->OtherShip(1);
    EXPECT_TRUE(SlotShip(g, 1)->isGhostShip);
}

TEST_F(OpenWorldEncountersTest, AReefGroupIsReplacedOnlyOnceItsAnchorLies1500BehindAndItsOthersMayBeMissing) {
    OpenWorldGenerator* g = Generator();
    // Lets the generator place its first group by itself; the later groups are made by calling
    // GenerateReef directly.
    Frames(1);  // the first reef step runs on the first frame
    ASSERT_TRUE(g->reef[0]);
    GameObject* anchor = g->reef[0].get();
    const Vector3 a = anchor->transform()->position();
    EXPECT_NEAR(a.z, 1000, 0.01f);
    EXPECT_LE(a.y, -4) << "sunk by its depth";

    // 1500 from the anchor: it stays; 1501: the group goes, and the next comes at the next
    // step.
    const float y = mine->transform()->position().y;
    // Puts the ship due south of the anchor at a distance of d in space. The anchor lies deeper,
    // so the height difference is taken out first: with 10 of height and d = 1500.1 the way along
    // z is about 1500.07. Using d alone would overshoot the limit being tested.
    auto at = [&](float d) {
        const float dy = a.y - y;
        mine->transform()->SetPosition(Vector3(a.x, y, a.z - std::sqrt(d * d - dy * dy)));
    };
    at(1499.9f);
    g->GenerateReef();
    EXPECT_EQ(g->reef[0].get(), anchor);
    at(1500.1f);
    g->GenerateReef();
    // The old group is destroyed with a delay, and the anchor slot must read empty before the next
    // call can fill it.
    Frames(1);
    EXPECT_FALSE(g->reef[0]);
    g->GenerateReef();
    ASSERT_TRUE(g->reef[0]);
    // A new group (the old one's memory may hold the new anchor: compare places).
    EXPECT_GT((g->reef[0]->transform()->position() - a).magnitude(), 100);

    // The second reef lies 100..199 east of the anchor, the third 100..199 north of the
    // second's x; each comes by an even draw.
    std::set<std::pair<bool, bool>> shapes;
    for (int seed = 1; seed <= 24; ++seed) {
        for (auto& r : g->reef)
            if (r) Object::Destroy(r.get());
        // The reefs destroyed above must be gone first, or GenerateReef would still find an anchor
        // in place.
        Frames(1);
        Random::InitState(seed);
        g->GenerateReef();
        ASSERT_TRUE(g->reef[0]);
        const Vector3 p0 = g->reef[0]->transform()->position();
        // The third reef is measured from the second one's x when there is one and from the
        // anchor's otherwise, so x starts at the anchor and is moved on below.
        float x = p0.x;
        if (g->reef[1]) {
            const Vector3 p1 = g->reef[1]->transform()->position();
            EXPECT_GE(p1.x - p0.x, 100 - 0.01f);
            EXPECT_LT(p1.x - p0.x, 200);
            EXPECT_NEAR(p1.z, p0.z, 0.01f);
            x = p1.x;
        }
        if (g->reef[2]) {
            const Vector3 p2 = g->reef[2]->transform()->position();
            EXPECT_NEAR(p2.x, x, 0.01f);
            EXPECT_GE(p2.z - p0.z, 100 - 0.01f);
            EXPECT_LT(p2.z - p0.z, 200);
        }
        shapes.insert({static_cast<bool>(g->reef[1]), static_cast<bool>(g->reef[2])});
    }
    // Two independent yes or no draws give four shapes. If they are even, the chance of missing a
    // given shape in 24 groups is about 0.001, and the fixed seeds make the outcome repeatable.
    EXPECT_EQ(shapes.size(), 4u) << "alone, with either or with both";
}

TEST_F(OpenWorldEncountersTest, ReefsComeFromTheSevenTemplatesWithTheirContactTag) {
    std::set<std::string> names;
    for (int i = 0; i < 60; ++i) {
        GameObject* r = Reef::Create(Vector3(float(i) * 100, 0, 0));
        ASSERT_NE(r, nullptr);
        names.insert(r->name());
        const float scale = r->transform()->localScale().x;
        EXPECT_GE(scale, 0.5f);
        EXPECT_LE(scale, 1.3f);
        const float y = r->transform()->position().y;
        EXPECT_LE(y, -4);
        // The extra depth grows with the size: a reef of scale 0.5 lies no lower than -11.5, one
        // of scale 1.3 no lower than -23.5.
        EXPECT_GE(y, -4 - 15 * scale - 0.01f);
        BoxCollider* rock = r->GetComponentInChildren<BoxCollider>();
        ASSERT_NE(rock, nullptr);
        // The tag sits on the child that carries the collider, since a contact reports that object
        // and not the reef's root.
        EXPECT_EQ(rock->gameObject()->tag(), "ColReef");
    }
    EXPECT_EQ(names.size(), 7u);
}

TEST_F(OpenWorldEncountersTest, HorizonSoundsWaitForTheQuietStartOf10Seconds) {
    for (const float since : {9.9f, 10.1f}) {
        OpenWorldGenerator* g = Generator();
        OpenWorldGenerator::whalerCounter = 100;
        // Makes the ship a warship, whose sound is the one looked for below.
        g->otherShipCivilChance = 100;
        // Moves the start into the past instead of running ten seconds of frames; the two rows lie
        // just before and just after the limit.
        g->startScriptTime = Time::time() - since;
        // Made after the generator and inside the loop, so it hears only this row's attempt.
        TraceLines trace;
        g->OtherShip(0);
        ASSERT_TRUE(SlotShip(g, 0));
        // Proves that a ship came in both rows, so silence at 9.9 is due to the quiet start and
        // not to an empty slot.
        EXPECT_TRUE(trace.Has("placed warship in slot 0"));
        EXPECT_EQ(trace.Has("sound enemy_horizon"), since > 10) << since;
        Object::Destroy(SlotShip(g, 0)->gameObject());
        Object::Destroy(g->gameObject());
        Frames(1);
    }
}

// The crate left far behind is moved ahead and announced; when the water ahead holds no
// free place (a block over the whole search) it stays and nothing is heard.
TEST_F(OpenWorldEncountersTest, TheCratesHorizonSoundPlaysOnlyWhenItWasMovedAhead) {
    for (const bool blocked : {false, true}) {
        OpenWorldGenerator* g = Generator();
        // Sixty seconds are well past the quiet start, so it cannot be what silences the crate.
        g->startScriptTime = Time::time() - 60;
        GameObject* block = nullptr;
        if (blocked) {
            block = GameObject::Create("Block");
            block->transform()->SetPosition(Vector3(0, 0, 1000));
            // Covers x from -600 to 600 and z from 400 to 1600, so no point the search tries ahead
            // of the ship is free.
            block->AddComponent<BoxCollider>()->SetSize(Vector3(1200, 100, 1200));
            // A frame passes so that the new collider takes part in physics queries before the
            // search runs.
            Frames(1);
        }
        TraceLines trace;
        g->GenerateFloatingCrate();
        // The crate exists in both rows; only its being moved ahead differs.
        ASSERT_TRUE(OpenWorldGenerator::floatingCrate);
        EXPECT_EQ(trace.Has("placed crate"), !blocked);
        EXPECT_EQ(trace.Has("sound wreckage_horizon"), !blocked) << blocked;
        Object::Destroy(OpenWorldGenerator::floatingCrate.get());
        Object::Destroy(g->gameObject());
        if (block != nullptr) Object::Destroy(block);
        Frames(1);
    }
}

class OpenWorldWreckTest : public OpenWorldEncountersTest {
protected:
    // Where the wreck search looks first for a ship at the origin heading 0: 1400 out at
    // 22.5 degrees, then across that bearing towards the west-north-west.
    const float b = 22.5f * 3.14159265f / 180;
    // About (535.8, -3, 1293.4): just under the surface, where a cast meets shores that reach into
    // the water.
    const Vector3 o{1400 * std::sin(b), -3, 1400 * std::cos(b)};
    // A unit vector at right angles to the bearing, about (-0.924, 0, 0.383), so the cast leads
    // west and slightly north.
    const Vector3 d1{-std::cos(b), 0, std::sin(b)};

    // Takes two opposite corners, with min the smaller on each axis; the centre is their midpoint
    // and the size their difference.
    static GameObject* Box(const Vector3& min, const Vector3& max, int layer) {
        GameObject* go = GameObject::Create("Land");
        go->SetLayer(layer);
        go->transform()->SetPosition((min + max) * 0.5f);
        auto* c = go->AddComponent<BoxCollider>();
        c->SetSize(max - min);
        return go;
    }
};

TEST_F(OpenWorldWreckTest, AWreckLiesBesideTheFirstShoreMetOnItsWaterSide) {
    struct Row {
        const char* name;
        bool islandOnTheWaterSide;
        float expectedSide;  // -10: 10 back toward the cast's origin; +10: past the hit
    };
    // The wall's face stands 100 west of the cast's origin, at about x = 435.8.
    const float wallX = o.x - 100;
    for (const Row& r : {Row{"a rock", false, -10}, Row{"a rock with shallows before it", true, 10}}) {
        OpenWorldGenerator* g = Generator();
        std::vector<GameObject*> made;
        made.push_back(Box(Vector3(wallX - 2, -50, o.z - 300), Vector3(wallX, 50, o.z + 300), 0));
        // The shallows reach from 1 to 30 east of the wall. The usual place, 10 back along the
        // cast, is about 9.2 east of the face and so falls on them, which forces the wreck to the
        // other side.
        if (r.islandOnTheWaterSide)
            // Above the surface (the island probe looks down to 0) but clear of the cast at -3.
            made.push_back(Box(Vector3(wallX + 1, -2, o.z - 300), Vector3(wallX + 30, 1, o.z + 300),
                               TerrainGrid::islandLayer));
        Frames(1);
        g->GenerateWreck();
        ASSERT_TRUE(OpenWorldGenerator::wreck) << r.name;
        // The sphere (radius 0.5) meets the wall's face x = wallX along d1.
        const float t = (o.x - wallX - 0.5f) / -d1.x;
        // The sphere's centre stops 0.5 before the face, after 99.5 / 0.924, or about 107.7, along
        // the cast. That puts the hit at z of about 1293.4 + 41.2 = 1334.6.
        const Vector3 h{wallX, -3, o.z + t * d1.z};
        // Ten units along the cast shift x by about 9.2, so the wreck is expected near x = 445.0
        // in the first row and 426.6 in the second.
        const Vector3 expected = h + d1 * r.expectedSide;
        const Vector3 p = OpenWorldGenerator::wreck->transform()->position();
        EXPECT_NEAR(p.x, expected.x, 0.05f) << r.name;
        EXPECT_NEAR(p.z, expected.z, 0.6f) << r.name;
        EXPECT_NEAR(p.y, -3, 0.6f) << r.name;

        // While a wreck lies within 2500, no other comes.
        GameObject* first = OpenWorldGenerator::wreck.get();
        // The wreck lies roughly 1400 away, well within 2500, so this call must leave the same
        // object in place.
        g->GenerateWreck();
        EXPECT_EQ(OpenWorldGenerator::wreck.get(), first);
        Object::Destroy(first);
        for (GameObject* m : made) Object::Destroy(m);
        Object::Destroy(g->gameObject());
        Frames(1);
    }
}

TEST_F(OpenWorldWreckTest, OpenWaterAllRoundPlacesNoWreckAndALootedOneIsDroppedFarBehind) {
    OpenWorldGenerator* g = Generator();
    g->GenerateWreck();
    EXPECT_FALSE(OpenWorldGenerator::wreck);

    GameObject* old = Object::Instantiate(*Templates::Get("Wreck_1"), Vector3(0, 0, 2400), Quaternion::identity);
    OpenWorldGenerator::wreck = old;
    // Moves the wreck from one static slot to the other. The object stays in the scene, while the
    // emptied slot allows a new wreck to be searched for.
    OpenWorldGenerator::LootWreck();
    EXPECT_FALSE(OpenWorldGenerator::wreck);
    EXPECT_EQ(OpenWorldGenerator::lootedWreck.get(), old);
    // GenerateWreck also clears away a looted wreck that is too far off; at 2400 it must not.
    g->GenerateWreck();
    Frames(1);
    EXPECT_EQ(OpenWorldGenerator::lootedWreck.get(), old) << "2400 away: kept";
    // Just past 2500 the next call drops it, and the frame after that completes the destruction.
    old->transform()->SetPosition(Vector3(0, 0, 2501));
    g->GenerateWreck();
    Frames(1);
    EXPECT_FALSE(OpenWorldGenerator::lootedWreck);
}

TEST_F(OpenWorldEncountersTest, AnotherShipOnAnIslandIsRemoved) {
    OpenWorldGenerator* g = Generator();
    OpenWorldGenerator::whalerCounter = 100;
    Slots(g, 2);
    g->OtherShip(0);
    g->OtherShip(1);
    ASSERT_EQ(Filled(g).size(), 2u);
    // The land is put under this ship only, so the other slot shows that ships afloat are left
    // alone.
    const Vector3 p = SlotShip(g, 1)->transform()->position();
    GameObject* land = GameObject::Create("Land");
    land->SetLayer(TerrainGrid::islandLayer);
    land->transform()->SetPosition(Vector3(p.x, 0, p.z));
    land->AddComponent<BoxCollider>()->SetSize(Vector3(20, 10, 20));
    // Makes the periodic check due at once; the two frames leave room for the check and for the
    // delayed removal.
    g->checkShipTime = 0;
    Frames(2);
    EXPECT_EQ(Filled(g), std::vector<int>{0});
}

TEST_F(OpenWorldEncountersTest, APlayersShipLeftBehindGoesToItsTownSilentlyOrToTheNearestWithAMessage) {
    Window_Quest* dialogue = DialogueWindow();
    dialogue->gameObject()->SetActive(false);
    Location* home = AddLocation(101, true);
    // About 2.24 units, or 124 miles, from the player, against 33 miles for the other town. The
    // nearest town is therefore never the home town, and the two rows cannot be mixed up.
    home->transform()->SetLocalPosition(Vector3(1, 2, 0));
    Location* near = AddLocation(102, true);
    near->transform()->SetLocalPosition(Vector3(0.6f, 0, 0));  // beyond the 25 miles of an area object
    PlayerWrite(Player::knownLocations) = std::vector<int32_t>{101, 102};
    Record(102);  // a ship of the player's lies in the town, so it is available

    struct Row {
        const char* name;
        eAI behaviour;
        int town;
        bool message;
    };
    for (const Row& r : {Row{"staying at its own town", eAI::stay, 101, false},
                         Row{"following the active ship", eAI::follow, 102, true}}) {
        OpenWorldGenerator* g = Generator();
        auto m = Player::AddShip(101);
        // An area of -1 stands for being at sea; it changes to the town's number only when the
        // ship is sent there.
        m->area = -1;
        m->aiType = r.behaviour;
        Ref<Ship> other = m->SpawnShip(0, 0, 1400, 0);
        ASSERT_TRUE(other);
        // Names the town the staying ship belongs to; -1 leaves the following ship without one, so
        // the nearest town is taken.
        other->aiStayAtArea = r.behaviour == eAI::stay ? 101 : -1;
        controls->AddShipLocal(other);
        // The player's first ship is selected again after the other has joined, because the
        // distance is measured from the active ship.
        controls->SelectShipLocal(mine);
        // Drops what the previous row said, so a text found below comes from this check.
        dialogue->characterTexts.clear();

        g->CheckPlayerShips();
        Frames(1);
        EXPECT_TRUE(other) << r.name << ": 1400 behind is near enough";
        EXPECT_EQ(m->area, -1);
        // The limit is 1500: the ship was kept at 1400 and is given up at 1501.
        other->transform()->SetPosition(Vector3(0, 0, 1501));
        g->CheckPlayerShips();
        EXPECT_EQ(m->area, r.town) << r.name;
        const Location* town = Map::GetLocation(r.town);
        EXPECT_EQ(m->mapPos, town->Pos()) << r.name;
        if (r.message) {
            ASSERT_FALSE(dialogue->characterTexts.empty()) << r.name;
            EXPECT_EQ(dialogue->characterTexts.front(), Trl::GetFormat("tShipTooFarAway", m->myName));
        } else {
            EXPECT_TRUE(dialogue->characterTexts.empty()) << r.name;
        }
        // The dialogue is closed and the HUD shown again, so the next row starts from the same
        // screen state whether or not a message came.
        dialogue->gameObject()->SetActive(false);
        IngameUI::go->SetActive(true);
        Frames(1);
        // The reference turns null with the ship's object, while the manifest lives on and records
        // the town.
        EXPECT_FALSE(other) << r.name << ": its object is gone";
        EXPECT_EQ(ShipControl::GetShip(), mine);
        Object::Destroy(g->gameObject());
        Frames(1);
    }
}

// Needs no fixture, as the bound is worked out from its argument alone.
TEST(OpenWorldEncounterConfig, TheConfiguredShipCountIsBoundedToTheSlots) {
    struct Row {
        int configured, slots;
    };
    // Values below 0 become 0 and values above 16 become 16, with both edges and a very large
    // number tried.
    for (const Row& r : {Row{-3, 0}, Row{0, 0}, Row{7, 7}, Row{16, 16}, Row{17, 16}, Row{1 << 30, 16}})
        EXPECT_EQ(OpenWorldGenerator::BoundOtherShipCount(r.configured), r.slots) << r.configured;
}

}  // namespace
