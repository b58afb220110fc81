// Tests of the floating HUD message: its timing in game time, its height in town and at
// sea, and the spyglass view lifting it out of its holder.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/TextMesh.h"
#include "screens/Message.h"
#include "state/Player.h"
#include "support/PlayerWrite.h"
#include "ui/MUI_data.h"

namespace {

// Each test drives one hand-built Message that hangs under a holder, which hangs under a HUD
// object. The tests call the static Message functions, advance the engine in quarter-second frames
// and read the result from the text, the background and the parent transform. Engine, Message,
// Player and MUI_data keep static state, so Reset runs both before and after each test.
class MessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        // Wired before it wakes, as a scene wires it.
        holder = GameObject::Create("Holder");
        hud = GameObject::Create("HUD");
        holder->transform()->SetParent(hud->transform(), false);
        GameObject* go = GameObject::Create("Message");
        go->transform()->SetParent(holder->transform(), false);
        go->SetActive(false);
        message = go->AddComponent<Message>();
        GameObject* textGo = GameObject::Create("Text");
        textGo->transform()->SetParent(go->transform());
        message->text = textGo->AddComponent<TextMesh>();
        message->bkg = GameObject::Create("Bkg");
        go->SetActive(true);
    }
    void TearDown() override { Reset(); }
    static void Reset() {
        Engine::Get().ResetForTests();
        Message::ResetForTests();
        Player::ResetForTests();
        MUI_data::ResetForTests();
    }
    // Both parts must be active, so a false result can mean that only one of them is hidden.
    bool Shown() const { return message->text->gameObject()->activeSelf() && message->bkg->activeSelf(); }
    // The loop waits on game time, so the time scale must be above zero or it never ends. It stops
    // on the first frame at or past t: with a clock on quarter seconds, 102.9 stops at 103.0 and
    // 103.3 at 103.5.
    static void RunUntil(float t) {
        while (Time::time() < t) Engine::Get().RunFrame(0.25f);
    }
    Message* message = nullptr;
    GameObject* hud = nullptr;
    GameObject* holder = nullptr;
};

TEST_F(MessageTest, ShowsForItsGameSecondsAndAPauseKeepsItUp) {
    EXPECT_FALSE(Shown()) << "hidden when created";
    RunUntil(100);
    Message::Show("tHello", 3);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(message->text->text(), "tHello");
    Time::SetTimeScale(0);
    // Forty frames of 0.25 s make 10 s, well past the 3 s asked for, so a timer running in real
    // time would have hidden the message.
    for (int i = 0; i < 40; ++i) Engine::Get().RunFrame(0.25f);
    EXPECT_TRUE(Shown()) << "game time stands still";
    Time::SetTimeScale(1);
    RunUntil(102.9f);
    EXPECT_TRUE(Shown());
    RunUntil(103.3f);
    EXPECT_FALSE(Shown());
}

TEST_F(MessageTest, SitsOneUnitLowerInTownAndSizesItsBackground) {
    Message::Show("tHello");
    Engine::Get().RunFrame(0.25f);
    const float atSea = message->transform()->localPosition().y;
    const Vector3 e = message->text->bounds().extents;
    EXPECT_GT(e.x, 0.0f);
    // Extents are half sizes, so 2 * e.x is the text's full width and 0.5 is what the background
    // adds to it.
    EXPECT_NEAR(message->bkg->transform()->localScale().x, 2 * e.x + 0.5f, 1e-4f);
    PlayerWrite(Player::anchored) = true;
    Message::Show("tHello");
    Engine::Get().RunFrame(0.25f);
    EXPECT_NEAR(atSea - message->transform()->localPosition().y, 1.0f, 1e-4f);
}

TEST_F(MessageTest, TheSpyglassLiftsItOneLevelOnceAndBringsItBack) {
    Transform* t = message->transform();
    Message::ScopeOff();
    EXPECT_EQ(t->parent(), holder->transform()) << "off without on leaves it where it is";
    Message::ScopeOn();
    // A lift that did not notice the first one would take the message out of the HUD as well.
    Message::ScopeOn();
    EXPECT_EQ(t->parent(), hud->transform()) << "one level up, however often";
    Message::ScopeOff();
    EXPECT_EQ(t->parent(), holder->transform());
    Message::ResetForTests();
    Message::ScopeOn();  // nothing without a message
    EXPECT_EQ(t->parent(), holder->transform());
}

}  // namespace
