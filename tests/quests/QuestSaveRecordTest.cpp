// The quest and tutorial records inside the player's save record: what a campaign in the
// middle of its quest line writes comes back unchanged, and the engine goes on from it.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "quests/QuestsManager.h"
#include "quests/Tutorial.h"
#include "support/PlayerFixture.h"

namespace {

class QuestSaveRecordTest : public PlayerFixture {};

TEST_F(QuestSaveRecordTest, QuestAndTutorialRecordsRoundTripInTheSave) {
    Resources::SetRoot(GALEBORN_TEST_DATA_DIR);
    Player::Init();  // a new campaign
    GameObject* scene = GameObject::Create("Quests");
    scene->AddComponent<QuestsManager>()->Start();
    QuestsManager::SetActiveAction(QuestsManager::FindProjectItemByUID(102));
    QuestsManager::HideBuildingOnMap(true, 12, 5);
    QuestsManager::SetLocationMarkerPosition(5, "A", Vector3(1.5f, 0, -2.25f));
    Tutorial::SetStep(eTutorialStep::shootMortar, 235, 30.5f);

    const std::string record = Player::GetSaveString();
    const std::string quests = QuestsManager::GetSaveString();
    EXPECT_NE(record.find(";23,235,30.5;"), std::string::npos);
    EXPECT_NE(record.find(";" + quests + ";"), std::string::npos);
    EXPECT_EQ(quests, "!#@QUESTS%^!,1,0,0,0,0,102,103,100,-1,101,0,0,,1205,1,,#5_A&1.50&-2.25,0,0,");

    // Another process loads it: the quest state and the step come back, and the start
    // restores the saved action.
    Object::DestroyImmediate(scene);
    QuestsManager::ClearAllMembers();
    Tutorial::ResetForTests();
    ASSERT_TRUE(Player::LoadFromString(record));
    EXPECT_EQ(Tutorial::GetSaveString(), "23,235,30.5");
    EXPECT_EQ(QuestsManager::GetActiveActionUID(), -1);
    GameObject::Create("Quests")->AddComponent<QuestsManager>()->Start();
    EXPECT_EQ(QuestsManager::GetActiveActionUID(), 102);
    EXPECT_EQ(QuestsManager::GetSaveString(), quests);
}

}  // namespace
