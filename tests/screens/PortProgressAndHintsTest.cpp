// The port screens' progress window and pirate lords panel as the sea HUD's content wires
// them, and the tutorial's hint arrows and solvers on the port: each arrow draws only
// during its step, and showing the screen (or clicking the button) it points at ends it.
#include <gtest/gtest.h>

#include <string>

#include "frame/Trl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "quests/SolveTutorialOnEnable.h"
#include "quests/Tutorial.h"
#include "screens/port/Pirates.h"
#include "screens/port/ProgressBox.h"
#include "screens/port/ProgressWindow.h"
#include "support/LogCapture.h"
#include "support/PortSceneFixture.h"

namespace {

using S = eTutorialStep;

class PortProgressAndHintsTest : public PortSceneFixture {
protected:
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Get().RunFrame(1.0f / 60);
    }
};

TEST_F(PortProgressAndHintsTest, ProgressWindowAndPirateLordsFindTheirWidgets) {
    auto* window = Child("Progress")->GetComponent<ProgressWindow>();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->boxF.get(), nullptr);
    ASSERT_NE(window->boxC.get(), nullptr);
    EXPECT_EQ(window->boxF->progressC.get(), nullptr) << "found-only factions have no conquered bar";
    EXPECT_NE(window->boxC->progressC.get(), nullptr);
    EXPECT_FALSE(window->found.empty());
    EXPECT_FALSE(window->conquered.empty());
    ASSERT_EQ(window->sideQuests.size(), 2u);
    for (const SideQuestsAchievementsItems& item : window->sideQuests) {
        ASSERT_EQ(item.count.size(), 3u);
        ASSERT_EQ(item.progress.size(), 3u);
        for (size_t k = 0; k < 3; ++k) EXPECT_TRUE(item.count[k] && item.progress[k]);
    }
    Child("Progress")->SetActive(true);
    Frames(2);
    EXPECT_EQ(window->boxes.size(), window->found.size() + window->conquered.size());
    EXPECT_EQ(window->sideQuests[0].count[2]->text(), "0 / 200");

    auto* pirates = Child("Pirates")->GetComponent<Pirates>();
    ASSERT_NE(pirates, nullptr);
    ASSERT_EQ(pirates->text.size(), static_cast<size_t>(Pirates::lordsCount));
    ASSERT_EQ(pirates->flag.size(), static_cast<size_t>(Pirates::lordsCount));
    Child("Pirates")->SetActive(true);
    EXPECT_EQ(pirates->text[0]->text().rfind(Trl::Get("tName_pirate1") + " - ", 0), 0u) << pirates->text[0]->text();
}

TEST_F(PortProgressAndHintsTest, ArrowsShowDuringTheirStepAndTheScreensSolveIt) {
    const struct {
        const char* arrow;  // the control the arrow points at
        const char* screen;  // shown, it ends the step
        S step;
    } rows[] = {
        {"Harbour/Shipyard", "BuyShip", S::openShipyard}, {"Harbour/Ship", "ShipInfo", S::openShipInfo},
        {"Harbour/Trade", "Shop", S::openShop},           {"Harbour/Upgrades", "Upgrades", S::openUpgrade},
        {"Harbour/Fleet", "Fleet", S::openFleet},         {"Harbour/Captains", "Captains", S::openCaptains},
        {"Harbour/Tavern", "Tavern", S::openTavern},      {"Harbour/Rename", "Rename", S::renameShip},
    };
    for (const auto& r : rows) {
        Child("Harbour")->SetActive(true);
        Tutorial::SetStep(r.step);
        for (const auto& other : rows) {
            GameObject* hint = Child(std::string(other.arrow) + "/TutorialHint");
            ASSERT_NE(hint, nullptr) << other.arrow;
            EXPECT_EQ(hint->GetComponent<MeshRenderer>()->enabled(), other.step == r.step)
                << other.arrow << " during " << r.arrow;
        }
        Child("Harbour")->SetActive(false);
        Child(r.screen)->SetActive(true);
        EXPECT_EQ(Tutorial::GetStep(), S::none) << r.screen;
        Child(r.screen)->SetActive(false);
    }
    // Anchoring shows the port root, which ends the anchoring step.
    Tutorial::SetStep(S::anchorTown);
    Child("Harbour")->SetActive(true);
    EXPECT_EQ(Tutorial::GetStep(), S::none);
    // The boarding control's arrow draws during the boarding step, which the boarding
    // screen ends when shown.
    Transform* boarding = GameObject::Find("MUI_Camera/Boarding")->transform();
    Transform* board = boarding->Find("BoardButton");
    ASSERT_NE(board, nullptr);
    board->gameObject()->SetActive(true);
    GameObject* boardArrow = board->Find("TutorialHint")->gameObject();
    EXPECT_FALSE(boardArrow->GetComponent<MeshRenderer>()->enabled());
    Tutorial::SetStep(S::openAbordage);
    EXPECT_TRUE(boardArrow->GetComponent<MeshRenderer>()->enabled());
    auto* solver = boarding->Find("AbordageScreen")->gameObject()->GetComponent<SolveTutorialOnEnable>();
    ASSERT_NE(solver, nullptr);
    EXPECT_EQ(solver->tutorialStep, S::openAbordage);
    Tutorial::Solve();
    EXPECT_FALSE(boardArrow->GetComponent<MeshRenderer>()->enabled());
    // The rename button ends the step that asks for it.
    Tutorial::SetStep(S::shipRenamed);
    Child("Rename")->SetActive(true);
    EXPECT_TRUE(Child("Rename/Rename/TutorialHint")->GetComponent<MeshRenderer>()->enabled());
    Child("Rename/Rename")->SendMessage("Click", {}, SendMessageOptions::DontRequireReceiver);
    EXPECT_EQ(Tutorial::GetStep(), S::none);
}

}  // namespace
