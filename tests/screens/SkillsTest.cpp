// Skills and the skill-point exchange: a skill is learnt for one point once its
// prerequisite is learnt (the description names a missing prerequisite, or the lack of
// points, and only then hides the learn button); the buttons show learnt, ready or out of
// reach; the exchange rates come from the day, the town and the hour, fall with each
// exchange to their floors and are drawn afresh at the next opening.
#include <gtest/gtest.h>

#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "screens/ship/Ship_UI_SkillButton.h"
#include "screens/ship/Ship_UI_Skills.h"
#include "screens/ship/Window_UI_change_SP.h"
#include "state/Special.h"
#include "state/Upgrade.h"
#include "support/PlayerFixture.h"
#include "support/PlayerWrite.h"

namespace {

// The second skill requires the first. The tests pass that link themselves, as the `previous`
// argument or field, with 0 standing for no prerequisite.
constexpr int barrel1 = 1, barrel2 = 2;

// Starts each test with nothing learnt and a skills window whose parts are real child objects, so
// that their active state and text can be read directly.
class SkillsTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        PlayerWrite(Player::upgrade) = std::make_shared<Upgrade>();
        Player::upgrade->Init();
        PlayerWrite(Player::special) = std::make_shared<Special>();
        GameObject* root = GameObject::Create("Skills");
        // Inactive until every part is assigned, because activation at the end of SetUp runs the
        // window's own start code on these fields.
        root->SetActive(false);
        skills = root->AddComponent<Ship_UI_Skills>();
        // The skill buttons hang below this child, so a button can reach the window by going up
        // through its parents.
        skills->buttons = Child("Buttons", root);
        skills->descriptionWindow = Child("Description", root);
        skills->descriptionText = Child("Text", root)->AddComponent<TextMesh>();
        skills->upgradeButton = Child("Learn", root);
        skills->skillPoints = Child("Points", root)->AddComponent<TextMesh>();
        root->SetActive(true);
    }
    static GameObject* Child(const std::string& name, GameObject* parent) {
        GameObject* go = GameObject::Create(name);
        // With false the child keeps its local position, rotation and scale instead of being
        // adjusted to hold its place in the world.
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    void Points(int n) { PlayerWrite(Player::skillPoints) = n; }
    Ship_UI_Skills* skills = nullptr;
};

TEST_F(SkillsTest, ASkillWithoutPrerequisiteIsLearntForOnePoint) {
    Points(1);
    // The opening stores which skill is meant. UpgradeNow takes no argument and works on that
    // stored skill, so it has to follow an opening.
    skills->OpenDescripion(barrel1, 0, 0, nullptr);
    EXPECT_TRUE(skills->upgradeButton->activeSelf());
    // The description replaces the button grid while it is open.
    EXPECT_FALSE(skills->buttons->activeSelf());
    skills->UpgradeNow();
    EXPECT_TRUE(Player::upgrade->Has(barrel1));
    EXPECT_EQ(Player::GetSkillPoints(), 0);
    EXPECT_EQ(skills->skillPoints->text(), "0");

    // Cancelling takes back the skill just learnt and returns its point, so the count goes 1, 0,
    // 1.
    skills->CancelUpgrade();
    EXPECT_FALSE(Player::upgrade->Has(barrel1));
    EXPECT_EQ(Player::GetSkillPoints(), 1);
}

TEST_F(SkillsTest, DescriptionsNameWhatIsMissingAndHideTheLearnButton) {
    // The blank line belongs to the text even when no remark follows it, as the last case of this
    // test shows.
    const std::string base = Ship_UI_Skills::SkillDescription(barrel1) + "\n\n";
    Points(0);
    skills->OpenDescripion(barrel1, 0, 0, nullptr);
    EXPECT_EQ(skills->descriptionText->text(), base + Trl::Get("tNotEnoughSkillPoints"));
    EXPECT_FALSE(skills->upgradeButton->activeSelf());

    // Points are plentiful here, so the missing prerequisite is the only thing that can hide the
    // button.
    Points(5);
    skills->OpenDescripion(barrel2, barrel1, 0, nullptr);
    EXPECT_EQ(skills->descriptionText->text(), Ship_UI_Skills::SkillDescription(barrel2) + "\n\n" +
                                                   Trl::Get("tNeedSkill") + " " + Ship_UI_Skills::SkillName(barrel1));
    EXPECT_FALSE(skills->upgradeButton->activeSelf());

    // Adding the skill directly spends nothing: five points remain, and the button is hidden
    // purely because the skill is already learnt.
    Player::upgrade->Add(barrel1);
    skills->OpenDescripion(barrel1, 0, 0, nullptr);
    EXPECT_EQ(skills->descriptionText->text(), base) << "a learnt skill adds nothing";
    EXPECT_FALSE(skills->upgradeButton->activeSelf());
}

TEST_F(SkillsTest, ButtonsShowLearntReadyOrOutOfReach) {
    GameObject* go = Child("Barrel2", skills->buttons.get());
    go->SetActive(false);
    auto* b = go->AddComponent<Ship_UI_SkillButton>();
    b->id = barrel2;
    b->previous = barrel1;
    // Three separate objects, as the checks compare the material pointers and not their names.
    b->materialOK = std::make_shared<Material>("ok");
    b->materialReady = std::make_shared<Material>("ready");
    b->materialDisabled = std::make_shared<Material>("off");
    // The cases walk through the order of precedence. Three points do not help without the
    // prerequisite, the prerequisite does not help without points, and a learnt skill shows as
    // learnt even with no points left.
    Points(3);
    EXPECT_EQ(b->CurrentMaterial(), b->materialDisabled) << "prerequisite missing";
    Player::upgrade->Add(barrel1);
    EXPECT_EQ(b->CurrentMaterial(), b->materialReady);
    Points(0);
    EXPECT_EQ(b->CurrentMaterial(), b->materialDisabled) << "no points";
    Player::upgrade->Add(barrel2);
    EXPECT_EQ(b->CurrentMaterial(), b->materialOK);
    Points(1);
    // Unlearning the skill while one point is available makes it ready again, so the click must
    // end with a visible learn button.
    Player::upgrade->Remove(barrel2);
    go->SetActive(true);
    b->Click();
    EXPECT_EQ(skills->uid, barrel2) << "a click opens its description in the window above";
    EXPECT_TRUE(skills->upgradeButton->activeSelf());
}

// The Special record is created here because it counts the repair kits that one of the two
// exchanges pays out.
class ExchangeTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        PlayerWrite(Player::special) = std::make_shared<Special>();
        GameObject* go = GameObject::Create("Exchange");
        go->SetActive(false);
        window = go->AddComponent<Window_UI_change_SP>();
    }
    void Open(int day, int area, int hour) {
        // Day, area and hour have to be written before the window is activated, since the rates
        // are worked out at that moment and then kept in the window.
        PlayerWrite(Player::day) = day;
        PlayerWrite(Player::area) = area;
        PlayerWrite(Player::hour) = hour;
        window->gameObject()->SetActive(false);
        window->gameObject()->SetActive(true);
    }
    Window_UI_change_SP* window = nullptr;
};

TEST_F(ExchangeTest, RatesComeFromTheDayTheTownAndTheHour) {
    // Kits are 4 plus the remainder of (day + area) by 3, and gold is 900 plus 100 times the
    // remainder of the hour by 7. Day 0 with area -1 gives -1 in C++, hence 3 kits; day 5 with
    // area 0 gives 4 + 2 = 6, and hour 8 gives 900 + 100 = 1000.
    struct Row {
        int day, area, hour, kits, gold;
    } rows[] = {
        {0, -1, 0, 3, 900},    // open sea on day 0: the remainder keeps its sign
        {1, 101, 6, 4, 1500},  // 102 mod 3 = 0; hour 6
        {5, 0, 8, 6, 1000},    // 5 mod 3 = 2; 8 mod 7 = 1
    };
    for (const Row& r : rows) {
        Open(r.day, r.area, r.hour);
        EXPECT_EQ(window->rateRK, r.kits) << "day " << r.day << " area " << r.area;
        EXPECT_EQ(window->rateGold, r.gold) << "hour " << r.hour;
    }
}

TEST_F(ExchangeTest, RatesFallWithEachExchangeAndComeBackAtTheNextOpening) {
    Open(3, 0, 0);  // kits 4, gold 900
    // The sums below are valid only from this starting rate, so a different one ends the test at
    // once.
    ASSERT_EQ(window->rateRK, 4);
    // Exactly enough for the four kit exchanges and six gold exchanges that follow, one point
    // each.
    PlayerWrite(Player::skillPoints) = 10;
    const int kits = Player::special->GetRepairKitCount();
    // The kit rate drops by 1 per exchange down to 2, so the fourth exchange pays 2 again.
    for (int i = 0; i < 4; ++i) window->ChangeForRK();
    EXPECT_EQ(Player::special->GetRepairKitCount() - kits, 4 + 3 + 2 + 2);
    PlayerWrite(Player::gold) = 0;
    // The gold rate drops by 100 per exchange down to 500, independently of the kit rate: the four
    // exchanges before have not lowered it.
    for (int i = 0; i < 6; ++i) window->ChangeForGold();
    EXPECT_EQ(Player::gold, 900 + 800 + 700 + 600 + 500 + 500);
    EXPECT_EQ(Player::GetSkillPoints(), 0);
    window->ChangeForRK();
    window->ChangeForGold();
    EXPECT_EQ(Player::special->GetRepairKitCount() - kits, 11) << "no points, no exchange";
    EXPECT_EQ(Player::gold, 4000);

    // The same day, area and hour give the same rates again, so the drop belongs to one opening
    // and is not stored with the player.
    Open(3, 0, 0);
    EXPECT_EQ(window->rateRK, 4);
    EXPECT_EQ(window->rateGold, 900);
}

}  // namespace
