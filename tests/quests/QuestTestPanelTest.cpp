// Tests of the quest testers' panel in the sea scene: it is gone for players who are not
// testers; for a tester it lists a folder's items (sub-folders marked, excluded ones left
// out), walks into folders and back up, and a click on an action row makes it the active
// action at once, the one before counting as done, as the next save restores it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/TextMesh.h"
#include "quests/Project.h"
#include "quests/QuestsManager.h"
#include "screens/Mission_UI.h"
#include "support/LogCapture.h"
#include "support/PlayerFixture.h"
#include "support/QuestTestProject.h"
#include "ui/MUI_Scroll.h"
#include "ui/MUI_click_CallFunction_Int.h"

namespace {

class QuestTestPanelTest : public PlayerFixture {
protected:
    // The sea scene as the content builds it, started with the test settings on or off.
    void LoadSea(bool tester) {
        QuestsManager::testSettings = tester;
        LogCapture log;
        ASSERT_TRUE(Engine::Get().LoadSceneNow("sea"));
        Frames(10);
        ASSERT_TRUE(log.errors.empty()) << log.errors.front();
        qm = QuestsManager::instance.get();
        ASSERT_NE(qm, nullptr);
    }
    // The panel's project in place of the game's, with its first action active.
    void UseTestProject() {
        ASSERT_TRUE(LoadQuestTestProject("TestPanel.xml"));
        QuestsManager::currentTestSettingsFolder = nullptr;
        QuestsManager::ClearAllMembers();
        QuestsManager::SetNextActiveAction();
        ASSERT_EQ(QuestsManager::GetActiveActionUID(), 12);
        qm->testSettingsWindow->SetActive(true);  // the tester opened the panel
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Get().RunFrame(1.0f / 60);
    }
    std::vector<std::string> RowLabels() const {
        std::vector<std::string> labels;
        for (const Ref<GameObject>& row : qm->currTestSettingsItems)
            labels.push_back(row->GetComponentInChildren<TextMesh>(true)->text());
        return labels;
    }
    // Clicks the row with this label as its widget does.
    void ClickRow(const std::string& label) {
        for (const Ref<GameObject>& row : qm->currTestSettingsItems)
            if (row->GetComponentInChildren<TextMesh>(true)->text() == label) {
                row->GetComponent<MUI_click_CallFunction_Int>()->Click();
                return;
            }
        ADD_FAILURE() << "no row " << label;
    }
    static std::string BoxText() {
        GameObject* box = Mission_UI::Instance()->MessageBoxWindow.get();
        if (!box || !box->activeSelf()) return "";
        for (TextMesh* t : box->GetComponentsInChildren<TextMesh>())
            if (!t->text().empty() && t->transform()->parent() == box->transform()) return t->text();
        return "";
    }
    QuestsManager* qm = nullptr;
};

TEST_F(QuestTestPanelTest, ForAPlayerWhoIsNoTesterThePanelIsGone) {
    LoadSea(false);
    EXPECT_FALSE(QuestsManager::testSettings);
    EXPECT_EQ(qm->testSettingsGroup.get(), nullptr);
    EXPECT_EQ(GameObject::Find("Quests/TestSettings"), nullptr);
}

TEST_F(QuestTestPanelTest, ATesterSeesTheProjectRootWithoutTheModeSwitches) {
    LoadSea(true);
    ASSERT_NE(qm->testSettingsGroup.get(), nullptr);
    EXPECT_EQ(qm->testSettingsGodModeCheckbox.get(), nullptr);
    EXPECT_EQ(qm->testSettingsImmortalModeCheckbox.get(), nullptr);
    EXPECT_FALSE(qm->testSettingsWindow->activeSelf()) << "shown only for the filling";
    EXPECT_FALSE(qm->testSettingsFirstQuestItem->activeSelf());
    std::vector<std::string> expected;
    for (const auto& child : QuestsManager::project->root->childs)
        if (child->name.rfind("//!!", 0) != 0)
            expected.push_back(child->name + (child->id == "QFolder" ? " =>" : ""));
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(RowLabels(), expected);
}

TEST_F(QuestTestPanelTest, RowsWalkIntoFoldersAndBackUpAndJumpToAnAction) {
    LoadSea(true);
    UseTestProject();
    qm->FillTestSetActiveActions(QuestsManager::project->FindItemByUID(10), false);
    EXPECT_EQ(RowLabels(), (std::vector<std::string>{"Inner =>", "First wait", "Second wait"}));
    // Rows go down by the step between the two templates, each carrying its item's uid.
    const float first = qm->testSettingsFirstQuestItem->transform()->position().y;
    const float step = qm->testSettingsNextQuestItem->transform()->position().y - first;
    const int uids[] = {11, 14, 15};
    for (size_t i = 0; i < qm->currTestSettingsItems.size(); ++i) {
        GameObject* row = qm->currTestSettingsItems[i].get();
        EXPECT_NEAR(row->transform()->position().y, first + static_cast<float>(i) * step, 1e-4f);
        EXPECT_EQ(row->GetComponent<MUI_click_CallFunction_Int>()->param, uids[i]);
        EXPECT_TRUE(row->activeSelf());
    }
    EXPECT_FLOAT_EQ(qm->testSettingsScroll->size.y, qm->testSettingsCcrollSizeOrg + 3 * std::fabs(step) / 2);

    ClickRow("Inner =>");
    Frames(1);
    EXPECT_EQ(RowLabels(), (std::vector<std::string>{"Deep wait"}));
    EXPECT_EQ(qm->currTestSettingsItems.size(), 1u) << "the rows before are gone";
    qm->OnTestQuestsFolderUp();
    qm->OnTestQuestsFolderUp();  // the root: no parent to go to
    qm->OnTestQuestsFolderUp();
    EXPECT_EQ(QuestsManager::currentTestSettingsFolder, QuestsManager::project->root.get());
    qm->FillTestSetActiveActions(QuestsManager::project->FindItemByUID(10), false);

    ClickRow("Second wait");
    Frames(2);
    EXPECT_EQ(QuestsManager::GetActiveActionUID(), 15);
    EXPECT_EQ(QuestsManager::lastDoneActionUID, 12) << "the action before ends as done";
    EXPECT_EQ(BoxText(), "Active action:\n   Harbour / Second wait");
    EXPECT_FALSE(qm->testSettingsWindow->activeSelf()) << "the panel makes way for the message";
    Frames(30);
    EXPECT_EQ(QuestsManager::GetActiveActionUID(), 15) << "the chosen action runs on";

    // The next save restores the chosen action.
    const std::string record = QuestsManager::GetSaveString();
    ASSERT_TRUE(QuestsManager::LoadFromString(record));
    EXPECT_EQ(QuestsManager::GetActiveActionUID(), -1);
    GameObject::Create("Quests2")->AddComponent<QuestsManager>()->Start();
    EXPECT_EQ(QuestsManager::GetActiveActionUID(), 15);
}

TEST_F(QuestTestPanelTest, ARowWhoseItemIsGoneIsReportedAndTheInfoNamesTheActiveAction) {
    LoadSea(true);
    UseTestProject();
    qm->OnTestSetActiveActionUID(999);
    Frames(2);
    EXPECT_EQ(BoxText(), "Not found action with uid 999");
    EXPECT_EQ(QuestsManager::GetActiveActionUID(), 12);

    Mission_UI::Instance()->OnClickMessageBoxClose();
    qm->OnTestShowQuestsInfo();
    Frames(2);
    EXPECT_EQ(BoxText(), "Active action:\n   Inner / Deep wait");
    QuestsManager::SetActiveAction(nullptr);
    EXPECT_EQ(QuestsManager::ActiveActionInfoText(), "Active action:\n   none");
}

}  // namespace
