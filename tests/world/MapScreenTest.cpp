// Tests of the world map's screen while it is open: the labels of the places with their
// marks and effects (removed again at closing), the fleets' quest marks, the date line, the
// pending centring's
// keep rules, and the one scene move that two presses of a button start.
#include <gtest/gtest.h>

#include <string>

#include "frame/Trl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "quests/QAction.h"
#include "quests/QuestsManager.h"
#include "state/GameDate.h"
#include "state/Player.h"
#include "support/MapFixture.h"
#include "support/PlayerWrite.h"
#include "world/Fleet.h"
#include "world/Location.h"
#include "world/Map.h"

namespace {

// Opens and closes a world map screen built by hand and checks what it shows. SetUp prepares an
// inactive screen with the Map component, a label template and effect templates; a test adds
// places and fleets, and SetActive(true) then opens the map and fills its lists. The location at
// index i has the label slot i and the effect slots 2i and 2i + 1. Closing is SetActive(false)
// followed by a frame, after which the copies are gone. The pending centring and the quest action
// are static, so they outlive the screen.
class MapScreenTest : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        screen = GameObject::Create("MapScreen");
        // Switched off before Map is added, so that the component does not open until the
        // templates and the places are there.
        screen->SetActive(false);
        map = screen->AddComponent<Map>();
        GameObject* label = GameObject::Create("Label");
        label->transform()->SetParent(screen->transform(), false);
        label->AddComponent<TextMesh>();
        label->SetActive(false);
        map->textLocation = label;
        for (const char* name : {"EffectMission", "EffectSiege"}) {
            GameObject* e = GameObject::Create(name);
            e->transform()->SetParent(screen->transform(), false);
            e->SetActive(false);
            map->effectTemplates.emplace_back(e);
        }
        GameObject* date = GameObject::Create("Date");
        date->transform()->SetParent(screen->transform(), false);
        map->text = date->AddComponent<TextMesh>();
        // The list is optional: emplace creates it empty, and Place relies on that when it appends
        // an area through the arrow operator.
        PlayerWrite(Player::knownLocations).emplace();
    }

    // A known place of the chart, under the screen as the chart's markers are.
    Location* Place(int area, int type, int size = 1, float x = 0) {
        GameObject* go = GameObject::Create("loc" + std::to_string(area));
        go->SetTag("Location");
        // Parented to the inactive screen before the components are added, so area, type and size
        // are written before the marker first becomes active at the opening.
        go->transform()->SetParent(screen->transform(), false);
        go->transform()->SetLocalPosition(Vector3(x, 0, 0));
        go->AddComponent<MeshRenderer>();
        auto* l = go->AddComponent<Location>();
        l->area = area;
        l->type = type;
        l->size = size;
        l->lName = "Place" + std::to_string(area);
        PlayerWrite(Player::knownLocations)->push_back(area);
        return l;
    }

    std::string Label(size_t slot) const {
        if (slot >= map->texts.size() || !map->texts[slot]) return "<none>";
        return map->texts[slot]->GetComponent<TextMesh>()->text();
    }

    // Runs frames of a sixtieth of a second: 30 of them are half a second of game time at normal
    // speed.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Get().RunFrame(1.0f / 60);
    }

    GameObject* screen = nullptr;
    Map* map = nullptr;
};

TEST_F(MapScreenTest, PlacesAreLabelledWithTheirMarksAndTheLabelsGoWhenTheMapCloses) {
    Place(120, 1, 3, 1);                    // the player's area
    Place(106, 1, 2, 2);                    // the player's town under siege, with a treasure
    Place(300, 0, 1, 3);                    // a plain island
    PlayerWrite(Player::area) = 120;
    Player::AddTown(106);
    PlayerWrite(Player::treasureMap) = std::vector<int32_t>{106};
    Fleet* siege = Fleet::CreateMarker(true);
    // The fleet's fields are set before the screen opens, since the labels and effects are made at
    // the opening.
    siege->destinationArea = 106;
    siege->arrivedDay = 0;
    siege->SetPos(Vector3(2, 0, 0));
    Fleet::Register(siege);
    GameDate::day = 19, GameDate::month = 3, GameDate::year = 1719;
    PlayerWrite(Player::hour) = 8;

    screen->SetActive(true);
    // The month is written in Roman numerals, 3 as III, and the hour has no leading zero.
    EXPECT_EQ(map->text->text(), "19 III 1719\n8:00");
    // Three places give three label slots and six effect slots. These are ASSERTs because the
    // checks below index into both lists.
    ASSERT_EQ(map->texts.size(), 3u);
    ASSERT_EQ(map->particles.size(), 6u);
    // Towns of the chart have a fort and a shipyard among their default buildings.
    EXPECT_EQ(Label(0), "Place120\n***\n" + Trl::Get("tFort") + ", " + Trl::Get("tShipyard"));
    ASSERT_TRUE(map->texts[0]);
    EXPECT_EQ(map->texts[0]->GetComponent<TextMesh>()->color(), (Color{1, 1, 1, 1})) << "the player's area is white";
    EXPECT_FALSE(map->particles[0]) << "no marker effect on the player's area";
    // The lines have a fixed order: name, stars for the size (two here, three for area 120), the
    // siege if there is one, then the buildings.
    EXPECT_EQ(Label(1), "Place106\n**\n" + Trl::Get("tSiege") + "\n" + Trl::Get("tFort") + ", " + Trl::Get("tShipyard"));
    EXPECT_EQ(map->texts[1]->GetComponent<TextMesh>()->color().r, 214.0f / 255);
    ASSERT_TRUE(map->particles[2]) << "the treasure's mark";
    ASSERT_TRUE(map->particles[3]) << "and the siege's";
    EXPECT_EQ(map->particles[2]->name(), "EffectMission(Clone)");
    EXPECT_EQ(map->particles[3]->name(), "EffectSiege(Clone)");
    EXPECT_TRUE(map->particles[3]->activeSelf()) << "copies of templates switched on for the opening";
    EXPECT_FALSE(map->effectTemplates[1]->activeSelf()) << "the templates are off again";
    EXPECT_EQ(Label(2), Map::GetLocationName(300)) << "a mission place: its name only";

    // The references are taken before closing, because the map empties its list of labels and
    // could not be asked afterwards. A Ref turns false once its object is destroyed.
    const Ref<GameObject> label = map->texts[1];
    const Ref<GameObject> mark = map->particles[2];
    const Ref<GameObject> siegeMark = map->particles[3];
    screen->SetActive(false);
    // The frame gives the destruction begun at closing time to take effect before the checks.
    Frames(1);
    EXPECT_FALSE(label);
    EXPECT_FALSE(mark);
    EXPECT_FALSE(siegeMark) << "both effects of a location go";
    EXPECT_TRUE(map->texts.empty());
}

TEST_F(MapScreenTest, APendingCentringKeepsToItsFlags) {
    Location* a = Place(101, 1);
    Location* b = Place(102, 1);
    // The steps build on each other: each one starts from the pending place that the step before
    // it left, so their order matters.
    struct Step {
        const char* what;
        Location* l;
        bool keepUntil;
        Location* pending;
    };
    // After a request kept until the new level, only another such request replaces it.
    const Step steps[] = {
        {"a plain request", a, false, a},
        {"replaced by a plain one", b, false, b},
        {"a kept one replaces it", a, true, a},
        {"a plain one is ignored", b, false, a},
        {"a kept one replaces a kept one", b, true, b},
    };
    for (const Step& s : steps) {
        Map::CenterOnLocationAfterOpen(s.l, s.keepUntil, false);
        EXPECT_EQ(Map::centerOnLocationAfterOpen.get(), s.pending) << s.what;
    }
    // Opening uses it; a kept request stays for the next opening, a plain one is cleared.
    screen->SetActive(true);
    Frames(1);
    EXPECT_EQ(Map::centerOnLocationAfterOpen.get(), b) << "kept until the new level";
    screen->SetActive(false);
    // Turns the kept request for b into a plain one, so that the next opening uses it up.
    Map::centerOnLocationKeepUntilNewLevel = false;
    screen->SetActive(true);
    Frames(1);
    EXPECT_EQ(Map::centerOnLocationAfterOpen.get(), nullptr) << "used and cleared";

    // A giver's request always replaces, and drops the pending place.
    Map::CenterOnLocationAfterOpen(a, true, true);
    // The place pending here was a kept one, which a plain request for a place could not have
    // replaced, as the fourth step shows. The giver's request clears it all the same.
    Map::CenterOnSideQuestsGiverBaseLocationAfterOpen(2, false, false);
    EXPECT_EQ(Map::centerOnLocationAfterOpen.get(), nullptr);
    EXPECT_EQ(Map::centerOnSideQuestsGiverBaseAfterOpen, 2);
}

TEST_F(MapScreenTest, TwoPressesDuringTheFadeStartOneSceneMove) {
    screen->SetActive(true);
    int loads = 0;
    // Starts as true, so the final check also fails if the load never happens.
    bool busyAtLoad = true;
    // The load replaces the scene, and the map with it: what the map holds is read when the
    // load starts.
    const int sink = Log::AddSink([&](Log::Level, std::string_view line) {
        // The log line is how the test notices the load, so a change to the wording of that
        // message in Map would leave the count at 0.
        if (line.find("Map: loading the sea") == std::string_view::npos) return;
        ++loads;
        busyAtLoad = map->busy;
    });
    // Slowed down first, so that the 1.0 expected next shows that StartOpenWorld changed the
    // speed.
    Time::SetTimeScale(0.5f);
    map->StartOpenWorld();
    EXPECT_EQ(Time::timeScale(), 1.0f) << "the move runs at normal speed";
    EXPECT_TRUE(map->IsLoadingNewLocation());
    // The second press comes after 30 frames, half a second into the fade. The 40 frames after it
    // bring the total to about 1.17 seconds, time for the first move to load and for a second load
    // to show up.
    Frames(30);
    map->StartOpenWorld();
    Frames(40);
    Log::RemoveSink(sink);
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(busyAtLoad) << "cleared just before the step";
}


// The quest action marks one fleet to be sailed to.
struct MarksFleet : QAction {
    explicit MarksFleet(Fleet* f) : fleet(f) {}
    eParticleSelection GetFleetSelectionOnMap(Fleet* f) override {
        // num stands for no mark, which is the answer for fleets other than the chosen one.
        return f == fleet ? eParticleSelection::quest : eParticleSelection::num;
    }
    // Only compared by address; the action does not own the fleet.
    Fleet* fleet;
};

TEST_F(MapScreenTest, TheQuestsFleetShowsItsMarkOnTheChartUntilTheMapCloses) {
    // With the passenger template beside the quest one, the check of the mark's name shows that
    // the right template was copied.
    for (const char* name : {"EffectPassenger", "EffectQuest"}) {
        GameObject* e = GameObject::Create(name);
        e->transform()->SetParent(screen->transform(), false);
        e->SetActive(false);
        map->effectTemplates.emplace_back(e);
    }
    Place(120, 1);
    PlayerWrite(Player::area) = 120;
    // The two fleets differ only in their x position, so nothing but the quest action can tell
    // them apart.
    const auto fleetAt = [](float x, int arrivedDay) {
        Fleet* f = Fleet::CreateMarker(true);
        f->destinationArea = 120;
        f->arrivedDay = arrivedDay;
        f->SetPos(Vector3(x, 1, 0));
        Fleet::Register(f);
        return f;
    };
    Fleet* hunted = fleetAt(2, -1);
    Fleet* other = fleetAt(3, -1);
    // Set before the screen opens, because the marks are made during the opening.
    QuestsManager::activeAction = std::make_unique<MarksFleet>(hunted);

    screen->SetActive(true);
    ASSERT_EQ(Fleet::particlesOnMap.size(), 1u);
    const Ref<GameObject> mark = Fleet::particlesOnMap.front();
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->name(), "EffectQuest(Clone)");
    EXPECT_TRUE(mark->activeInHierarchy()) << "shown with its fleet";
    // As a child of the fleet's marker, the mark moves and is shown together with it.
    EXPECT_EQ(mark->transform()->parent(), hunted->transform());
    const Vector3 d = mark->transform()->position() - hunted->transform()->position();
    EXPECT_NEAR(d.z, 0.5f, 1e-4f) << "half a unit deeper than the marker";
    EXPECT_NEAR(d.x, 0, 1e-4f);
    EXPECT_EQ(other->transform()->childCount(), 0) << "a fleet the quest does not name has no mark";

    screen->SetActive(false);
    Frames(1);
    EXPECT_FALSE(mark) << "the mark goes when the map closes";
    EXPECT_TRUE(Fleet::particlesOnMap.empty());
    // The static action holds a plain pointer to a fleet of this test, so it is dropped before
    // that fleet goes.
    QuestsManager::activeAction.reset();
}

}  // namespace
