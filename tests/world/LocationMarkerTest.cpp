// Tests of a world-map marker: the party and size fixes of its creation, its names, its
// icon and visibility, the description's distance and travel time, and what a click does.
#include <gtest/gtest.h>

#include <string>

#include "frame/Trl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/io/Resources.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "world/eBuilding.h"
#include "support/PlaceMarker.h"
#include "support/PlayerWrite.h"
#include "world/Fleet.h"
#include "world/Location.h"
#include "world/LocationNameGenerator.h"
#include "world/Map.h"

namespace {

// Builds map markers in code and checks what a Location makes of its fields once its object is
// switched on. Marker() returns an inactive marker, a test may write more fields, and
// SetActive(true) then runs the creation step that works on them. Tests that need places to know
// of each other call Map::InitLocations after switching the markers on, and set Player::area after
// that. Map, Location, Player and Fleet hold static state, so the fixture clears it both before
// and after a test.
class LocationMarkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        Resources::SetRoot(GALEBORN_ASSETS_DIR);
        Trl::ResetForTests();
    }
    void TearDown() override {
        Reset();
        Resources::SetRoot("");
    }
    // Several tests reuse the same area numbers, such as 101 and 102, so a marker, a known area or
    // a fleet left over from one test would change the result of the next.
    static void Reset() {
        Engine::Get().ResetForTests();
        Map::ResetForTests();
        Location::ResetForTests();
        Player::ResetForTests();
        Fleet::ResetForTests();
    }
    // Created inactive, so that a test can set more fields before switching it on.
    static Location* Marker(int area, int type, int party, int size, float x = 0, float y = 0) {
        // PlaceMarker takes the position before type and party. Marker puts it last, so that a
        // test to which the position does not matter can leave it at (0, 0).
        return PlaceMarker(area, x, y, type, party, size, true, false);
    }
};

// The expected party is checked on both party and GetOriginalParty, so the change made at creation
// has to reach the remembered party too.
TEST_F(LocationMarkerTest, CreationFixesPirateAndSmallPlaces) {
    struct Row { const char* name; int area, party, size, giver, wantParty, wantSize; };
    // Size 0 means that the scene set none: the even area 124 then gets 1 and the odd area 125
    // gets 2. The giver's base 121 keeps party 30 and, being odd, also gets 2. Smugglers and
    // cannibals end at 1 even though their rows start with 3 and 4.
    const Row rows[] = {
        {"a pirate town becomes smugglers", 120, 30, 3, 0, 15, 1},
        {"a pirate giver's base keeps its party", 121, 30, 0, 2, 30, 2},
        {"cannibals are always small", 122, 13, 4, 0, 13, 1},
        {"an even area without size", 124, 1, 0, 0, 1, 1},
        {"an odd area without size", 125, 1, 0, 0, 1, 2},
        {"a size set in the scene stays", 126, 2, 4, 0, 2, 4},
    };
    for (const Row& r : rows) {
        Location* l = Marker(r.area, 1, r.party, r.size);
        // Written while the marker is still inactive, because creation depends on it: with 0 party
        // 30 turns into 15, with 2 it stays 30.
        l->sideQuestsGiverBase = r.giver;
        l->gameObject()->SetActive(true);
        l->InitAwake();  // again from a registry build: no effect
        EXPECT_EQ(l->party, r.wantParty) << r.name;
        EXPECT_EQ(l->GetOriginalParty(), r.wantParty) << r.name;
        EXPECT_EQ(l->size, r.wantSize) << r.name;
    }
}

// None of these markers is switched on, so GetName has to work on an inactive one. Type 0 places
// get their name from the area number, towns from lName.
TEST_F(LocationMarkerTest, NamesOfIslandsAreFixedOrGeneratedAndTownsKeepTheirs) {
    EXPECT_EQ(LocationNameGenerator::Get(300), "Tortoise Beach");
    EXPECT_EQ(LocationNameGenerator::Get(201), "Hangman's Island");
    Location* island = Marker(300, 0, 16, 0);
    EXPECT_EQ(island->GetName(), "Tortoise Beach");
    EXPECT_EQ(island->lName, "Tortoise Beach") << "kept for the map's label";
    EXPECT_EQ(Marker(231, 0, 16, 0)->GetName(), "Los Gigantos");
    // This name has the typographic apostrophe U+2019, while that of area 201 has the plain one.
    // The strings are compared byte for byte, so the two are not interchangeable.
    EXPECT_EQ(Marker(249, 0, 16, 0)->GetName(), "Hangman\u2019s Bay");
    EXPECT_EQ(Marker(450, 0, 36, 0)->GetName(), "Calypso Island");
    Location* town = Marker(101, 1, 1, 4);
    town->lName = "Port Royal";
    EXPECT_EQ(town->GetName(), "Port Royal");
    EXPECT_EQ(Marker(102, 1, 1, 4)->GetName(), "Town") << "a town the scene left unnamed";
}

TEST_F(LocationMarkerTest, KnownMarkersShowTheirPartysIconAndUnknownOnesAreHidden) {
    struct Row { const char* name; int area, type, party; const char* icon; };
    const Row rows[] = {
        {"a British town", 101, 1, 1, "UI_mapicon_town_british"},
        {"a Haitian town has no icon of its own", 102, 1, 8, "UI_mapicon_town_player"},
        {"smugglers", 103, 1, 15, "UI_mapicon_town_smuggler"},
        {"cannibals", 104, 1, 13, "UI_mapicon_town_cannibal"},
        {"a mission place", 201, 0, 16, "UI_mapicon_mission"},
    };
    for (const Row& r : rows) {
        Location* l = Marker(r.area, r.type, r.party, 1);
        // Uncovered before the marker is switched on, so activation alone must make it visible.
        // The unknown marker below takes the other path: it is uncovered while active and
        // refreshed through UpdateVisible.
        Player::UncoverLocation(r.area);
        l->gameObject()->SetActive(true);
        ASSERT_TRUE(l->IsVisible()) << r.name;
        // An ASSERT, since the next check dereferences the material and a null one would crash the
        // run instead of failing the test.
        ASSERT_NE(l->r->sharedMaterial(), nullptr) << r.name;
        EXPECT_EQ(l->r->sharedMaterial()->name(), r.icon) << r.name;
        EXPECT_FLOAT_EQ(l->transform()->localScale().x, r.type == 1 ? 0.25f : 0.3f) << r.name;
    }
    Location* unknown = Marker(105, 1, 1, 1);
    unknown->gameObject()->SetActive(true);
    EXPECT_FALSE(unknown->IsVisible());
    Player::UncoverLocation(105);
    unknown->UpdateVisible();
    EXPECT_TRUE(unknown->IsVisible());

    // A known mission place with a map fleet 0.5 map units away stays hidden.
    Fleet* f = Fleet::CreateMarker(false);
    f->SetPos(Vector3(10.5f, 0, 0));
    Fleet::Register(f);
    Location* nearFleet = Marker(202, 0, 16, 0, 10, 0);
    // The place is made known first, so that its staying hidden can only come from the fleet.
    Player::UncoverLocation(202);
    nearFleet->gameObject()->SetActive(true);
    EXPECT_FALSE(nearFleet->IsVisible());
}

TEST_F(LocationMarkerTest, TheDescriptionGivesDistanceAndTravelTime) {
    // 120, 125 and 240 miles from the player's town: 24, 25 and 48 hours at 5 miles an hour.
    Location* here = Marker(101, 1, 1, 2, 0, 0);
    // Miles divided by 55.3 give map units, so 120 miles are about 2.17 units. The three places
    // lie along +x, +y and -x, which shows that the direction does not matter.
    Location* day = Marker(201, 0, 16, 0, 120 / 55.3f, 0);
    Location* dayAndHour = Marker(202, 0, 16, 0, 0, 125 / 55.3f);
    Location* twoDays = Marker(203, 0, 16, 0, -240 / 55.3f, 0);
    for (Location* l : {here, day, dayAndHour, twoDays}) l->gameObject()->SetActive(true);
    Map::InitLocations();
    PlayerWrite(Player::area) = 101;

    const std::string travel = Trl::Get("tTravelTime") + ":  ";
    // 24 hours split into 1 day and 0 hours, and a zero part is left out of the text. ends_with
    // leaves the beginning of the description open.
    day->PrepareDescription();
    EXPECT_EQ(day->hoursToLocation, 24);
    EXPECT_TRUE(day->description.ends_with(Trl::Get("tDistance") + ":  120 " + Trl::Get("tMiles") + "\n" + travel +
                                           "1 " + Trl::Get("tday")))
        << "no hours part: " << day->description;

    dayAndHour->PrepareDescription();
    EXPECT_EQ(dayAndHour->hoursToLocation, 25);
    EXPECT_TRUE(dayAndHour->description.ends_with(travel + "1 " + Trl::Get("tday") + " 1 " + Trl::Get("tHour")))
        << dayAndHour->description;

    // 48 hours are 2 days and 0 hours: the plural word is used and the hours part is again left
    // out.
    twoDays->PrepareDescription();
    EXPECT_TRUE(twoDays->description.ends_with(travel + "2 " + Trl::Get("tDays"))) << twoDays->description;

    // From the open sea there is no distance, and the hours stay as they were.
    PlayerWrite(Player::area) = -1;
    // The same marker is described a second time, so the text must be built anew: the distance
    // line of the first call has to be gone.
    day->PrepareDescription();
    EXPECT_EQ(day->description.find(Trl::Get("tDistance") + ":"), std::string::npos);
    EXPECT_EQ(day->hoursToLocation, 24);
}

// A foreign town has a shipyard when the player has one there or it is among the town's
// default buildings (a side-quest giver's base always has one, a small town never).
TEST_F(LocationMarkerTest, TheDescriptionOfAForeignTownNamesItsShipyard) {
    // The three towns have party 1 and are not added to the player's towns, which makes them
    // foreign. The two small ones differ, apart from number and place, only in the player's yard
    // at 134.
    Location* giverBase = Marker(131, 1, 1, 2, 0, 0);
    giverBase->sideQuestsGiverBase = 2;
    Location* small = Marker(132, 1, 1, 1, 1, 0);
    Location* smallWithYard = Marker(134, 1, 1, 1, 2, 0);
    for (Location* l : {giverBase, small, smallWithYard}) l->gameObject()->SetActive(true);
    Map::InitLocations();
    auto yard = std::make_shared<Manifest>();
    yard->Init(eManifest::building, static_cast<int>(eBuilding::Shipyard), 1);
    // Init is given the kind and the building but not the town, so area is what ties the yard to
    // 134.
    yard->area = 134;
    Player::AddManifest(yard);
    const struct {
        Location* town;
        const char* kind;
    } rows[] = {
        {giverBase, "tForeignPortInfoWithShipyard"},
        {small, "tForeignPortInfoNoShipyard"},
        {smallWithYard, "tForeignPortInfoWithShipyard"},
    };
    for (const auto& r : rows) {
        r.town->PrepareDescription();
        EXPECT_NE(r.town->description.find(Trl::Get(r.kind)), std::string::npos) << r.town->area << r.town->description;
    }
}

TEST_F(LocationMarkerTest, AClickSelectsThePlaceAndSetsTheVoyage) {
    // The buttons are handed to nobody: the click has to find them by these names, so they must
    // exist before it.
    GameObject* sail = GameObject::Create("Button_SetSailPivot");
    GameObject* switchTown = GameObject::Create("Button_SwitchToTown");
    Location* here = Marker(101, 1, 1, 2, 0, 0);
    Location* other = Marker(102, 1, 2, 2, 1, 2);
    here->gameObject()->SetActive(true);
    other->gameObject()->SetActive(true);
    Map::InitLocations();
    PlayerWrite(Player::area) = 101;

    other->gameObject()->SendMessage("Click");
    EXPECT_EQ(Map::activeLocation.get(), other);
    EXPECT_TRUE(sail->activeSelf());
    EXPECT_FALSE(switchTown->activeSelf()) << "no ship of the player lies there";
    EXPECT_EQ(Player::destinationArea, 102);
    EXPECT_EQ(Player::destinationPos, Vector3(1, 2, 0));

    // The sail button is still on from the first click, so this shows that it is switched off, not
    // merely left alone.
    here->Click();
    EXPECT_FALSE(sail->activeSelf()) << "no voyage to the player's own area";
    EXPECT_EQ(Player::destinationArea, 102) << "the destination stays";
}

}  // namespace
