// Tests of the quest action that makes a fleet of the world map: a fleet that stays at its
// start town after the fleets bound there were cleared, a fleet that cannot be made, and
// the fleet store, which changes of area never touch.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "quests/Project.h"
#include "quests/QAction_CreateFleet.h"
#include "quests/QuestsManager.h"
#include "support/FleetFixture.h"
#include "support/LogCapture.h"
#include "support/PlaceMarker.h"
#include "world/Fleet.h"
#include "world/Waynode.h"

namespace {

// Each test starts with two linked towns and no leftover fleets, then runs a single quest item
// through one Start and one Step. Run parses the item from property lines built by Prop. The
// results are read back from Fleet and from the "Guard" store of QuestsManager. The project and
// the action are statics shared by the tests, so an action has to be started again on the new item
// before it is stepped.
class QuestFleetTest : public FleetFixture {
protected:
    void SetUp() override {
        FleetFixture::SetUp();
        Fleet::ResetForTests();
        // Town 101 lies 300 miles east of 102 and has party 3, while 102 takes the default party
        // 2.
        Waynode* town = Place(101, 300, true, 3);
        Waynode* other = Place(102, 0, true);
        // The link is set on both nodes, so the two towns can be reached from either end, and it
        // is in place before InitLocations runs.
        other->nodes = {town};
        town->nodes = {other};
        Map::InitLocations();
    }
    void TearDown() override {
        Fleet::ResetForTests();
        FleetFixture::TearDown();
    }
    static Waynode* Place(int area, float milesEast, bool town, int party = 2) {
        Location* l = PlaceMarker(area, Map::Miles2Map(milesEast), 0, town ? 1 : 0, party);
        l->originalParty = party;
        return l->gameObject()->AddComponent<Waynode>();
    }
    // Runs a fleet item made of these property lines.
    static bool Run(const std::string& props) {
        project = std::make_unique<Qorquest::Project>();
        project->LoadText("<p><item><template_id>QAction_CreateFleet</template_id><uid>40</uid>" + props + "</item></p>");
        // Start gets a raw pointer into the project, which is why the project is kept in a static:
        // replacing it frees the items of the previous run.
        action.Start(project->root->childs[0].get());
        return action.Step();
    }
    // The value goes into the XML without escaping, so it must hold no markup characters such as <
    // or &.
    static std::string Prop(const char* id, const char* type, const std::string& value) {
        return std::string("<property><template_id>") + id + "</template_id><template_type>" + type +
               "</template_type><value>" + value + "</value></property>";
    }
    static inline std::unique_ptr<Qorquest::Project> project;
    static inline QAction_CreateFleet action;
};

TEST_F(QuestFleetTest, AFleetThatStaysAtItsTownAfterTheFleetsBoundThereAreCleared) {
    const int old = Fleet::CreateFleet(true, 2, 102, 101, {254});
    ASSERT_GT(old, 0);
    // The repeated ShipId makes a list of two ships, 254 and -1, and SailToLocation -1 leaves 101
    // as the destination. Old and new fleet are then both bound for 101, so the test passes only
    // if clearing removes the old one and spares the new one.
    const std::string props = Prop("CreateLocation", "typeInt", "101") + Prop("Military", "typeBool", "1") +
                              Prop("Party", "typeEnum", "4") + Prop("ShipId", "typeInt", "254") +
                              Prop("ShipId", "typeInt", "-1") + Prop("SailToLocation", "typeInt", "-1") +
                              Prop("StoreId", "typeString", "Guard") + Prop("ClearFleets", "typeBool", "1");
    ASSERT_TRUE(Run(props));
    EXPECT_EQ(Fleet::GetFleetByUID(old), nullptr) << "the fleet heading for 101 was removed";
    auto* items = QuestsManager::GetStoreData("Guard", QActionItemsStore::eType::fleet);
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->size(), 1u);
    EXPECT_EQ((*items)[0].actionUID, 40);
    Fleet* f = Fleet::GetFleetByUID((*items)[0].uid);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->destinationArea, 101) << "it stays where it was made";
    EXPECT_TRUE(f->IsInTown());
    EXPECT_EQ(f->party, 4);
    ASSERT_EQ(f->ships.Count(), 2);
    EXPECT_EQ((*f->ships.type)[0], 254);

    // Fleets are left alone by every change of area.
    Player::MoveTo(Vector3(50, 50, 0), true);
    QuestsManager::UpdateStoreData();
    // Comparing the pointer, not just the uid, shows that the same fleet object lives on and was
    // not made anew.
    EXPECT_EQ(Fleet::GetFleetByUID((*items)[0].uid), f);
    EXPECT_EQ(QuestsManager::GetStoreData("Guard", QActionItemsStore::eType::fleet)->size(), 1u);
}

TEST_F(QuestFleetTest, AFleetThatCannotBeMadeIsLoggedAndNotStored) {
    LogCapture log;
    // SetUp places no location 999, so the fleet has nowhere to start, although its destination
    // 101 exists.
    const std::string props = Prop("CreateLocation", "typeInt", "999") + Prop("Military", "typeBool", "0") +
                              Prop("Party", "typeEnum", "1") + Prop("ShipId", "typeInt", "-1") +
                              Prop("SailToLocation", "typeInt", "101") + Prop("StoreId", "typeString", "Guard") +
                              Prop("ClearFleets", "typeBool", "0");
    EXPECT_TRUE(Run(props)) << "the action still finishes";
    EXPECT_EQ(QuestsManager::GetStoreData("Guard", QActionItemsStore::eType::fleet), nullptr);
    EXPECT_NE(std::find(log.errors.begin(), log.errors.end(), "QAction_CreateFleet - fleet not created"),
              log.errors.end());
}

}  // namespace
