// Tests of the quest object store with a real scene: quest ships, wrecks and crates made
// near a marker, removed when the player sails to another area and made again, with the
// modifiers done so far, when the player comes back; the modifier actions themselves; and
// the refusals of the engine (no free water, unusable template paths and names).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "quests/Project.h"
#include "quests/QAction.h"
#include "quests/QAction_CreateShip.h"
#include "quests/QAction_SetShipParty.h"
#include "quests/QuestsManager.h"
#include "ships/Ship.h"
#include "ships/ShipsManager.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/eAI.h"
#include "support/FleetFixture.h"
#include "support/LogCapture.h"
#include "world/FloatingCrate.h"
#include "world/OpenWorldGenerator.h"
#include "world/TreasureIsland.h"
#include "world/Wreck.h"

namespace {

// The areas are numbers of map locations. Their map positions and the marker position belong to
// different spaces: the first are points on the world map that decide the player's area, the
// second is a point in the scene where objects are made.
constexpr int questArea = 5, otherArea = 7;
const Vector3 areaMapPos(1, 1, 0), otherAreaMapPos(5, 5, 0);
const Vector3 markerPos(300, 0, 300);

// Looks for a part of a line, so a check needn't repeat the whole message. An empty list gives
// false.
bool AnyContains(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
}

// The tests drive the engine in two ways. Frame lets it run as in play, where finished actions
// pass on to the next within the same frame and stores are brought in line with the player's area.
// Activate followed by a direct Step runs one action alone, which lets a test move the player
// between two actions.
class QuestObjectStoreTest : public FleetFixture {
protected:
    void SetUp() override {
        FleetFixture::SetUp();
        Templates::Clear();
        // A type of full hull 301, so that half of it is 150 in integer arithmetic.
        AddShipType(ShipData::inst->gameObject(), 654, eShipType::brig, 301, 200, 120, 800, {8, 8, 2, 2}, {}, {});
        // Passing true reaches inactive children too, so no type is left with a model other than
        // the sloop.
        for (ShipDataElement* e : ShipData::inst->gameObject()->GetComponentsInChildren<ShipDataElement>(true))
            e->modelName = "ships/Ship_sloop";
        ShipData::inst->InitiateData();
        // Both locations must exist before SailTo, because the area is found from the nearest one.
        AddLocation(questArea, false)->transform()->SetLocalPosition(areaMapPos);
        AddLocation(otherArea, false)->transform()->SetLocalPosition(otherAreaMapPos);
        SailTo(areaMapPos);
        GameObject::Create("QuestMarker")->transform()->SetPosition(markerPos);

        std::ifstream in(std::string(GALEBORN_TEST_DATA_DIR) + "/Quests/QuestObjects.xml");
        std::stringstream text;
        text << in.rdbuf();
        QuestsManager::project = std::make_unique<Qorquest::Project>();
        QuestsManager::project->LoadText(text.str());
        // Names are cleared before the items are handed to the engine, so no action is set up with
        // a name that would break the record.
        QuestsManager::RefuseUnsafeRecordNames(*QuestsManager::project->root);
        QuestsManager::initialized = true;
        QuestsManager::FillActionObjectTypes();
        QuestsManager::FillQuestItems(QuestsManager::project->root.get());
        // The manager starts last, with player, marker and items in place. Its first active action
        // is 2001.
        GameObject::Create("Quests")->AddComponent<QuestsManager>()->Start();
    }
    void TearDown() override {
        Templates::Clear();
        TestResets::RunAll();
        FleetFixture::TearDown();
    }

    // The player's move on the world map: the area follows the nearest location.
    static void SailTo(const Vector3& mapPos) { Player::MoveTo(mapPos, true); }
    static void Frame() { Engine::Get().RunFrame(1.0f / 60); }
    // Jumps straight to an action. Those skipped are not run, which is how a test meets a modifier
    // whose store was never made.
    static void Activate(int uid) { QuestsManager::SetActiveAction(QuestsManager::FindProjectItemByUID(uid)); }
    // Returns a copy, so a list taken before a change of area keeps the old uids when the store
    // gives its items new ones. A missing store and a store of another type both give an empty
    // list.
    static std::vector<QActionStoreItem> Items(const std::string& id, QActionItemsStore::eType type) {
        auto* items = QuestsManager::GetStoreData(id, type);
        return items ? *items : std::vector<QActionStoreItem>{};
    }
    // Null means either that no manifest has this uid or that the manifest has no ship in the
    // scene.
    static Ship* LiveShip(int uid) {
        Manifest* m = ShipsManager::FindManifestByUID(uid);
        return m ? m->ship.get() : nullptr;
    }
    // The list can hold references to ships that are gone, so its size would count too many.
    static int LiveShipCount() {
        int n = 0;
        for (const Ref<Ship>& s : ShipsManager::GetShips()) n += s ? 1 : 0;
        return n;
    }
    // Ships that aren't in the scene stay in the result as null, so its size is that of the store
    // and callers must check each pointer.
    static std::vector<Ship*> EscortShips() {
        std::vector<Ship*> out;
        for (const auto& item : Items("Escort", QActionItemsStore::eType::ship)) out.push_back(LiveShip(item.uid));
        return out;
    }
};

TEST_F(QuestObjectStoreTest, ShipsLeaveWithTheirAreaAndComeBackWithTheModifiersDoneSoFar) {
    Frame();  // 2001 and 2002 make two ships, 2003 to 2008 change them, 2009 waits
    ASSERT_EQ(QuestsManager::GetActiveActionUID(), 2009);
    // The same checks run on the ships as first made and as made again, so a modifier that isn't
    // replayed fails in the second round.
    auto check = [](const char* when) {
        const std::vector<Ship*> ships = EscortShips();
        ASSERT_EQ(ships.size(), 2u) << when;
        for (Ship* s : ships) {
            ASSERT_NE(s, nullptr) << when;
            EXPECT_TRUE(s->isQuestShip) << when;
            EXPECT_EQ(s->GetParty(), 3) << when;
            // Flag 2 differs from party 3, so this holds only if the flag is set after the party,
            // also in the replay.
            EXPECT_EQ(s->manifest->flag, 2) << when << ": the flag set after the party";
            EXPECT_TRUE(s->IsKrakenResistant()) << when;
            EXPECT_EQ(s->manifest->aiType, eAI::escape) << when;
            EXPECT_TRUE(s->disabledBoarding) << when;
            EXPECT_EQ(s->partialImmortalPercent, 40) << when;
            EXPECT_EQ(s->immortal, 0) << when << ": 2010 lies after the active action";
            EXPECT_EQ(s->manifest->hull, 150) << when;
            EXPECT_EQ(s->manifest->hullLeft, 150) << when;
            EXPECT_LT((s->transform()->position() - markerPos).magnitude(), 500.0f) << when;
            EXPECT_EQ(Player::FindManifestByUID(s->manifest->uid), nullptr) << when << ": not the player's";
        }
    };
    check("made");
    const std::vector<QActionStoreItem> before = Items("Escort", QActionItemsStore::eType::ship);
    EXPECT_EQ(before[0].actionUID, 2001);
    EXPECT_EQ(before[1].actionUID, 2002);

    SailTo(otherAreaMapPos);
    // Makes sure the move really changed the area; otherwise the checks below would fail for the
    // wrong reason.
    ASSERT_EQ(Player::area, otherArea);
    Frame();
    for (const auto& item : before) EXPECT_EQ(ShipsManager::FindManifestByUID(item.uid), nullptr);
    EXPECT_EQ(Items("Escort", QActionItemsStore::eType::ship).size(), 2u) << "the store keeps them";

    SailTo(areaMapPos);
    Frame();
    const std::vector<QActionStoreItem> after = Items("Escort", QActionItemsStore::eType::ship);
    ASSERT_EQ(after.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_NE(after[i].uid, before[i].uid) << "a re-created ship has a new uid";
        EXPECT_EQ(after[i].area, questArea);
    }
    check("re-created");
    EXPECT_EQ(LiveShipCount(), 2) << "nothing made twice";

    // Once the later modifier is done, it is replayed too.
    Activate(2010);
    Frame();  // 2010 .. 2013 pass; 2014 waits for an active ship
    EXPECT_EQ(QuestsManager::GetActiveActionUID(), 2014);
    // The ships alive now were changed by 2010 directly. Leaving and returning replaces them, so
    // an immortal ship afterwards proves the replay.
    SailTo(otherAreaMapPos);
    Frame();
    SailTo(areaMapPos);
    Frame();
    for (Ship* s : EscortShips()) {
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->immortal, 1);
    }
}

TEST_F(QuestObjectStoreTest, AModifierHoldsWhileAStoredShipWaitsInAnotherArea) {
    LogCapture log;
    // A direct Step makes one ship only. A whole frame would go on to 2002 and leave no chance to
    // change area between the two.
    ASSERT_TRUE(QuestsManager::GetActiveAction()->Step());  // 2001 in area 5
    SailTo(otherAreaMapPos);
    Activate(2002);
    ASSERT_TRUE(QuestsManager::GetActiveAction()->Step());  // 2002 in area 7, into the same store
    // The mismatch is logged but the item is stored all the same, which leaves one store with
    // ships of areas 5 and 7.
    EXPECT_TRUE(AnyContains(log.errors, "AddStoreData - area 7 different then current itema area 5"));
    const std::vector<QActionStoreItem> items = Items("Escort", QActionItemsStore::eType::ship);
    ASSERT_EQ(items.size(), 2u);

    Activate(2003);  // to the French
    Frame();
    EXPECT_EQ(LiveShip(items[0].uid), nullptr) << "area 5's ship left the scene";
    ASSERT_NE(LiveShip(items[1].uid), nullptr);
    EXPECT_EQ(LiveShip(items[1].uid)->GetParty(), 3);
    EXPECT_EQ(QuestsManager::GetActiveActionUID(), 2003) << "the ship of area 5 is still to change";
    // A second frame changes nothing: the modifier can't finish until the player visits the area
    // where the other ship waits.
    Frame();
    EXPECT_EQ(QuestsManager::GetActiveActionUID(), 2003);

    SailTo(areaMapPos);
    Frame();  // area 5's ship is made again and changed; the one changed in area 7 holds nothing back
    // Read again, because the ship of area 5 has a new uid since it was made anew.
    const std::vector<QActionStoreItem> now = Items("Escort", QActionItemsStore::eType::ship);
    ASSERT_NE(LiveShip(now[0].uid), nullptr);
    EXPECT_EQ(LiveShip(now[0].uid)->GetParty(), 3);
    EXPECT_EQ(LiveShip(now[1].uid), nullptr);
    // The next modifier has changed area 5's ship only: it waits for the ship of area 7.
    EXPECT_EQ(QuestsManager::GetActiveActionUID(), 2004);
    // Flag 2 shows that 2004 has already worked on the ship at hand, even though it is still the
    // active action.
    EXPECT_EQ(LiveShip(now[0].uid)->manifest->flag, 2);
}

TEST_F(QuestObjectStoreTest, ModifiersFinishWithoutChangesOnAnEmptyOrSunkStore) {
    LogCapture log;
    Activate(2003);
    // The modifiers pass one after another in this single frame, so a missing store can't block
    // the campaign.
    Frame();  // no store "Escort" yet: every modifier up to the gate logs and finishes
    EXPECT_EQ(QuestsManager::GetActiveActionUID(), 2009);
    EXPECT_TRUE(AnyContains(log.errors, "QAction_SetShipParty - store 'Escort' is empty"));

    // A ship of this area that sank is passed over.
    Activate(2001);
    ASSERT_TRUE(QuestsManager::GetActiveAction()->Step());
    Ship* s = LiveShip(Items("Escort", QActionItemsStore::eType::ship)[0].uid);
    ASSERT_NE(s, nullptr);
    // The ship is taken off the manager's list before its object is destroyed, while the store
    // keeps its entry.
    ShipsManager::Remove(s);
    Object::DestroyImmediate(s->gameObject());
    Activate(2003);
    // The entry belongs to the present area but has no ship, so nothing is left to wait for. An
    // entry of another area would hold the action back.
    ASSERT_TRUE(QuestsManager::GetActiveAction()->Step());

    // A store of another kind is no ship store.
    log.errors.clear();
    QActionItemsStore wrecks;
    wrecks.storeId = "W";
    wrecks.type = QActionItemsStore::eType::wreck;
    QuestsManager::storeData.push_back(wrecks);
    // Asking for the wrong kind gives null plus a log line, so the entries of a wreck store can't
    // be taken for ships.
    EXPECT_EQ(QuestsManager::GetStoreData("W", QActionItemsStore::eType::ship), nullptr);
    EXPECT_EQ(log.errors, std::vector<std::string>{"GetStoreData - wrong type ship different then Store type wreck"});
}

TEST_F(QuestObjectStoreTest, WrecksAndCratesComeBackWhileTheirStoreHoldsThem) {
    Activate(2011);
    Frame();  // the wreck, the crate, a fleet that cannot be made here; 2014 waits
    const std::vector<QActionStoreItem> w = Items("Wrecks", QActionItemsStore::eType::wreck);
    const std::vector<QActionStoreItem> c = Items("Crates", QActionItemsStore::eType::floatingItem);
    ASSERT_EQ(w.size(), 1u);
    ASSERT_EQ(c.size(), 1u);
    Wreck* wreck = Wreck::GetWreckByUID(w[0].uid);
    ASSERT_NE(wreck, nullptr);
    EXPECT_TRUE(wreck->onlyQuestLoot);
    ASSERT_NE(FloatingCrate::GetFloatingCrateByUID(c[0].uid), nullptr);
    EXPECT_TRUE(FloatingCrate::GetFloatingCrateByUID(c[0].uid)->onlyQuestLoot);
    EXPECT_EQ(QuestsManager::GetStoreData("Guard", QActionItemsStore::eType::fleet), nullptr)
        << "a fleet that was not made is not stored";
    // The mark is set on the wreck that is about to vanish. Finding it unset on the next one shows
    // that a wreck is made afresh from its template and doesn't inherit the state of the old.
    wreck->looted = true;

    SailTo(otherAreaMapPos);
    Frame();
    Frame();  // the destroy takes effect at the end of the frame
    EXPECT_EQ(Wreck::GetWreckByUID(w[0].uid), nullptr);
    EXPECT_EQ(FloatingCrate::GetFloatingCrateByUID(c[0].uid), nullptr);

    SailTo(areaMapPos);
    Frame();
    // The uids come from the store again, since the old ones needn't fit the new objects.
    const std::vector<QActionStoreItem> w2 = Items("Wrecks", QActionItemsStore::eType::wreck);
    Wreck* again = Wreck::GetWreckByUID(w2[0].uid);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->WasLooted());
    EXPECT_NE(FloatingCrate::GetFloatingCrateByUID(Items("Crates", QActionItemsStore::eType::floatingItem)[0].uid),
              nullptr);
}

TEST_F(QuestObjectStoreTest, TheTreasureIslandSceneWaitsAndMakesNothingAgain) {
    // Makes the two escort ships, and the next frame in the other area removes them, so the store
    // has something to bring back.
    Frame();
    SailTo(otherAreaMapPos);
    Frame();
    SailTo(areaMapPos);
    GameObject::Create("Island")->AddComponent<TreasureIsland>();
    // Called directly, so only the store update runs and no action gets a turn. The player is back
    // in area 5, which leaves the island as the sole reason for making nothing.
    QuestsManager::UpdateStoreData();
    for (const auto& item : Items("Escort", QActionItemsStore::eType::ship)) EXPECT_EQ(LiveShip(item.uid), nullptr);
    Activate(2001);
    EXPECT_FALSE(QuestsManager::GetActiveAction()->Step()) << "creators wait while the island runs";
    Activate(2003);
    EXPECT_FALSE(QuestsManager::GetActiveAction()->Step()) << "and so do modifiers";
    TreasureIsland::ResetForTests();
}

TEST_F(QuestObjectStoreTest, AShipOfThePlayersPartyIsNotAddedToTheFleetAgainWhenItsStoreRebuilds) {
    LogCapture log;
    // The fleet may not exist yet, which counts as 0 ships. The test compares against this start
    // value, not a fixed number.
    const size_t fleet = Player::manifest ? Player::manifest->size() : 0;
    Activate(2017);
    ASSERT_TRUE(QuestsManager::GetActiveAction()->Step());
    Activate(2021);  // a waiting action, so that the frames below make nothing more
    ASSERT_EQ(Player::manifest->size(), fleet + 1);
    const int uid = Items("Joined", QActionItemsStore::eType::ship)[0].uid;
    std::shared_ptr<Manifest> own = Player::FindManifestByUID(uid);
    ASSERT_NE(own, nullptr);

    SailTo(otherAreaMapPos);
    Frame();
    // A ship of the player's party sails along with him, so a change of area logs a warning and
    // leaves it in the scene.
    EXPECT_NE(LiveShip(uid), nullptr) << "the player's ship is not removed";
    EXPECT_TRUE(AnyContains(log.warnings, "player ship shoulding be still in Store Joined action 2017"));

    // The player's ship leaves the scene (its fleet sets it out again itself) and the
    // player comes back to where it was made.
    Ship* s = LiveShip(uid);
    ShipsManager::Remove(s);
    Object::DestroyImmediate(s->gameObject());
    SailTo(areaMapPos);
    Frame();
    EXPECT_EQ(Player::manifest->size(), fleet + 1);
    // An unchanged uid means the store made no replacement. A second ship would have brought a new
    // uid and a fleet larger by one.
    EXPECT_EQ(Items("Joined", QActionItemsStore::eType::ship)[0].uid, uid);
}

TEST_F(QuestObjectStoreTest, NoFreeWaterMakesNothingOnThePlayerAndIsTriedAgainAfterTheNextRebuild) {
    LogCapture log;
    // Land all around the marker, farther than the search reaches.
    GameObject* land = GameObject::Create("Land");
    land->transform()->SetPosition(markerPos);
    // The box is 3000 wide and centred on the marker, so land reaches 1500 to each side.
    land->AddComponent<BoxCollider>()->SetSize(Vector3(3000, 10, 3000));
    Frame();
    // A ship that finds no water leaves its action active, so the quest doesn't move on without
    // it.
    EXPECT_EQ(QuestsManager::GetActiveActionUID(), 2001);
    EXPECT_TRUE(LiveShipCount() == 0) << "no ship at the scene origin";
    EXPECT_TRUE(AnyContains(log.warnings, "QAction_CreateShip - no free water near 'QuestMarker'"));
    Object::DestroyImmediate(land);
    // The water is free again, but the action doesn't search in each frame. It tries anew only
    // after rebuildCount has changed, which the test raises by hand.
    Frame();
    EXPECT_EQ(QuestsManager::GetActiveActionUID(), 2001) << "waits for the surroundings to be rebuilt";
    ++OpenWorldGenerator::rebuildCount;
    Frame();
    EXPECT_EQ(QuestsManager::GetActiveActionUID(), 2009);
    EXPECT_EQ(LiveShipCount(), 2);

    // The same when the store makes them again.
    SailTo(otherAreaMapPos);
    Frame();
    // The land is put back while the player is away, so this time it is the store's own attempt on
    // arrival that fails.
    land = GameObject::Create("Land");
    land->transform()->SetPosition(markerPos);
    land->AddComponent<BoxCollider>()->SetSize(Vector3(3000, 10, 3000));
    SailTo(areaMapPos);
    Frame();
    EXPECT_TRUE(LiveShipCount() == 0);
    Object::DestroyImmediate(land);
    ++OpenWorldGenerator::rebuildCount;
    // Neither ship was lost from the store by the failed attempt: both come back after the next
    // rebuild.
    Frame();
    EXPECT_EQ(LiveShipCount(), 2);
}

TEST_F(QuestObjectStoreTest, UnusableTemplatePathsAndRecordNamesAreRefused) {
    // Names that would cut the quest record are cleared when the project loads.
    EXPECT_EQ(QuestsManager::FindProjectItemByUID(2019)->StringValue("StoreId"), "");
    EXPECT_EQ(QuestsManager::FindProjectItemByUID(2020)->StringValue("TargetMarker"), "");
    LogCapture log;
    Qorquest::Project p;
    p.LoadText(
        "<p><item><template_id>QAction_CreateShip</template_id><uid>1</uid>"
        "<property><template_id>StoreId</template_id><template_type>typeString</template_type><value>a;b</value></property>"
        "<property><template_id>StoreId</template_id><template_type>typeString</template_type><value>ok</value></property>"
        "<item><uid>2</uid><property><template_id>TargetMarker</template_id><template_type>typeString</template_type>"
        "<value>m|n</value></property></item></item></p>");
    QuestsManager::RefuseUnsafeRecordNames(*p.root);
    // A refused value becomes empty but keeps its place, so "ok" is still the second entry.
    // Dropping it would shift the values that follow.
    EXPECT_EQ(p.root->childs[0]->StringValues("StoreId"), (std::vector<std::string>{"", "ok"}));
    // The check goes down into nested items. With "a;b" above and "m|n" here, two names are
    // refused, which gives the two errors expected below.
    EXPECT_EQ(p.root->childs[0]->childs[0]->StringValue("TargetMarker"), "");
    EXPECT_EQ(log.errors.size(), 2u);

    // A ship whose store id was refused is made but not stored.
    Activate(2019);
    ASSERT_TRUE(QuestsManager::GetActiveAction()->Step());
    EXPECT_EQ(LiveShipCount(), 1);
    EXPECT_EQ(QuestsManager::GetStoreData("", QActionItemsStore::eType::ship), nullptr);

    // A template path that climbs out of the assets is never loaded.
    Activate(2018);
    ASSERT_TRUE(QuestsManager::GetActiveAction()->Step());
    EXPECT_TRUE(AnyContains(log.errors, "template path '../Quests/QuestWreck' refused"));
    EXPECT_TRUE(Wreck::spawnedObjects.empty());
}

TEST_F(QuestObjectStoreTest, StoresTravelInTheRecordAndAreRebuiltInTheFirstFrameAfterALoad) {
    Frame();
    const std::vector<QActionStoreItem> made = Items("Escort", QActionItemsStore::eType::ship);
    const std::string record = QuestsManager::GetSaveString();
    // The store id and three numbers come first, then five fields for each ship: its uid, the uid
    // of its action, its area and two more. The first ship thus ends in "&2001&5&0&0".
    const std::string entry = "Escort&0&0&0&" + std::to_string(made[0].uid) + "&2001&5&0&0&" +
                              std::to_string(made[1].uid) + "&2002&5&0&0";
    EXPECT_NE(record.find("," + entry + ","), std::string::npos) << record;

    // Another process: no ships, the record loaded, the engine started again.
    for (Ship* s : EscortShips()) {
        // Clearing the scene by hand makes sure that ships found later were built from the record.
        ShipsManager::Remove(s);
        Object::DestroyImmediate(s->gameObject());
    }
    Object::DestroyImmediate(GameObject::Find("Quests"));
    QuestsManager::LoadFromString(record);
    // No area here has this number, so a loaded store counts as not yet updated where the player
    // is, and the next frame builds its ships.
    EXPECT_EQ(QuestsManager::storeData[0].lastUpdateInArea, -1000000);
    GameObject::Create("Quests2")->AddComponent<QuestsManager>()->Start();
    EXPECT_EQ(QuestsManager::GetActiveActionUID(), 2009);
    Frame();
    std::vector<Ship*> ships = EscortShips();
    ASSERT_EQ(ships.size(), 2u);
    for (Ship* s : ships) {
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->GetParty(), 3) << "the modifiers done before the saved action";
    }
}

TEST_F(QuestObjectStoreTest, ObjectsBesideTheActiveShipAndThePirateMarkOfSpawnedShips) {
    std::shared_ptr<Manifest> own = Record(questArea);
    // The ship stands at (100, 0, 100) with heading 90, the point from which the place of the
    // flare is worked out.
    Ship* ship = own->SpawnShip(100, 0, 100, 90);
    ASSERT_NE(ship, nullptr);
    own->isPirate = true;
    std::shared_ptr<Manifest> inPort = Record(otherArea);
    inPort->isPirate = true;
    Controls({ship})->ship = ship;
    ship->transform()->SetRotation(Quaternion::Euler(10, 90, 5));  // heel and pitch play no part

    Activate(2014);
    Frame();
    // A copy made from a template carries "(Clone)" after the template's name.
    GameObject* flare = GameObject::Find("QuestFlare(Clone)");
    ASSERT_NE(flare, nullptr);
    const Vector3 p = flare->transform()->position();
    // The flare lies 20 away from the ship's x of 100. An offset that also followed the 10 degree
    // pitch would leave the water line by about 20 * sin(10°) = 3.5, far more than the 0.001
    // allowed.
    EXPECT_NEAR(p.x, 120, 1e-3);
    EXPECT_NEAR(p.y, 0, 1e-3);
    EXPECT_NEAR(p.z, 100, 1e-3);
    EXPECT_FALSE(own->isPirate) << "the spawned ship's mark is cleared";
    EXPECT_TRUE(inPort->isPirate) << "a ship not at sea keeps its mark";
}

TEST_F(QuestObjectStoreTest, TheShippedCampaignsTemplatesExistWithTheirLootComponents) {
    Qorquest::Project shipped;
    ASSERT_TRUE(shipped.Load("Quests/Quests"));
    // The stack holds plain pointers into the project, which must outlive the walk. Using a stack
    // in place of recursion still reaches items at any depth.
    std::vector<const Qorquest::ProjectItem*> stack{shipped.root.get()};
    int prefabs = 0;
    while (!stack.empty()) {
        const Qorquest::ProjectItem* item = stack.back();
        stack.pop_back();
        // Children are pushed before the Prefab test, so a group without a template of its own
        // doesn't hide the items inside it.
        for (const auto& c : item->childs) stack.push_back(c.get());
        if (!item->HaveProperty("Prefab")) continue;
        ++prefabs;
        GameObject* t = Templates::Get(item->StringValue("Prefab"));
        ASSERT_NE(t, nullptr) << item->uid;
        if (item->id == "QAction_CreateWreck") {
            EXPECT_NE(t->GetComponent<Wreck>(), nullptr) << item->uid;
        } else if (item->id == "QAction_CreateFloatingItem") {
            EXPECT_NE(t->GetComponent<FloatingCrate>(), nullptr) << item->uid;
        }
    }
    // Without this count the test would pass on a campaign where no Prefab was found. It has to be
    // changed when the campaign gains or loses such an item.
    EXPECT_EQ(prefabs, 3);
}

// One item of the given class with typed properties {id, type, value}.
std::unique_ptr<Qorquest::Project> OneItem(const std::string& cls,
                                           const std::vector<std::array<std::string, 3>>& props) {
    std::string xml = "<p><item><template_id>" + cls + "</template_id><uid>9000</uid>";
    for (const auto& [id, type, value] : props)
        xml += "<property><template_id>" + id + "</template_id><template_type>" + type +
               "</template_type><value>" + value + "</value></property>";
    // The caller must keep the returned project for as long as its action is used, as the action
    // is started on a raw pointer to the item.
    auto p = std::make_unique<Qorquest::Project>();
    p->LoadText(xml + "</item></p>");
    return p;
}

TEST_F(QuestObjectStoreTest, CreatedShipsTakeTheirTypePartyColourAndFleet) {
    // The catalogue's military types of the lowest class: the cutter 201 and a ketch.
    AddShipType(ShipData::inst->gameObject(), 301, eShipType::ketch, 90, 50, 30, 200, {6, 6, 2, 2}, {}, {})->modelName =
        "ships/Ship_sloop";
    // Run again because a type was added after SetUp had built the data.
    ShipData::inst->InitiateData();
    Player::UnlockShipClass(0);
    const std::array<std::string, 3> marker{"CreateMarker", "typeString", "QuestMarker"};
    // Id -1 draws a type at random. A single round could hit the right class by luck, so the draw
    // is repeated 20 times.
    for (int round = 0; round < 20; ++round) {
        auto p = OneItem("QAction_CreateShip", {{"Id", "typeInt", "-1"}, {"Party", "typeEnum", "3"}, marker});
        QAction_CreateShip a;
        a.Start(p->root->childs[0].get());
        // Execute is called without Step and returns the manifest, so the ship can be checked
        // directly without going through a store.
        const std::shared_ptr<Manifest> m = a.Execute();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(ShipData::shipClass[static_cast<size_t>(ShipData::GetTypeByID(m->typeID))], 0)
            << "a drawn type of the player's class";
        EXPECT_EQ(m->color, 0) << "the French warship colour";
        EXPECT_EQ(Player::FindManifestByUID(m->uid), nullptr);
    }
    // A fixed Id of 101 and party 0, the player's, make the counterpart to the drawn foreign ships
    // above.
    auto own = OneItem("QAction_CreateShip", {{"Id", "typeInt", "101"}, {"Party", "typeEnum", "0"}, marker});
    QAction_CreateShip a;
    a.Start(own->root->childs[0].get());
    const std::shared_ptr<Manifest> m = a.Execute();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(Player::FindManifestByUID(m->uid), m) << "the player's party joins the fleet";
    EXPECT_LE(m->hull, 1) << "a missing HullPercent reads 0 (the live ship keeps 1 point afloat)";
}

TEST_F(QuestObjectStoreTest, SetShipPartyMovesShipsIntoAndOutOfThePlayersFleet) {
    Frame();  // two French quest ships in store "Escort"
    std::vector<Ship*> ships = EscortShips();
    ASSERT_EQ(ships.size(), 2u);
    // Away from the player's own map position (1, 1), so a ship that was moved to him can be told
    // from one that wasn't.
    const Vector3 far(9, 9, 0);
    ships[0]->manifest->MoveTo(far);
    struct Case {
        const char* name;
        int party;
        bool inFleet;
        bool movedToPlayer;
    };
    // The rows build on each other: the ship begins with party 3, joins the player and then leaves
    // him again, so their order matters.
    const Case cases[] = {
        {"same party: nothing, not even the map position", 3, false, false},
        {"the player's party: joins the fleet beside the player", 0, true, true},
        {"another party again: leaves the fleet", 1, false, false},
    };
    for (const Case& c : cases) {
        auto p = OneItem("QAction_SetShipParty", {{"StoreId", "typeString", "Escort"},
                                                  {"Party", "typeEnum", std::to_string(c.party)}});
        QAction_SetShipParty a;
        a.Start(p->root->childs[0].get());
        // Puts the ship back before each row. Otherwise the second row would leave it beside the
        // player and the third would seem to have moved it there.
        ships[0]->manifest->MoveTo(far);
        a.Execute(ships[0]->manifest);
        EXPECT_EQ(ships[0]->GetParty(), c.party) << c.name;
        // An index of 0 or more means the ship is in the player's fleet.
        EXPECT_EQ(Player::FindManifestIndex(ships[0]->manifest.get()) >= 0, c.inFleet) << c.name;
        EXPECT_EQ(ships[0]->manifest->mapPos == Player::mapPos, c.movedToPlayer) << c.name;
    }
}

}  // namespace
