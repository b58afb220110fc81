// The ship-plans window as the port's content wires it: which control each plan's row gets
// (build, its percent, a development's info, the start of a development) by town, shipyard,
// office, gold and the developments under way; the exact price by shipyard level and the
// gold and days of a development in 32-bit floats; building a ship and starting a development
// through the HUD's message box, which the record keeps and the days complete.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "frame/GameConfig.h"
#include "frame/Trl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/TextMesh.h"
#include "screens/Mission_UI.h"
#include "screens/port/Window_ShipPlans.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "support/LogCapture.h"
#include "support/PlayerFixture.h"
#include "support/SeaSceneFixture.h"
#include "support/PlayerWrite.h"
#include "support/SmallShipCatalogue.h"
#include "ui/MUI_click_CallFunction_Int.h"
#include "world/BData.h"
#include "world/Map.h"
#include "world/eBuilding.h"

namespace {

constexpr int town = 235;  // the start town of the sea scene
constexpr int otherTown = 236;
// Plan types: build price 1000 (cargo 250 / 25 x 5 + hull 30 x 10 + sail 20 x 10 + 9 guns x 50),
// a frigate (tier 4) and a schooner (tier 2).
constexpr int frigate = 1101, schooner = 1201, unknownType = 9999;
constexpr int buildPrice = 1000;

constexpr int Kind(eBuilding b) { return static_cast<int>(b); }

class Window_ShipPlansTest : public SeaSceneFixture {
protected:
    void SetUp() override {
        SeaSceneFixture::SetUp();
        if (HasFatalFailure()) return;
        GameObject* root = ShipData::inst->gameObject();
        // Both with the sloop's model.
        AddShipType(root, frigate, eShipType::frigate, 30, 20, 100, 250, {4, 4, 1, 0}, {}, {})->modelName =
            "ships/Ship_sloop";
        AddShipType(root, schooner, eShipType::schooner, 30, 20, 80, 250, {4, 4, 0, 1}, {}, {})->modelName =
            "ships/Ship_sloop";
        ShipData::inst->InitiateData();
        Trl::SetLanguageFromText(
            "tShipPlansDescription = plans\n"
            "tShipPlansStartConstructionQuestion = develop for {0} in {1} days?\n"
            "tShipPlansStartConstructionNoMoney = {0} gold and {1} days, too dear\n"
            "tShipPlansInDevelopmentFormat = at {0}, {1} days left\n",
            false);
        GameObject* port = GameObject::Find("MUI_Camera/HUD/Port");
        ASSERT_NE(port, nullptr);
        Transform* screen = port->transform()->Find("ShipPlans");
        ASSERT_NE(screen, nullptr);
        window = screen->gameObject()->GetComponent<Window_ShipPlans>();
        ASSERT_NE(window, nullptr);
        PlayerWrite(Player::area) = town;
        PlayerWrite(Player::gold) = 5000;
        // The start town's default buildings go: each test builds its own.
        ClearTown();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Get().RunFrame(1.0f / 60);
    }
    static void Own(int area) { Player::AddTown(area); }
    static std::shared_ptr<Manifest> Build(eBuilding b, int level, int area = town) {
        std::shared_ptr<Manifest> m = BData::Construct(Kind(b), false, area, level);
        Player::AddManifest(m);
        return m;
    }
    // No towns, buildings, plans or developments.
    static void ClearTown() {
        PlayerWrite(Player::towns).reset();
        PlayerWrite(Player::townsConquerDay).reset();
        std::vector<std::shared_ptr<Manifest>> buildings;
        for (const auto& m : *Player::manifest)
            if (!m->IsShip()) buildings.push_back(m);
        for (const auto& b : buildings) Player::RemoveManifest(b);
        Player::TestResetShipPlans();
        PlayerWrite(Player::shipPlansDeveloped).clear();
    }
    void Open() {
        window->gameObject()->SetActive(false);
        window->gameObject()->SetActive(true);
    }
    // The row's objects by template name, each with its text when it has one.
    std::string Row(int k) const {
        std::vector<std::string> parts;
        for (const char* name : {"Build", "Develop", "Percent", "Info"}) {
            for (const Ref<GameObject>& o : window->tmpObj) {
                if (!o || o->name() != name + std::to_string(k)) continue;
                auto* t = o->GetComponentInChildren<TextMesh>(true);
                const std::string shown = std::string(name) == "Build" || std::string(name) == "Info" || !t
                                              ? std::string()
                                              : " " + t->text();
                parts.push_back(name + shown);
            }
        }
        std::string s;
        for (const std::string& p : parts) s += (s.empty() ? "" : ", ") + p;
        return s;
    }
    std::string Text(const std::string& column, int k) const {
        for (const Ref<GameObject>& o : window->tmpObj)
            if (o && o->name() == column + std::to_string(k)) return o->GetComponent<TextMesh>()->text();
        return "(none)";
    }
    GameObject* Copy(const std::string& name) const {
        for (const Ref<GameObject>& o : window->tmpObj)
            if (o && o->name() == name) return o.get();
        return nullptr;
    }
    GameObject* Box() const { return Mission_UI::Instance()->MessageBoxWindow.get(); }
    std::string BoxText() const {
        return Box()->transform()->Find("Text")->GetComponent<TextMesh>()->text();
    }
    Window_ShipPlans* window = nullptr;
};

TEST_F(Window_ShipPlansTest, EachRowGetsTheControlItsTownAndPlanAllow) {
    struct Case {
        const char* name;
        bool owned, shipyard, office;
        int gold;
        int frigatePercent, schoonerPercent;
        int developedArea;  // where the schooner is developed, 0: nowhere
        const char* frigateRow;
        const char* schoonerRow;
    };
    const Case cases[] = {
        {"own town with a shipyard", true, true, false, 5000, 100, 60, 0, "Build", "Percent 60%"},
        {"no shipyard", true, false, false, 5000, 100, 100, 0, "Percent 100%", "Percent 100%"},
        {"a town not owned", false, true, true, 5000, 100, 60, 0, "Percent 100%", "Percent 60%"},
        {"too little gold", true, true, false, buildPrice - 2, 100, 100, 0, "Percent 100%", "Percent 100%"},
        {"an office starts a plan", true, false, true, 0, 90, 60, 0, "Develop 90%", "Develop 60%"},
        {"one development a town", true, true, true, 5000, 90, 60, town, "Percent 90%", "Percent 60%, Info"},
        {"developed elsewhere", true, true, true, 5000, 90, 60, otherTown, "Develop 90%", "Percent 60%, Info"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearTown();
        PlayerWrite(Player::gold) = c.gold;
        if (c.owned) Own(town);
        if (c.shipyard) Build(eBuilding::Shipyard, 1);
        if (c.office) Build(eBuilding::ConstructionOffice, 1);
        Player::AddShipPlans(frigate, c.frigatePercent);
        Player::AddShipPlans(schooner, c.schoonerPercent);
        if (c.developedArea != 0) {
            PlayerWrite(Player::area) = c.developedArea;
            Player::AddShipPlanDevelopment(schooner, 5);
            PlayerWrite(Player::area) = town;
        }
        Open();
        EXPECT_EQ(Row(0), c.frigateRow);
        EXPECT_EQ(Row(1), c.schoonerRow);
        EXPECT_EQ(Text("Hull", 0), "30");
        EXPECT_EQ(Text("Guns", 1), "9");
        EXPECT_EQ(Text("Cargo", 1), "250");
        // The templates are hidden again.
        EXPECT_FALSE(window->button->activeSelf());
        EXPECT_FALSE(window->shipsText->gameObject()->activeSelf());
    }
}

TEST_F(Window_ShipPlansTest, RowsFollowThePlansAndAnUnknownTypeLeavesItsRowEmpty) {
    Own(town);
    Build(eBuilding::Shipyard, 1);
    Player::AddShipPlans(unknownType, 100);
    Player::AddShipPlans(frigate, 100);
    Open();
    EXPECT_EQ(Row(0), "");
    EXPECT_EQ(Text("Name", 0), "(none)");
    ASSERT_EQ(Row(1), "Build");
    EXPECT_EQ(Text("Name", 1), ShipData::GetTypeName(frigate));
    const float step = Copy("Build1")->transform()->position().y - window->button->transform()->position().y;
    EXPECT_NEAR(step, -window->spaceY, 1e-4f) << "one row down per plan";
    auto* click = Copy("Build1")->GetComponent<MUI_click_CallFunction_Int>();
    EXPECT_EQ(click->param, frigate);
    EXPECT_EQ(click->functionToCall, "BuildShip");

    window->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_TRUE(window->tmpObj.empty());
    EXPECT_EQ(Copy("Build1"), nullptr);

    // Without plans nothing but the description.
    Player::TestResetShipPlans();
    window->gameObject()->SetActive(true);
    EXPECT_TRUE(window->tmpObj.empty());
    EXPECT_EQ(window->descriptionText->text(), "plans");
    EXPECT_FALSE(window->buttonStartConstructionOffice->activeSelf());
}

TEST_F(Window_ShipPlansTest, TheShipyardsLevelLowersThePriceExactly) {
    // 1.05 - 0.05 x level of the build price, truncated: the whole price at level 1, 0.80
    // of it at level 5 (in 32-bit floats these two were a hair below, 999 and 799).
    const int expected[] = {1000, 950, 900, 850, 800};
    Own(town);
    std::shared_ptr<Manifest> yard = Build(eBuilding::Shipyard, 1);
    Player::AddShipPlans(frigate, 100);
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        yard->b_level = level;
        Open();
        EXPECT_EQ(Text("Price", 0), std::to_string(expected[level - 1]));
    }
    // Building at level 5 takes the price shown.
    Copy("Build0")->SendMessage("Click");
    EXPECT_EQ(Player::GetGold(), 5000 - 800);
    // Elsewhere the whole price, without a build button.
    PlayerWrite(Player::area) = otherTown;
    Open();
    EXPECT_EQ(Text("Price", 0), std::to_string(buildPrice));
    EXPECT_EQ(Row(0), "Percent 100%");

    struct Case {
        int buildPrice, level, price;
    };
    const Case cases[] = {
        {20, 5, 16},      // 16.0 exactly (15 in floats)
        {999, 2, 949},    // 949.05
        {7, 4, 5},        // 5.95
        {1234, 3, 1110},  // 1110.6
        {1, 5, 0},        // 0.8
        {2000000000, 1, 2000000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.buildPrice << " at level " << c.level);
        EXPECT_EQ(Window_ShipPlans::BuildPriceAtShipyard(c.buildPrice, c.level), c.price);
    }
}

TEST_F(Window_ShipPlansTest, TheGoldAndDaysOfADevelopment) {
    struct Case {
        int buildPrice, tier, percent, lowering;
        int cost, percentPerDay, shownDays;
    };
    const Case cases[] = {
        // A tenth of the doubled price; a day at least.
        {1000, 1, 90, 0, 200, 10, 1},
        {1000, 3, 90, 0, 200, 3, 4},
        // The whole plan: 7 x tier days, at a whole percent a day.
        {1000, 3, 0, 0, 2000, 4, 25},
        // One gold and one day at least.
        {1, 1, 99, 0, 1, 1, 1},
        // An office lowering cost and time by a fifth.
        {1000, 4, 50, 20, 800, 4, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.buildPrice << " " << c.tier << " " << c.percent << " " << c.lowering);
        const auto offer = Window_ShipPlans::OfferDevelopment(c.buildPrice, c.tier, c.percent, c.lowering);
        EXPECT_EQ(offer.cost, c.cost);
        EXPECT_EQ(offer.percentPerDay, c.percentPerDay);
        EXPECT_EQ(offer.shownDays, c.shownDays);
    }
}

TEST_F(Window_ShipPlansTest, TheConfigurationReplacesTheFactors) {
    GameConfig::configValues = std::make_shared<GameConfig::ConfigList>(GameConfig::ReadConfigValues("Version = 1\n"));
    GameConfig::isInitialized = true;
    Window_ShipPlans::ReadTunables();
    EXPECT_EQ(Window_ShipPlans::constructionOfficeShipCostMul, 2.0f);
    EXPECT_EQ(Window_ShipPlans::constructionOfficeDaysMulTier, 7.0f);
    EXPECT_EQ(Window_ShipPlans::OfferDevelopment(1000, 2, 0, 0).cost, 2000);

    GameConfig::configValues = std::make_shared<GameConfig::ConfigList>(
        GameConfig::ReadConfigValues("ConstructionOfficeShipCostMul = 3\nConstructionOfficeDaysMulTier = 10\n"));
    Window_ShipPlans::ReadTunables();
    const auto offer = Window_ShipPlans::OfferDevelopment(1000, 2, 0, 0);
    EXPECT_EQ(offer.cost, 3000);
    EXPECT_EQ(offer.percentPerDay, 5) << "20 days";
}

TEST_F(Window_ShipPlansTest, BuildingTakesTheLevelsPriceAndAddsTheShip) {
    Own(town);
    Build(eBuilding::Shipyard, 3);
    Player::AddShipPlans(frigate, 100);
    Open();
    const size_t fleet = Player::manifest->size();
    Copy("Build0")->SendMessage("Click");
    EXPECT_EQ(Player::GetGold(), 5000 - 900);
    ASSERT_EQ(Player::manifest->size(), fleet + 1);
    const std::shared_ptr<Manifest> built = Player::manifest->back();
    EXPECT_EQ(built->typeID, frigate);
    EXPECT_EQ(ShipControl::GetShip(), built->ship.get()) << "the new ship is the active one";
    EXPECT_EQ(Player::GetShipPlansPercent(frigate), 100) << "the plan stays";

    // The button stays (the list is not rebuilt), but a purse short of the price builds nothing.
    PlayerWrite(Player::gold) = 899;
    LogCapture log;
    Copy("Build0")->SendMessage("Click");
    EXPECT_EQ(Player::GetGold(), 899);
    EXPECT_EQ(Player::manifest->size(), fleet + 1);
    EXPECT_EQ(log.warnings.size(), 1u);
}

TEST_F(Window_ShipPlansTest, ADevelopmentIsPaidAfterYesKeptByTheRecordAndCompletedByTheDays) {
    Own(town);
    Build(eBuilding::ConstructionOffice, 1);
    Player::AddShipPlans(frigate, 90);
    Player::AddShipPlans(schooner, 40);
    Open();
    ASSERT_EQ(Row(1), "Develop 40%");

    // Too little gold: the sums are shown, nothing starts, the window comes back.
    PlayerWrite(Player::gold) = 100;
    Copy("Develop1")->SendMessage("Click");
    Frames(1);
    EXPECT_FALSE(window->gameObject()->activeSelf());
    ASSERT_TRUE(Box()->activeSelf());
    // 60 % of 2000 gold; a schooner's tier 2 x 7 x 0.6 = 9 days at 6 % a day: 10 days shown.
    EXPECT_EQ(BoxText(), "1200 gold and 10 days, too dear");
    Mission_UI::Instance()->OnClickMessageBoxClose();
    EXPECT_TRUE(window->gameObject()->activeSelf());
    EXPECT_FALSE(Player::HaveShipPlanInDevelopment(schooner));

    // No: nothing paid.
    PlayerWrite(Player::gold) = 5000;
    Open();
    Copy("Develop1")->SendMessage("Click");
    Frames(1);
    EXPECT_EQ(BoxText(), "develop for 1200 in 10 days?");
    Mission_UI::Instance()->OnClickMessageBoxNo();
    EXPECT_EQ(Player::GetGold(), 5000);
    EXPECT_FALSE(Player::HaveShipPlanInDevelopment(schooner));

    // Yes: paid, under way here, and the other plan can no longer start here.
    Copy("Develop1")->SendMessage("Click");
    Frames(1);
    Mission_UI::Instance()->OnClickMessageBoxYes();
    EXPECT_EQ(Player::GetGold(), 3800);
    EXPECT_EQ(Player::shipPlansDeveloped, (std::vector<int32_t>{schooner, 6, town}));
    EXPECT_TRUE(window->gameObject()->activeSelf());
    EXPECT_EQ(Row(0), "Percent 90%");
    EXPECT_EQ(Row(1), "Percent 40%, Info");
    window->AddToConstructionOffice(frigate);
    EXPECT_TRUE(window->gameObject()->activeSelf()) << "no second development in the town";

    // The info: the place and the days left.
    Copy("Info1")->SendMessage("Click");
    Frames(1);
    EXPECT_EQ(BoxText(), "at " + Map::GetLocationName(town) + ", 10 days left");
    Mission_UI::Instance()->OnClickMessageBoxClose();
    EXPECT_TRUE(window->gameObject()->activeSelf());

    // The record keeps it; the days add to the plan until it is complete.
    const std::string record = Player::GetSaveString();
    Player::ResetForTests();
    ASSERT_TRUE(Player::LoadFromString(record));
    EXPECT_EQ(Player::shipPlansDeveloped, (std::vector<int32_t>{schooner, 6, town}));
    Player::AddDays(3);
    EXPECT_EQ(Player::GetShipPlansPercent(schooner), 58);
    Player::AddDays(7);
    EXPECT_EQ(Player::GetShipPlansPercent(schooner), 100);
    EXPECT_FALSE(Player::HaveShipPlanInDevelopment(schooner));
}

TEST_F(Window_ShipPlansTest, DemolishingTheOfficeEndsTheTownsDevelopment) {
    Own(town);
    std::shared_ptr<Manifest> office = Build(eBuilding::ConstructionOffice, 1);
    Player::AddShipPlans(schooner, 40);
    Player::AddShipPlanDevelopment(schooner, 6);
    BData::Demolish(*office);
    Player::OnDemolishedBuilding(Kind(eBuilding::ConstructionOffice));
    EXPECT_FALSE(Player::HaveShipPlanInDevelopment(schooner));
    Player::AddDays(2);
    EXPECT_EQ(Player::GetShipPlansPercent(schooner), 40);
    Open();
    EXPECT_EQ(Row(0), "Percent 40%") << "no office left to start another";
}

}  // namespace
