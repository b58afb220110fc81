/*
 * Turns the enabling and disabling of windows into shared lock counts and one shared pause.
 * OnEnable raises a counter for each flag that is set and OnDisable lowers it, so the flags must
 * not change while the object is enabled. The pause itself is applied later by a coroutine and
 * undone when the last pausing window closes.
 */
#include "frame/LockGameInput.h"

#include "platform/core/Routine.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "ui/MUI_Fade.h"

void LockGameInput::Describe(TypeBuilder<LockGameInput>& type) {
    type.Field("lockInputKeys", &LockGameInput::lockInputKeys)
        .Field("lockCamera", &LockGameInput::lockCamera)
        .Field("pauseGame", &LockGameInput::pauseGame);
}
REGISTER_COMPONENT(LockGameInput, Component)

namespace {
// Takes one lock back; more releases than locks keep the counter at 0 and are reported.
void Release(int& counter, const char* name) {
    if (--counter < 0) {
        counter = 0;
        Log::Error(std::string(name) + " - Something wrong");
    }
}
}  // namespace

void LockGameInput::OnEnable() {
    if (lockInputKeys) ++lockedInputKeysCounter;
    if (lockCamera) ++lockedCameraCounter;
    if (pauseGame) {
        // Counted before the coroutine starts, because the coroutine checks this counter after its
        // wait.
        ++pauseGameCounter;
        StartCoroutine(StartSetPause());
    }
}

void LockGameInput::OnDisable() {
    if (lockInputKeys) Release(lockedInputKeysCounter, "lockedInputKeysCounter");
    if (lockCamera) Release(lockedCameraCounter, "lockedCameraCounter");
    if (pauseGame) {
        Release(pauseGameCounter, "pauseGameCounter");
        // setPause tells whether the pause took effect. If the window closed during the wait, no
        // scale was saved, and restoring would set the time scale to 0.
        if (pauseGameCounter == 0 && setPause) {
            Time::SetTimeScale(scaleBeforePause);
            scaleBeforePause = 0;
            setPause = false;
        }
    }
}

// The pause waits two frames, so a window that closes at once never pauses the game.
Routine LockGameInput::StartSetPause() {
    if (setPause) co_return;
    co_await NextFrame{};
    co_await NextFrame{};
    // Checked again after the wait: of two windows opened together, the first to get here pauses,
    // and the second must not save the scale, by then 0, as the one to restore.
    if (setPause || pauseGameCounter < 1) co_return;
    setPause = true;
    scaleBeforePause = Time::timeScale();
    Time::SetTimeScale(0);
    MUI_Fade::Reset();
}

void LockGameInput::ResetForTests() {
    lockedInputKeysCounter = lockedCameraCounter = pauseGameCounter = 0;
    setPause = false;
    scaleBeforePause = 0;
}

REGISTER_TEST_RESET(LockGameInput)
