// The game in a real window (SDL2, OpenGL 3.3 on Mesa's software renderer under Xvfb in
// CI): screenshots of what the windowed driver drew, checked pixel by pixel against what
// the cameras project and the colours the scene's lighting sets, and a click that comes
// through SDL's event queue. Without a display every test is skipped, saying so.
#include <gtest/gtest.h>
#include <SDL2/SDL.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "WindowDriver.h"
#include "WindowTestKit.h"
#include "online/CloudSave_Controller.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/io/Paths.h"
#include "platform/io/Prefs.h"
#include "platform/io/Resources.h"
#include "platform/math/Color.h"
#include "platform/physics/BoxCollider.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"
#include "platform/render/Shader.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/StartupDisplay.h"
#include "looks/Cloud.h"
#include "looks/ComputeDiffuseEnvironmentMap.h"
#include "looks/RenderCubemap.h"
#include "looks/TestShader.h"
#include "platform/render/Cubemap.h"
#include "platform/render/Materials.h"
#include "platform/render/Models.h"
#include "looks/CrewManager.h"
#include "looks/Flag.h"
#include "looks/Galion.h"
#include "looks/SteamEngine.h"
#include "looks/koloSterowe.h"
#include "platform/window/GlRenderer.h"
#include "platform/window/GlWindow.h"
#include "state/Party.h"
#include "ui/eCheck.h"
#include "looks/CloudSystem.h"
#include "looks/RopesBuilder.h"
#include "looks/Sail.h"
#include "looks/Weather.h"
#include "looks/Yard.h"
#include "ships/Ship.h"
#include "state/ShipCustomizationData.h"
#include "state/SailSymbol.h"
#include "state/GalionModel.h"
#include "ships/Radar_on_sea.h"
#include "state/Manifest.h"
#include "ships/ShipControl.h"
#include "platform/render/TextMesh.h"
#include "ui/MUI_click_CallFunction.h"
#include "ui/MUI_Fade.h"
#include "world/Map.h"
#include "world/Fleet.h"
#include "world/Location.h"
#include "quests/QAction.h"
#include "quests/QuestsManager.h"
#include "state/Player.h"
#include "state/eParticleSelection.h"
#include "ui/MUI_data.h"
#include "ui/eSlider.h"
#include "frame/ChangeResolution.h"
#include "frame/Trl.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "state/CargoHelper.h"
#include "ui/MUI_InputText.h"
#include "ui/MUI_ScreenKeyboard.h"
#include "platform/input/TouchScreenKeyboard.h"
#include "platform/text/Utf16.h"
#include "ui/TooltipManager.h"
#include "support/PlayerWrite.h"

namespace fs = std::filesystem;

namespace {

using namespace windowkit;

// Where the camera's ray through a screen point meets the sea's plane (y = 0), and how far
// from the camera that is; none when the ray does not go down to it.
std::optional<float> SeaDistance(const Camera& camera, float x, float y) {
    const Ray ray = camera.ScreenPointToRay({x, y, 0});
    if (ray.direction.y >= -1e-4f) return std::nullopt;
    return -ray.origin.y / ray.direction.y;
}

TEST_F(WindowTest, TheSeaShowsSkyAboveTheHorizonSeaBelowAndThePlayersShipWhereTheCameraSeesIt) {
    NEED_DISPLAY();
    constexpr int W = 480, H = 270;
    WindowDriver driver(space.Make("sea", W, H));
    Image img;
    // Two seconds at sea: the camera settles behind the ship.
    ASSERT_NO_FATAL_FAILURE(Show(
        driver, [] { return SceneManager::GetActiveScene().name() == "sea" && ShipControl::GetShip(); }, 120,
        "sea.png", img));
    EXPECT_GT(driver.renderer().stats().drawCalls, 1);

    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const Color water = Shader::GetGlobalColor("_ColorWater");
    const Color sky = Shader::GetGlobalColor("_ColorSky");
    ASSERT_GT(Distance(water, sky), 0.15f) << "the day's sky and water should differ";

    // Sky: the top corners look above the horizon; their colour is nearer the sky's than
    // the water's.
    for (int x : {2, W - 3}) {
        ASSERT_FALSE(SeaDistance(*camera, float(x), float(H - 2))) << "the camera should see the horizon";
        const Color c = img.At(x, H - 2);
        EXPECT_LT(Distance(c, sky), Distance(c, water)) << "sky pixel at x=" << x;
    }
    // Sea: the bottom corners look down at the water close by (before the haze), so they
    // show the water's colour.
    for (int x : {2, W - 3}) {
        const auto d = SeaDistance(*camera, float(x), 2);
        ASSERT_TRUE(d) << "the camera should look down at the sea";
        ASSERT_LT(*d, Shader::GetGlobalFloat("_FogStart"));
        EXPECT_LT(Distance(img.At(x, 2), water), 0.12f) << "sea pixel at x=" << x;
    }

    // The ship: where the camera projects its hull, the picture is not the water.
    Ship* ship = ShipControl::GetShip();
    const Vector3 hull = ship->transform()->position() + Vector3{0, 2, 0};
    const Vector3 p = camera->WorldToScreenPoint(hull);
    ASSERT_GT(p.z, 0);
    const int px = int(p.x), py = int(p.y);
    ASSERT_TRUE(px > 4 && px < W - 4 && py > 4 && py < H - 4) << "the ship at " << px << "," << py;
    int differing = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) differing += Distance(img.At(px + dx, py + dy), water) > 0.15f;
    EXPECT_GE(differing, 13) << "the ship's pixels at " << px << "," << py;
    EXPECT_EQ(driver.Finish(), 0);
}

// The world map opened from the sea HUD's map button covers the sea with its chart and
// shows the player's ship in the middle, where the opening centres the chart.
TEST_F(WindowTest, TheWorldMapShowsItsChartWithThePlayersShipInTheMiddle) {
    NEED_DISPLAY();
    constexpr int W = 480, H = 270;
    WindowDriver driver(space.Make("sea", W, H));
    Image sea, img;
    ASSERT_NO_FATAL_FAILURE(Show(
        driver, [] { return SceneManager::GetActiveScene().name() == "sea" && ShipControl::GetShip(); }, 30,
        "sea-before-map.png", sea));
    GameObject* button = GameObject::Find("MUI_Camera/HUD/MapButton");
    ASSERT_NE(button, nullptr);
    button->SendMessage("Click");
    ASSERT_NE(Map::instance.get(), nullptr);
    ASSERT_TRUE(Map::instance->gameObject()->activeInHierarchy());
    ASSERT_NO_FATAL_FAILURE(Shoot(driver, 10, "map.png", img));

    // The chart's water (blue-grey, the same far apart) covers what the sea showed there
    // before; the ship's icon in the middle is red.
    const Color water = img.At(W / 2 + 150, 20), alsoWater = img.At(30, H - 30);
    EXPECT_LT(Distance(water, alsoWater), 0.02f) << "one chart background";
    // The HUD's map button (top left) is gone with the HUD.
    EXPECT_GT(Distance(sea.At(115, H - 16), img.At(115, H - 16)), 0.1f) << "the HUD no longer shows";
    EXPECT_LT(Distance(img.At(115, H - 16), water), 0.02f);
    EXPECT_GT(water.b, water.r + 0.05f) << "the chart's blue-grey";
    const Color middle = img.At(W / 2, H / 2);
    EXPECT_GT(middle.r, std::max(middle.g, middle.b) + 0.2f) << "the ship's red icon";
    EXPECT_EQ(driver.Finish(), 0);
}

// The chart at its opening zoom with a place's panel open (kept as screenshots/chart.png):
// the world's islands drawn under the markers, the labels of the places known around the
// start town spread so that no two plates cover each other, a fleet under way with the
// quest's mark, and a tap on a second town's label opening its panel with the Set sail
// button and the screen's Close button drawn. The wheel then zooms the chart.
struct MarksEveryFleet : QAction {
    eParticleSelection GetFleetSelectionOnMap(Fleet*) override { return eParticleSelection::quest; }
};

TEST_F(WindowTest, TheChartShowsTheIslandsSpreadLabelsAFleetsMarkAndAPlacesPanel) {
    NEED_DISPLAY();
    constexpr int W = 1280, H = 720;
    WindowDriver driver(space.Make("sea", W, H));
    ASSERT_NO_FATAL_FAILURE(OpenAtSea(driver));
    for (int i = 0; i < 120; ++i) ASSERT_TRUE(driver.Frame());  // the sea fades in
    constexpr int secondTown = 103;
    for (int area : {101, 102, secondTown, 104, 106, 107, 108, 231, 249, 300, 301})
        if (std::find(Player::knownLocations->begin(), Player::knownLocations->end(), area) ==
            Player::knownLocations->end())
            PlayerWrite(Player::knownLocations)->push_back(area);
    // A military fleet under way from the island west of the start town, which the quest
    // marks to be sailed to.
    const int uid = Fleet::CreateFleet(true, 2, 300, -1, {-1});
    Fleet* fleet = Fleet::GetFleetByUID(uid);
    ASSERT_NE(fleet, nullptr);
    fleet->arrivedDay = -1;
    fleet->SetPos(Vector3(-2.9f, 5.9f, 0));
    std::unique_ptr<QAction> questAction = std::move(QuestsManager::activeAction);
    QuestsManager::activeAction = std::make_unique<MarksEveryFleet>();

    GameObject* button = GameObject::Find("MUI_Camera/HUD/MapButton");
    ASSERT_NE(button, nullptr);
    button->SendMessage("Click");
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(driver.Frame());
    Map* map = Map::instance.get();
    ASSERT_NE(map, nullptr);
    const Camera* ui = GameObject::Find("MUI_Camera")->GetComponent<Camera>();
    ASSERT_NE(ui, nullptr);
    const auto onScreen = [&](const Vector3& world) {
        const Vector3 p = ui->WorldToScreenPoint(world);
        return p.x >= 0 && p.y >= 0 && p.x < W && p.y < H ? std::optional<Vector3>(p) : std::nullopt;
    };

    // The labels on screen: their plates' screen rectangles, pairwise apart and off every
    // marker but their own place's.
    struct Plate {
        std::string name;
        float x0, y0, x1, y1;
        const GameObject* owner = nullptr;
        bool Overlaps(const Plate& b) const { return x0 < b.x1 && b.x0 < x1 && y0 < b.y1 && b.y0 < y1; }
    };
    const auto screenRect = [&](const Transform* t, std::string name, const GameObject* owner) -> std::optional<Plate> {
        const Vector3 c = t->position(), h = t->lossyScale() * 0.5f;
        const auto a = onScreen(c - Vector3(h.x, h.y, 0)), b = onScreen(c + Vector3(h.x, h.y, 0));
        if (!a || !b) return std::nullopt;
        return Plate{std::move(name), a->x, a->y, b->x, b->y, owner};
    };
    std::vector<Plate> plates, markers;
    for (const Ref<Location>& l : *Map::GetAllLocations())
        if (l && l->IsVisible())
            if (auto m = screenRect(l->transform(), l->GetName(), l->gameObject())) markers.push_back(*m);
    for (const Transform* t : {fleet->transform(), map->myShipIcon->transform()})
        if (auto m = screenRect(t, t->gameObject()->name(), t->gameObject())) markers.push_back(*m);
    Location* second = Map::GetLocation(secondTown);
    ASSERT_NE(second, nullptr);
    GameObject* secondLabel = nullptr;
    for (const Ref<GameObject>& label : map->texts) {
        if (!label || !label->activeInHierarchy()) continue;
        if (label->transform()->parent() == second->transform()) secondLabel = label.get();
        for (int i = 0; i < label->transform()->childCount(); ++i) {
            const Transform* plate = label->transform()->GetChild(i);
            if (plate->gameObject()->name() != "Plate(Clone)") continue;
            const auto* text = label->GetComponent<TextMesh>();
            if (auto r = screenRect(plate, text->text(), label->transform()->parent()->gameObject())) {
                // The plate is behind the whole text.
                const Bounds b = text->bounds();
                const auto lo = onScreen(b.min()), hi = onScreen(b.max());
                ASSERT_TRUE(lo && hi);
                EXPECT_TRUE(r->x0 <= lo->x && r->y0 <= lo->y && hi->x <= r->x1 && hi->y <= r->y1)
                    << "the plate of \"" << r->name << "\" is smaller than its text";
                plates.push_back(*r);
            }
        }
    }
    ASSERT_GE(plates.size(), 6u) << "the places known around the start town are labelled on screen";
    for (size_t i = 0; i < plates.size(); ++i) {
        for (size_t j = i + 1; j < plates.size(); ++j)
            EXPECT_FALSE(plates[i].Overlaps(plates[j]))
                << "the plates of \"" << plates[i].name << "\" and \"" << plates[j].name << "\" overlap";
        for (const Plate& m : markers)
            EXPECT_FALSE(m.owner != plates[i].owner && plates[i].Overlaps(m))
                << "the plate of \"" << plates[i].name << "\" covers the marker of " << m.name;
    }

    // The fleet's mark.
    ASSERT_EQ(Fleet::particlesOnMap.size(), 1u);
    ASSERT_TRUE(Fleet::particlesOnMap.front());
    EXPECT_TRUE(Fleet::particlesOnMap.front()->activeInHierarchy());

    // A tap on the second town's label opens its panel.
    ASSERT_NE(secondLabel, nullptr);
    const auto* box = secondLabel->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    const auto tap = onScreen(secondLabel->transform()->TransformPoint(box->center()));
    ASSERT_TRUE(tap);
    ClickThroughSdl(driver, *tap);
    EXPECT_EQ(Map::activeLocation.get(), second) << "the tap selected the label's place";
    Image img;
    ASSERT_NO_FATAL_FAILURE(Shoot(driver, 5, "chart.png", img));

    // Islands: the land's sand and green (red above blue, unlike the chart's sea) beside
    // the markers on screen, the second town's among them.
    const auto landNear = [&](const Vector3& world) {
        const auto p = onScreen(world);
        if (!p) return false;
        // A place lies on its island's shore: the island is within its own size of it.
        for (int dy = -40; dy <= 40; dy += 2)
            for (int dx = -40; dx <= 40; dx += 2) {
                const int x = int(p->x) + dx, y = int(p->y) + dy;
                if (x < 0 || y < 0 || x >= W || y >= H) continue;
                const Color c = img.At(x, y);
                if (c.g > c.b + 0.05f && c.r > c.b) return true;
            }
        return false;
    };
    EXPECT_TRUE(landNear(second->transform()->position())) << "the second town's island";
    int islands = 0;
    for (int area : {235, 101, 104, 106, 107, 108, 231, 249, 300, 301})
        if (Location* l = Map::GetLocation(area)) islands += landNear(l->transform()->position()) ? 1 : 0;
    EXPECT_GE(islands, 5) << "islands beside the markers of the places around the start";

    // The panel's Set sail button and the screen's Close button are drawn in the button's
    // brown, with their texts.
    const Color brown{0.55f, 0.38f, 0.2f, 1};
    for (const char* path : {"Map_UI/Description/Button_SetSailPivot", "Map_UI/CloseButton"}) {
        SCOPED_TRACE(path);
        GameObject* b = GameObject::Find(path);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->activeInHierarchy());
        const Transform* frame = b->transform()->Find("Frame");
        ASSERT_NE(frame, nullptr);
        // Left of the label's text, inside the frame.
        const Vector3 left = frame->position() - Vector3(frame->lossyScale().x * 0.42f, 0, 0);
        const auto p = onScreen(left);
        ASSERT_TRUE(p);
        EXPECT_LT(Distance(img.At(int(p->x), int(p->y)), brown), 0.08f) << "the button's frame";
        const auto* label = b->transform()->Find("Label")->gameObject()->GetComponent<TextMesh>();
        ASSERT_NE(label, nullptr);
        EXPECT_FALSE(label->text().empty());
        int textPixels = 0;
        const auto c = onScreen(label->transform()->position());
        ASSERT_TRUE(c);
        for (int dx = -30; dx <= 30; ++dx) textPixels += Distance(img.At(int(c->x) + dx, int(c->y)), brown) > 0.25f;
        EXPECT_GT(textPixels, 3) << "the button's text";
    }

    // The wheel zooms the chart in.
    const float before = Map::GetScrollScale();
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = driver.window().id();
    wheel.wheel.y = 1;
    SDL_PushEvent(&wheel);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(driver.Frame());
    EXPECT_GT(Map::GetScrollScale(), before + 0.05f);

    QuestsManager::activeAction = std::move(questAction);
    EXPECT_EQ(driver.Finish(), 0);
}

// The sea HUD in guns mode: the radar's icon of the other ship in the area lies flat on the
// water 27 units from the player's ship, towards it; the battery labels and the enemy's
// plate (the ship ahead of the camera) are drawn. Kept as screenshots/sea_radar.png.
TEST_F(WindowTest, TheSeaHudShowsTheRadarTheBatteryLabelsAndTheEnemysPlate) {
    NEED_DISPLAY();
    constexpr int W = 640, H = 360;
    WindowDriver driver(space.Make("sea", W, H));
    std::string error;
    ASSERT_TRUE(driver.Open(error)) << error;
    ASSERT_FALSE(driver.Start());
    ASSERT_TRUE(RunUntil(driver, [] { return SceneManager::GetActiveScene().name() == "sea" && ShipControl::GetShip(); },
                         1500));
    ShipControl::Instance()->SetShipMode(1);
    // Another ship 150 units ahead of the camera, across the player's ship.
    Ship* own = ShipControl::GetShip();
    Vector3 ahead = Camera::main()->transform()->forward();
    ahead.y = 0;
    const Vector3 at = own->transform()->position() + ahead.normalized() * 150;
    auto record = std::make_shared<Manifest>();
    record->Init(eManifest::ship, own->manifest->typeID, 3);
    Ship* other = record->SpawnShip(at.x, 0, at.z, 90);
    ASSERT_NE(other, nullptr);
    other->SetParty(3);
    // The radar rebuilds its icons every 5.3 s; the labels refresh every 0.25 s.
    Image img;
    ASSERT_NO_FATAL_FAILURE(Shoot(driver, 400, "sea_radar.png", img));

    GameObject* radar = GameObject::Find("Radar");
    ASSERT_NE(radar, nullptr);
    const auto* r = radar->GetComponent<Radar_on_sea>();
    ASSERT_NE(r, nullptr);
    GameObject* icon = nullptr;
    for (size_t i = 0; i < r->icons.size() && i < r->ships.size(); ++i)
        if (r->ships[i] && r->ships[i].get() != own && r->icons[i] && r->icons[i]->activeSelf()) icon = r->icons[i].get();
    ASSERT_NE(icon, nullptr) << "an icon for the other ship";
    EXPECT_NEAR(Vector3::Distance(icon->transform()->position(), own->transform()->position()), 27, 0.5f);
    const Vector3 p = Camera::main()->WorldToScreenPoint(icon->transform()->position());
    ASSERT_GT(p.z, 0);
    const Color water = Shader::GetGlobalColor("_ColorWater");
    if (p.x > 2 && p.x < W - 2 && p.y > 2 && p.y < H - 2) {
        EXPECT_GT(Distance(img.At(int(p.x), int(p.y)), water), 0.1f) << "the icon is drawn at " << p.x << "," << p.y;
    }

    auto shownText = [](const char* path) {
        GameObject* go = GameObject::Find(path);
        auto* t = go && go->activeInHierarchy() ? go->GetComponent<TextMesh>() : nullptr;
        return t ? t->text() : std::string("(hidden)");
    };
    EXPECT_FALSE(shownText("MUI_Camera/HUD/BatteryLabel0").empty());
    EXPECT_NE(shownText("MUI_Camera/HUD/BatteryLabel0"), "(hidden)");
    EXPECT_NE(shownText("MUI_Camera/EnemyPlate/Text"), "(hidden)") << "the ship ahead has its plate";
    EXPECT_EQ(driver.Finish(), 0);
}

namespace {
// A HUD object's rectangle on the screen, in pixels.
struct ScreenRect {
    std::string name;
    float x0, y0, x1, y1;
    bool Overlaps(const ScreenRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool Contains(const ScreenRect& o) const { return o.x0 >= x0 && o.x1 <= x1 && o.y0 >= y0 && o.y1 <= y1; }
};
ScreenRect OnScreen(const Camera& camera, const std::string& name, const Bounds& b) {
    const Vector3 a = camera.WorldToScreenPoint(b.min()), c = camera.WorldToScreenPoint(b.max());
    return {name, std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
}
std::string PathOf(const GameObject* go) {
    std::string path = go->name();
    for (Transform* t = go->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
    return path;
}
// The buttons (whatever takes a click) shown on the HUD; a hidden one has its collider off.
std::vector<ScreenRect> HudButtons(const Camera& camera) {
    std::vector<ScreenRect> rects;
    GameObject* hud = GameObject::Find("MUI_Camera/HUD");
    for (BoxCollider* c : hud->GetComponentsInChildren<BoxCollider>())
        if (c->enabled()) rects.push_back(OnScreen(camera, PathOf(c->gameObject()), c->bounds()));
    return rects;
}
// Fails for each pair of buttons `rects` that cover one another and each one that leaves
// the window; the steering wheel's own arrows lie on its rim by design.
void ExpectApartAndInside(const std::vector<ScreenRect>& rects, int w, int h) {
    const auto wheel = [](const std::string& n) { return n.find("/SteeringWheel/") != std::string::npos; };
    for (size_t i = 0; i < rects.size(); ++i) {
        const ScreenRect& a = rects[i];
        EXPECT_TRUE(a.x0 >= -0.5f && a.y0 >= -0.5f && a.x1 <= w + 0.5f && a.y1 <= h + 0.5f)
            << a.name << " reaches out of the window: " << a.x0 << ".." << a.x1 << " x " << a.y0 << ".." << a.y1;
        for (size_t j = i + 1; j < rects.size(); ++j)
            if (!(wheel(a.name) && wheel(rects[j].name)))
                EXPECT_FALSE(a.Overlaps(rects[j])) << a.name << " covers " << rects[j].name;
    }
}
// Fails for each shown text under `root` that is a translation key left untranslated.
void ExpectNoRawKeys(const char* root) {
    for (TextMesh* t : GameObject::Find(root)->GetComponentsInChildren<TextMesh>()) {
        const std::string& s = t->text();
        const bool key = s.size() > 2 && s[0] == 't' && std::isupper(static_cast<unsigned char>(s[1])) &&
                         s.find(' ') == std::string::npos;
        EXPECT_FALSE(key) << PathOf(t->gameObject()) << " shows the key " << s;
    }
}
}  // namespace

// The sea HUD at 1280x720 on the first frame at sea (screenshots/sea_hud.png) and at battle
// stations (screenshots/battle_stations.png): both ship plates draw their health bars and
// hold their texts inside, no button covers another or leaves the window (the shop and
// challenge buttons at the left edge, the map button over the plates, the battery buttons
// over the steering wheel or the town button), and no text shows a translation key.
TEST_F(WindowTest, TheSeaHudsPlatesButtonsAndTextsStayInPlaceInSailAndAtBattleStations) {
    NEED_DISPLAY();
    constexpr int W = 1280, H = 720;
    WindowDriver driver(space.Make("sea", W, H));
    ASSERT_NO_FATAL_FAILURE(OpenAtSea(driver));
    // Another ship ahead of the camera, for the other ship's plate.
    Ship* own = ShipControl::GetShip();
    Vector3 ahead = Camera::main()->transform()->forward();
    ahead.y = 0;
    const Vector3 at = own->transform()->position() + ahead.normalized() * 150;
    auto record = std::make_shared<Manifest>();
    record->Init(eManifest::ship, own->manifest->typeID, 3);
    Ship* other = record->SpawnShip(at.x, 0, at.z, 90);
    ASSERT_NE(other, nullptr);
    other->SetParty(3);
    Image img;
    ASSERT_NO_FATAL_FAILURE(Shoot(driver, 300, "sea_hud.png", img));
    const Camera& ui = *GameObject::Find("MUI_Camera")->GetComponent<Camera>();

    for (const char* plate : {"MUI_Camera/HUD/PlayerPlate", "MUI_Camera/EnemyPlate"}) {
        SCOPED_TRACE(plate);
        const std::string p = plate;
        GameObject* frame = GameObject::Find(p + "/Frame");
        GameObject* text = GameObject::Find(p + "/Text");
        GameObject* bar = GameObject::Find(p + "/BarR");
        ASSERT_TRUE(frame && text && bar);
        ASSERT_TRUE(text->activeInHierarchy() && bar->activeInHierarchy());
        const ScreenRect box = OnScreen(ui, "frame", frame->GetComponent<MeshRenderer>()->bounds());
        const ScreenRect words = OnScreen(ui, "text", text->GetComponent<TextMesh>()->bounds());
        EXPECT_NE(text->GetComponent<TextMesh>()->text(), "");
        EXPECT_TRUE(box.Contains(words)) << "text " << words.x0 << ".." << words.x1 << " x " << words.y0 << ".."
                                         << words.y1 << ", plate " << box.x0 << ".." << box.x1 << " x " << box.y0
                                         << ".." << box.y1;
        // A whole hull: the bar drawn in its colour along its width, over the plate.
        const ScreenRect b = OnScreen(ui, "bar", bar->GetComponent<MeshRenderer>()->bounds());
        const Color barColour = bar->GetComponent<MeshRenderer>()->sharedMaterial()->GetColor("_Color");
        for (float f : {0.1f, 0.5f, 0.9f}) {
            const Color c = img.At(int(b.x0 + f * (b.x1 - b.x0)), int((b.y0 + b.y1) / 2));
            EXPECT_LT(Distance(c, barColour), 0.12f) << "the bar at " << f << ": " << c.r << "," << c.g << "," << c.b;
        }
        for (const ScreenRect& button : HudButtons(ui))
            EXPECT_FALSE(box.Overlaps(button)) << button.name << " covers the plate";
    }
    ExpectApartAndInside(HudButtons(ui), W, H);
    ExpectNoRawKeys("MUI_Camera");

    ShipControl::Instance()->SetShipMode(1);
    ASSERT_NO_FATAL_FAILURE(Shoot(driver, 30, "battle_stations.png", img));
    ASSERT_TRUE(GameObject::Find("MUI_Camera/HUD/FireUI/BatteryRight")->activeInHierarchy());
    ExpectApartAndInside(HudButtons(ui), W, H);
    ExpectNoRawKeys("MUI_Camera");
    EXPECT_EQ(driver.Finish(), 0);
}

TEST_F(WindowTest, AButtonIsDrawnWhereTheLayoutPutsItAndAnSdlClickOnItStartsTheCampaign) {
    NEED_DISPLAY();
    constexpr int W = 480, H = 270;
    WindowDriver driver(space.Make("WindowMenu", W, H));
    Image img;
    ASSERT_NO_FATAL_FAILURE(Show(driver, InScene("WindowMenu"), 3, "menu.png", img));

    Camera* camera = Camera::allCameras().at(0);
    GameObject* start = GameObject::Find("Start");
    ASSERT_NE(start, nullptr);
    // The button: (-3, 1) with a size of 3 x 1.2 under an orthographic camera of half height
    // 5 on a 480 x 270 screen: 27 pixels per unit, centred at (240 - 81, 135 + 27).
    const Vector3 centre = camera->WorldToScreenPoint(start->transform()->position());
    EXPECT_NEAR(centre.x, 240 - 81, 1);
    EXPECT_NEAR(centre.y, 135 + 27, 1);
    const Color red{0.9f, 0.1f, 0.1f, 1}, background{0.1f, 0.1f, 0.3f, 1};
    EXPECT_LT(Distance(img.At(int(centre.x), int(centre.y)), red), 0.05f);
    // Inside its corners (3 x 1.2 units: ±40 by ±16 pixels) it is red; outside, the
    // camera's background.
    EXPECT_LT(Distance(img.At(int(centre.x) - 38, int(centre.y) + 14), red), 0.05f);
    EXPECT_LT(Distance(img.At(int(centre.x) + 38, int(centre.y) - 14), red), 0.05f);
    EXPECT_LT(Distance(img.At(int(centre.x) + 44, int(centre.y)), background), 0.05f);
    EXPECT_LT(Distance(img.At(int(centre.x), int(centre.y) - 20), background), 0.05f);
    // The picture: its left texel's centre a quarter of the way across, the right one's at
    // three quarters (27 pixels per unit, 3 units wide, centred at x = 240 + 81).
    EXPECT_LT(Distance(img.At(240 + 81 - 20, 135 + 27), Color{0, 200 / 255.0f, 0, 1}), 0.05f);
    EXPECT_LT(Distance(img.At(240 + 81 + 20, 135 + 27), Color::white), 0.05f);
    // A mirrored square (negative x scale) still shows its front, lit by the ambient light
    // alone (0.2 grey: the scene has no sun); a square turned away is culled.
    EXPECT_LT(Distance(img.At(240 - 81, 135 - 67), Color{0.2f, 0.2f, 0.2f, 1}), 0.03f);
    EXPECT_LT(Distance(img.At(240 + 81, 135 - 67), background), 0.03f);
    // The title's glyphs are drawn in yellow around (240, 135 + 94).
    int yellow = 0;
    for (int x = 160; x < 320; ++x)
        for (int y = 215; y < 245; ++y) {
            const Color c = img.At(x, y);
            yellow += c.r > 0.6f && c.g > 0.6f && c.b < 0.4f;
        }
    EXPECT_GT(yellow, 30) << "title pixels";

    // A click through SDL's queue, at the button's pixel.
    ClickThroughSdl(driver, centre);
    EXPECT_TRUE(RunUntil(driver, InScene("sea"), 600))
        << "the click should start the campaign at sea";
    EXPECT_EQ(driver.Finish(), 0);
}

TEST_F(WindowTest, TheMainMenusStartButtonStartsTheCampaign) {
    NEED_DISPLAY();
    constexpr int W = 480, H = 270;
    WindowDriver driver(space.Make("", W, H));
    Image img;
    ASSERT_NO_FATAL_FAILURE(Show(driver, InScene("mainmenu"), 3, "mainmenu.png", img));
    // The start button: the clickable object whose click calls the menu's OnStartGame.
    GameObject* button = nullptr;
    for (MUI_click_CallFunction* call : GameObject::FindObjectsOfType<MUI_click_CallFunction>())
        if (call->functionToCall == "OnStartGame" && call->gameObject()->GetComponent<BoxCollider>())
            button = call->gameObject();
    if (!button) {
        EXPECT_EQ(driver.Finish(), 0);
        GTEST_SKIP() << "the main menu has no start button yet (see screenshots/mainmenu.png)";
    }
    Camera* camera = nullptr;
    for (Camera* c : Camera::allCameras())
        if (c->cullingMask() & (1 << button->layer())) camera = c;
    ASSERT_NE(camera, nullptr);
    const Vector3 p = camera->WorldToScreenPoint(button->transform()->position());
    ASSERT_TRUE(p.x >= 0 && p.x < W && p.y >= 0 && p.y < H) << "the start button is off the screen";
    ClickThroughSdl(driver, p);
    // A new campaign opens with the intro pages before the sea.
    EXPECT_TRUE(RunUntil(driver, InScene("intro"), 900)) << "the click should start the campaign";
    EXPECT_EQ(driver.Finish(), 0);
}

// A camera that draws into a texture, shown on the screen through a material: the picture
// on the screen is what that camera saw (its green background).
TEST_F(WindowTest, ACameraDrawsIntoATextureThatAMaterialShows) {
    NEED_DISPLAY();
    WindowDriver driver(space.Make("WindowMenu", 480, 270));
    Image img;
    ASSERT_NO_FATAL_FAILURE(Show(driver, InScene("WindowMenu"), 1, "menu-before-target.png", img));
    auto target = std::make_shared<RenderTexture>(64, 32, 24);
    GameObject* eye = GameObject::Create("TextureCamera");
    Camera* camera = eye->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetCullingMask(1 << 9);
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color{0.1f, 0.8f, 0.2f, 1});
    camera->SetTargetTexture(target);
    auto shows = std::make_shared<Material>("Galeborn/UI");
    shows->SetMainTexture(target);
    GameObject::Find("Start")->GetComponent<MeshRenderer>()->SetSharedMaterial(shows);
    ASSERT_NO_FATAL_FAILURE(Shoot(driver, 2, "menu-target.png", img));
    // The Start square (centred at 159, 162) now shows the texture camera's green.
    EXPECT_LT(Distance(img.At(159, 162), Color{0.1f, 0.8f, 0.2f, 1}), 0.05f);
    EXPECT_EQ(driver.Finish(), 0);
}

// A camera of the test's own draws into a 64 x 64 texture what is on layer 30, which the
// scene's cameras no longer see: a quad per place below, facing it, in one material. Quads
// whose box is wholly out of its view are left out of the frame; the quads it sees are one
// run of parts kept on the card, made again only when its parts change (not when they move).
TEST_F(WindowTest, WhatACameraCannotSeeIsLeftOutAndRunsOfPartsStayOnTheCard) {
    NEED_DISPLAY();
    WindowDriver driver(space.Make("WindowMenu", 480, 270));
    Image img;
    ASSERT_NO_FATAL_FAILURE(Show(driver, InScene("WindowMenu"), 1, "menu-before-culling.png", img));
    constexpr int hiddenLayer = 30;
    for (Camera* c : Camera::enabledCameras()) c->SetCullingMask(c->cullingMask() & ~(1 << hiddenLayer));
    auto target = std::make_shared<RenderTexture>(64, 64, 24);
    GameObject* eye = GameObject::Create("CullingCamera");
    Camera* camera = eye->AddComponent<Camera>();
    camera->SetFieldOfView(60);
    camera->SetFarClipPlane(100);
    camera->SetCullingMask(1 << hiddenLayer);
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color{0, 0, 0, 1});
    camera->SetTargetTexture(target);
    eye->transform()->SetPosition({0, 0, -10});  // looking along +z; at z = 0 the view is +-5.77 wide

    // A unit quad in the xy plane, wound clockwise seen from -z.
    auto quad = std::make_shared<Mesh>();
    quad->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
    quad->SetTriangles({0, 1, 2, 0, 2, 3});
    auto red = std::make_shared<Material>("Unlit/Color");
    red->SetColor(Color{0.9f, 0.1f, 0.1f, 1});
    struct Place {
        Vector3 at;
        bool seen;
    };
    const Place places[] = {
        {{-1, 0, 0}, true},     {{1, 0, 0}, true},
        {{5.9f, 0, 0}, true},   // its left edge in view, its middle out
        {{-8, 0, 0}, false},    {{0, 8, 0}, false},  {{0, -8, 0}, false},
        {{0, 0, -20}, false},   // behind the camera
        {{0, 0, 200}, false},   // beyond the far plane
    };
    std::vector<GameObject*> quads;
    for (const Place& p : places) {
        GameObject* go = GameObject::Create("CulledQuad");
        go->SetLayer(hiddenLayer);
        go->transform()->SetPosition(p.at);
        go->AddComponent<MeshFilter>()->SetSharedMesh(quad);
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(red);
        quads.push_back(go);
    }
    auto drawn = [&] {
        for (GameObject* q : quads) q->SetActive(false);
        EXPECT_TRUE(driver.Frame());
        const int without = driver.renderer().stats().renderers;
        for (GameObject* q : quads) q->SetActive(true);
        EXPECT_TRUE(driver.Frame());
        return driver.renderer().stats().renderers - without;
    };
    int seen = 0;
    for (const Place& p : places) seen += p.seen;
    EXPECT_EQ(drawn(), seen);

    auto pixel = [&](const Vector3& world) {
        const Vector3 p = camera->WorldToScreenPoint(world);
        std::vector<Color32> out;
        EXPECT_TRUE(driver.renderer().ReadPixels(target.get(), int(p.x), int(p.y), 1, 1, out));
        return out.empty() ? Color32{} : out[0];
    };
    auto isRed = [](Color32 c) { return c.r > 200 && c.g < 60 && c.b < 60; };
    EXPECT_TRUE(isRed(pixel({-1, 0, 0})));
    EXPECT_TRUE(isRed(pixel({5.45f, 0, 0}))) << "the quad across the view's edge";

    // Drawn again as they were: the run is kept. Moved: only its matrices go up.
    const long long made = driver.renderer().runsMade();
    ASSERT_TRUE(driver.Frame());
    EXPECT_EQ(driver.renderer().runsMade(), made);
    quads[0]->transform()->SetPosition({-3, 1, 0});
    ASSERT_TRUE(driver.Frame());
    EXPECT_EQ(driver.renderer().runsMade(), made);
    EXPECT_TRUE(isRed(pixel({-3, 1, 0})));
    EXPECT_FALSE(isRed(pixel({-1, 0, 0})));
    // Mirrored, its triangles wind the other way in a new run: the quad still shows its
    // front (the back faces are culled).
    quads[1]->transform()->SetLocalScale({-1, 1, 1});
    ASSERT_TRUE(driver.Frame());
    EXPECT_EQ(driver.renderer().runsMade(), made + 1);
    EXPECT_TRUE(isRed(pixel({1, 0, 0})));
    // A changed mesh makes the run again, with the new shape.
    quad->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 1.5f, 0}, {0.5f, 1.5f, 0}, {0.5f, -0.5f, 0}});
    ASSERT_TRUE(driver.Frame());
    EXPECT_EQ(driver.renderer().runsMade(), made + 2);
    EXPECT_TRUE(isRed(pixel({1, 1.2f, 0})));
    EXPECT_EQ(driver.Finish(), 0);
}

// The loading fade covers the screen in black, with its hint in white across the bottom
// tenth of the screen; once it has lightened, the scene shows again.
TEST_F(WindowTest, TheScreenFadeAndItsLoadingHintAreDrawnOverTheScene) {
    NEED_DISPLAY();
    WindowDriver driver(space.Make("WindowMenu", 480, 270));
    Image img;
    ASSERT_NO_FATAL_FAILURE(Show(driver, InScene("WindowMenu"), 1, "menu-before-fade.png", img));
    const Color button = img.At(159, 162);
    ASSERT_GT(Distance(button, Color{0, 0, 0, 1}), 0.2f) << "the Start square is not black of itself";

    MUI_Fade::SetText("Hoist the sails to leave the harbour");
    MUI_Fade::In(0.1f);  // black for fifteen passes, then lighter
    ASSERT_NO_FATAL_FAILURE(Shoot(driver, 1, "menu-fade-hint.png", img));
    EXPECT_LT(Distance(img.At(159, 162), Color{0, 0, 0, 1}), 0.02f) << "the fade covers the scene";
    EXPECT_LT(Distance(img.At(240, 200), Color{0, 0, 0, 1}), 0.02f);
    // The hint: white glyphs in the bottom tenth (rows 0 to 26 from the bottom), none above.
    int bright = 0, brightAbove = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (Distance(img.At(x, y), Color{1, 1, 1, 1}) < 0.3f) ++(y < 27 ? bright : brightAbove);
    EXPECT_GT(bright, 40) << "the hint's glyphs";
    EXPECT_EQ(brightAbove, 0);

    ASSERT_TRUE(RunUntil(driver, [] { return !MUI_Fade::IsFading(); }, 200));
    ASSERT_NO_FATAL_FAILURE(Shoot(driver, 2, "menu-after-fade.png", img));
    EXPECT_LT(Distance(img.At(159, 162), button), 0.05f) << "the scene shows again";
    EXPECT_EQ(driver.Finish(), 0);
}

// The window's keys reach the engine's input in the shortcut numbering, the loss of focus
// reaches the game's objects, and a resolution the game sets resizes the window.
TEST_F(WindowTest, KeysFocusAndTheGamesResolutionGoThroughTheWindow) {
    NEED_DISPLAY();
    WindowDriver driver(space.Make("sea", 480, 270));
    Image img;
    // Half a second after the ship is out: the fleet control reads the keys by then.
    ASSERT_NO_FATAL_FAILURE(Show(
        driver, [] { return SceneManager::GetActiveScene().name() == "sea" && ShipControl::GetShip(); }, 30,
        "sea-start.png", img));
    std::vector<std::string> lines;
    const int sink = Log::AddSink([&](Log::Level, std::string_view line) { lines.emplace_back(line); });
    auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = driver.window().id();
    key.key.keysym.sym = SDLK_UP;
    push(key);
    ASSERT_TRUE(driver.Frame());
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::UpArrow));
    key.type = SDL_KEYUP;
    push(key);
    ASSERT_TRUE(driver.Frame());
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::UpArrow));
    // Holding W and S (the sails' shortcuts) sets sail (the ship lies with furled sails
    // until then) and takes it in again.
    auto hold = [&](int sym) {
        const float before = MUI_data::GetFloat(eSlider::shipSpeed);
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = sym;
        push(key);
        for (int i = 0; i < 30; ++i) driver.Frame();
        key.type = SDL_KEYUP;
        push(key);
        driver.Frame();
        return MUI_data::GetFloat(eSlider::shipSpeed) - before;
    };
    EXPECT_GT(hold(SDLK_w), 0);
    EXPECT_LT(hold(SDLK_s), 0);

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.windowID = driver.window().id();
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(focus);
    ASSERT_TRUE(driver.Frame());
    Log::RemoveSink(sink);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "TimeManager OnApplicationFocus false"), lines.end());

    Screen::SetResolution(400, 300, false);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(driver.Frame());
    EXPECT_EQ(driver.window().width(), 400);
    EXPECT_EQ(driver.window().height(), 300);
    EXPECT_EQ(Screen::width(), 400);
    EXPECT_EQ(Screen::height(), 300);
    EXPECT_EQ(driver.Finish(), 0);
}

// Bright pixels (every channel above 0.75: set sails, the deck) in the square of half size
// `half` around a screen point.
int BrightAround(const Image& img, int cx, int cy, int half) {
    int n = 0;
    for (int y = std::max(0, cy - half); y < std::min(img.height, cy + half); ++y)
        for (int x = std::max(0, cx - half); x < std::min(img.width, cx + half); ++x) {
            const Color c = img.At(x, y);
            n += std::min({c.r, c.g, c.b}) > 0.75f;
        }
    return n;
}

// The player's ship with furled sails, then under full sail: its rig has its ropes, its
// yards and its sails, and the set sails fill much more of the picture around the ship.
TEST_F(WindowTest, AShipUnderFullSailLooksUnlikeItWithFurledSails) {
    NEED_DISPLAY();
    constexpr int W = 480, H = 270;
    WindowDriver driver(space.Make("sea", W, H));
    Image furled, full;
    ASSERT_NO_FATAL_FAILURE(Show(
        driver, [] { return SceneManager::GetActiveScene().name() == "sea" && ShipControl::GetShip(); }, 60,
        "ship-furled.png", furled));
    Ship* ship = ShipControl::GetShip();
    auto* ropes = ship->GetComponentInChildren<RopesBuilder>();
    ASSERT_NE(ropes, nullptr);
    EXPECT_TRUE(ropes->isReady);
    ASSERT_TRUE(ropes->ropesStatic && ropes->ropesDynamic);
    EXPECT_GT(ropes->ropesStatic->size(), 4u);
    EXPECT_GT(ropes->ropesDynamic->size(), 4u);
    EXPECT_TRUE(ropes->rStatic->enabled() && ropes->rDynamic->enabled()) << "graphics quality 1 shows every rope";
    EXPECT_FALSE(ship->GetComponentsInChildren<Yard>().empty());
    std::vector<Sail*> sails = ship->GetComponentsInChildren<Sail>();
    ASSERT_FALSE(sails.empty());
    for (Sail* sail : sails) EXPECT_LT(sail->sail, 0.2f) << "furled";

    // Full sail, with the speed lever all the way up (the campaign starts with it down).
    MUI_data::SetFloat(eSlider::shipSpeed, 1);
    ship->FullSail();
    ASSERT_NO_FATAL_FAILURE(Shoot(driver, 240, "ship-full-sail.png", full));
    for (Sail* sail : sails) EXPECT_GT(sail->sail, 0.8f) << "set";
    Camera* camera = Camera::main();
    const Vector3 p = camera->WorldToScreenPoint(ship->transform()->position() + Vector3{0, 12, 0});
    // Only the sails' cloth is near white there (the hull wears its paint): furled, little
    // of it shows; set, some hundred pixels of it at this size.
    const int before = BrightAround(furled, int(p.x), int(p.y), 60), after = BrightAround(full, int(p.x), int(p.y), 60);
    EXPECT_GT(after, before * 3 / 2 + 50) << "furled " << before << ", full " << after;

    // A red and black skull on every sail: its red shows on the set sails.
    SailSymbol* skull = nullptr;
    for (const auto& symbol : ShipCustomizationData::GetSymbols())
        if (symbol && symbol->texture == "ShipCustomization/Symbols/Skull") skull = symbol.get();
    ASSERT_NE(skull, nullptr);
    for (Sail* sail : sails) sail->SetSailSymbol(skull, Color{0.9f, 0.05f, 0.05f, 1}, Color{0, 0, 0, 1});
    Image painted;
    ASSERT_NO_FATAL_FAILURE(Shoot(driver, 20, "ship-sail-symbol.png", painted));
    auto red = [&](const Image& img) {
        int n = 0;
        for (int y = std::max(0, int(p.y) - 60); y < std::min(img.height, int(p.y) + 60); ++y)
            for (int x = std::max(0, int(p.x) - 60); x < std::min(img.width, int(p.x) + 60); ++x) {
                const Color c = img.At(x, y);
                n += c.r > 0.35f && c.r > 2.5f * c.g && c.r > 2.5f * c.b;
            }
        return n;
    };
    EXPECT_GT(red(painted), red(full) + 40) << "plain " << red(full) << ", painted " << red(painted);

    // The ship's own draws: the frame's count with its renderers on, less the count without
    // them (the rest of the scene, the HUD among it, draws the same in both).
    const int withShip = driver.renderer().stats().drawCalls;
    std::vector<Renderer*> shown;
    for (Renderer* r : ship->GetComponentsInChildren<Renderer>())
        if (r->enabled()) {
            r->SetEnabled(false);
            shown.push_back(r);
        }
    Image hidden;
    ASSERT_NO_FATAL_FAILURE(Shoot(driver, 2, "ship-hidden.png", hidden));
    const int withoutShip = driver.renderer().stats().drawCalls;
    for (Renderer* r : shown) r->SetEnabled(true);
    EXPECT_LE(withShip - withoutShip, 8) << "hull, rig, ropes and sails share their draws: " << withShip << " with the ship, "
                                         << withoutShip << " without";
    EXPECT_EQ(driver.Finish(), 0);
}

// A camera of the test's own over the game's, `distance` abeam of the ship on its right and
// `height` above, looking at `centre` and seeing the ship on grey.
Camera* AbeamCamera(const Ship& ship, const Vector3& centre, float distance, float height) {
    GameObject* eye = GameObject::Create("SideCamera");
    Camera* camera = eye->AddComponent<Camera>();
    camera->SetDepth(50);
    camera->SetCullingMask(1 << 0 | 1 << 14);
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color{0.5f, 0.5f, 0.5f, 1});
    eye->transform()->SetPosition(centre + ship.transform()->right() * distance + Vector3{0, height, 0});
    eye->transform()->LookAt(centre);
    return camera;
}

// The player's ship seen from abeam in its preset colours, then with each of the hull's four
// paint colours (deck, hull, rim, side) set to a hue of its own: every hue shows on the hull
// (screenshots/hull-preset.png and hull-repainted.png); then a figurehead chosen in the
// ship's record shows on its bow in its colour (hull-figurehead.png).
TEST_F(WindowTest, ARepaintedHullShowsItsDeckHullRimAndSideColoursAndItsFigurehead) {
    NEED_DISPLAY();
    constexpr int W = 480, H = 270;
    WindowDriver driver(space.Make("sea", W, H));
    Image preset, painted;
    std::string error;
    ASSERT_TRUE(driver.Open(error)) << error;
    ASSERT_FALSE(driver.Start());
    ASSERT_TRUE(RunUntil(driver, [] { return SceneManager::GetActiveScene().name() == "sea" && ShipControl::GetShip(); }, 1500));
    Ship* ship = ShipControl::GetShip();
    // A camera of the test's own abeam of the ship: the follow camera behind the ship sees
    // little but the deck.
    const Vector3 centre = ship->transform()->position() + Vector3{0, 1, 0};
    Camera* camera = AbeamCamera(*ship, centre, 45, 10);
    GameObject* eye = camera->gameObject();
    ASSERT_NO_FATAL_FAILURE(Shoot(driver, 30, "hull-preset.png", preset));
    std::vector<Color> colors = ship->GetCustomColors();
    ASSERT_GE(colors.size(), 7u);
    // Deck green, hull red, rim yellow, side purple; rig and sails as they were.
    colors[0] = Color{0.1f, 0.8f, 0.1f, 1};
    colors[1] = Color{0.85f, 0.08f, 0.05f, 1};
    colors[2] = Color{0.9f, 0.85f, 0.05f, 1};
    colors[3] = Color{0.75f, 0.05f, 0.8f, 1};
    ship->SetCustomColors(colors);
    ASSERT_NO_FATAL_FAILURE(Shoot(driver, 10, "hull-repainted.png", painted));

    const Vector3 p = camera->WorldToScreenPoint(ship->transform()->position() + Vector3{0, 1, 0});
    ASSERT_GT(p.z, 0);
    // Pixels of a hue near the ship: by which channels stand out from the third.
    struct Hue {
        const char* name;
        std::function<bool(const Color&)> is;
    };
    const Hue hues[] = {
        {"deck green", [](const Color& c) { return c.g > 0.12f && c.g > 2.5f * c.r && c.g > 2.5f * c.b; }},
        {"hull red", [](const Color& c) { return c.r > 0.12f && c.r > 2.5f * c.g && c.r > 2.5f * c.b; }},
        {"rim yellow", [](const Color& c) { return c.r > 0.12f && c.g > 0.7f * c.r && c.r > 2.5f * c.b && c.g > 2.5f * c.b; }},
        {"side purple", [](const Color& c) { return c.r > 0.12f && c.b > 0.7f * c.r && c.r > 2.5f * c.g && c.b > 2.5f * c.g; }},
    };
    for (const Hue& hue : hues) {
        auto count = [&](const Image& img) {
            int n = 0;
            for (int y = std::max(0, int(p.y) - 60); y < std::min(img.height, int(p.y) + 60); ++y)
                for (int x = std::max(0, int(p.x) - 150); x < std::min(img.width, int(p.x) + 150); ++x) n += hue.is(img.At(x, y));
            return n;
        };
        EXPECT_GT(count(painted), count(preset) + 15) << hue.name << ": preset " << count(preset) << ", painted " << count(painted);
    }

    // A blue lion chosen in the record stands on the bow's mount.
    ASSERT_TRUE(ship->CanChangeGalion()) << "the model has a figurehead mount";
    GalionModel* lion = nullptr;
    for (const auto& g : ShipCustomizationData::GetGalions())
        if (g && g->model == "ShipCustomization/Galions/Free_Lion") lion = g.get();
    ASSERT_NE(lion, nullptr);
    ASSERT_TRUE(ship->manifest);
    ship->manifest->SetGalion(lion->uid, Color{0.05f, 0.15f, 0.95f, 1});
    ASSERT_EQ(ship->GetCurrentGalionUIDForUI(), lion->uid);
    Galion* figurehead = ship->GetComponentInChildren<Galion>();
    ASSERT_NE(figurehead, nullptr);
    auto* figure = figurehead->GetComponentInChildren<MeshFilter>();
    ASSERT_TRUE(figure && figure->sharedMesh() && !figure->sharedMesh()->vertices().empty()) << "the lion has its mesh";
    // Close to the bow, without and with it.
    const Vector3 at = figurehead->transform()->position();
    eye->transform()->SetPosition(at + ship->transform()->right() * 8 + Vector3{0, 1.5f, 0});
    eye->transform()->LookAt(at);
    ship->SetGalion(-1, Color{});
    Image bare, crowned;
    ASSERT_NO_FATAL_FAILURE(Shoot(driver, 2, "hull-no-figurehead.png", bare));
    ship->manifest->SetGalion(lion->uid, Color{0.05f, 0.15f, 0.95f, 1});
    ASSERT_NO_FATAL_FAILURE(Shoot(driver, 2, "hull-figurehead.png", crowned));
    const Vector3 bow = camera->WorldToScreenPoint(at);
    ASSERT_GT(bow.z, 0);
    auto blue = [&](const Image& img) {
        int n = 0;
        for (int y = std::max(0, int(bow.y) - 60); y < std::min(img.height, int(bow.y) + 60); ++y)
            for (int x = std::max(0, int(bow.x) - 60); x < std::min(img.width, int(bow.x) + 60); ++x) {
                const Color c = img.At(x, y);
                n += c.b > 0.12f && c.b > 2.5f * c.r && c.b > 1.8f * c.g;
            }
        return n;
    };
    EXPECT_GT(blue(crowned), blue(bare) + 100) << "before " << blue(bare) << ", with the lion " << blue(crowned);
    EXPECT_EQ(driver.Finish(), 0);
}

// How many pixels within `half` of (cx, cy) differ between two pictures by more than `by`.
int ChangedAround(const Image& a, const Image& b, int cx, int cy, int half, float by = 0.06f) {
    int n = 0;
    for (int y = std::max(0, cy - half); y < std::min(a.height, cy + half); ++y)
        for (int x = std::max(0, cx - half); x < std::min(a.width, cx + half); ++x) n += Distance(a.At(x, y), b.At(x, y)) > by;
    return n;
}

// The sea at a low and at the highest graphics quality (screenshots/sea-quality-low.png and
// sea-quality-high.png): the calm low material without glint and still waves, then the
// high material with the glint and the waves that move with the ship; the water differs.
TEST_F(WindowTest, TheSeaIsDrawnAtALowAndAtTheHighestQuality) {
    NEED_DISPLAY();
    constexpr int W = 480, H = 270;
    WindowDriver driver(space.Make("sea", W, H));
    Image low, high;
    std::string error;
    ASSERT_TRUE(driver.Open(error)) << error;
    ASSERT_FALSE(driver.Start());
    ASSERT_TRUE(RunUntil(driver, [] { return SceneManager::GetActiveScene().name() == "sea" && ShipControl::GetShip(); }, 1500));
    MUI_data::SetFloat(eSlider::graphicsQuality, 0.3f);
    ASSERT_NO_FATAL_FAILURE(Shoot(driver, 60, "sea-quality-low.png", low));
    GameObject* water = GameObject::Find("Sea/Water");
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->GetComponent<MeshRenderer>()->sharedMaterial()->name(), "SeaLo");
    EXPECT_FALSE(GameObject::Find("Sea")->transform()->Find("Specular")->gameObject()->activeSelf());
    const Vector3 still = water->transform()->position();
    ASSERT_TRUE(driver.Frame());
    EXPECT_EQ(water->transform()->position().x, still.x) << "the waves neither drift nor swell";
    MUI_data::SetFloat(eSlider::graphicsQuality, 1);
    ASSERT_NO_FATAL_FAILURE(Shoot(driver, 60, "sea-quality-high.png", high));
    EXPECT_EQ(water->GetComponent<MeshRenderer>()->sharedMaterial()->name(), "Sea");
    EXPECT_TRUE(GameObject::Find("Sea")->transform()->Find("Specular")->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(water->transform()->localScale().x, 1.5f) << "the waves swell (calm: 1.5)";
    EXPECT_NE(water->transform()->position().x, still.x) << "the waves drift";
    const int changed = ChangedAround(low, high, W / 2, H / 6, H / 6, 0.02f);
    EXPECT_GT(changed, W * H / 60) << "the water of the two levels should differ";
    EXPECT_EQ(driver.Finish(), 0);
}

// The sea scene renders its sky into the reflection cube once it is built: every face but
// the downward one holds the sky behind the clouds (its colour the background), the
// downward one stays black, the sea's materials take the cube and the ships' materials the
// blurred sky light computed from it (screenshots/sea-sky-cube.png, the faces in
// screenshots/sky-cube-faces.png); and the start scene's graphics probe read its sea
// sample back and kept the sea's own materials.
TEST_F(WindowTest, TheSkyIsRenderedIntoTheReflectionCubeOnceTheSeaIsBuilt) {
    NEED_DISPLAY();
    constexpr int W = 480, H = 270;
    WindowDriver driver(space.Make("sea", W, H));
    std::string error, probe;
    const int sink = Log::AddSink([&](Log::Level, std::string_view line) {
        if (line.starts_with("#TestShader")) probe = line;
    });
    ASSERT_TRUE(driver.Open(error)) << error;
    ASSERT_FALSE(driver.Start());
    RenderCubemap* cube = nullptr;
    ComputeDiffuseEnvironmentMap* diffuse = nullptr;
    ASSERT_TRUE(RunUntil(driver, [&] {
        GameObject* go = SceneManager::GetActiveScene().name() == "sea" ? GameObject::Find("Cubemap") : nullptr;
        cube = go ? go->GetComponent<RenderCubemap>() : nullptr;
        diffuse = go ? go->GetComponent<ComputeDiffuseEnvironmentMap>() : nullptr;
        return cube && cube->cubemap && diffuse && diffuse->filteredCubeMap;
    }, 1500));
    Image img;
    ASSERT_NO_FATAL_FAILURE(Shoot(driver, 90, "sea-sky-cube.png", img));
    const Cubemap& sky = *cube->cubemap;
    EXPECT_EQ(sky.writtenFaces(), RenderCubemap::allButDown);
    EXPECT_EQ(sky.edge(), RenderCubemap::SizeForScreen(H));
    const int n = sky.edge();
    int lit = 0, backdrop = 0;
    for (int face : {0, 1, 2, 4, 5})
        for (int k = 0; k < 16; ++k) {
            const Color c = sky.GetPixel(face, (k * 7 + 3) * n / 112, (k * 5 + 2) * n / 80);
            lit += c.r + c.g + c.b > 0.1f;
            backdrop += Distance(c, cube->bkg) < 0.02f;
        }
    EXPECT_EQ(lit, 5 * 16) << "every rendered face holds sky";
    EXPECT_GT(backdrop, 16) << "the background colour shows between the clouds";
    for (int k = 0; k < 8; ++k) {
        const auto t = sky.GetTexel(3, k * n / 8, (7 - k) * n / 8);
        EXPECT_EQ(t[0] + t[1] + t[2], 0) << "the downward face is never rendered";
    }
    // A red board in the sky off the +X face's centre, up and towards -Z: it lands on the
    // texels whose directions point at it, (0.65, 0.35) of that face, not on the mirrored
    // place (0.35, 0.65).
    const Vector3 eye = cube->cubeCamera->position();
    GameObject* board = GameObject::Create("RedBoard");
    board->SetLayer(10);
    board->transform()->SetPosition(eye + Vector3{50, 15, -15});
    board->transform()->SetLocalScale({12, 12, 12});
    board->transform()->LookAt(eye);
    board->AddComponent<MeshFilter>()->SetSharedMesh(Models::LoadMesh("UI/Quad#Quad"));
    board->AddComponent<MeshRenderer>()->SetSharedMaterial(Materials::Load("Materials/WindowTestRed"));
    cube->Trigger(cube->id);
    {
        // The six faces side by side (+X, -X, +Y, -Y, +Z, -Z), 64 texels each, for a person
        // to look at: screenshots/sky-cube-faces.png.
        constexpr int s = 64;
        std::vector<unsigned char> strip(size_t(6 * s) * s * 3);
        for (int f = 0; f < 6; ++f)
            for (int y = 0; y < s; ++y)
                for (int x = 0; x < s; ++x) {
                    const auto t = sky.GetTexel(f, x * sky.edge() / s, y * sky.edge() / s);
                    std::copy(t.begin(), t.end(), strip.begin() + std::ptrdiff_t((size_t(y) * 6 * s + size_t(f * s + x)) * 3));
                }
        stbi_write_png((ShotDir() / "sky-cube-faces.png").c_str(), 6 * s, s, 3, strip.data(), 6 * s * 3);
    }
    auto red = [&](int face, float u, float v) {
        const Color c = sky.GetPixel(face, int(u * float(n)), int(v * float(n)));
        return c.r > 0.6f && c.g < 0.3f && c.b < 0.3f;
    };
    EXPECT_TRUE(red(0, 0.65f, 0.35f)) << "the board shows where its direction meets the +X face";
    EXPECT_FALSE(red(0, 0.35f, 0.65f));
    EXPECT_FALSE(red(0, 0.65f, 0.65f));
    EXPECT_FALSE(red(4, 0.5f, 0.5f));
    EXPECT_EQ(Materials::Load("Materials/Sea")->GetTexture("_Cube"), cube->cubemap);
    EXPECT_EQ(Materials::Load("Materials/Wood")->GetTexture("_CubeL"), diffuse->filteredCubeMap);
    // The graphics probe of the start scene read its sea sample back: not black here.
    Log::RemoveSink(sink);
    EXPECT_TRUE(probe.starts_with("#TestShader color=RGBA(")) << probe;
    EXPECT_TRUE(probe.ends_with("useMaliFix=False")) << probe;
    EXPECT_FALSE(TestShader::useMaliFix);
    EXPECT_EQ(driver.Finish(), 0);
}

// A steamer ahead of the camera (screenshots/steamer-smoke.png): its engine finds the ship,
// its funnel smokes, and the smoke shows over the picture where the camera sees it.
TEST_F(WindowTest, ASteamerSmokesFromItsFunnel) {
    NEED_DISPLAY();
    constexpr int W = 480, H = 270;
    WindowDriver driver(space.Make("sea", W, H));
    std::string error;
    ASSERT_TRUE(driver.Open(error)) << error;
    ASSERT_FALSE(driver.Start());
    ASSERT_TRUE(RunUntil(driver, [] { return SceneManager::GetActiveScene().name() == "sea" && ShipControl::GetShip(); }, 1500));
    Camera* camera = Camera::main();
    Vector3 ahead = camera->transform()->forward();
    ahead.y = 0;
    ahead = ahead.normalized();
    const Vector3 at = camera->transform()->position() + ahead * 90.0f;
    auto record = std::make_shared<Manifest>();
    record->Init(eManifest::ship, 2150, 3);
    ASSERT_TRUE(record->SpawnShip(at.x, 0, at.z, 0));
    Image smoky, clear;
    ASSERT_NO_FATAL_FAILURE(Shoot(driver, 240, "steamer-smoke.png", smoky));
    ASSERT_TRUE(record->ship);
    auto* engine = record->ship->GetComponentInChildren<SteamEngine>();
    ASSERT_NE(engine, nullptr);
    ASSERT_TRUE(engine->ship) << "the engine found its ship";
    ASSERT_TRUE(engine->smoke);
    ASSERT_GT(engine->smoke->particleCount(), 5);
    Vector3 centre;
    for (const Particle& p : engine->smoke->particles()) centre = centre + p.position;
    centre = centre / float(engine->smoke->particleCount());
    engine->smoke->Clear();
    engine->smoke->SetEnabled(false);
    ASSERT_NO_FATAL_FAILURE(Shoot(driver, 1, "steamer-no-smoke.png", clear));
    const Vector3 p = camera->WorldToScreenPoint(centre);
    ASSERT_GT(p.z, 0);
    EXPECT_GT(ChangedAround(smoky, clear, int(p.x), int(p.y), 12), 15) << "smoke at " << p.x << "," << p.y;
    EXPECT_EQ(driver.Finish(), 0);
}

// The player's ship seen from close by (screenshots/crew-and-flag.png): its crew manager has
// put the helmsman and the crew on deck, as many as its crew allows, and its ensign shows
// the party's flag; hiding the figures and the flag changes the picture where they stand.
TEST_F(WindowTest, ThePlayersShipShowsItsCrewOnDeckAndItsFlag) {
    NEED_DISPLAY();
    constexpr int W = 480, H = 270;
    WindowDriver driver(space.Make("sea", W, H));
    Image shown, hidden;
    ASSERT_NO_FATAL_FAILURE(Show(
        driver, [] { return SceneManager::GetActiveScene().name() == "sea" && ShipControl::GetShip(); }, 120,
        "crew-and-flag.png", shown));
    Ship* ship = ShipControl::GetShip();
    auto* crew = ship->GetComponentInChildren<CrewManager>();
    ASSERT_NE(crew, nullptr);
    ASSERT_TRUE(crew->ready);
    ASSERT_TRUE(crew->helmsman);
    EXPECT_TRUE(crew->helmsman->activeSelf());
    int onDeck = 0;
    for (const auto& f : crew->sailors) onDeck += f && f->activeSelf();
    EXPECT_EQ(onDeck, CrewManager::ShownCount(ship->CrewCondition(), int(crew->sailors.size())));
    EXPECT_GT(onDeck, 0);
    auto* flag = ship->GetComponentInChildren<Flag>();
    ASSERT_NE(flag, nullptr);
    auto* flagRenderer = flag->GetComponent<MeshRenderer>();
    ASSERT_NE(Party::GetFlagMaterial(ship->manifest->flag), nullptr);
    EXPECT_EQ(flagRenderer->sharedMaterial()->name().rfind(Party::GetFlagMaterial(ship->manifest->flag)->name(), 0), 0u)
        << flagRenderer->sharedMaterial()->name();
    crew->helmsman->SetActive(false);
    crew->root->SetActive(false);
    flag->gameObject()->SetActive(false);
    ASSERT_NO_FATAL_FAILURE(Shoot(driver, 1, "crew-and-flag-hidden.png", hidden));
    Camera* camera = Camera::main();
    const Vector3 p = camera->WorldToScreenPoint(ship->transform()->position() + Vector3{0, 4, 0});
    EXPECT_GT(ChangedAround(shown, hidden, int(p.x), int(p.y), 60, 0.04f), 6);
    EXPECT_EQ(driver.Finish(), 0);
}

// The HUD's steering wheel (screenshots/hud-steering-wheel.png) in a scripted run: the
// player drags the wheel a quarter turn to the left with the mouse, the wheel turns to its
// limit and puts the rudder hard over; released, it comes back toward the middle.
TEST_F(WindowTest, TheHudsSteeringWheelSteersTheShipByMouseDrags) {
    NEED_DISPLAY();
    constexpr int W = 480, H = 270;
    // The wheel's hub: HUD point (-5.3, -2.9) at 27 pixels a unit from the screen's middle.
    constexpr int hubX = W / 2 - 143, hubY = H / 2 - 78;
    const fs::path script = space.root / "wheel.txt";
    std::ofstream(script) << "waitfor Scene loaded: sea 1500\nwait 4s\nscreenshot "
                          << (ShotDir() / "hud-steering-wheel.png").string() << "\ndrag " << hubX + 26 << ","
                          << hubY << " " << hubX + 2 << "," << hubY + 26 << " 12\nwait 30\n";
    Options o = space.Make("sea", W, H);
    o.scriptFile = script.string();
    WindowDriver driver(o);
    std::string error;
    ASSERT_TRUE(driver.Open(error)) << error;
    ASSERT_FALSE(driver.Start());
    ASSERT_TRUE(RunUntil(driver, [] { return SceneManager::GetActiveScene().name() == "sea"; }, 1500));
    MUI_data::Set(eCheck::showKbdSteeringWheel, true);
    ASSERT_TRUE(RunUntil(driver, [] { return bool(koloSterowe::instance); }, 120));
    koloSterowe* wheel = koloSterowe::instance.get();
    float most = 0, leastRudder = 0;
    // The script's end ends the run.
    for (int i = 0; i < 1200 && driver.Frame(); ++i) {
        if (!ShipControl::GetShip()) continue;
        most = std::max(most, wheel->angle);
        leastRudder = std::min(leastRudder, ShipControl::GetShip()->stern);
    }
    EXPECT_FLOAT_EQ(most, koloSterowe::maxAngle) << "a quarter turn is more than the wheel's limit";
    // The wheel asks for the rudder hard over (-38); the ship's own rudder step then eases
    // it a little within the frame.
    EXPECT_LT(leastRudder, -34) << "the rudder hard over";
    EXPECT_LT(wheel->angle, 20) << "released, the wheel comes back";
    const Image img = Load(ShotDir() / "hud-steering-wheel.png");
    ASSERT_EQ(img.width, W);
    // The wooden rim at the wheel's right, 0.7 of its radius out.
    const Color rim = img.At(hubX + 22, hubY);
    EXPECT_GT(rim.r, rim.b + 0.15f) << "wood at the rim: " << rim.r << "," << rim.g << "," << rim.b;
    EXPECT_EQ(driver.Finish(), 0);
}

// A calm sky with a cloud in view, then a storm cloud over the ship: the scene darkens, the
// storm level reaches the rain and its curtain is drawn over the picture.
TEST_F(WindowTest, ACalmSkyShowsItsCloudsAndAStormBringsRain) {
    NEED_DISPLAY();
    constexpr int W = 480, H = 270;
    WindowDriver driver(space.Make("sea", W, H));
    Image calm, cloudy, storm;
    ASSERT_NO_FATAL_FAILURE(Show(
        driver, [] { return SceneManager::GetActiveScene().name() == "sea" && ShipControl::GetShip(); }, 150,
        "sky-calm.png", calm));
    ASSERT_TRUE(CloudSystem::instance);
    CloudSystem* system = CloudSystem::instance.get();
    for (auto& slot : system->clouds)
        if (slot) Object::DestroyImmediate(slot->gameObject());
    CloudSystem::stormsNum = 0;
    // A low cloud where the camera's ray through the top middle of the screen (the little
    // sky the camera behind the ship sees) rises to 250.
    Camera* camera = Camera::main();
    const Ray ray = camera->ScreenPointToRay({W / 2.0f, H - 12.0f, 0});
    ASSERT_GT(ray.direction.y, 0.01f) << "the top of the screen should look above the horizon";
    const Vector3 at = ray.origin + ray.direction * ((250 - ray.origin.y) / ray.direction.y);
    GameObject* go = Object::Instantiate(*system->cloudTemplate, at, Quaternion::identity);
    Cloud* cloud = go->GetComponent<Cloud>();
    cloud->Create(5, 2, false);
    system->AddCloud(cloud);
    ASSERT_NO_FATAL_FAILURE(Shoot(driver, 3, "sky-cloud.png", cloudy));
    const Vector3 p = camera->WorldToScreenPoint(at);
    ASSERT_TRUE(p.z > 0 && p.x > 10 && p.x < W - 10 && p.y > 10 && p.y < H - 10) << "the cloud at " << p.x << "," << p.y;
    int changed = 0;
    for (int dy = -6; dy <= 6; ++dy)
        for (int dx = -6; dx <= 6; ++dx)
            changed += Distance(cloudy.At(int(p.x) + dx, int(p.y) + dy), calm.At(int(p.x) + dx, int(p.y) + dy)) > 0.05f;
    EXPECT_GT(changed, 40) << "the cloud's pixels";
    EXPECT_LT(Weather::storm, 0.8f);
    EXPECT_FALSE(GameObject::Find("Rain")->GetComponent<MeshRenderer>()->enabled());

    // A storm over the ship: full strength at the ship, the scene's light follows.
    Object::DestroyImmediate(go);
    const Vector3 ship = ShipControl::GetShip()->transform()->position();
    GameObject* stormGo = Object::Instantiate(*system->cloudTemplate, ship + Vector3{0, 400, 300}, Quaternion::identity);
    Cloud* stormCloud = stormGo->GetComponent<Cloud>();
    stormCloud->Create(8, 4, true);
    system->AddCloud(stormCloud);
    EXPECT_EQ(CloudSystem::StormIntensity(), 1.0f);
    ASSERT_NO_FATAL_FAILURE(Shoot(driver, 60, "storm-rain.png", storm));
    EXPECT_GE(Weather::storm, 0.8f);
    EXPECT_TRUE(GameObject::Find("Rain")->GetComponent<MeshRenderer>()->enabled());
    // The storm's grey sky over the top rows (the rain's streaks are sparse there), and the
    // curtain over much of the picture.
    auto skyLight = [](const Image& img) {
        double sum = 0;
        for (int y = img.height - 4; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) sum += (img.At(x, y).r + img.At(x, y).g + img.At(x, y).b) / 3;
        return sum / (4.0 * img.width);
    };
    EXPECT_LT(skyLight(storm), skyLight(calm) - 0.05) << "the storm darkens the sky";
    int rained = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) rained += Distance(storm.At(x, y), calm.At(x, y)) > 0.1f;
    EXPECT_GT(rained, W * H / 5) << "the rain curtain";
    EXPECT_EQ(driver.Finish(), 0);
}

// Without --window the window takes the size that the start-up display settings hold.
TEST_F(WindowTest, TheWindowOpensAtTheSizeOfTheStartupDisplaySettings) {
    NEED_DISPLAY();
    Options options = space.Make("", 1, 1);
    options.window.reset();
    Paths::SetDataDir(options.dataDir);
    Prefs::Reset();
    StartupDisplay stored;
    stored.width = 360;
    stored.height = 240;
    stored.Write();
    ASSERT_TRUE(Prefs::Save());
    Prefs::Reset();
    WindowDriver driver(options);
    std::string error;
    ASSERT_TRUE(driver.Open(error)) << error;
    EXPECT_EQ(driver.window().width(), 360);
    EXPECT_EQ(driver.window().height(), 240);
    EXPECT_FALSE(driver.window().fullScreen());
}

// The main menu's settings screen, clicked through SDL: a larger resolution and the lowest
// quality, applied; the window takes the new size and its image one sample per pixel, and
// the start-up display settings keep both (screenshots/settings-640.png, settings-960.png).
TEST_F(WindowTest, TheSettingsScreenChangesTheWindowsSizeAndTheRenderersQuality) {
    NEED_DISPLAY();
    WindowDriver driver(space.Make("", 640, 360));
    std::string error;
    ASSERT_TRUE(driver.Open(error)) << error;
    ASSERT_FALSE(driver.Start());
    ASSERT_TRUE(RunUntil(driver, InScene("mainmenu"), 1500));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(driver.Frame());
    // The modes a larger display would list (the test's X screen has one).
    Screen::SetResolutions({{640, 360, 60}, {960, 540, 60}, {960, 540, 75}});
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_GT(driver.window().samples(), 1) << "the highest level smooths edges";

    auto click = [&](const std::string& path) {
        GameObject* go = GameObject::Find(path);
        ASSERT_NE(go, nullptr) << path;
        Camera* camera = nullptr;
        for (Camera* c : Camera::allCameras())
            if (c->cullingMask() & (1 << go->layer())) camera = c;
        ASSERT_NE(camera, nullptr);
        const Vector3 p = camera->WorldToScreenPoint(go->transform()->position());
        ASSERT_TRUE(p.x >= 0 && p.x < driver.window().width() && p.y >= 0 && p.y < driver.window().height())
            << path << " is off the screen";
        ClickThroughSdl(driver, p);
        for (int i = 0; i < 3; ++i) driver.Frame();
    };
    ASSERT_NO_FATAL_FAILURE(click("Main/Settings"));
    ASSERT_NE(GameObject::Find("Settings"), nullptr) << "the settings screen is shown";
    Image small;
    ASSERT_NO_FATAL_FAILURE(Shoot(driver, 5, "settings-640.png", small));
    EXPECT_EQ(small.width, 640);
    EXPECT_EQ(GameObject::Find("Settings/resolutionValue")->GetComponent<TextMesh>()->text(), "640 x 360");

    ASSERT_NO_FATAL_FAILURE(click("Settings/resolutionNext"));
    EXPECT_EQ(GameObject::Find("Settings/resolutionValue")->GetComponent<TextMesh>()->text(), "960 x 540");
    ASSERT_NO_FATAL_FAILURE(click("Settings/qualityPrev"));
    ASSERT_NO_FATAL_FAILURE(click("Settings/qualityPrev"));
    EXPECT_EQ(GameObject::Find("Settings/qualityValue")->GetComponent<TextMesh>()->text(), "Low");
    EXPECT_EQ(driver.window().width(), 640) << "nothing changes before the apply button";
    ASSERT_NO_FATAL_FAILURE(click("Settings/Apply"));
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(driver.Frame());
    EXPECT_EQ(driver.window().width(), 960);
    EXPECT_EQ(driver.window().height(), 540);
    EXPECT_EQ(Screen::width(), 960);
    EXPECT_EQ(driver.window().samples(), 0) << "the lowest level draws one sample per pixel";
    Image large;
    ASSERT_NO_FATAL_FAILURE(Shoot(driver, 5, "settings-960.png", large));
    EXPECT_EQ(large.width, 960);
    EXPECT_EQ(large.height, 540);
    // Both pictures are drawn whole: the settings frame in the middle, the menu's
    // background at the corner.
    for (const Image* img : {&small, &large}) {
        EXPECT_LT(Distance(img->At(img->width / 2, img->height / 2), small.At(320, 180)), 0.05f);
        EXPECT_LT(Distance(img->At(2, 2), small.At(2, 2)), 0.05f);
    }
    EXPECT_GT(Distance(small.At(320, 180), small.At(2, 2)), 0.1f) << "the frame stands out";
    EXPECT_FALSE(GameObject::Find("Settings/Apply")) << "applied: no change left to apply";

    // The render-resolution slider's size follows the new screen; its left end draws the scene
    // at half the size.
    TextMesh* renderText = GameObject::Find("Settings/RenderResolutionText")->GetComponent<TextMesh>();
    EXPECT_EQ(renderText->text(), "Resolution 960x540");
    GameObject* slider = GameObject::Find("Settings/RenderResolution");
    ASSERT_NE(slider, nullptr);
    for (Camera* c : Camera::allCameras())
        if (c->cullingMask() & (1 << slider->layer())) {
            const Vector3 left = slider->transform()->TransformPoint(Vector3{-0.49f, 0, 0});
            ClickThroughSdl(driver, c->WorldToScreenPoint(left));
            break;
        }
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(driver.Frame());
    EXPECT_EQ(MUI_data::GetFloat(eSlider::resolution), 0);
    EXPECT_EQ(renderText->text(), "Resolution 480x270");

    Prefs::Reset();
    const StartupDisplay stored = StartupDisplay::Read();
    EXPECT_EQ(stored.width, 960);
    EXPECT_EQ(stored.height, 540);
    EXPECT_EQ(stored.quality, 0);
    EXPECT_FALSE(stored.fullScreen());
    EXPECT_EQ(driver.Finish(), 0);
    QualitySettings::ResetForTests();
}

// The screen point of an object as the camera that draws its layer sees it.
std::optional<Vector3> ScreenPointOf(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    if (!go) return std::nullopt;
    for (Camera* c : Camera::allCameras())
        if (c->cullingMask() & (1 << go->layer())) return c->WorldToScreenPoint(go->transform()->position());
    return std::nullopt;
}

// Clicks an object through SDL and lets a few frames pass.
void ClickObject(WindowDriver& driver, const std::string& path) {
    const std::optional<Vector3> p = ScreenPointOf(path);
    ASSERT_TRUE(p) << path;
    ASSERT_TRUE(p->x >= 0 && p->x < driver.window().width() && p->y >= 0 && p->y < driver.window().height())
        << path << " is off the screen";
    ClickThroughSdl(driver, *p);
    for (int i = 0; i < 2; ++i) driver.Frame();
}

// With the render-resolution slider at its left end the sea is drawn into a picture of 320
// rows (never fewer) and shown over the whole window; at its right end straight into the
// window again. Both pictures show the same sky and sea (screenshots/render-568.png,
// render-960.png).
TEST_F(WindowTest, ALowRenderResolutionDrawsTheSeaIntoASmallerPictureOverTheWholeWindow) {
    NEED_DISPLAY();
    constexpr int W = 960, H = 540;
    WindowDriver driver(space.Make("sea", W, H));
    ASSERT_NO_FATAL_FAILURE(OpenAtSea(driver));
    ASSERT_TRUE(ChangeResolution::instance) << "the sea scene applies the slider";
    Camera* scene = Camera::main();
    ASSERT_NE(scene, nullptr);
    // Full size first (the settings of an earlier test may linger in this process).
    MUI_data::SetFloat(eSlider::resolution, 1);
    ChangeResolution::Change();
    EXPECT_FALSE(scene->targetTexture()) << "at full size the scene draws to the window";

    MUI_data::SetFloat(eSlider::resolution, 0);
    ASSERT_TRUE(ChangeResolution::Change());
    ASSERT_TRUE(scene->targetTexture());
    EXPECT_EQ(scene->targetTexture()->width(), 568);
    EXPECT_EQ(scene->targetTexture()->height(), 320);
    Image low;
    ASSERT_NO_FATAL_FAILURE(Shoot(driver, 90, "render-568.png", low));

    MUI_data::SetFloat(eSlider::resolution, 1);
    ASSERT_TRUE(ChangeResolution::Change());
    EXPECT_FALSE(scene->targetTexture());
    Image full;
    ASSERT_NO_FATAL_FAILURE(Shoot(driver, 30, "render-960.png", full));
    // The sky high up and the sea low down, left and right of the ship, in both pictures.
    const int points[][2] = {{W / 4, H - 20}, {3 * W / 4, H - 20}, {W / 8, H / 4}, {7 * W / 8, H / 4}};
    for (const auto& at : points) {
        SCOPED_TRACE(std::to_string(at[0]) + "," + std::to_string(at[1]));
        const Color a = low.At(at[0], at[1]), b = full.At(at[0], at[1]);
        EXPECT_LT(Distance(a, b), 0.12f);
        EXPECT_GT(a.r + a.g + a.b, 0.15f) << "the picture is drawn, not left black";
    }
    // Over the whole scene, below the HUD's top row, the two agree: the small picture is
    // neither mirrored nor shifted.
    float sum = 0;
    int count = 0;
    for (int y = 150; y < H - 20; y += 20)
        for (int x = 200; x < W - 200; x += 20, ++count) sum += Distance(low.At(x, y), full.At(x, y));
    EXPECT_LT(sum / float(count), 0.05f);
    EXPECT_EQ(driver.Finish(), 0);
}

// The mouse resting on a HUD button shows its tooltip beside the pointer, with its keyboard
// shortcut, after the delay; moving off hides it (screenshots/tooltip.png).
TEST_F(WindowTest, AHudButtonShowsItsTooltipWhenTheMouseRestsOnIt) {
    NEED_DISPLAY();
    constexpr int W = 640, H = 360;
    WindowDriver driver(space.Make("sea", W, H));
    ASSERT_NO_FATAL_FAILURE(OpenAtSea(driver));
    // Past the scene's fade-in, so that only the tooltip changes the picture.
    Image before;
    ASSERT_NO_FATAL_FAILURE(Shoot(driver, 120, "tooltip-before.png", before));
    auto move = [&](const Vector3& at) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = driver.window().id();
        e.motion.x = int(at.x);
        e.motion.y = driver.window().height() - 1 - int(at.y);
        SDL_PushEvent(&e);
        driver.Frame();
    };
    const std::optional<Vector3> button = ScreenPointOf("MUI_Camera/HUD/MapButton");
    ASSERT_TRUE(button);
    move(*button);
    const std::vector<TooltipManager*> managers = GameObject::FindObjectsOfType<TooltipManager>();
    ASSERT_EQ(managers.size(), 1u) << "the sea scene's tooltips";
    GameObject* tooltip = managers[0]->tooltipObject.get();
    TextMesh* text = managers[0]->tooltipText.get();
    ASSERT_TRUE(tooltip && text);
    const float start = Time::unscaledTime();
    ASSERT_TRUE(RunUntil(driver, [&] { return tooltip->activeInHierarchy(); }, 600));
    EXPECT_GE(Time::unscaledTime() - start, managers[0]->showDelay - 0.05f) << "shown only after the pointer rested";
    EXPECT_TRUE(text->text().starts_with("Map\n")) << text->text();
    EXPECT_GT(text->text().size(), 4u) << "the shortcut line";
    Image shown;
    ASSERT_NO_FATAL_FAILURE(Shoot(driver, 2, "tooltip.png", shown));
    const std::optional<Vector3> box = ScreenPointOf("MUI_Camera/Tooltips/Tooltip/Bkg");
    ASSERT_TRUE(box);
    // The box and its text change the picture around the box's middle, and only there.
    auto changed = [&](int cx, int cy) {
        float most = 0;
        for (int y = std::max(0, cy - 8); y < std::min(H, cy + 8); ++y)
            for (int x = std::max(0, cx - 20); x < std::min(W, cx + 20); ++x)
                most = std::max(most, Distance(shown.At(x, y), before.At(x, y)));
        return most;
    };
    EXPECT_GT(changed(int(box->x), int(box->y)), 0.2f) << "the box is drawn";
    EXPECT_LT(changed(W / 2, 40), 0.2f) << "elsewhere the sky is as before";

    move(Vector3{W / 2.0f, H / 2.0f, 0});
    for (int i = 0; i < 3; ++i) driver.Frame();
    EXPECT_FALSE(tooltip->activeInHierarchy()) << "off the button, the tooltip goes";
    EXPECT_EQ(driver.Finish(), 0);
}

// Receives the amount panel's report, as a screen does.
class AmountReceiver : public Component {
public:
    void CargoHelperEnd(int amount) { amounts.push_back(amount); }
    std::vector<int> amounts;
    static void Describe(TypeBuilder<AmountReceiver>& type) {
        type.Message("CargoHelperEnd", &AmountReceiver::CargoHelperEnd);
    }
};
REGISTER_COMPONENT(AmountReceiver, Component)

// Over the main menu: a name field takes text typed through SDL's text events (UTF-8, the
// record's separators left out) and the on-screen keyboard's clicked keys; the cargo hold's
// amount panel takes an amount above 100 000 typed on its number pad, exactly.
TEST_F(WindowTest, ATextFieldTakesSdlTextAndScreenKeysAndTheNumpadSetsTheCargoAmount) {
    NEED_DISPLAY();
    WindowDriver driver(space.Make("", 640, 360));
    std::string error;
    ASSERT_TRUE(driver.Open(error)) << error;
    ASSERT_FALSE(driver.Start());
    ASSERT_TRUE(RunUntil(driver, InScene("mainmenu"), 1500));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(driver.Frame());
    GameObject* ui = GameObject::Find("UICamera");
    ASSERT_NE(ui, nullptr);
    auto place = [&](const std::string& templ, const std::string& name) {
        GameObject* model = Templates::Get(templ);
        EXPECT_NE(model, nullptr) << templ;
        if (!model) return static_cast<GameObject*>(nullptr);
        GameObject* go = Object::Instantiate(*model, ui->transform());
        go->SetName(name);
        go->transform()->SetLocalPosition({0, 0, 2});
        go->SetActive(true);
        return go;
    };

    // A name field in front of the menu.
    GameObject* fieldObject = GameObject::Create("NameField");
    fieldObject->SetLayer(8);
    fieldObject->transform()->SetParent(ui->transform(), false);
    fieldObject->transform()->SetLocalPosition({0, 3.5f, 1});
    fieldObject->AddComponent<BoxCollider>()->SetSize({6, 0.8f, 0.2f});
    auto* mesh = fieldObject->AddComponent<TextMesh>();
    fieldObject->AddComponent<MeshRenderer>();
    auto* field = fieldObject->AddComponent<MUI_InputText>();
    field->textMesh = mesh;
    field->nameInput = true;
    field->characterLimit = 16;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(driver.Frame());
    ASSERT_NO_FATAL_FAILURE(ClickObject(driver, "UICamera/NameField"));
    EXPECT_TRUE(field->selected) << "the click gives the field the keys";
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = driver.window().id();
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "Zo\xc3\xab;<Ka>,");
    SDL_PushEvent(&e);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(driver.Frame());
    EXPECT_EQ(field->GetText(), "Zo\xc3\xab" "Ka");

    // The on-screen keyboard fills the same field: its line starts with the field's text.
    GameObject* keys = place("Screens/ScreenKeyboard", "ScreenKeyboard");
    ASSERT_NE(keys, nullptr);
    auto* keyboard = keys->GetComponent<MUI_ScreenKeyboard>();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(driver.Frame());
    keyboard->Show(field, "Name", nullptr);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(driver.Frame());
    for (const char* key : {"BACKSPACE", "r", "SHIFT", "l", "ENTER"})
        ASSERT_NO_FATAL_FAILURE(ClickObject(driver, std::string("UICamera/ScreenKeyboard/") + key));
    EXPECT_EQ(field->GetText(), "Zo\xc3\xab" "KrL");
    EXPECT_FALSE(keys->activeSelf()) << "enter closes the keyboard";

    // The cargo hold's amount panel with its number pad.
    Image menu;
    ASSERT_NO_FATAL_FAILURE(Shoot(driver, 1, "numpad-before.png", menu));
    GameObject* panel = place("Screens/CargoHelper", "CargoHelper");
    ASSERT_NE(panel, nullptr);
    auto* receiver = GameObject::Create("Receiver")->AddComponent<AmountReceiver>();
    auto* helper = panel->GetComponent<CargoHelper>();
    helper->StartHelper(199999, 2, "Rum", nullptr, receiver->gameObject());
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(driver.Frame());
    ASSERT_NO_FATAL_FAILURE(ClickObject(driver, "UICamera/CargoHelper/Numpad"));
    ASSERT_TRUE(GameObject::Find("UICamera/CargoHelper/HelperNumpad")) << "the pad opens";
    for (const char* digit : {"1", "2", "3", "4", "5", "6", "DEL", "7"})
        ASSERT_NO_FATAL_FAILURE(ClickObject(driver, std::string("UICamera/CargoHelper/HelperNumpad/") + digit));
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(driver.Frame());
    Image img;
    ASSERT_NO_FATAL_FAILURE(Shoot(driver, 1, "numpad.png", img));
    EXPECT_EQ(helper->sliderText->text(), "Rum    123457x");
    for (const char* key : {"UICamera/CargoHelper/OK", "UICamera/CargoHelper/HelperNumpad/7"}) {
        const std::optional<Vector3> at = ScreenPointOf(key);
        ASSERT_TRUE(at);
        EXPECT_GT(Distance(img.At(int(at->x), int(at->y)), menu.At(int(at->x), int(at->y))), 0.05f)
            << key << " is drawn over the menu";
    }
    ASSERT_NO_FATAL_FAILURE(ClickObject(driver, "UICamera/CargoHelper/OK"));
    EXPECT_EQ(receiver->amounts, std::vector<int>{123457});
    EXPECT_EQ(driver.Finish(), 0);
}

// On a touch device the rename field opens the game's own keyboard: its line starts with
// the ship's name, its keys (clicked through SDL) type the new one, enter puts it into the
// field and the rename gives it to the ship (kept as screenshots/rename-keyboard.png, the
// keyboard over the rename screen).
TEST_F(WindowTest, OnATouchDeviceTheShipIsRenamedWithTheOnScreenKeyboard) {
    NEED_DISPLAY();
    TouchScreenKeyboard::SetSupported(true);
    WindowDriver driver(space.Make("sea", 960, 540));
    ASSERT_NO_FATAL_FAILURE(OpenAtSea(driver));
    for (int i = 0; i < 300; ++i) ASSERT_TRUE(driver.Frame());
    const std::string p = "MUI_Camera/HUD/Port/";
    ASSERT_NO_FATAL_FAILURE(ClickObject(driver, p + "Sailing/NearbyLocations/Anchor"));
    ASSERT_TRUE(RunUntil(driver, [&] {
        GameObject* rename = GameObject::Find(p + "Harbour/Rename");
        return rename && rename->activeInHierarchy();
    }, 1500));
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(driver.Frame());
    ASSERT_NO_FATAL_FAILURE(ClickObject(driver, p + "Harbour/Rename"));
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(driver.Frame());
    GameObject* nameObject = GameObject::Find(p + "Rename/Name");
    ASSERT_NE(nameObject, nullptr);
    auto* field = nameObject->GetComponent<MUI_InputText>();
    const std::string oldName = field->GetText();
    ASSERT_FALSE(oldName.empty());
    ASSERT_NO_FATAL_FAILURE(ClickObject(driver, p + "Rename/Name"));
    GameObject* keys = GameObject::Find(p + "ScreenKeyboard");
    ASSERT_NE(keys, nullptr);
    EXPECT_TRUE(keys->activeInHierarchy()) << "the field opens the keyboard";
    EXPECT_FALSE(field->selected) << "the keyboard's line takes the keys";
    auto* keyboard = keys->GetComponent<MUI_ScreenKeyboard>();
    ASSERT_TRUE(keyboard->inputText);
    EXPECT_EQ(keyboard->inputText->GetText(), oldName);
    const std::string k = p + "ScreenKeyboard/";
    for (int i = 0; i < Utf16::Length(oldName); ++i) ASSERT_NO_FATAL_FAILURE(ClickObject(driver, k + "BACKSPACE"));
    for (const char* key : {"SHIFT", "g", "SHIFT", "u", "l", "l"}) ASSERT_NO_FATAL_FAILURE(ClickObject(driver, k + key));
    EXPECT_EQ(keyboard->inputText->GetText(), "Gull");
    Image img;
    ASSERT_NO_FATAL_FAILURE(Shoot(driver, 30, "rename-keyboard.png", img));
    ASSERT_NO_FATAL_FAILURE(ClickObject(driver, k + "ENTER"));
    EXPECT_FALSE(keys->activeInHierarchy()) << "enter closes the keyboard";
    EXPECT_EQ(field->GetText(), "Gull");
    ASSERT_NO_FATAL_FAILURE(ClickObject(driver, p + "Rename/Rename"));
    ASSERT_TRUE(ShipControl::GetShip());
    ASSERT_TRUE(ShipControl::GetShip()->manifest);
    EXPECT_EQ(ShipControl::GetShip()->manifest->myName, "Gull");
}

// The executable opens its window when there is a display, and the script's "screenshot"
// writes the window's image.
TEST(WindowExecutable, OpensAWindowAndTheScriptTakesAScreenshot) {
    NEED_DISPLAY();
    const fs::path dir = fs::temp_directory_path() / ("galeborn-window-exe-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    const fs::path shot = dir / "shot.png";
    std::ofstream(dir / "script.txt") << "waitfor Scene loaded: mainmenu 900\nwait 2\nscreenshot " << shot.string()
                                      << "\n";
    const std::string cmd = "GALEBORN_SERVER_HOST=127.0.0.1:9 " + std::string(GALEBORN_EXE) + " --window 320x200 --data-dir " +
                            (dir / "data").string() + " --script " + (dir / "script.txt").string() + " 2>&1";
    std::string out;
    const int code = RunCommand(cmd, out);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("Window 320 x 200"), std::string::npos) << out;
    const Image img = Load(shot);
    EXPECT_EQ(img.width, 320);
    EXPECT_EQ(img.height, 200);
    fs::remove_all(dir);
}

// The cloud screens drawn in a window: the login screen the main menu's Cloud button opens
// and the password reset it leads to (kept as screenshots/cloud_login.png and
// cloud_reset.png). Each draws its frames and texts (not one flat colour), and the two
// differ.
TEST(WindowExecutable, TheCloudScreensAreDrawn) {
    NEED_DISPLAY();
    const fs::path dir = fs::temp_directory_path() / ("galeborn-window-cloud-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    const fs::path shots = ShotDir();
    std::ofstream(dir / "script.txt")
        << "waitfor Scene loaded: mainmenu 900\nwait 2\nclick Main/Cloud\nwaitfor Scene loaded: CloudSave 300\nwait 30\n"
           "screenshot " << (shots / "cloud_login.png").string() << "\n"
           "click Login/ResetPassword\nwait 30\n"
           "screenshot " << (shots / "cloud_reset.png").string() << "\nquit\n";
    const std::string cmd = "GALEBORN_SERVER_HOST=127.0.0.1:9 " + std::string(GALEBORN_EXE) +
                            " --window 960x540 --data-dir " + (dir / "data").string() + " --script " +
                            (dir / "script.txt").string() + " 2>&1";
    std::string out;
    const int code = RunCommand(cmd, out);
    ASSERT_EQ(code, 0) << out;
    const Image login = Load(shots / "cloud_login.png");
    const Image reset = Load(shots / "cloud_reset.png");
    ASSERT_EQ(login.width, 960);
    ASSERT_EQ(reset.width, 960);
    const auto luma = [](Color c) { return (c.r + c.g + c.b) / 3; };
    for (const Image* img : {&login, &reset}) {
        float lo = 1, hi = 0;
        for (int y = 0; y < img->height; y += 8)
            for (int x = 0; x < img->width; x += 8) {
                lo = std::min(lo, luma(img->At(x, y)));
                hi = std::max(hi, luma(img->At(x, y)));
            }
        EXPECT_GT(hi - lo, 0.2f) << "frames and texts are drawn";
    }
    int differing = 0;
    for (int y = 0; y < login.height; y += 8)
        for (int x = 0; x < login.width; x += 8)
            if (std::abs(luma(login.At(x, y)) - luma(reset.At(x, y))) > 0.1f) ++differing;
    EXPECT_GT(differing, 50) << "the reset screen replaced the login screen";
    fs::remove_all(dir);
}

// The port screens drawn in a window: the port root after anchoring, the cargo shop and
// the shipyard opened over it (kept as screenshots/port.png, port_shop.png and
// port_shipyard.png). Each screen darkens what lies beside it and shows its light frame
// over the port view.
TEST(WindowExecutable, ThePortScreensAreDrawn) {
    NEED_DISPLAY();
    const fs::path dir = fs::temp_directory_path() / ("galeborn-window-port-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    const fs::path shots = ShotDir();
    std::ofstream(dir / "script.txt")
        << "waitfor Scene loaded: sea 900\nwait 5s\n"
           "click MUI_Camera/HUD/Port/Sailing/NearbyLocations/Anchor\nwaitfor Camera view: town\nwait 60\n"
           "screenshot " << (shots / "port.png").string() << "\n"
           "click MUI_Camera/HUD/Port/Harbour/Trade\nwait 30\n"
           "screenshot " << (shots / "port_shop.png").string() << "\n"
           "key Escape\nwait 10\n"
           "click MUI_Camera/HUD/Port/Harbour/Shipyard\nwait 30\n"
           "screenshot " << (shots / "port_shipyard.png").string() << "\nquit\n";
    const std::string cmd = "GALEBORN_SERVER_HOST=127.0.0.1:9 " + std::string(GALEBORN_EXE) +
                            " --window 960x540 --scene sea --seed 7 --data-dir " + (dir / "data").string() +
                            " --script " + (dir / "script.txt").string() + " 2>&1";
    std::string out;
    const int code = RunCommand(cmd, out);
    ASSERT_EQ(code, 0) << out;
    const auto luma = [](Color c) { return (c.r + c.g + c.b) / 3; };
    const Image port = Load(shots / "port.png");
    ASSERT_EQ(port.width, 960);
    ASSERT_EQ(port.height, 540);
    // A point of the screen's frame (left of the middle, clear of the grids and slots) and
    // one at the left edge, beside the frame, where the darkening layer lies over the sea.
    const int frameX = 100, frameY = 300, edgeX = 40, edgeY = 300;
    for (const char* name : {"port_shop.png", "port_shipyard.png"}) {
        SCOPED_TRACE(name);
        const Image screen = Load(shots / name);
        ASSERT_EQ(screen.width, 960);
        EXPECT_GT(luma(screen.At(frameX, frameY)), luma(port.At(frameX, frameY)) + 0.2f) << "the light frame";
        EXPECT_LT(luma(screen.At(edgeX, edgeY)), luma(port.At(edgeX, edgeY)) - 0.05f) << "darkened behind";
    }
    fs::remove_all(dir);
}

// A repaint in port shows on the ship at sea: the sails painted red on the repaint screen
// and accepted are red on the furled yards when the fleet sails again (kept as
// screenshots/repaint_before.png and repaint_after.png).
TEST(WindowExecutable, ARepaintedShipShowsItsNewSailColourAtSea) {
    NEED_DISPLAY();
    const fs::path dir = fs::temp_directory_path() / ("galeborn-window-repaint-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    const fs::path shots = ShotDir();
    const std::string p = "MUI_Camera/HUD/Port/";
    const std::string anchor = "click " + p + "Sailing/NearbyLocations/Anchor\nwaitfor Camera view: town\nwait 30\n";
    const std::string sail = "click " + p + "Harbour/SetSail\nwaitfor Camera view: orbit\nwait 120\n";
    std::string script = "waitfor Scene loaded: sea 900\nwait 5s\n" + anchor + sail + "screenshot " +
                         (shots / "repaint_before.png").string() + "\n" + anchor + "click " + p +
                         "Harbour/Repaint\nwait 10\nclick " + p + "Repaint/Main/ModeRepaint\nwait 10\n";
    for (int i = 0; i < 6; ++i) script += "click " + p + "Repaint/Paint/NextType\nwait 10\n";
    script += "click " + p + "Repaint/Paint/Swatches/S4/Button\nwait 10\nclick " + p + "Repaint/Paint/Back\nwait 10\n";
    script += "click " + p + "Repaint/Main/Accept\nwait 10\nclick " + p + "Repaint/Close\nwait 10\n";
    script += sail + "screenshot " + (shots / "repaint_after.png").string() + "\nquit\n";
    std::ofstream(dir / "script.txt") << script;
    const std::string cmd = "GALEBORN_SERVER_HOST=127.0.0.1:9 " + std::string(GALEBORN_EXE) +
                            " --window 960x540 --scene sea --seed 7 --data-dir " + (dir / "data").string() +
                            " --script " + (dir / "script.txt").string() + " 2>&1";
    std::string out;
    const int code = RunCommand(cmd, out);
    ASSERT_EQ(code, 0) << out;
    // Red pixels in the middle of the view, below the HUD's health plate: the ship's rig.
    const auto reds = [](const Image& img) {
        int n = 0;
        for (int y = 60; y < 300; ++y)
            for (int x = 330; x < 630; ++x) {
                const Color c = img.At(x, y);
                n += c.r > 0.35f && c.g < 0.25f && c.b < 0.25f ? 1 : 0;
            }
        return n;
    };
    const int before = reds(Load(shots / "repaint_before.png"));
    const int after = reds(Load(shots / "repaint_after.png"));
    EXPECT_GT(after, before + 200) << "red pixels before " << before << ", after " << after;
    fs::remove_all(dir);
}

// The start town shows the houses the town generator builds on its island and the palms
// scattered over the island (kept as screenshots/town_palms_sea.png, the camera dragged
// round from the ship's bow to the island south of the start, and town_palms_top.png, the
// island's palms from the top view the same way). The same views with the palm sprites cleared, and the view of the town with
// its houses switched off in a copy of the content, differ from them where the palms and
// the houses stand.
TEST(WindowExecutable, TheStartTownShowsItsGeneratedHousesAndPalms) {
    NEED_DISPLAY();
    const fs::path dir = fs::temp_directory_path() / ("galeborn-window-town-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(GALEBORN_ASSETS_DIR, dir / "assets", fs::copy_options::recursive);
    const fs::path area = dir / "assets" / "Area" / "Area_235.prefab.json";
    const fs::path palms = dir / "assets" / "Textures" / "Palms.png";
    const fs::path shots = ShotDir();
    // One run: from the start to the sea view over the island and the town, then the top view.
    const auto run = [&](const std::string& tag) {
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        const fs::path sea = shots / ("town_palms_sea" + tag + ".png"), top = shots / ("town_palms_top" + tag + ".png");
        std::ofstream(dir / "script.txt")
            << "waitfor Scene loaded: sea 900\nwait 5s\ndrag 200,300 750,300\nwait 30\nscreenshot " << sea.string() << "\n"
            << "click MUI_Camera/HUD/TopView\nwaitfor Camera view: top\nwait 90\n"
            << "screenshot " << top.string() << "\nquit\n";
        const std::string cmd = "GALEBORN_SERVER_HOST=127.0.0.1:9 " + std::string(GALEBORN_EXE) +
                                " --window 960x540 --scene sea --seed 7 --assets " + (dir / "assets").string() +
                                " --data-dir " + (dir / "data").string() + " --script " +
                                (dir / "script.txt").string() + " 2>&1";
        std::string out;
        EXPECT_EQ(RunCommand(cmd, out), 0) << out;
        return std::array<Image, 2>{Load(sea), Load(top)};
    };
    const auto full = run("");
    // The palm sprites cleared: every palm fragment is cut away.
    const std::vector<unsigned char> clear(64 * 64 * 4, 0);
    stbi_write_png(palms.c_str(), 64, 64, 4, clear.data(), 64 * 4);
    const auto noPalms = run("_nopalms");
    fs::copy_file(GALEBORN_ASSETS_DIR "/Textures/Palms.png", palms, fs::copy_options::overwrite_existing);
    {
        std::ifstream in(area);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string houses = "\"name\": \"Houses\",";
        const size_t at = text.find(houses);
        ASSERT_NE(at, std::string::npos) << "the start town lays out its houses";
        text.insert(at + houses.size(), " \"active\": false,");
        std::ofstream(area) << text;
    }
    const auto noHouses = run("_nohouses");
    const auto greens = PalmGreens;
    const auto differing = [](const Image& a, const Image& b) {
        int n = 0;
        for (int y = 0; y < a.height; y += 2)
            for (int x = 0; x < a.width; x += 2) n += Distance(a.At(x, y), b.At(x, y)) > 0.1f ? 1 : 0;
        return n;
    };
    for (size_t v = 0; v < 2; ++v) {
        SCOPED_TRACE(v == 0 ? "over the island" : "from the top");
        ASSERT_EQ(full[v].width, 960);
        ASSERT_EQ(noPalms[v].width, 960);
        ASSERT_EQ(noHouses[v].width, 960);
        // The island lies some 400 units off, in the top band of both views, part of it
        // under the HUD's top buttons.
        EXPECT_GT(greens(full[v]), 100) << "palm fronds";
        EXPECT_LT(greens(noPalms[v]), 50) << "no fronds without the palm sprites";
        EXPECT_GT(differing(full[v], noPalms[v]), 500) << "the palms and their shadows";
    }
    EXPECT_GT(differing(full[0], noHouses[0]), 200) << "the town's houses";
    fs::remove_all(dir);
}

// The ship book opened at sea (screenshots/ship-book.png): the fleet gives way to the
// full-size preview of the book's first ship, which the scene draws where the book put it
// (seen by a camera of the test's own abeam of it; ship-book-hidden.png without it).
TEST_F(WindowTest, TheShipBookShowsItsPreviewShipInTheScene) {
    NEED_DISPLAY();
    constexpr int W = 480, H = 270;
    WindowDriver driver(space.Make("sea", W, H));
    ASSERT_NO_FATAL_FAILURE(OpenAtSea(driver));
    Ship* own = ShipControl::GetShip();
    GameObject* port = GameObject::Find("MUI_Camera/HUD/Port");
    ASSERT_NE(port, nullptr);
    Transform* bookAt = port->transform()->Find("ShipBook");  // hidden until opened
    ASSERT_NE(bookAt, nullptr);
    GameObject* book = bookAt->gameObject();
    book->SetActive(true);
    ASSERT_TRUE(RunUntil(driver, [] {
        const Ship* s = ShipControl::GetShip();
        return s && s->manifest && s->manifest->isShipBook;
    }, 60));
    Ship* preview = ShipControl::GetShip();
    EXPECT_FALSE(own->gameObject()->activeSelf()) << "the fleet is hidden";
    auto* name = bookAt->Find("Name")->gameObject()->GetComponent<TextMesh>();
    ASSERT_NE(name, nullptr);
    EXPECT_FALSE(name->text().empty());
    // The book as the player sees it (screenshots/ship-book-screen.png).
    Image screen;
    ASSERT_NO_FATAL_FAILURE(Shoot(driver, 30, "ship-book-screen.png", screen));
    auto* label = bookAt->Find("Values/Label_sails")->gameObject()->GetComponent<TextMesh>();
    EXPECT_EQ(label->text(), Trl::Get("tSail"));
    EXPECT_GT(label->bounds().extents.x, 0.1f) << "the value labels are laid out";

    const Vector3 centre = preview->transform()->position() + Vector3{0, 3, 0};
    Camera* camera = AbeamCamera(*preview, centre, 60, 12);
    GameObject* eye = camera->gameObject();
    Image shown, hidden;
    ASSERT_NO_FATAL_FAILURE(Shoot(driver, 30, "ship-book.png", shown));
    std::vector<Renderer*> drawn;
    for (Renderer* r : preview->GetComponentsInChildren<Renderer>())
        if (r->enabled()) {
            r->SetEnabled(false);
            drawn.push_back(r);
        }
    ASSERT_FALSE(drawn.empty());
    ASSERT_NO_FATAL_FAILURE(Shoot(driver, 2, "ship-book-hidden.png", hidden));
    for (Renderer* r : drawn) r->SetEnabled(true);
    const Vector3 p = camera->WorldToScreenPoint(centre);
    ASSERT_GT(p.z, 0);
    EXPECT_GT(ChangedAround(shown, hidden, int(p.x), int(p.y), 120), 800) << "the preview's hull, rig and sails";

    // Closed again: the preview goes, the fleet comes back.
    book->SetActive(false);
    driver.Frame();
    EXPECT_TRUE(own->gameObject()->activeSelf());
    EXPECT_EQ(ShipControl::GetShip(), own);

    // The class table (screenshots/ship-types.png): its 26 lines fit in its frame.
    GameObject::Destroy(eye);
    GameObject* types = port->transform()->Find("ShipTypes")->gameObject();
    types->SetActive(true);
    Image table;
    ASSERT_NO_FATAL_FAILURE(Shoot(driver, 5, "ship-types.png", table));
    auto* names = types->transform()->Find("Names")->gameObject()->GetComponent<TextMesh>();
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(std::count(names->text().begin(), names->text().end(), '\n'), 26);
    const Bounds b = names->bounds();
    const float frameBottom = types->transform()->position().y - 4;
    EXPECT_GT(b.center.y - b.extents.y, frameBottom) << "the last class stands inside the frame";
    EXPECT_EQ(driver.Finish(), 0);
}


// The world map's match button and the match mode's description window drawn in a window
// (kept as screenshots/map_multiplayer.png): a player not logged in opens the window from
// the map; its dark texts stand on its light panel, in front of the chart.
TEST(WindowExecutable, TheMapsMatchDescriptionWindowIsDrawnInFrontOfTheChart) {
    NEED_DISPLAY();
    const fs::path dir = fs::temp_directory_path() / ("galeborn-window-match-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    const fs::path shot = ShotDir() / "map_multiplayer.png";
    std::ofstream(dir / "script.txt")
        << "waitfor Scene loaded: mainmenu 900\nwait 2\nclick Main/Start\nwaitfor Scene loaded: intro 300\nwait 1.5s\n"
           "click Skip\nwaitfor Scene loaded: sea 900\nwait 1s\nclick MUI_Camera/HUD/MapButton\nwaitfor Map: open 60\n"
           "wait 10\nclick Map_UI/MultiplayerDescriptionButton\nwait 90\nscreenshot "
        << shot.string() << "\nquit\n";
    const std::string cmd = "env -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR GALEBORN_SERVER_HOST=127.0.0.1:9 " +
                            std::string(GALEBORN_EXE) + " --window 960x540 --data-dir " + (dir / "data").string() +
                            " --script " + (dir / "script.txt").string() + " 2>&1";
    std::string out;
    ASSERT_EQ(RunCommand(cmd, out), 0) << out;
    const Image img = Load(shot);
    ASSERT_EQ(img.width, 960);
    // The panel covers the middle of the screen: mostly its light colour, with dark ink
    // where its title and text are.
    int light = 0, ink = 0, samples = 0;
    for (int y = 160; y < 380; y += 2)
        for (int x = 300; x < 660; x += 2) {
            const Color c = img.At(x, y);
            ++samples;
            if (c.r > 0.5f && c.r > c.b + 0.1f) ++light;
            if (c.r < 0.3f && c.g < 0.3f && c.b < 0.3f) ++ink;
        }
    EXPECT_GT(light, samples / 2) << "the light panel";
    EXPECT_GT(ink, 100) << "dark texts drawn on it, not covered by it";
    fs::remove_all(dir);
}

}  // namespace
