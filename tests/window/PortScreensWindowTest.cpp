// The port screens as a player sees them in a 1280x720 window, reached from the sea by the
// clicks of a script: the trade, the shipyard, the crew, the tavern and the upgrade tree
// (kept as screenshots/trade.png, shipyard.png, crew.png, tavern.png and upgrades.png). Each screen's texts are
// drawn inside its frame without covering one another, each good of the trade shows its
// name, price and amount on its plate, and no HUD control shows through an open screen.
#include <regex>

#include "WindowTestKit.h"
#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/ToInt.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Bounds.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "screens/port/WindowTavern.h"
#include "ships/Ship.h"
#include "state/Cargo.h"
#include "state/eCargo.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/Player.h"

namespace {

using namespace windowkit;

constexpr int W = 1280, H = 720;
constexpr const char* port = "MUI_Camera/HUD/Port/";

class PortScreensWindowTest : public WindowTest {
protected:
    // Runs frames until the script has shown the screen `name` and waits for the test.
    void Reach(WindowDriver& driver, const std::string& name, const std::function<bool()>& also = [] { return true; }) {
        ASSERT_TRUE(RunUntil(driver, [&] {
            GameObject* s = GameObject::Find(port + name);
            return s && s->activeInHierarchy() && also();
        }, 3000)) << name << " never opened";
        screen = GameObject::Find(port + name);
        for (int i = 0; i < 20; ++i) ASSERT_TRUE(driver.Frame());
    }
    // Lets the script go on to the next screen.
    static void Done(const std::string& name) { Log::Info("Window test: " + name + " seen"); }

    ScreenBox Frame() const { return OnScreen(Child(screen, "Frame")->GetComponent<Renderer>()->bounds()); }

    void ExpectTextsLaidOut(const Image& img) { windowkit::ExpectTextsLaidOut(img, screen, Frame()); }

    // Where a HUD control lies under the frame and under none of the screen's own parts,
    // the frame is drawn, not the control.
    void ExpectHudUnderneath(const Image& img, const Color& frameColour) {
        // Inside the frame by a few pixels: its edge blends with what lies beside it.
        ScreenBox frame = Frame();
        frame = {frame.x0 + 3, frame.y0 + 3, frame.x1 - 3, frame.y1 - 3};
        std::vector<ScreenBox> own;
        for (Renderer* r : screen->GetComponentsInChildren<Renderer>())
            if (r->gameObject() != Child(screen, "Frame") && r->gameObject() != Child(screen, "Darken"))
                own.push_back(OnScreen(r->bounds()));
        int covered = 0;
        for (Renderer* r : GameObject::Find("MUI_Camera/HUD")->GetComponentsInChildren<Renderer>()) {
            if (r->transform()->IsChildOf(GameObject::Find("MUI_Camera/HUD/Port")->transform())) continue;
            const Bounds b = r->bounds();
            const Vector3 at = WidgetCamera().WorldToScreenPoint(b.center);
            if (!frame.Holds(at.x, at.y) ||
                std::any_of(own.begin(), own.end(), [&](const ScreenBox& o) { return o.Holds(at.x, at.y); }))
                continue;
            ++covered;
            EXPECT_LT(Distance(img.At(int(at.x), int(at.y)), frameColour), 0.08f)
                << r->gameObject()->name() << " shows through the screen at " << at.x << "," << at.y;
        }
        EXPECT_GT(covered, 0) << "some HUD control lies where the screens open";
    }

    GameObject* screen = nullptr;
};

TEST_F(PortScreensWindowTest, TheTradeShipyardCrewAndTavernShowTheirValuesInFrontOfTheHud) {
    NEED_DISPLAY();
    const std::string open = "click MUI_Camera/HUD/Port/Harbour/";
    const auto seen = [](const char* name) { return std::string("waitfor Window test: ") + name + " seen 100000\n"; };
    const std::string script = "waitfor Scene loaded: sea 900\nwait 5s\n"
                               "click MUI_Camera/HUD/Port/Sailing/NearbyLocations/Anchor\nwaitfor Camera view: town\n"
                               "wait 30\n" +
                               open + "Trade\nwait 20\n"
                               "click MUI_Camera/HUD/Port/Shop/Cargo2/CargoButtons/rum\nwait 5\n"
                               "click MUI_Camera/HUD/Port/Shop/Helper/Buy\nwait 10\n" +
                               seen("trade") + "key Escape\nwait 10\n" + open + "Shipyard\n" + seen("shipyard") +
                               "key Escape\nwait 10\n" + open + "Crew\n" + seen("crew") + "key Escape\nwait 10\n" +
                               open + "Tavern\n" + seen("tavern") + "click MUI_Camera/HUD/Port/Tavern/Buy\n" +
                               seen("drink") + "key Escape\nwait 10\n" + open + "Upgrades\n" + seen("upgrades") +
                               "quit\n";
    WindowDriver driver(space.Make("sea", W, H, script));
    ASSERT_NO_FATAL_FAILURE(OpenAtSea(driver));
    Player::AddGold(1000);

    // The trade: the ship's hold above, the shop's below, rum just bought.
    const auto hasRum = [] {
        Ship* s = ShipControl::GetShip();
        return s && s->manifest && s->manifest->hold && s->manifest->hold->GetCount(ToInt(eCargo::rum)) > 0;
    };
    ASSERT_NO_FATAL_FAILURE(Reach(driver, "Shop", hasRum));
    Image trade;
    ASSERT_NO_FATAL_FAILURE(Shoot(driver, 2, "trade.png", trade));
    const ScreenBox frame = Frame();
    // The frame's colour where nothing else lies: by its left edge, halfway up.
    const Color panel = trade.At(int(frame.x0) + 6, int((frame.y0 + frame.y1) / 2));
    const CargoHold& shopHold = *Player::GetShopManifestInThisBase()->hold;
    std::vector<ScreenBox> plates;
    for (int i = 0; i < goodsCount; ++i) {
        SCOPED_TRACE(Cargo::EnumName(i));
        GameObject* good = GameObject::Find(std::string(port) + "Shop/Cargo2/CargoButtons/" + Cargo::EnumName(i));
        ASSERT_NE(good, nullptr);
        EXPECT_EQ(Text(good, "Name"), Trl::Get("tCargo_" + Cargo::EnumName(i)));
        EXPECT_EQ(Text(good, "Price"), std::to_string(Cargo::BuyPrice(i)));
        EXPECT_EQ(Text(good, "Text"), std::to_string(shopHold.GetCount(i)));
        GameObject* plateObject = Child(good, "Plate");
        ASSERT_NE(plateObject, nullptr) << "the good's plate";
        const ScreenBox plate = OnScreen(plateObject->GetComponent<Renderer>()->bounds());
        EXPECT_TRUE(plate.Inside(frame)) << "the plate leaves the frame";
        for (const ScreenBox& other : plates) EXPECT_FALSE(plate.Meets(other)) << "plates overlap";
        plates.push_back(plate);
    }
    GameObject* rum = GameObject::Find(std::string(port) + "Shop/Cargo1/CargoButtons/rum");
    ASSERT_NE(rum, nullptr);
    EXPECT_EQ(Text(rum, "Text"), std::to_string(ShipControl::GetShip()->manifest->hold->GetCount(ToInt(eCargo::rum))));
    EXPECT_EQ(Text(rum, "Price"), std::to_string(Cargo::SellPrice(ToInt(eCargo::rum))));
    ExpectTextsLaidOut(trade);
    ExpectHudUnderneath(trade, panel);
    Done("trade");

    // The shipyard's offers and the crew window: (screen, what the script waits for).
    for (const auto& [name, step] : {std::pair{"BuyShip", "shipyard"}, std::pair{"Crew", "crew"}}) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(Reach(driver, name));
        Image img;
        ASSERT_NO_FATAL_FAILURE(Shoot(driver, 2, std::string(step) + ".png", img));
        ExpectTextsLaidOut(img);
        ExpectHudUnderneath(img, panel);
        // Every value row of an offered ship names its value, the speeds and the dead angle too.
        for (int i = 0; name == std::string("BuyShip") && i < 3; ++i) {
            GameObject* slot = Child(screen, "Slot" + std::to_string(i));
            if (!slot || !slot->activeInHierarchy()) continue;
            for (const auto& [row, key] : {std::pair{"Speed", "tSpeed"}, std::pair{"Speed2", "tShipBookSideSpeed"},
                                           std::pair{"DeadAngle", "tShipBookDeadAngle"}})
                EXPECT_EQ(Text(slot, std::string("Label") + row), Trl::Get(key)) << "slot " << i << ", " << row;
        }
        Done(step);
    }

    // The tavern takes the price its offer names.
    ASSERT_NO_FATAL_FAILURE(Reach(driver, "Tavern"));
    Image tavern;
    ASSERT_NO_FATAL_FAILURE(Shoot(driver, 2, "tavern.png", tavern));
    ExpectTextsLaidOut(tavern);
    ExpectHudUnderneath(tavern, panel);
    std::smatch m;
    const std::string offer = Text(screen, "Offer");
    ASSERT_TRUE(std::regex_search(offer, m, std::regex("([0-9]+)"))) << offer;
    const int shown = std::stoi(m[1]);
    const int before = Player::gold;
    Done("tavern");
    ASSERT_TRUE(RunUntil(driver, [&] { return Player::gold != before; }, 600));
    EXPECT_EQ(before - Player::gold, shown) << offer;
    Done("drink");

    // The upgrade tree: each upgrade's icon is a picture, not a plain square of colour.
    ASSERT_NO_FATAL_FAILURE(Reach(driver, "Upgrades"));
    Image upgrades;
    ASSERT_NO_FATAL_FAILURE(Shoot(driver, 2, "upgrades.png", upgrades));
    int icons = 0;
    for (Renderer* r : Child(screen, "Buttons")->GetComponentsInChildren<Renderer>()) {
        if (r->gameObject()->name() != "Icon") continue;
        SCOPED_TRACE(r->transform()->parent()->gameObject()->name());
        ++icons;
        const ScreenBox box = OnScreen(r->bounds());
        const ScreenBox inner{box.x0 + 2, box.y0 + 2, box.x1 - 2, box.y1 - 2};
        const Color middle = upgrades.At(int((box.x0 + box.x1) / 2), int((box.y0 + box.y1) / 2));
        const float area = (inner.x1 - inner.x0) * (inner.y1 - inner.y0);
        EXPECT_GT(Standing(upgrades, inner, middle, 0.2f), area * 0.1f) << "a plain square";
    }
    EXPECT_GT(icons, 0) << "the tree's icons";
    Done("upgrades");
    ASSERT_FALSE(RunUntil(driver, [] { return false; }, 300)) << "the script quits";
    EXPECT_EQ(driver.Finish(), 0);
}

}  // namespace
