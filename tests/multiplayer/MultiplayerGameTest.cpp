// Tests of the match object's single instance and its player lookups.
#include <gtest/gtest.h>

#include <memory>

#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerPlayer.h"
#include "multiplayer/MultiplayerSession.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "support/LogCapture.h"

namespace {

class MultiplayerGameTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Get().ResetForTests(); }
    void TearDown() override { Engine::Get().ResetForTests(); }
};

TEST_F(MultiplayerGameTest, KeepsTheFirstMatchObjectAndClearsItWhenDestroyed) {
    auto* first = GameObject::Create("Match")->AddComponent<MultiplayerGame>();
    EXPECT_EQ(MultiplayerGame::instance.get(), first);
    {
        LogCapture log;
        GameObject* second = GameObject::Create("Match2");
        second->AddComponent<MultiplayerGame>();
        Engine::Get().RunFrame(1.0f / 60);
        EXPECT_EQ(log.errors.size(), 1u);
        EXPECT_EQ(MultiplayerGame::instance.get(), first);
    }
    Object::DestroyImmediate(first->gameObject());
    EXPECT_FALSE(MultiplayerGame::instance);
}

TEST_F(MultiplayerGameTest, FindsPlayersByNumberAndParty) {
    auto* game = GameObject::Create("Match")->AddComponent<MultiplayerGame>();
    for (int num : {2, 5}) {
        auto p = std::make_shared<MultiplayerPlayer>();
        p->networkNum = num;
        p->party = num == 2 ? 17 : 18;
        game->players.push_back(p);
    }
    EXPECT_EQ(game->FindPlayerByParty(18)->networkNum, 5);
    EXPECT_EQ(game->FindPlayerByParty(19), nullptr);
    EXPECT_EQ(game->GetLocalPlayer(), nullptr) << "local number unknown";
    game->localPlayerNum = 2;
    EXPECT_EQ(game->GetLocalPlayer()->party, 17);
}

TEST_F(MultiplayerGameTest, SessionInstanceFollowsItsObject) {
    auto* session = GameObject::Create("Lobby")->AddComponent<MultiplayerSession>();
    EXPECT_EQ(MultiplayerSession::instance.get(), session);
    Object::DestroyImmediate(session->gameObject());
    EXPECT_FALSE(MultiplayerSession::instance);
}

}  // namespace
