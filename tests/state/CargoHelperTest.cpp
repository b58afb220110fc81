// The amount panel: the amount from the slider (1 to max + 1), the weight line, the
// typed number of its pad for large holds, the report to the screen and the camera lock.
#include "platform/core/Templates.h"
#include "platform/core/TypeBuilder.h"
#include "platform/io/Resources.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "ships/CameraMovement.h"
#include "state/CargoHelper.h"
#include "ui/MUI_Slider.h"
#include "ui/WidgetFixture.h"
#include "ui/Window_HelperNumpad.h"

namespace {

// Receives the panel's report.
class HelperScreen : public Component {
public:
    void CargoHelperEnd(int amount) { amounts.push_back(amount); }
    // Holds all reports and not just the last, so that comparing the whole vector also proves that
    // the panel reported exactly once.
    std::vector<int> amounts;
    // The panel is handed a game object and not this type, so the report arrives as a message,
    // found by the name registered here.
    static void Describe(TypeBuilder<HelperScreen>& type) {
        type.Message("CargoHelperEnd", &HelperScreen::CargoHelperEnd);
    }
};
REGISTER_COMPONENT(HelperScreen, Component)

class CargoHelperTest : public WidgetTest {
public:
    void SetUp() override {
        WidgetTest::SetUp();
        CameraMovement::moveEnabled = true;
        GameObject* panel = GameObject::Create("Panel");
        // Switched off before the components are added, so the panel starts closed and StartHelper
        // has to open it.
        panel->SetActive(false);
        helper = panel->AddComponent<CargoHelper>();
        helper->sliderText = Child(panel, "Amount")->AddComponent<TextMesh>();
        helper->weightText = Child(panel, "Weight")->AddComponent<TextMesh>();
        helper->icon = Child(panel, "Icon")->AddComponent<MeshRenderer>();
        slider = Child(panel, "Slider")->AddComponent<MUI_Slider>();
        slider->val = eSlider::tmp;
        GameObject* pad = Child(panel, "Numpad");
        pad->SetActive(false);
        helper->helperNumPad = pad->AddComponent<Window_HelperNumpad>();
        screen = GameObject::Create("Screen")->AddComponent<HelperScreen>();
    }
    void TearDown() override {
        // The camera lock is static and outlives the fixture. A test that ends with the panel open
        // would otherwise leave the camera locked for the next one.
        CameraMovement::moveEnabled = true;
        WidgetTest::TearDown();
    }
    static GameObject* Child(GameObject* parent, const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    CargoHelper* helper = nullptr;
    MUI_Slider* slider = nullptr;
    HelperScreen* screen = nullptr;
};

TEST_F(CargoHelperTest, TheSliderRunsFromOneToTheLargestAmountWithTheWeight) {
    // The first argument is one less than the largest amount: 49 makes the slider run from 1 to
    // 50. The 3 is the weight of one unit.
    helper->StartHelper(49, 3, "Rum", nullptr, screen->gameObject());
    EXPECT_TRUE(helper->gameObject()->activeSelf());
    EXPECT_FALSE(CameraMovement::moveEnabled);
    struct Case {
        float v;
        int amount;
    } cases[] = {{0, 1}, {0.5f, 25}, {1, 50}};
    // Halfway between 1 and 50 lies 25.5, which is cut to 25, with a weight of 3 × 25 = 75.
    for (auto& c : cases) {
        slider->SetVal(c.v, true);
        EXPECT_EQ(helper->moveAmount, c.amount) << c.v;
        EXPECT_EQ(helper->sliderText->text(), "Rum    " + std::to_string(c.amount) + "x");
        EXPECT_EQ(helper->weightText->text(), std::to_string(3 * c.amount));
    }
    helper->End();
    // End reports the amount last set, here the 50 from the slider's far end, then leaves the
    // panel closed and the camera free.
    EXPECT_EQ(screen->amounts, std::vector<int>{50});
    EXPECT_FALSE(helper->gameObject()->activeSelf());
    EXPECT_TRUE(CameraMovement::moveEnabled);
}

TEST_F(CargoHelperTest, ThePadSetsExactlyTheTypedAmountOfALargeHold) {
    // The largest amount is 2000000, so the typed number is in range and isn't cut down.
    helper->StartHelper(1999999, 0, "Gold", nullptr, screen->gameObject());
    EXPECT_FALSE(helper->weightText->gameObject()->activeSelf()) << "no weight line for weightless moves";
    helper->ShowHelperNumpad();
    EXPECT_EQ(helper->sliderText->text(), "Gold    ") << "an open, empty pad shows no amount";
    // Each digit is appended on the right: 1, 12, 123 and so on up to 1234567.
    for (int d : {1, 2, 3, 4, 5, 6, 7}) helper->helperNumPad->EnterDigit(d);
    EXPECT_EQ(helper->moveAmount, 1234567);
    EXPECT_EQ(helper->sliderText->text(), "Gold    1234567x");
    // With the pad closed, Print works the amount out from the slider again, whose position is a
    // float from 0 to 1. A rounding slip of a single unit on the way there and back would show
    // here.
    helper->helperNumPad->gameObject()->SetActive(false);
    helper->Print();
    EXPECT_EQ(helper->moveAmount, 1234567) << "the slider the pad set stands for the same amount";
    helper->End();
    EXPECT_EQ(screen->amounts, std::vector<int>{1234567});
}

TEST_F(CargoHelperTest, NothingToMoveLeavesThePanelClosed) {
    // With -1 the largest amount is 0. The camera must stay free too, since no End will follow to
    // unlock it.
    helper->StartHelper(-1, 1, "Rum", nullptr, screen->gameObject());
    EXPECT_FALSE(helper->gameObject()->activeSelf());
    EXPECT_TRUE(CameraMovement::moveEnabled);
}

TEST_F(CargoHelperTest, TheShippedPanelSetsTheAmountThroughItsPadButtons) {
    // This case loads the real template, so the child names in the click paths must match the
    // asset; renaming a button there breaks it.
    Resources::SetRoot(GALEBORN_ASSETS_DIR);
    GameObject* panel = Object::Instantiate(*Templates::Get("Screens/CargoHelper"));
    auto* shipped = panel->GetComponent<CargoHelper>();
    const auto click = [&](const std::string& path) { panel->transform()->Find(path)->gameObject()->SendMessage("Click"); };
    shipped->StartHelper(149999, 2, "Rum", nullptr, screen->gameObject());
    click("Numpad");
    // The digits make 120007, still below the limit of 150000, and DEL drops the 7 to leave 12000.
    // At 2 per unit that weighs 24000.
    for (const char* d : {"1", "2", "0", "0", "0", "7"}) click(std::string("HelperNumpad/") + d);
    click("HelperNumpad/DEL");
    EXPECT_EQ(shipped->sliderText->text(), "Rum    12000x");
    EXPECT_EQ(shipped->weightText->text(), "24000");
    click("OK");
    EXPECT_EQ(screen->amounts, std::vector<int>{12000});
    // The template store and the asset root are shared state, so both are emptied for the tests
    // that follow.
    Templates::Clear();
    Resources::SetRoot({});
}

}  // namespace
