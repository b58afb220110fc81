// Tests of the world map's ships list by port: the grouping and its order, the captured
// ship left out, the rows a fill builds (heading, switches, ships) down to the anchor,
// folding, and the tap on a ship that centres the chart on its port.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/TextMesh.h"
#include "support/BroadsideFixture.h"
#include "support/PlayerWrite.h"
#include "ui/MUI_Scroll.h"
#include "world/Map.h"

namespace {

class MapShipsListTest : public BroadsideFixture {
protected:
    void SetUp() override {
        BroadsideFixture::SetUp();
        screen = GameObject::Create("MapScreen");
        screen->SetActive(false);
        map = screen->AddComponent<Map>();
    }
    std::vector<int> Areas() const {
        std::vector<int> out;
        for (const auto& g : map->currentShipsList) out.push_back(g.area);
        return out;
    }
    // A text-mesh template under the panel at height y.
    GameObject* Template(const char* name, float y) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(Vector3(0, y, 0));
        go->AddComponent<TextMesh>()->SetText("Xy");
        return go;
    }

    GameObject* screen = nullptr;
    Map* map = nullptr;
};

TEST_F(MapShipsListTest, ThePlayersAreaComesFirstThenTheOpenSeaThenAscendingPorts) {
    PlayerWrite(Player::area) = 30;
    PlayerWrite(Player::party) = 0;
    for (int area : {5, -1, 30, 12, 30, 5}) Record(area);
    // A captured ship whose live ship still flies another party's colours.
    Ship* taken = SetOut(7, 0, 0);
    taken->manifest->area = 40;
    PlayerWrite(Player::manifest)->push_back(taken->manifest);
    map->PrepareShipsList();
    EXPECT_EQ(Areas(), (std::vector<int>{30, -1, 5, 12})) << "the current area though it is the highest";
    ASSERT_EQ(map->currentShipsList[0].ships.size(), 2u);
    EXPECT_EQ(map->currentShipsList[0].ships[0], (*Player::manifest)[2]) << "in the order of the records";
    EXPECT_EQ(map->currentShipsList[2].ships.size(), 2u);
}

TEST_F(MapShipsListTest, ATapOnAShipCentresTheChartOnItsPortAndBadParametersDoNothing) {
    PlayerWrite(Player::area) = 1;
    screen->SetActive(true);  // the opening's registry first; the places join it below
    AddLocation(1, true)->transform()->SetLocalPosition(Vector3(1, 1, 0));
    Location* third = AddLocation(9, true);
    GameObject* chart = GameObject::Create("Chart");
    auto* scroll = chart->AddComponent<MUI_Scroll>();
    scroll->SetSize(Vector2{100, 100});
    map->scroll = scroll;
    third->transform()->SetParent(chart->transform(), false);
    third->transform()->SetLocalPosition(Vector3(4, -3, 0));
    Record(1);
    Record(-1);
    for (int k = 0; k < 4; ++k) Record(9);
    map->PrepareShipsList();
    ASSERT_EQ(Areas(), (std::vector<int>{1, -1, 9}));

    map->OnClickShipsListShip(2000004);  // a fifth ship the group does not have
    map->OnClickShipsListShip(3000000);  // a fourth group
    map->OnClickShipsListShip(-1);
    Frames(1);
    EXPECT_EQ(chart->transform()->localPosition(), Vector3(0, 0, 0)) << "nothing scrolled";
    map->OnClickShipsListShip(2000003);  // the fourth ship of the third group
    Frames(1);
    EXPECT_NEAR(chart->transform()->localPosition().x, -4, 1e-4f) << "the port in the middle";
    EXPECT_NEAR(chart->transform()->localPosition().y, 3, 1e-4f);
}

TEST_F(MapShipsListTest, AFillBuildsRowsDownToTheAnchorAndFoldingAGroupHidesItsShips) {
    PlayerWrite(Player::area) = 1;
    AddLocation(1, true);
    AddLocation(2, true);
    for (int k = 0; k < 2; ++k) Record(1);
    for (int k = 0; k < 5; ++k) Record(2);
    GameObject* panel = GameObject::Create("Panel");
    map->shipsListMain = panel;
    map->shipsListPortText = Template("Heading", 0)->GetComponent<TextMesh>();
    map->shipsListShipText = Template("Ship", -1);
    map->shipsListPortSwitchShow = Template("Unfold", 0);
    map->shipsListPortSwitchHide = Template("Fold", 0);
    GameObject* anchor = GameObject::Create("Anchor");
    anchor->transform()->SetPosition(Vector3(0, -7, 0));
    map->anchorLowerLeft = anchor;
    GameObject* next = GameObject::Create("Next");
    map->shipsListScrollNext = next;

    auto names = [&] {
        std::vector<std::string> out;
        for (const auto& r : map->shipsListItems)
            if (r && r->activeSelf() && r->name().rfind("Heading_", 0) == 0) out.push_back("H");
            else if (r && r->activeSelf() && r->name().rfind("Ship_", 0) == 0) out.push_back("S");
        return out;
    };
    map->FillShipsList();
    // One unit a row: headings and ships from y 0 down; a row whose top less its half height
    // falls below the anchor at -7 is not built.
    EXPECT_EQ(names(), (std::vector<std::string>{"H", "S", "S", "H", "S", "S", "S"}));
    EXPECT_TRUE(next->activeSelf()) << "cut: the down arrow shows";
    EXPECT_NE(GameObject::Find("Ship_1000002"), nullptr) << "rows named by their parameter: group 1, ship 2";
    map->OnClickShipsListNext();
    EXPECT_EQ(map->shipsListFirstVisibleIndex, 1);

    map->OnClickShipsListSwitchShowPortShips(1);  // fold the second port
    EXPECT_EQ(map->shipsListFirstVisibleIndex, 0) << "pulled up until the panel is full";
    EXPECT_EQ(names(), (std::vector<std::string>{"H", "S", "S", "H"}));
    EXPECT_FALSE(next->activeSelf());
    map->OnClickShipsListSwitchShowPortShips(7);  // no such group
    EXPECT_EQ(names().size(), 4u);
}

}  // namespace
