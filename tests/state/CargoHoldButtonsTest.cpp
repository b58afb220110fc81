// The hold's block of good buttons: which goods get a working button outside a shop, in
// a shop and in the automatic-merchant view, where the buttons stand, the click that
// reaches the screen, rebuilding in place and hiding; and the grid helpers.
#include "platform/core/Templates.h"
#include "platform/core/TypeBuilder.h"
#include "platform/io/Resources.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "state/CargoHold.h"
#include "ui/MUI_click_CallFunction_Int.h"
#include "ui/WidgetFixture.h"

namespace {

// Keeps the clicks in order of arrival, so that a test can see which goods reached the screen and
// also that a dead button sent nothing.
class HoldScreen : public Component {
public:
    void OnGood(int good) { clicked.push_back(good); }
    std::vector<int> clicked;
    // The name must equal the string passed to Show, because the buttons call the screen by that
    // name.
    static void Describe(TypeBuilder<HoldScreen>& type) { type.Message("OnGood", &HoldScreen::OnGood); }
};
REGISTER_COMPONENT(HoldScreen, Component)

class CargoHoldButtonsTest : public WidgetTest {
public:
    void SetUp() override {
        WidgetTest::SetUp();
        Resources::SetRoot(GALEBORN_ASSETS_DIR);
        Templates::Clear();
        // Without a parent, Show hangs the block under this object, so it must exist before the
        // first Show. Its z of -10 also proves that places are given in world space: the block is
        // later found at z 3, not at -7.
        camera = GameObject::Create("MUI Camera");
        camera->transform()->SetPosition({0, 0, -10});
        screen = GameObject::Create("Screen")->AddComponent<HoldScreen>();
        hold.Init(1000);
    }
    // Undone in the reverse order of SetUp: the block goes before the templates and assets it was
    // built from, and the base class comes last.
    void TearDown() override {
        hold.Hide();
        Templates::Clear();
        Resources::SetRoot({});
        WidgetTest::TearDown();
    }
    // Goods whose button works: an icon and the click wired.
    std::vector<int> Working() const {
        // Call this after Show, which fills the button list. A null entry means that the good has
        // a place in the block but no working button; the others are checked for icon and wiring
        // on the way, so a half-wired button fails any test that calls this.
        std::vector<int> out;
        for (int i = 0; i < goodsCount; ++i) {
            GameObject* b = hold.buttons[i].get();
            if (!b) continue;
            auto* click = b->GetComponent<MUI_click_CallFunction_Int>();
            EXPECT_TRUE(b->GetComponent<Renderer>()->sharedMaterial()) << i;
            EXPECT_EQ(click->param, i);
            EXPECT_EQ(click->functionToCall, "OnGood");
            out.push_back(i);
        }
        return out;
    }
    static std::string Amount(GameObject* button) {
        return button->transform()->Find("Text")->gameObject()->GetComponent<TextMesh>()->text();
    }
    GameObject* camera = nullptr;
    HoldScreen* screen = nullptr;
    CargoHold hold;
};

TEST_F(CargoHoldButtonsTest, AShipHoldGivesButtonsOnlyToGoodsItCarries) {
    hold.SetHold(ToInt(eCargo::ball), 5);
    GameObject* block = hold.Show(1, 2, 3, screen->gameObject(), "OnGood", false, nullptr);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->transform()->parent(), camera->transform());
    EXPECT_EQ(block->transform()->childCount(), goodsCount) << "every good has its place";
    // Ball is good 0, so this is the one carried good and not an empty result.
    EXPECT_EQ(Working(), std::vector<int>{0});
    EXPECT_EQ(Amount(hold.buttons[0].get()), "5");
    EXPECT_FALSE(hold.buttons[0]->transform()->Find("Price")->gameObject()->activeSelf());
    GameObject* empty = block->transform()->GetChild(ToInt(eCargo::rum))->gameObject();
    EXPECT_FALSE(empty->GetComponent<Renderer>()->sharedMaterial()) << "no icon without a button";
    // The empty place is clicked first. Were it wired, the list would start with rum's number, 9,
    // and read 9, 0.
    empty->SendMessage("Click");
    hold.buttons[0]->SendMessage("Click");
    EXPECT_EQ(screen->clicked, std::vector<int>{0}) << "only the working button calls the screen";

    // Places: column × 1.5 and row × 1.7 from (x, y), scaled by the widget scale.
    struct Place {
        eCargo good;
        float x, y;
    } places[] = {{eCargo::ball, 1, 2}, {eCargo::wood, 1 + 6 * 1.5f, 2 - 1.7f}, {eCargo::planks, 1 + 3, 2 - 1.7f}};
    // Wood stands in column 6 of row 1, at x = 1 + 9 = 10 and y = 2 - 1.7 = 0.3, so rows run
    // downwards. Planks are good 5 but stand in column 2 of that row, at x = 4: the place comes
    // from a layout and not from the good's number.
    for (auto& p : places) {
        Vector3 at = block->transform()->GetChild(ToInt(p.good))->position();
        EXPECT_NEAR(at.x, p.x, 1e-4f);
        EXPECT_NEAR(at.y, p.y, 1e-4f);
        EXPECT_NEAR(at.z, 3, 1e-4f);
    }
}

TEST_F(CargoHoldButtonsTest, AShopGivesEveryGoodAButtonAndTheMerchantViewOnlyProducedGoods) {
    hold.shop = true;
    hold.Show(0, 0, 0, screen->gameObject(), "OnGood", false, nullptr);
    // Nothing was loaded into this hold, so in a shop a button doesn't depend on the amount; iron
    // shows a plain 0.
    EXPECT_EQ(Working().size(), static_cast<std::size_t>(goodsCount));
    EXPECT_EQ(Amount(hold.buttons[ToInt(eCargo::iron)].get()), "0");

    hold.shop = false;
    hold.SetMerchantAuto(ToInt(eCargo::rum), true);
    // The overload with one more flag opens the merchant view. The hold is still empty, so being a
    // produced good decides here, not being aboard. Each button then shows one of two marks for
    // its automatic-trade flag: rum was switched on, ball was not.
    hold.Show(0, 0, 0, screen->gameObject(), "OnGood", false, true, nullptr);
    const std::vector<int> produced = {ToInt(eCargo::ball),   ToInt(eCargo::chainball), ToInt(eCargo::crewball),
                                       ToInt(eCargo::planks), ToInt(eCargo::sailCloth), ToInt(eCargo::rum)};
    EXPECT_EQ(Working(), produced);
    EXPECT_TRUE(hold.buttons[ToInt(eCargo::rum)]->transform()->Find("merchant_auto_on")->gameObject()->activeSelf());
    EXPECT_TRUE(hold.buttons[ToInt(eCargo::ball)]->transform()->Find("merchant_auto_off")->gameObject()->activeSelf());
}

TEST_F(CargoHoldButtonsTest, ResetRebuildsInPlaceUnderTheSameParentAndHideRemovesTheBlock) {
    GameObject* parent = GameObject::Create("Panel");
    hold.SetHold(ToInt(eCargo::rum), 2);
    // Kept as a Ref, which turns empty once its object is destroyed; a raw pointer couldn't be
    // asked that later.
    Ref<GameObject> first = hold.Show(4, 5, 6, screen->gameObject(), "OnGood", false, parent);
    EXPECT_EQ(first->transform()->parent(), parent->transform());
    // Changed after the block was built, so iron gets its button only through the rebuild.
    hold.SetHold(ToInt(eCargo::iron), 1);
    hold.ResetButtons();
    // Read again from the hold, because ResetButtons makes a new block and the earlier reference
    // still means the old one.
    Ref<GameObject> block = hold.display;
    ASSERT_TRUE(block);
    EXPECT_EQ(block->transform()->parent(), parent->transform());
    EXPECT_EQ(Working(), (std::vector<int>{ToInt(eCargo::rum), ToInt(eCargo::iron)}));
    // The rebuild gets no position of its own and must reuse that of the last Show: 4 + 6 × 1.5 =
    // 13.
    EXPECT_NEAR(hold.buttons[ToInt(eCargo::rum)]->transform()->position().x, 4 + 6 * 1.5f, 1e-4f);
    // Removed objects go with the frame, so one has to pass before the reference is seen to be
    // empty.
    Frame();
    EXPECT_FALSE(first) << "the old block is gone";
    hold.Hide();
    Frame();
    EXPECT_FALSE(block);
    EXPECT_FALSE(hold.display);
}

TEST(CargoHoldGrid, RowsOfHalfOrAThirdCentredOnZero) {
    struct Case {
        int count, index, l;
        float x;
        int y;
    } cases[] = {{14, 0, 7, -3, 0}, {14, 13, 7, 3, 1}, {4, 1, 2, 0.5f, 0}, {5, 4, 3, 0, 1}, {19, 7, 7, -3, 1}, {24, 23, 8, 3.5f, 2}};
    // A row takes half the count, or a third for the larger counts, rounded up: 5 gives 3 and 19
    // gives 7. The x is the column less (row length - 1) / 2. For index 23 of 24 the row length is
    // 8, so column 7 gives 7 - 3.5 = 3.5 in row 2.
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " " << c.index);
        EXPECT_EQ(CargoHold::GetL(c.count), c.l);
        EXPECT_FLOAT_EQ(CargoHold::GetX(c.index, c.count), c.x);
        EXPECT_EQ(CargoHold::GetY(c.index, c.count), c.y);
    }
}

}  // namespace
