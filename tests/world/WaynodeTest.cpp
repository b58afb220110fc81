// Tests of the sea navigation graph: the registry of route nodes, its directed links and
// the start nodes it gives, and the graph laid out on the world map's chart (every link
// keeps to water, and every town that some straight water route reaches has a start).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/io/Resources.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Texture2D.h"
#include "platform/render/Textures.h"
#include "support/PlaceMarker.h"
#include "world/Location.h"
#include "world/Map.h"
#include "world/Waynode.h"

namespace {

// Places and nodes are reached through static members, so both sides of a test clear them. The
// first test depends on it: it expects allNodes to hold no value before anything is registered.
class WaynodeTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        Map::ResetForTests();
        Engine::Get().ResetForTests();
    }
    // Puts the node on the marker's own object, next to its Location. In these tests areas from
    // 101 are towns and areas from 201 are other places.
    static Waynode* Node(int area, bool town) {
        Location* l = PlaceMarker(area, 0, 0, town ? 1 : 0, 1);
        return l->gameObject()->AddComponent<Waynode>();
    }
};

TEST_F(WaynodeTest, RegistryKeepsOneEntryReusesEmptySlotsAndGrowsOneAtATime) {
    Waynode::Register(nullptr);
    EXPECT_FALSE(Waynode::allNodes.has_value()) << "none is not registered";
    Waynode* a = Node(201, false);
    Waynode* b = Node(202, false);
    Waynode::Register(a);
    ASSERT_EQ(Waynode::allNodes->size(), 1u);
    Waynode::Register(b);
    Waynode::Register(a);
    EXPECT_EQ(Waynode::allNodes->size(), 2u);
    // Immediate destruction empties slot 0 before c is registered, while the registry still has
    // two slots. Register then fills the gap instead of growing, so c ends up at index 0 and the
    // index of b does not change.
    Object::DestroyImmediate(a->gameObject());
    Waynode* c = Node(203, false);
    Waynode::Register(c);
    EXPECT_EQ(Waynode::allNodes->size(), 2u) << "the destroyed node's slot is taken";
    EXPECT_EQ((*Waynode::allNodes)[0].get(), c);
}

TEST_F(WaynodeTest, LinksAreDirectedAndStartsAreTheFirstLinkedPlaceOfTheirKind) {
    EXPECT_EQ(Waynode::GetConnectedNode(nullptr), nullptr);
    Waynode* town = Node(101, true);
    EXPECT_EQ(Waynode::GetConnectedNode(town), nullptr) << "no registry";
    EXPECT_EQ(Waynode::GetConnectedTownArea(town), -1);

    Waynode* otherTown = Node(102, true);
    Waynode* island = Node(201, false);
    Waynode* island2 = Node(202, false);
    Waynode* unlinked = Node(203, false);
    otherTown->nodes = {town};
    // The empty entry comes first on purpose of the check: the search has to step over it and
    // still find the town behind it.
    island->nodes = {nullptr, town, island2};
    island2->nodes = {town};
    town->nodes = {island, town};
    // The order decides the answers below. For the town, unlinked has no link to it and otherTown
    // is itself a town, so island2 is the first start, although island leads there too. For the
    // town area the same walk stops at otherTown, 102.
    for (Waynode* n : {unlinked, otherTown, island2, island, town}) Waynode::Register(n);

    struct Row {
        const char* name;
        const Waynode* from;
        const Waynode* to;
        bool connected;
    } rows[] = {
        {"island leads to the town", island, town, true},
        {"the way back is its own link", town, island, true},
        {"no link back from the second island", town, island2, false},
        {"a node does not lead to itself", town, town, false},
        {"none", island, nullptr, false},
        {"unlisted", unlinked, town, false},
    };
    for (const Row& r : rows) EXPECT_EQ(r.from->IsConnectedTo(r.to), r.connected) << r.name;

    EXPECT_EQ(Waynode::GetConnectedNode(town), island2) << "registry order, towns skipped";
    EXPECT_EQ(Waynode::GetConnectedTownArea(town), 102);
    EXPECT_EQ(Waynode::GetConnectedNode(island), nullptr) << "only a town leads to the island";
    EXPECT_EQ(Waynode::GetConnectedTownArea(island), 101);
    EXPECT_EQ(Waynode::GetConnectedNode(unlinked), nullptr);
    EXPECT_EQ(Waynode::GetConnectedTownArea(unlinked), -1);
}

// ---- The chart's graph ---------------------------------------------------------------------

// The world square of the shore map, map units; its green channel is the land level
// (above 0.48 land).
constexpr float leftEdge = -17.685f, bottomEdge = -13.355f, sideLength = 32.62f;

class ChartGraphTest : public WaynodeTest {
protected:
    // The order matters: the asset root must be set before the shore map and the chart are loaded,
    // and the chart must be instantiated and active before InitLocations gathers the places. A
    // failed ASSERT in SetUp keeps the test body from running, so the tests can use shore and the
    // locations without checking them again.
    void SetUp() override {
        WaynodeTest::SetUp();
        Resources::SetRoot(GALEBORN_ASSETS_DIR);
        Templates::Clear();
        shore = Textures::Load("Map/ShoreMap");
        ASSERT_TRUE(shore);
        GameObject* chart = Templates::Get("Map/Chart");
        ASSERT_NE(chart, nullptr);
        Object::Instantiate(*chart, Vector3::zero, Quaternion::identity)->SetActive(true);
        Map::InitLocations();
        ASSERT_TRUE(Map::locations.has_value());
    }
    void TearDown() override {
        Templates::Clear();
        Resources::SetRoot("");
        WaynodeTest::TearDown();
    }
    // The highest land level along the straight line between two map points.
    float HighestLevel(const Vector3& a, const Vector3& b) const {
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        // One sample every 0.004 map units, so a line of length 1 gets 250 steps. The minimum of
        // two keeps the division below valid when both points coincide, and the loop includes both
        // ends.
        const int steps = std::max(2, static_cast<int>(length / 0.004f));
        float highest = 0;
        for (int i = 0; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            const float x = a.x + (b.x - a.x) * t, y = a.y + (b.y - a.y) * t;
            // Map units become texture coordinates from 0 to 1 across the square: x = -1.375 lies
            // 16.31 from the left edge, which is 0.5.
            highest = std::max(highest, shore->GetPixelBilinear((x - leftEdge) / sideLength, (y - bottomEdge) / sideLength).g);
        }
        return highest;
    }
    std::shared_ptr<Texture2D> shore;
};

TEST_F(ChartGraphTest, EveryMarkerCarriesANodeAndEveryLinkKeepsToWater) {
    ASSERT_EQ(Map::locations->size(), 73u);
    ASSERT_TRUE(Waynode::allNodes.has_value());
    EXPECT_EQ(Waynode::allNodes->size(), 73u) << "one node a marker, registered with the places";
    int links = 0;
    for (const auto& slot : *Waynode::allNodes) {
        const Waynode* n = slot.get();
        ASSERT_NE(n, nullptr);
        const Location* from = n->GetLocation();
        ASSERT_NE(from, nullptr);
        for (const auto& link : n->nodes) {
            // Checked before it is followed, because an entry can be empty when the node it names
            // was not found.
            ASSERT_TRUE(link) << from->area << " has a link that does not resolve";
            const Location* to = link->GetLocation();
            EXPECT_NE(to->area, 500) << "the match place is no part of the campaign's sea";
            EXPECT_LT(HighestLevel(from->Pos(), to->Pos()), 0.48f) << from->area << " -> " << to->area << " crosses land";
            ++links;
        }
    }
    // There must be more links than nodes; with no links at all the loop above would pass without
    // testing anything.
    EXPECT_GT(links, 73);
}

TEST_F(ChartGraphTest, EveryTownThatAWaterRouteReachesHasAStartNode) {
    std::vector<const Location*> starts;
    for (const auto& l : *Map::locations)
        if (!l->IsTown() && l->area != 500 && !l->IsSideQuestsBase()) starts.push_back(l.get());
    int withStart = 0;
    for (const auto& l : *Map::locations) {
        if (!l->IsTown()) continue;
        const Waynode* node = l->gameObject()->GetComponent<Waynode>();
        ASSERT_NE(node, nullptr);
        // A town with a start needs no more than that the start is not the side quests base. For a
        // town without one, every line from a mission place must rise above 0.3. That is stricter
        // than the 0.48 of land, so a line peaking at 0.4 may carry a link but does not have to.
        if (const Waynode* start = Waynode::GetConnectedNode(node)) {
            EXPECT_FALSE(start->GetLocation()->IsSideQuestsBase()) << l->area;
            ++withStart;
            continue;
        }
        // Without a start, no mission place may have a clear straight route to the town.
        for (const Location* s : starts)
            EXPECT_GT(HighestLevel(s->Pos(), l->Pos()), 0.3f) << "town " << l->area << " could start from " << s->area;
    }
    // Keeps the test from passing on a chart where hardly any town has a start.
    EXPECT_GE(withStart, 40);
}

// Every town of the campaign's sea has a place a fleet sets out from to reach it (a town
// that no straight line over water reached has its land turned by the world generator).
TEST_F(ChartGraphTest, EveryTownHasAStartNode) {
    int towns = 0;
    for (const auto& l : *Map::locations) {
        if (!l->IsTown()) continue;
        ++towns;
        const Waynode* node = l->gameObject()->GetComponent<Waynode>();
        // GetConnectedNode also returns null for a null node, so without this check a town lacking
        // its component would be reported as a town without a start.
        ASSERT_NE(node, nullptr);
        EXPECT_NE(Waynode::GetConnectedNode(node), nullptr) << "town " << l->area << " has no start";
    }
    EXPECT_GE(towns, 40);
}

}  // namespace
