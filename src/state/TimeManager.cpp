/*
 * Drives the engine's time scale from the speed button, the keyboard and application events, and
 * turns elapsed game time into campaign minutes. Each frame, Update scores the frame rate, lowers
 * the top speed if the score is bad, adds a minute when one is due and then reads the keys. A
 * scale of 0 means paused; the player's pause, a focus loss and the overlay each keep the speed
 * they interrupted in a field of their own. UpdateMaterial derives the button looks from the
 * current scale, so it has to run after the scale is set.
 */
#include "state/TimeManager.h"

#include <algorithm>

#include "frame/DevConsole.h"
#include "frame/KbdShortcut.h"
#include "frame/KeyboardShortcuts.h"
#include "frame/Platform.h"
#include "frame/Trl.h"
#include "multiplayer/MultiplayerGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Materials.h"
#include "platform/render/Renderer.h"
#include "screens/Message.h"
#include "state/Player.h"
#include "ui/game/IngameUI.h"
#include "ui/MUI_Fade.h"

namespace {

// Game seconds per game minute.
constexpr int secondsPerMinute = 30;
// The low-frame-rate score: a slow second adds 1, a fluent one takes 2; above the
// threshold the top speed runs at its low-frame-rate form.
constexpr int lowFPSScoreMax = 10;
// The score must exceed this, so from 0 it takes five slow seconds in a row; one fluent second
// then brings 5 down to 3. From the maximum of 10, three fluent seconds (8, 6, 4) are enough to
// recover.
constexpr int lowFPSScoreThreshold = 4;
constexpr const char* lowFpsLine = "TimeManager low fps -> timeScale lowered";

bool InMatch() { return MultiplayerGame::instance != nullptr; }

void SetLook(GameObject* go, const std::shared_ptr<Material>& look) {
    // Without a target or a loaded material the present look stays.
    if (go == nullptr || !look) return;
    if (Renderer* r = go->GetComponent<Renderer>()) r->SetSharedMaterial(look);
}

}  // namespace

void TimeManager::Describe(TypeBuilder<TimeManager>& type) {
    type.Property("x1", &TimeManager::SetX1)
        .Property("x3", &TimeManager::SetX3)
        .Property("x6", &TimeManager::SetX6)
        .Field("x6obj", &TimeManager::x6obj)
        .Field("pauseButton", &TimeManager::pauseButton)
        .Property("pauseOn", &TimeManager::SetPauseOn)
        .Property("pauseOff", &TimeManager::SetPauseOff)
        .Field("screenshotButton", &TimeManager::screenshotButton)
        .Field("freeCameraButton", &TimeManager::freeCameraButton)
        .Message("ChangeTime", &TimeManager::ChangeTime)
        .Message("Pause", &TimeManager::Pause)
        .Message("ChangeTimeScale", &TimeManager::ChangeTimeScale)
        .Message("OnApplicationFocus", &TimeManager::OnApplicationFocus)
        .Message("OnApplicationPause", &TimeManager::OnApplicationPause);
}
REGISTER_COMPONENT(TimeManager, Component)

void TimeManager::SetX1(const std::string& path) { x1 = Materials::Load(path); }
void TimeManager::SetX3(const std::string& path) { x3 = Materials::Load(path); }
void TimeManager::SetX6(const std::string& path) { x6 = Materials::Load(path); }
void TimeManager::SetPauseOn(const std::string& path) { pauseOn = Materials::Load(path); }
void TimeManager::SetPauseOff(const std::string& path) { pauseOff = Materials::Load(path); }

void TimeManager::Awake() {
    // The first instance keeps the slot; a later one doesn't replace it.
    if (!instance) instance = this;
}

void TimeManager::OnDestroy() {
    // Only the registered instance clears the slot, so destroying a second one leaves the first
    // reachable.
    if (instance.get() == this) instance = nullptr;
}

void TimeManager::Start() {
    // A match has no campaign clock and no speed control.
    if (InMatch()) {
        Object::Destroy(gameObject());
        // Returning here leaves the time scale of the match untouched.
        return;
    }
    ChangeTimeScale(1.0f);
}

void TimeManager::OnEnable() { UpdateMaterial(); }

void TimeManager::ChangeTimeScale(float val) {
    Time::SetTimeScale(val);
    UpdateMaterial();
}

void TimeManager::Update() {
    StepFPS();

    // Only the exact top speed is lowered, so this fires once and not every frame. Update doesn't
    // raise the speed again when the frame rate recovers; the player gets there by stepping 4 -> 1
    // -> 3 -> 5.
    if (lowFPSframesNow > lowFPSScoreThreshold && Time::timeScale() == static_cast<float>(x6speed)) {
        ChangeTimeScale(static_cast<float>(x6speed_lowfps));
        DevConsole::Log(lowFpsLine);
    }

    // Minutes are not caught up: while the HUD is hidden or the game paused none passes,
    // and the first visible check after that adds one.
    const float now = Time::time();
    // 0 stands for "no deadline yet", so the first minute is due about 30 s after the first check.
    // The cast drops the fraction: at 12.7 the deadline becomes 42.
    if (minuteTime == 0) minuteTime = static_cast<int32_t>(now + secondsPerMinute);
    if (now > static_cast<float>(minuteTime) && IngameUI::IsVisible()) {
        Player::AddMinutes(1);
        minuteTime = static_cast<int32_t>(now + secondsPerMinute);
    }

    if (!InMatch()) {
        if (KeyboardShortcuts::GetKeyDown(KbdShortcut::SetGameSpeed)) ChangeTime();
        if (KeyboardShortcuts::GetKeyDown(KbdShortcut::Pause)) Pause();
    }
}

void TimeManager::StepFPS() {
    const float speed = Time::timeScale();
    // A paused game has no speed to divide by. The partial second is dropped as well, so that
    // frames from before and after a pause aren't counted together.
    if (speed == 0.0f) {
        timeSum = 0.0f;
        framesCnt = 0;
        return;
    }
    ++framesCnt;
    // The frame's real seconds: game time divided by the speed.
    timeSum += Time::deltaTime() / speed;
    // One measurement covers a real second at any game speed: at speed 5 a deltaTime of 0.25 is
    // 0.05 real seconds, which makes 20 frames, above the limit and so fluent.
    if (timeSum >= 1.0f) {
        const int32_t frames = framesCnt;
        framesCnt = 0;
        // Subtracting instead of clearing carries the overshoot into the next second: 1.04 leaves
        // 0.04.
        timeSum -= 1.0f;
        if (frames > lowFPSlimit)
            lowFPSframesNow = std::max(0, lowFPSframesNow - 2);
        else
            lowFPSframesNow = std::min(lowFPSScoreMax, lowFPSframesNow + 1);
    }
}

void TimeManager::ChangeTime() {
    // The exact float comparisons below hold because the speeds are small whole numbers, which a
    // float stores exactly. A speed that matches none of them, the top speed in both forms
    // included, goes back to 1.
    const float speed = Time::timeScale();
    float next;
    if (speed == 0.0f) {
        next = timeScaleBeforePause;
    } else if (speed == 1.0f) {
        next = static_cast<float>(x3speed);
    } else if (speed == static_cast<float>(x3speed)) {
        // With a bad score the low form is chosen at once, without first running at 5 until Update
        // lowers it.
        if (lowFPSframesNow > lowFPSScoreThreshold) {
            next = static_cast<float>(x6speed_lowfps);
            DevConsole::Log(lowFpsLine);
        } else {
            next = static_cast<float>(x6speed);
        }
    } else {
        next = 1.0f;
    }
    Time::SetTimeScale(next);
    ShowSpeedMessage(next);
    UpdateMaterial();
}

void TimeManager::ShowSpeedMessage(float speed) {
    if (speed == 1.0f)
        Message::Show(Trl::GetFormat("tTimeX", "1"), 3.0f);
    else if (speed == static_cast<float>(x3speed))
        Message::Show(Trl::GetFormat("tTimeX", "3"), 9.0f);
    else if (speed == static_cast<float>(x6speed) || speed == static_cast<float>(x6speed_lowfps))
        // The low-frame-rate form shows as the top speed, like the button.
        Message::Show(Trl::GetFormat("tTimeX", "5"), 15.0f);
}

void TimeManager::Pause() {
    const float speed = Time::timeScale();
    if (speed != 0.0f) {
        // A pause during a screen fade would freeze the fade's game-time clock.
        if (MUI_Fade::IsFading()) return;
        // Saved before the scale is zeroed, because both Pause and ChangeTime resume from this
        // value.
        timeScaleBeforePause = speed;
        Time::SetTimeScale(0.0f);
        Message::Show(Trl::Get("tTimePaused"), 1.0f);
    } else {
        Time::SetTimeScale(timeScaleBeforePause);
        ShowSpeedMessage(timeScaleBeforePause);
    }
    UpdateMaterial();
}

void TimeManager::UpdateMaterial() {
    const bool paused = Time::timeScale() == 0.0f;
    // While paused, the speed button shows the speed that a resume will bring back, and the pause
    // button alone shows the pause.
    const float shown = paused ? timeScaleBeforePause : Time::timeScale();
    // Comparing with the low form covers both 4 and 5, so the button looks the same for either.
    const bool top = shown >= static_cast<float>(x6speed_lowfps);
    SetLook(gameObject(), top ? x6 : (shown == static_cast<float>(x3speed) ? x3 : x1));
    if (x6obj) x6obj->SetActive(top);
    SetLook(pauseButton.get(), paused ? pauseOn : pauseOff);
    // The conditional-visibility widgets re-evaluate their condition.
    for (GameObject* w : {screenshotButton.get(), freeCameraButton.get()})
        if (w) w->SendMessage("UpdateShow", {}, SendMessageOptions::DontRequireReceiver);
}

void TimeManager::OnApplicationFocus(bool hasFocus) {
    DevConsole::Log(std::string("TimeManager OnApplicationFocus ") + (hasFocus ? "true" : "false"));
    if (!Platform::google_4_PC() && !Platform::google_ChromeOS()) return;
    // The flag keeps a repeated loss of focus from saving the 0 set by the first one, which would
    // leave the game stopped on return. If the player had already paused, 0 is saved and restored,
    // so that pause survives.
    if (!hasFocus && !focusPaused) {
        timeScaleBeforeFocus = Time::timeScale();
        Time::SetTimeScale(0.0f);
        focusPaused = true;
    } else if (hasFocus && focusPaused) {
        Time::SetTimeScale(timeScaleBeforeFocus);
        timeScaleBeforeFocus = 1.0f;
        focusPaused = false;
    }
}

void TimeManager::OnApplicationPause(bool paused) {
    DevConsole::Log(std::string("TimeManager OnApplicationPause ") + (paused ? "true" : "false"));
}

void TimeManager::OnSteamOverlayActivatedEvent(bool active) {
    if (Player::IsAnchored() || InMatch()) return;
    // Only a running game is stopped and marked, so closing the overlay doesn't release a pause
    // that was there before it opened.
    if (active && Time::timeScale() > 0.0f) {
        timeScaleBeforeSteamOverlay = Time::timeScale();
        pausedBySteamOverlay = true;
        Time::SetTimeScale(0.0f);
    } else if (!active && pausedBySteamOverlay) {
        pausedBySteamOverlay = false;
        Time::SetTimeScale(timeScaleBeforeSteamOverlay);
    }
    UpdateMaterial();
}

REGISTER_TEST_RESET(TimeManager)
