// The buildings of an owned town: the building window's prices (gold, rubies, the fort's
// sixth level), build, upgrade and demolish with and without the purse, the ruby warning
// of the demolish question, the descriptions of each kind; the buildings screen that
// collects the earnings when shown and draws the level and fill bars; and the overview of
// the player's towns with its lines and totals.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "screens/Mission_UI.h"
#include "ships/CameraMovement.h"
#include "screens/port/Ship_UI_Building.h"
#include "screens/port/Ship_UI_Buildings.h"
#include "screens/port/Ship_UI_Shop.h"
#include "screens/port/Window_Overview.h"
#include "state/Cargo.h"
#include "state/CargoHold.h"
#include "state/eCargo.h"
#include "support/LogCapture.h"
#include "support/PortSceneFixture.h"
#include "support/PlayerWrite.h"
#include "world/BData.h"
#include "world/Location.h"
#include "world/Map.h"
#include "world/eBuilding.h"

#include "../quests/SideQuestsFixture.h"

namespace {

// The area of the player's one town. SetUp makes it Player::area as well, because the lookups "in
// this base" used below go by the present area.
constexpr int townArea = 10;
// Player and BData take the kind as a plain int, so every kind handed to them goes through this
// cast.
constexpr int K(eBuilding b) { return static_cast<int>(b); }

// One "key = value" a line. The second space in "tPerDay =  a day" is part of the value and
// separates it from the number: "8 a day". The warehouse's value runs over three lines, which lets
// the description test check which line breaks are kept.
const char* textsSource =
    "tLevel = Level\ntBuildingHP = HP\ntUpgrade = Upgrade\ntBuild = Build\ntPrice = Price\n"
    "tPriceRuby = {0} ruby\ntPerDay =  a day\ntPerWeek =  a week\ntGold = Gold\n"
    "tLumbermill = Lumbermill\ntLighthouse = Lighthouse\ntFort = Fort\n"
    "tLumbermill_Description = Saws wood\ntForge_Description = Casts iron\ntFort_Description = Guards\n"
    "tWarehouse_Description = Stores\n  its goods. \n Load:\ntTavern_Description = Drinks\n"
    "tFarm_Description = Grows\ntMerchantGuild_Description = Sells\n"
    "tProductionPlanks = Planks:\ntResourceUsageWood = Wood:\ntProductionCannonballs = Balls:\n"
    "tResourceUsageIron = Iron:\ntFortCannons = Cannons:\ntProduction = Made:\n"
    "tMerchantGuildExtraCashPercentFormat = Guild {0}%\n"
    "tDemolishConfirmMsg = Demolish {0}?\ntDemolishRubinsNotReturnedWarning = No rubies back.\n"
    "tBaseName = Town\ntProductionPerDay = Per day\ntShips = Ships\ntBuildings = Buildings\n"
    "tShipsInTowns = In towns\ntSum = Sum\n";

TextMesh* NewText(const char* name) { return GameObject::Create(name)->AddComponent<TextMesh>(); }

// A player standing in a town of his own, and a building window wired by hand. Only the fields set
// in SetUp exist here; the window's other references are checked in the scene tests at the end.
class TownBuildingsTest : public SideQuestsFixture {
protected:
    void SetUp() override {
        SideQuestsFixture::SetUp();
        UseTexts(textsSource);
        Town(townArea)->lName = "Port Ardent";
        // Being in the area and owning the town are separate facts, and the tests need both: the
        // first picks which town's records are looked up, the second makes the town the player's.
        PlayerWrite(Player::area) = townArea;
        Player::AddTown(townArea);

        GameObject* go = GameObject::Create("Building");
        window = go->AddComponent<Ship_UI_Building>();
        window->bName = NewText("Name");
        window->bDescr = NewText("Descr");
        window->bPrice = NewText("Price");
        window->bLevel = NewText("Level");
        window->bHP = NewText("HP");
        window->goldValue = NewText("Gold");
        window->rubyValue = NewText("Rubies");
        window->button = GameObject::Create("Build");
        window->buttonText = window->button->AddComponent<TextMesh>();
        window->buttonDemolish = GameObject::Create("Demolish");
        // Stands for the grid of building buttons: it is inactive while the window is open and
        // comes back when a build closes the window.
        window->hideWindow = GameObject::Create("Grid");
    }

    // The window on a kind, with the town's record of it.
    void Open(eBuilding kind) { window->InitInt(K(kind), Player::GetBuildingManifestInThisBase(K(kind))); }

    // Puts a finished building straight on the player's list without going through the purse. The
    // pointer returned is the very record the player holds, so a test can change its hit points or
    // day afterwards and read it even after it is demolished.
    std::shared_ptr<Manifest> Built(eBuilding kind, int level) {
        auto m = BData::Construct(K(kind), false, townArea, level);
        Player::AddManifest(m);
        return m;
    }

    Ship_UI_Building* window = nullptr;
};

// Each row opens the window on a kind at a level and reads the price of the step after it. A
// lumbermill costs 300 to build and 520 to raise from level 3; at level 5 there is no further
// step, so the price is 0, its text is empty and the build button is hidden. The fort goes one
// level further: 2600 at level 5 and nothing at 6.
TEST_F(TownBuildingsTest, ThePriceOfTheNextStepFollowsTheKindAndLevel) {
    struct Case {
        eBuilding kind;
        int level;  // 0: not built
        // In rubies for the kinds where BData::IsRubinPrice holds, otherwise in gold; 0 when the
        // building is at its highest level.
        int price;
        const char* priceText;
        bool button;
    };
    const Case cases[] = {
        {eBuilding::Fort, 5, 2600, "Price 2600", true},
        {eBuilding::Fort, 6, 0, "", false},
        {eBuilding::Lumbermill, 3, 520, "Price 520", true},
        {eBuilding::Lumbermill, 5, 0, "", false},
        {eBuilding::Lumbermill, 0, 300, "Price 300", true},
        {eBuilding::Lighthouse, 0, 1, "1 ruby", true},
        {eBuilding::MerchantGuild, 4, 1, "1 ruby", true},
    };
    for (const Case& c : cases) {
        // Level 0 leaves the town without a record, so Open passes null and the window shows the
        // price of building instead of upgrading.
        std::shared_ptr<Manifest> m = c.level ? Built(c.kind, c.level) : nullptr;
        Open(c.kind);
        EXPECT_EQ(window->price, c.price) << eBuildingName(c.kind) << " " << c.level;
        EXPECT_EQ(window->bPrice->text(), c.priceText) << eBuildingName(c.kind) << " " << c.level;
        EXPECT_EQ(window->button->activeSelf(), c.button) << eBuildingName(c.kind) << " " << c.level;
        // Demolishing depends on the record alone. A fort at level 6 has no build button but can
        // still be demolished, while an unbuilt lumbermill has the build button only.
        EXPECT_EQ(window->buttonDemolish->activeSelf(), m != nullptr);
        // Just one of the two purse counters is visible, the one the kind is paid from.
        const bool ruby = BData::IsRubinPrice(K(c.kind));
        EXPECT_EQ(window->rubyValue->gameObject()->activeSelf(), ruby);
        EXPECT_EQ(window->goldValue->gameObject()->activeSelf(), !ruby);
        // The lumbermill has three rows and the fort two; a record left behind would still be in
        // the town when the next row of its kind is opened.
        if (m) Player::RemoveManifest(m);
    }
    // With a record: its name, level and hit points of the maximum.
    Built(eBuilding::Fort, 2)->b_HP = 900;
    Open(eBuilding::Fort);
    EXPECT_EQ(window->bLevel->text(), "Level 2");
    // The first number is the record's own hit points, set to 900 above; the second is the maximum
    // for a fort of level 2.
    EXPECT_EQ(window->bHP->text(), "HP 900/1400");
    EXPECT_EQ(window->buttonText->text(), "Upgrade");
}

// Follows one lumbermill through the purse: 299 gold is one short of the 300 needed, 500 pays for
// the building and leaves 200, and those 200 are exactly the price of level 2. The third step
// costs 360 and finds an empty purse.
TEST_F(TownBuildingsTest, BuildAndUpgradeTakeThePriceAndNothingHappensWithoutIt) {
    PlayerWrite(Player::gold) = 299;
    Open(eBuilding::Lumbermill);
    EXPECT_FALSE(window->hideWindow->activeSelf()) << "the screen's buttons hide under the window";
    window->OnBuild();
    EXPECT_EQ(Player::GetBuildingManifestInThisBase(K(eBuilding::Lumbermill)), nullptr);
    EXPECT_EQ(Player::gold, 299);
    // A refused build leaves the window open; only a paid one closes it and brings the grid back.
    EXPECT_TRUE(window->gameObject()->activeSelf());

    PlayerWrite(Player::gold) = 500;
    // Taken before the build and compared with "greater than", so the test asks that the change is
    // noted, not how many times.
    const int changes = Player::changesCounter;
    Open(eBuilding::Lumbermill);
    window->OnBuild();
    const auto built = Player::GetBuildingManifestInThisBase(K(eBuilding::Lumbermill));
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->b_level, 1);
    EXPECT_EQ(built->b_HP, 500);
    // The day of the record is where the counting of earnings starts: the screen test below moves
    // it two days back and collects two days.
    EXPECT_EQ(built->b_day, Player::day);
    EXPECT_EQ(Player::gold, 200);
    EXPECT_GT(Player::changesCounter, changes);
    EXPECT_FALSE(window->gameObject()->activeSelf());
    EXPECT_TRUE(window->hideWindow->activeSelf());

    // The paid build closed the window, so it is opened again; this also passes it the new record,
    // from which the price of the next level is worked out.
    Open(eBuilding::Lumbermill);
    EXPECT_EQ(window->price, 200);
    window->OnBuild();
    // The upgrade changes the same record in place, so the pointer fetched after the build shows
    // the new level and the hit points raised from 500 to 700.
    EXPECT_EQ(built->b_level, 2);
    EXPECT_EQ(built->b_HP, 700);
    EXPECT_EQ(Player::gold, 0);
    Open(eBuilding::Lumbermill);
    window->OnBuild();
    EXPECT_EQ(built->b_level, 2) << "360 gold needed";
}

// The purse holds 1000 gold throughout, so a price taken from the wrong purse would show. Without
// a ruby nothing is built; with two, the build and the upgrade to level 2 take one each: 2, 1, 0.
TEST_F(TownBuildingsTest, TheSpecialOfficesCostARubyAndLeaveTheGold) {
    PlayerWrite(Player::gold) = 1000;
    Open(eBuilding::ConstructionOffice);
    window->OnBuild();
    EXPECT_EQ(Player::GetConstructionOfficeManifestInThisBase(), nullptr) << "no ruby";
    Player::AddRubiesFromOtherSource(2);
    Open(eBuilding::ConstructionOffice);
    EXPECT_EQ(window->rubyValue->text(), "2");
    window->OnBuild();
    const auto office = Player::GetConstructionOfficeManifestInThisBase();
    ASSERT_NE(office, nullptr);
    EXPECT_EQ(Player::GetRubyCount(), 1);
    EXPECT_EQ(Player::gold, 1000);
    Open(eBuilding::ConstructionOffice);
    window->OnBuild();
    EXPECT_EQ(office->b_level, 2);
    EXPECT_EQ(Player::GetRubyCount(), 0);
}

// Goes through the question twice, first answered no and then yes, and checks everything that ends
// with the building: the player's record, the ship plan in development and the window itself.
TEST_F(TownBuildingsTest, DemolishingAsksWarnsOfRubiesAndRefundsNothing) {
    GameObject* hud = GameObject::Create("Mission_UI");
    auto* ui = hud->AddComponent<Mission_UI>();
    // The question appears in the message box of Mission_UI, so the test builds one, with its text
    // as a child of the box.
    ui->MessageBoxWindow = GameObject::Create("MessageBox");
    ui->MessageBoxWindow->transform()->SetParent(hud->transform());
    auto* boxText = GameObject::Create("Text")->AddComponent<TextMesh>();
    boxText->transform()->SetParent(ui->MessageBoxWindow->transform());

    // With no gold and no rubies to begin with, any refund would show as a count above 0.
    PlayerWrite(Player::gold) = 0;
    const auto office = Built(eBuilding::ConstructionOffice, 2);
    Built(eBuilding::Lumbermill, 1);
    Player::AddShipPlans(101, 10);
    Player::AddShipPlanDevelopment(101, 5);
    // Makes sure a development is really under way, otherwise its absence after the demolition
    // would prove nothing.
    ASSERT_TRUE(Player::HaveShipPlanInDevelopmentInCurrentArea());

    Open(eBuilding::ConstructionOffice);
    window->OnDemolish();
    // A frame is run between asking and reading, here and below, before the box's state and text
    // are checked.
    Frames(1);
    ASSERT_TRUE(ui->MessageBoxWindow->activeSelf());
    EXPECT_EQ(boxText->text(), std::string("Demolish ") + office->myName + "?\nNo rubies back.");
    ui->OnClickMessageBoxNo();
    EXPECT_EQ(Player::GetConstructionOfficeManifestInThisBase(), office) << "no: it stands";

    // Answering no leaves the window on the same building, so the question can be asked again
    // without opening it anew.
    window->OnDemolish();
    Frames(1);
    ui->OnClickMessageBoxYes();
    EXPECT_EQ(Player::GetConstructionOfficeManifestInThisBase(), nullptr);
    // The record is off the player's list (-1 is "not found"), but the shared pointer held here
    // keeps it alive, so its level of 0 and area of -1 can still be read.
    EXPECT_EQ(Player::FindManifestIndex(office.get()), -1);
    EXPECT_EQ(office->b_level, 0);
    EXPECT_EQ(office->area, -1);
    EXPECT_FALSE(Player::HaveShipPlanInDevelopment(101)) << "the office's developments end with it";
    EXPECT_EQ(Player::gold, 0);
    EXPECT_EQ(Player::GetRubyCount(), 0);
    EXPECT_FALSE(window->gameObject()->activeSelf());

    // A gold building asks without the ruby line.
    Open(eBuilding::Lumbermill);
    window->OnDemolish();
    Frames(1);
    EXPECT_EQ(boxText->text(), std::string("Demolish ") + window->m->myName + "?");
}

TEST_F(TownBuildingsTest, DescriptionsTellWhatEachKindMakesAtItsLevel) {
    const auto warehouse = Built(eBuilding::Warehouse, 1);
    warehouse->hold->Add(ToInt(eCargo::wood), 40);
    // The load is a weight, not a count of units, so the expected text takes it from the hold
    // instead of using the 40 units added.
    const int load = warehouse->hold->GetTotalWeight();
    const auto lumbermill = Built(eBuilding::Lumbermill, 3);
    const auto fort = Built(eBuilding::Fort, 2);
    struct Case {
        eBuilding kind;
        const Manifest* m;
        std::string text;
    };
    // Rows with a null record describe a kind that is not built. Forge and fort then still quote
    // figures, 100 balls a day and 11 cannons, while tavern, farm and guild show 0, and the
    // warehouse gives its load without the capacity of 10000.
    const Case cases[] = {
        // Lines within a sentence join; a line after a full stop (and a space) stays.
        {eBuilding::Warehouse, warehouse.get(), "Stores  its goods. \nLoad: " + std::to_string(load) + "/10000"},
        {eBuilding::Warehouse, nullptr, "Stores  its goods. \nLoad: 0"},
        {eBuilding::Lumbermill, lumbermill.get(), "Saws wood\nPlanks: 8 a day\nWood: 4 a day"},
        {eBuilding::Forge, nullptr, "Casts iron\nBalls: 100 a day\nIron: 2 a day"},
        {eBuilding::Fort, fort.get(), "Guards\nCannons: 14"},
        {eBuilding::Fort, nullptr, "Guards\nCannons: 11"},
        {eBuilding::Tavern, nullptr, "Drinks\nGold: 0 a week"},
        {eBuilding::Farm, nullptr, "Grows\nMade: 0 a week"},
        {eBuilding::MerchantGuild, nullptr, "Sells\nGuild 0%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ship_UI_Building::BuildingDescription(K(c.kind), c.m), c.text) << eBuildingName(c.kind);
}

// The buildings screen with a button per kind given, each with its four bars.
class BuildingsScreenTest : public TownBuildingsTest {
protected:
    // The screen sets its bars through material properties, so each bar needs a renderer with a
    // material of its own; a shared one would make all bars show the same values.
    GameObject* Bar(GameObject* button, const char* name) {
        GameObject* bar = GameObject::Create(name);
        bar->transform()->SetParent(button->transform());
        auto* r = bar->AddComponent<MeshRenderer>();
        r->SetMaterial(std::make_shared<Material>("Galeborn/ProgressBar"));
        r->material()->SetTextureScale("_MainTex", Vector2(3, 1));
        return bar;
    }
    // Each name serves as the button's object name and must be the name of an eBuilding value for
    // the screen to tie the button to a kind. The screen is returned inactive; activating it is
    // the "showing" the tests are about.
    Ship_UI_Buildings* Screen(std::initializer_list<const char*> names) {
        GameObject* go = GameObject::Create("Buildings");
        // Switched off before the component is added, so that the screen does not start up before
        // its window and buttons are assigned.
        go->SetActive(false);
        auto* s = go->AddComponent<Ship_UI_Buildings>();
        s->buildingWindow = window;
        for (const char* n : names) {
            GameObject* b = GameObject::Create(n);
            for (const char* bar : {"ProgressEmpty", "Progress", "ProductionProgressEmpty", "ProductionProgress"})
                Bar(b, bar);
            s->buildingButtons.emplace_back(b);
        }
        return s;
    }
    // Only for a kind that has a button on this screen and a bar of that name: neither lookup is
    // checked for null.
    static GameObject* BarOf(Ship_UI_Buildings* s, int type, const char* name) {
        return s->GetBuildingButton(type)->transform()->Find(name)->gameObject();
    }
};

// Sets up a full chain of production: the lumbermill turns the warehouse's wood into planks, and
// the guild sells the planks. Two days at level 3 make 2 * 8 = 16 planks, all sold, and use 2 * 4
// = 8 wood, so 92 of the 100 remain.
TEST_F(BuildingsScreenTest, ShowingCollectsTheEarningsAndDrawsTheBars) {
    const auto warehouse = Built(eBuilding::Warehouse, 1);
    Built(eBuilding::Shop, 1);
    Built(eBuilding::MerchantGuild, 1);
    const auto lumbermill = Built(eBuilding::Lumbermill, 3);
    warehouse->hold->Add(ToInt(eCargo::wood), 100);
    // Marks planks for automatic sale; the gold expected below comes from this sale.
    warehouse->hold->SetMerchantAuto(ToInt(eCargo::planks), true);
    lumbermill->b_day = Player::day - 2;
    PlayerWrite(Player::gold) = 0;

    LogCapture log;
    // "Stable" is no kind of building: it must cost one logged error and leave the other buttons
    // working. "Fort" is valid but not built.
    Ship_UI_Buildings* s = Screen({"Warehouse", "Lumbermill", "Fort", "Stable"});
    s->gameObject()->SetActive(true);
    // Two days of a level-3 lumbermill, sold by the guild at the planks' price.
    EXPECT_EQ(Player::gold, 2 * 8 * Cargo::SellPrice(ToInt(eCargo::planks)));
    EXPECT_EQ(warehouse->hold->GetCount(ToInt(eCargo::wood)), 100 - 2 * 4);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], "Invalid building name Stable - must be name from enum eBuilding");

    auto progressPos = [&](int type) {
        return BarOf(s, type, "Progress")->GetComponent<MeshRenderer>()->material()->GetFloat("_ProgressPos");
    };
    // Comes to 1.5. The lumbermill's level and the texture scale given in Bar are both 3 here.
    EXPECT_FLOAT_EQ(progressPos(K(eBuilding::Lumbermill)), 3.0f / 6 * 3);
    EXPECT_TRUE(BarOf(s, K(eBuilding::Warehouse), "ProductionProgress")->activeSelf());
    const float fill =
        BarOf(s, K(eBuilding::Warehouse), "ProductionProgress")->GetComponent<MeshRenderer>()->material()->GetFloat(
            "_progress");
    // Weighed after the showing, so the expected fill already counts the wood used up by the
    // lumbermill.
    EXPECT_FLOAT_EQ(fill, static_cast<float>(warehouse->hold->GetTotalWeight()) / 10000);
    EXPECT_FALSE(BarOf(s, K(eBuilding::Lumbermill), "ProductionProgress")->activeSelf()) << "only the warehouse fills";
    EXPECT_FALSE(BarOf(s, K(eBuilding::Lumbermill), "ProductionProgressEmpty")->activeSelf());
    for (const char* bar : {"ProgressEmpty", "Progress", "ProductionProgressEmpty", "ProductionProgress"})
        EXPECT_FALSE(BarOf(s, K(eBuilding::Fort), bar)->activeSelf()) << "no fort: " << bar;

    // A second showing the same day earns nothing more.
    const int gold = Player::gold;
    // Off and on again makes a second showing; the two days were settled by the first, so no days
    // are left to pay for.
    s->gameObject()->SetActive(false);
    s->gameObject()->SetActive(true);
    EXPECT_EQ(Player::gold, gold);
}

// Clicks through to the window and back to the bars: the click hands the window the kind and the
// town's record, null before the build, and the build must show on the screen behind it.
TEST_F(BuildingsScreenTest, AButtonOpensTheWindowOnItsKindAndABuildRedrawsTheBars) {
    Ship_UI_Buildings* s = Screen({"Lumbermill", "Fort"});
    // The window hangs under the screen as its child here, unlike in the test above, because this
    // test expects a build in the window to redraw the screen's bars.
    window->gameObject()->transform()->SetParent(s->transform());
    s->gameObject()->SetActive(true);
    PlayerWrite(Player::gold) = 1000;

    s->OnClickBuilding("Fort");
    EXPECT_EQ(CameraMovement::lookAtBuilding, eBuilding::Fort);
    s->OnClickBuilding("Lumbermill");
    // The value num marks that there is no building to look at; it also clears the fort left by
    // the click before.
    EXPECT_EQ(CameraMovement::lookAtBuilding, eBuilding::num);
    EXPECT_EQ(window->type, K(eBuilding::Lumbermill));
    EXPECT_EQ(window->m, nullptr);
    EXPECT_FALSE(BarOf(s, K(eBuilding::Lumbermill), "Progress")->activeSelf());
    window->OnBuild();
    EXPECT_TRUE(BarOf(s, K(eBuilding::Lumbermill), "Progress")->activeSelf()) << "redrawn after the build";
    // The window's record was null when it was opened; clicking again after the build hands it the
    // new one.
    s->OnClickBuilding("Lumbermill");
    EXPECT_EQ(window->m, Player::GetBuildingManifestInThisBase(K(eBuilding::Lumbermill)));
}

class OverviewTest : public TownBuildingsTest {
protected:
    // The texts must be in place before the window is shown, so it is built inactive, then
    // activated and given one frame to write its lines.
    Window_Overview* Overview() {
        GameObject* go = GameObject::Create("Overview");
        go->SetActive(false);
        auto* w = go->AddComponent<Window_Overview>();
        w->text = NewText("Names");
        w->text2 = NewText("Header");
        w->text3 = NewText("Ships");
        w->text4 = NewText("Buildings");
        for (int i = 0; i < 4; ++i) w->prod.emplace_back(NewText("Prod"));
        go->SetActive(true);
        Frames(1);
        return w;
    }
};

// Two towns with locations, one without, and three ships: one in each listed town and one in no
// town, which counts in the sum of 3 but not in the 2 "in towns".
TEST_F(OverviewTest, EachTownWithALocationHasItsLineAndTheTotalsAddUp) {
    Town(12)->lName = "Saltmere";
    Player::AddTown(11);  // no location on the map
    Player::AddTown(12);
    Built(eBuilding::Lumbermill, 3);
    Built(eBuilding::Forge, 1);
    // A building in area 11, the town without a location. It would raise the building count to 3
    // and the first production column above 0 if it were counted.
    Player::AddManifest(BData::Construct(K(eBuilding::Sailmaker), false, 11, 2));
    Record(townArea);
    Record(12);
    Record(-1);

    Window_Overview* w = Overview();
    const std::string sep(61, '_');
    // The star marks the town the player is in. The columns are separate texts, so their empty
    // lines matter: they keep each number beside its town, the "In towns" line or the sum.
    EXPECT_EQ(w->text->text(), "Town\n\n\n* Port Ardent\nSaltmere\nIn towns\n" + sep + "\nSum:\n");
    EXPECT_EQ(w->text2->text(), "Per day\n\n\n\n\n\n");
    EXPECT_EQ(w->text4->text(), "Buildings\n\n\n2\n0\n\n\n2\n");
    EXPECT_EQ(w->text3->text(), "Ships\n\n\n1\n1\n2\n\n3\n");
    // Sail cloth, planks, rum, cannonballs: the level-3 lumbermill makes 8, the forge 100;
    // the sailmaker of the town without a location is left out.
    EXPECT_EQ(w->prod[0]->text(), "0\n0\n\n\n0\n");
    EXPECT_EQ(w->prod[1]->text(), "8\n0\n\n\n8\n");
    EXPECT_EQ(w->prod[2]->text(), "0\n0\n\n\n0\n");
    EXPECT_EQ(w->prod[3]->text(), "100\n0\n\n\n100\n");
}

// The player still stands in area 10 but no longer owns it. The one ship is in no town, so "In
// towns" is 0 while the sum is 1.
TEST_F(OverviewTest, WithoutTownsOnlyTheHeadingsAndSumsShow) {
    Player::RemoveTown(townArea);
    Record(-1);
    Window_Overview* w = Overview();
    EXPECT_EQ(w->text->text(), "Town\n\n\nIn towns\n" + std::string(61, '_') + "\nSum:\n");
    EXPECT_EQ(w->text4->text(), "Buildings\n\n\n\n\n0\n");
    EXPECT_EQ(w->text3->text(), "Ships\n\n\n0\n\n1\n");
    EXPECT_EQ(w->prod[1]->text(), "\n\n0\n");
}

}  // namespace

namespace {

// The screens as the sea HUD's content wires them.
using TownBuildingsSceneTest = PortSceneFixture;

TEST_F(TownBuildingsSceneTest, TheScreensFindEveryButtonBarAndTextTheyName) {
    auto* screen = Child("Buildings")->GetComponent<Ship_UI_Buildings>();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->buildingButtons.size(), 16u);
    // Buttons are fetched by the number of their kind, so this also shows that each kind from 0 to
    // 15 has one, whatever the order in the list.
    for (int t = 0; t < 16; ++t) {
        GameObject* b = screen->GetBuildingButton(t);
        ASSERT_NE(b, nullptr) << t;
        for (const char* bar : {"ProgressEmpty", "Progress", "ProductionProgressEmpty", "ProductionProgress"})
            EXPECT_NE(b->transform()->Find(bar), nullptr) << b->name() << " " << bar;
    }
    Ship_UI_Building* w = screen->buildingWindow.get();
    ASSERT_NE(w, nullptr);
    for (TextMesh* t : {w->bName.get(), w->bDescr.get(), w->bPrice.get(), w->bLevel.get(), w->bHP.get(),
                        w->buttonText.get(), w->goldValue.get(), w->rubyValue.get()})
        EXPECT_NE(t, nullptr);
    for (GameObject* g : {w->button.get(), w->hideWindow.get(), w->hideWindow2.get(), w->buttonOpenShop.get(),
                          w->windowShopCargo.get(), w->buttonDemolish.get(), w->buttonCargo.get()})
        EXPECT_NE(g, nullptr);

    auto* overview = port->transform()->Find("Overview/Scroll")->gameObject()->GetComponent<Window_Overview>();
    ASSERT_NE(overview, nullptr);
    for (TextMesh* t : {overview->text.get(), overview->text2.get(), overview->text3.get(), overview->text4.get()})
        EXPECT_NE(t, nullptr);
    ASSERT_EQ(overview->prod.size(), 4u);
    for (const auto& t : overview->prod) EXPECT_NE(t.get(), nullptr);
    // The cargo number for each production column, in the same order as the four texts in prod.
    EXPECT_EQ(overview->prodCargo, (std::vector<int>{6, 5, 9, 0}));
    EXPECT_NE(overview->bkg.get(), nullptr);
}

// The way to the automatic sales is open only from the guild's window and only with a shop in the
// town. Each condition is first tried missing, then both are met and the switch is followed into
// the trade screen.
TEST_F(TownBuildingsSceneTest, TheGuildLeadsToTheWarehousesAutomaticSalesInTheTradeScreen) {
    const Location* town = nullptr;
    // The list of locations may hold null entries. There is no break, so the last town found is
    // used; which one does not matter.
    for (Location* l : *Map::locations)
        if (l && l->IsTown()) town = l;
    ASSERT_NE(town, nullptr);
    PlayerWrite(Player::area) = town->area;
    PlayerWrite(Player::anchored) = true;
    Player::AddTown(town->area);
    for (eBuilding b : {eBuilding::Warehouse, eBuilding::MerchantGuild})
        Player::AddManifest(BData::Construct(K(b), false, town->area, 1));

    Child("Buildings")->SetActive(true);
    Engine::Get().RunFrame(1.0f / 60);
    auto* screen = Child("Buildings")->GetComponent<Ship_UI_Buildings>();
    Ship_UI_Building* w = screen->buildingWindow.get();
    screen->OnClickBuilding("MerchantGuild");
    EXPECT_FALSE(w->CanShowSwitchToConfigAutoMerchant()) << "no shop in the town";
    Player::AddManifest(BData::Construct(K(eBuilding::Shop), false, town->area, 1));
    screen->OnClickBuilding("Warehouse");
    EXPECT_FALSE(w->CanShowSwitchToConfigAutoMerchant()) << "not the guild";
    // The window must be opened on the guild again, since the answer depends on the building it
    // currently shows.
    screen->OnClickBuilding("MerchantGuild");
    ASSERT_TRUE(w->CanShowSwitchToConfigAutoMerchant());

    w->OnSwitchToConfigAutoMerchant();
    EXPECT_FALSE(Child("Buildings")->activeSelf());
    ASSERT_TRUE(Child("Shop")->activeSelf());
    // The trade screen gets a few frames to settle before its mode and its warehouse record are
    // read.
    for (int i = 0; i < 3; ++i) Engine::Get().RunFrame(1.0f / 60);
    auto* shop = Child("Shop")->GetComponent<Ship_UI_Shop>();
    EXPECT_TRUE(shop->configAutoMerchant);
    EXPECT_EQ(shop->m1, Player::GetWarehouseManifestInThisBase());
}

}  // namespace
