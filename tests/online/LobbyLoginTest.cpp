// The lobby opened while the stored account's background login is still out: the player
// name arrives with the login's answer, so the lobby chooses its first screen only then
// (the start screen for a login that brought a name, the name check's info otherwise).
#include <gtest/gtest.h>

#include <string>

#include "CloudScreensFixture.h"
#include "multiplayer/MultiplayerSession.h"
#include "online/CloudSave_Controller.h"
#include "online/CloudSave_StoreLogin.h"
#include "online/CloudSave_UserSession.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace {

using Session = CloudSave_UserSession;
using UI = MultiplayerSession::UIState;

class LobbyLoginTest : public CloudScreensFixture {};

TEST_F(LobbyLoginTest, TheLobbyOpenedDuringTheBackgroundLoginChoosesItsScreenWhenTheLoginAnswers) {
    struct Case {
        const char* name;
        const char* storedPassword;
        UI screen;
        std::string info;
    };
    const Case cases[] = {
        {"the login brings the player name", "Tide-42", UI::startScreen, ""},
        {"the login is refused", "Wrong-1", UI::infoChangePlayerName, "tNetInfoDefinePlayerName"},
    };
    ASSERT_TRUE(Register("ann@example.org", "Tide-42"));
    for (const Case& c : cases) {
        Session::clearUserAndSession();
        CloudSave_StoreLogin::SetString(CloudSave_StoreLogin::emailKey, "ann@example.org");
        CloudSave_StoreLogin::SetString(CloudSave_StoreLogin::passwordKey, c.storedPassword);
        ASSERT_TRUE(controller->StartBackgroundLogin()) << c.name;
        auto* lobby = GameObject::Create("Lobby")->AddComponent<MultiplayerSession>();
        Engine::Get().RunFrame(0.02f);
        ASSERT_TRUE(CloudSave_Controller::IsLoggingIn()) << c.name << ": the lobby started before the answer";
        EXPECT_NE(lobby->GetCurrentUIState(), UI::infoChangePlayerName) << c.name << ": no name asked yet";
        ASSERT_TRUE(RunFramesUntil([] { return !CloudSave_Controller::IsLoggingIn(); })) << c.name;
        Engine::Get().RunFrame(0.02f);
        EXPECT_EQ(lobby->GetCurrentUIState(), c.screen) << c.name;
        EXPECT_EQ(lobby->GetInfoTextKey(), c.info) << c.name;
        Object::Destroy(lobby->gameObject());
        Engine::Get().RunFrame(0.02f);
    }
}

}  // namespace
