// Tests of the sea HUD's switch: visibility by the root's own flag and the quest dialogue,
// Show and Hide, and the state without a HUD.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "quests/Window_Quest.h"
#include "screens/Mission_UI.h"
#include "ui/game/IngameUI.h"

namespace {

// Each test builds its own objects and drives IngameUI through its static calls, reading the
// result back from IsVisible and GetWindow. Adding an IngameUI component is what makes an object
// the HUD root, so that static state, Mission_UI's and the engine's objects are cleared before and
// after each test. No frame is run, so every expectation must hold right after the call before it.
class IngameUITest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        Engine::Get().ResetForTests();
        IngameUI::ResetForTests();
        Mission_UI::ResetForTests();
    }
    // The sea HUD controller with its quest dialogue window (closed).
    static GameObject* QuestWindow() {
        GameObject* ui = GameObject::Create("Mission_UI");
        GameObject* window = GameObject::Create("Window_Quest");
        window->transform()->SetParent(ui->transform());
        // Starts closed, since an open dialogue would make the HUD count as hidden from the
        // outset.
        window->SetActive(false);
        auto* controller = ui->AddComponent<Mission_UI>();
        controller->windowQuest = window->AddComponent<Window_Quest>();
        return window;
    }
};

TEST_F(IngameUITest, WithoutAHudNothingIsVisibleAndShowAndHideDoNothing) {
    IngameUI::Show();
    IngameUI::Hide();
    EXPECT_FALSE(IngameUI::IsVisible());
    EXPECT_EQ(IngameUI::GetWindow(), nullptr);
    GameObject* hud = GameObject::Create("HUD");
    hud->AddComponent<IngameUI>();
    EXPECT_TRUE(IngameUI::IsVisible());
    // Destroys at once; a deferred destroy would need a frame to pass before the next check.
    Object::DestroyImmediate(hud);
    EXPECT_FALSE(IngameUI::IsVisible()) << "the root went with its object";
}

TEST_F(IngameUITest, TheRootsOwnFlagCountsNotItsParents) {
    GameObject* parent = GameObject::Create("Interface");
    GameObject* hud = GameObject::Create("HUD");
    hud->transform()->SetParent(parent->transform());
    hud->AddComponent<IngameUI>();
    EXPECT_EQ(IngameUI::GetWindow(), hud);
    // The HUD is now inactive in the hierarchy while its own flag stays true, which separates the
    // two readings.
    parent->SetActive(false);
    EXPECT_TRUE(IngameUI::IsVisible());
    IngameUI::Hide();
    EXPECT_FALSE(IngameUI::IsVisible());
    IngameUI::Show();
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_TRUE(IngameUI::IsVisible());

    GameObject* later = GameObject::Create("HUD2");
    // The first HUD still exists and is shown, so the newcomer replaces a live root rather than
    // filling an empty place.
    later->AddComponent<IngameUI>();
    EXPECT_EQ(IngameUI::GetWindow(), later) << "the latest created wins";
}

TEST_F(IngameUITest, TheQuestDialogueHidesTheHudUntilItCloses) {
    GameObject* hud = GameObject::Create("HUD");
    hud->AddComponent<IngameUI>();
    GameObject* window = QuestWindow();
    EXPECT_TRUE(IngameUI::IsVisible());
    window->SetActive(true);
    EXPECT_FALSE(IngameUI::IsVisible());
    window->SetActive(false);
    EXPECT_TRUE(IngameUI::IsVisible()) << "closing the dialogue shows it again without Show";

    // Clears the root's own flag; opening and closing the dialogue must not set it again.
    IngameUI::Hide();
    window->SetActive(true);
    window->SetActive(false);
    EXPECT_FALSE(IngameUI::IsVisible()) << "after Hide it waits for Show";
}

}  // namespace
