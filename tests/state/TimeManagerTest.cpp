// Tests of the game clock's driver: the speed steps and the low-frame-rate top speed, the
// pause, the minute tick that waits on the HUD, the button looks, the focus and overlay
// pauses, and the match rule.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/KeyboardShortcuts.h"
#include "frame/Platform.h"
#include "frame/Trl.h"
#include "multiplayer/MultiplayerGame.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/input/InputInjector.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "screens/Message.h"
#include "state/TimeManager.h"
#include "support/PlayerFixture.h"
#include "support/PlayerWrite.h"
#include "ui/game/IngameUI.h"
#include "ui/MUI_Fade.h"

namespace {

// Drives a real TimeManager by running engine frames by hand, so each test decides exactly how
// much time passes. SetUp builds the few scene objects the manager works on, a HUD, a message with
// its text, a speed button and a pause button, and wires them in before the first frame. The tests
// then inject keys or call the manager directly, and read the result from Time, Player, the
// materials on the buttons and the message text. Much of that state is static, so it is reset both
// before and after each test.
class TimeManagerTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        ResetHud();
        hud = GameObject::Create("HUD");
        hud->AddComponent<IngameUI>();

        GameObject* messageGo = GameObject::Create("Message");
        message = messageGo->AddComponent<Message>();
        GameObject* textGo = GameObject::Create("Text");
        textGo->transform()->SetParent(messageGo->transform());
        message->text = textGo->AddComponent<TextMesh>();

        button = GameObject::Create("SpeedButton");
        button->AddComponent<MeshRenderer>();
        x6obj = GameObject::Create("x6");
        pause = GameObject::Create("PauseButton");
        pause->AddComponent<MeshRenderer>();
        tm = button->AddComponent<TimeManager>();
        tm->x1 = x1;
        tm->x3 = x3;
        tm->x6 = x6;
        tm->pauseOn = pauseOn;
        tm->pauseOff = pauseOff;
        tm->x6obj = x6obj;
        tm->pauseButton = pause;
    }

    void TearDown() override {
        ResetHud();
        PlayerFixture::TearDown();
    }

    // Clears the static state that outlives a test's objects. The match instance is nulled by
    // hand, because a leftover one would leave the next test without a clock.
    static void ResetHud() {
        TimeManager::ResetForTests();
        IngameUI::ResetForTests();
        Message::ResetForTests();
        MUI_Fade::ResetForTests();
        KeyboardShortcuts::ResetForTests();
        Platform::ResetForTests();
        MultiplayerGame::instance = nullptr;
    }

    static void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) Engine::Get().RunFrame(dt);
    }
    // Runs frames until the game time has passed t.
    static void RunUntil(float t, float dt = 0.25f) {
        while (Time::time() <= t) Engine::Get().RunFrame(dt);
    }
    void PressSpeedKey() {
        InputInjector::PressKey(KeyboardShortcuts::GetKeyCode(KbdShortcut::SetGameSpeed));
        Frames(2);
    }
    // Returns the shared pointer itself, so comparisons check that it is the same material object,
    // not one with an equal name.
    std::shared_ptr<Material> Look(GameObject* go) const {
        return go->GetComponent<MeshRenderer>()->sharedMaterial();
    }

    std::shared_ptr<Material> x1 = std::make_shared<Material>("x1"), x3 = std::make_shared<Material>("x3"),
                              x6 = std::make_shared<Material>("x6"), pauseOn = std::make_shared<Material>("on"),
                              pauseOff = std::make_shared<Material>("off");
    GameObject* hud = nullptr;
    GameObject* button = nullptr;
    GameObject* x6obj = nullptr;
    GameObject* pause = nullptr;
    Message* message = nullptr;
    TimeManager* tm = nullptr;
};

TEST_F(TimeManagerTest, FirstFrameSetsSpeedOneAndTheFirstCreatedStaysTheInstance) {
    // Starts from 3 so that reading 1 afterwards proves that the first frame set it.
    Time::SetTimeScale(3);
    GameObject* other = GameObject::Create("OtherButton");
    other->AddComponent<TimeManager>();
    EXPECT_EQ(TimeManager::Instance(), tm);
    Frames(1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Look(button), x1);
    EXPECT_EQ(Look(pause), pauseOff);
    EXPECT_FALSE(x6obj->activeSelf());
    // The second manager still exists here, yet Instance() becomes null: it does not take over. tm
    // dangles from this point on.
    Object::DestroyImmediate(button);
    EXPECT_EQ(TimeManager::Instance(), nullptr) << "the instance clears itself when destroyed";
}

TEST_F(TimeManagerTest, SpeedKeyStepsOneThreeTopAndLowFrameRateTopIsFour) {
    struct Case {
        bool lowFps;
        std::vector<float> speeds;
    };
    const Case cases[] = {{false, {3, 5, 1, 3, 5}}, {true, {3, 4, 1, 3, 4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lowFps ? "low frame rate" : "normal frame rate");
        // The first frame sets the speed to 1, so it has to run before the test chooses a speed of
        // its own.
        Frames(1);
        tm->ChangeTimeScale(1);
        // A score of 5 is just above the threshold of 4. Both cases together run 22 frames, about
        // 0.37 s, too short for the once-a-second measurement to change the score between presses.
        tm->lowFPSframesNow = c.lowFps ? 5 : 0;
        for (float expected : c.speeds) {
            PressSpeedKey();
            ASSERT_EQ(Time::timeScale(), expected);
            const bool top = expected >= 4;
            EXPECT_EQ(Look(button), top ? x6 : (expected == 3 ? x3 : x1));
            EXPECT_EQ(x6obj->activeSelf(), top);
            // The low-frame-rate form is announced as the top speed.
            const std::string shown = top ? "5" : (expected == 3 ? "3" : "1");
            EXPECT_EQ(message->text->text(), Trl::GetFormat("tTimeX", shown));
            // The message lasts three game seconds per announced step, for example 3 * 5 = 15. The
            // tolerance of 0.1 leaves room for one frame at speed 5, which is 5/60 or about 0.083
            // game seconds.
            const float seconds = top ? 15.0f : (expected == 3 ? 9.0f : 3.0f);
            EXPECT_NEAR(message->time - Time::time(), seconds, 0.1f);
        }
    }
}

TEST_F(TimeManagerTest, PauseRemembersTheSpeedAndBothKeysResumeIt) {
    Frames(1);
    tm->ChangeTimeScale(3);
    InputInjector::PressKey(KeyboardShortcuts::GetKeyCode(KbdShortcut::Pause));
    Frames(2);
    ASSERT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(tm->timeScaleBeforePause, 3.0f);
    EXPECT_EQ(Look(pause), pauseOn);
    EXPECT_EQ(Look(button), x3) << "paused, the button shows the speed to resume";
    EXPECT_EQ(message->text->text(), Trl::Get("tTimePaused"));

    // Pause() is a toggle: this second call resumes at the remembered 3 and announces that speed
    // again.
    tm->Pause();
    EXPECT_EQ(Time::timeScale(), 3.0f);
    EXPECT_EQ(Look(pause), pauseOff);
    EXPECT_EQ(message->text->text(), Trl::GetFormat("tTimeX", "3"));

    tm->Pause();
    PressSpeedKey();
    EXPECT_EQ(Time::timeScale(), 3.0f) << "the speed key resumes a pause instead of stepping";
}

TEST_F(TimeManagerTest, PauseIsRefusedDuringAScreenFade) {
    Frames(1);
    // No frame runs between the fade and the pause, so the fade is still under way when Pause() is
    // called.
    MUI_Fade::Out(1);
    tm->Pause();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Look(pause), pauseOff);
}

TEST_F(TimeManagerTest, MinuteEveryThirtyGameSecondsOnlyWhileTheHudIsVisible) {
    PlayerWrite(Player::day) = 4;
    PlayerWrite(Player::hour) = 10;
    PlayerWrite(Player::minute) = 30;
    // Any value but 0 would do; it makes the reset by the added minute visible.
    PlayerWrite(Player::changesCounter) = 7;
    Frames(1, 0.25f);
    ASSERT_EQ(tm->minuteTime, 30);
    // Steps of 0.25 add up without rounding, so this stops at exactly 30.0, where the minute is
    // not yet due. The next call runs one more frame, to 30.25, and the minute is added.
    RunUntil(29.9f);
    EXPECT_EQ(Player::minute, 30);
    RunUntil(30.0f);
    EXPECT_EQ(Player::minute, 31);
    EXPECT_EQ(Player::changesCounter, 0) << "an added minute resets the changes counter";

    // Ten minutes of game time with the HUD hidden: the clock stands still.
    IngameUI::Hide();
    // At 30 s a minute this span would be worth 20 clock minutes.
    RunUntil(Time::time() + 600);
    EXPECT_EQ(Player::minute, 31);
    // Back on: one minute at the next check, the next one 30 s later; none caught up.
    IngameUI::Show();
    Frames(1, 0.25f);
    EXPECT_EQ(Player::minute, 32);
    const float shownAt = Time::time();
    RunUntil(shownAt + 29.0f);
    EXPECT_EQ(Player::minute, 32);
    RunUntil(shownAt + 30.5f);
    EXPECT_EQ(Player::minute, 33);
    EXPECT_EQ(Player::hour, 10);
    EXPECT_EQ(Player::day, 4);
}

TEST_F(TimeManagerTest, ThreeTimesSpeedGivesAMinuteEveryTenRealSeconds) {
    Frames(1, 0.1f);
    tm->ChangeTimeScale(3);
    PlayerWrite(Player::minute) = 0;
    float real = 0;
    // 30 game seconds at speed 3 take 10 real ones. The bound of 60 ends the loop if the minute
    // never comes.
    while (Player::minute == 0 && real < 60) {
        Engine::Get().RunFrame(0.1f);
        real += 0.1f;
    }
    EXPECT_NEAR(real, 10.0f, 0.35f);
}

TEST_F(TimeManagerTest, SlowFramesLowerTheTopSpeedToFourAndSayIt) {
    Frames(1);
    tm->ChangeTimeScale(5);
    // Five frames per real second count as slow: the score rises by one each second.
    for (int i = 0; i < 5 * 4 && Time::timeScale() == 5; ++i) Engine::Get().RunFrame(0.2f);
    EXPECT_EQ(Time::timeScale(), 5.0f) << "a score of 4 is not above the threshold";
    // The fifth slow second brings the score to 5, above the threshold; ten frames leave one
    // second to spare.
    for (int i = 0; i < 5 * 2 && Time::timeScale() == 5; ++i) Engine::Get().RunFrame(0.2f);
    EXPECT_EQ(Time::timeScale(), 4.0f);
    EXPECT_EQ(Look(button), x6);
    EXPECT_NE(DevConsole::startText.find("TimeManager low fps -> timeScale lowered"), std::string::npos);

    // Fluent seconds take the score down by two each (not below 0).
    for (int i = 0; i < 60 * 5; ++i) Engine::Get().RunFrame(1.0f / 60);
    EXPECT_EQ(tm->lowFPSframesNow, 0);
    EXPECT_EQ(Time::timeScale(), 4.0f) << "the speed is not raised back by itself";
}

TEST_F(TimeManagerTest, PausedFramesAreNotMeasured) {
    Frames(1);
    tm->Pause();
    // Ten seconds at two frames each would push the score well past the threshold if paused frames
    // counted.
    for (int i = 0; i < 20; ++i) Engine::Get().RunFrame(0.5f);
    EXPECT_EQ(tm->lowFPSframesNow, 0);
    EXPECT_EQ(tm->framesCnt, 0);
}

TEST_F(TimeManagerTest, AMatchHasNoClock) {
    GameObject::Create("Match")->AddComponent<MultiplayerGame>();
    ASSERT_NE(MultiplayerGame::instance, nullptr);
    // A speed that stays at 3 shows that the usual first-frame change to 1 does not happen in a
    // match.
    Time::SetTimeScale(3);
    Frames(1);
    Frames(1);
    EXPECT_EQ(TimeManager::Instance(), nullptr);
    EXPECT_EQ(Time::timeScale(), 3.0f);
}

TEST_F(TimeManagerTest, OverlayPausesAndResumesExceptWhileAnchored) {
    Frames(1);
    tm->ChangeTimeScale(3);
    tm->OnSteamOverlayActivatedEvent(true);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(tm->pausedBySteamOverlay);
    // A repeated opening must neither toggle the pause off nor replace the remembered 3 with 0.
    tm->OnSteamOverlayActivatedEvent(true);
    tm->OnSteamOverlayActivatedEvent(false);
    EXPECT_EQ(Time::timeScale(), 3.0f);
    EXPECT_FALSE(tm->pausedBySteamOverlay);

    // Closing without a pause by the overlay changes nothing.
    tm->Pause();
    tm->OnSteamOverlayActivatedEvent(false);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // Ends the player's own pause, so the anchored check below starts from speed 3.
    tm->Pause();

    PlayerWrite(Player::anchored) = true;
    tm->OnSteamOverlayActivatedEvent(true);
    EXPECT_EQ(Time::timeScale(), 3.0f);
}

TEST_F(TimeManagerTest, FocusPausesOnlyThePcEditionBuilds) {
    Frames(1);
    tm->ChangeTimeScale(3);
    // The checked flags mark both answers as already known, so the ret values set here decide
    // which edition the manager sees.
    Platform::google_4_PC_checked = true;
    Platform::google_4_PC_ret = false;
    Platform::google_ChromeOS_checked = true;
    Platform::google_ChromeOS_ret = false;
    tm->OnApplicationFocus(false);
    EXPECT_EQ(Time::timeScale(), 3.0f);

    Platform::google_4_PC_ret = true;
    tm->OnApplicationFocus(false);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // A second loss of focus must keep the pause and the speed to resume, which the regained focus
    // then restores.
    tm->OnApplicationFocus(false);
    EXPECT_TRUE(tm->focusPaused);
    tm->OnApplicationFocus(true);
    EXPECT_EQ(Time::timeScale(), 3.0f);
    EXPECT_FALSE(tm->focusPaused);
}

}  // namespace
