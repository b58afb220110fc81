#pragma once
// The window that offers a rewarded interstitial at the start of a scene: it names the gold
// the coming ad pays, counts down from 6 to 1 with a Skip button, then shows the ad and pays
// the gold once when the ad reports the reward as earned. `show` arms it for the next scene
// (the scene-change callers set it); a component that starts unarmed removes itself. A
// component of the sea scene's HUD; its widgets are set in the scene.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "shop/eVideoRewardType.h"

class GameObject;
class TextMesh;
template <class T> class TypeBuilder;

class ShowRewardedInterstitialAd : public Component {
public:
    static constexpr float countdownSec = 6.999f;

    static inline bool show = false;

    void Start() override;
    void Update() override;
    // The Skip button (only during the countdown) and the Close button.
    void OnRISkip();
    void OnRIClose();
    // The end of the rewarded interstitial, on the game thread.
    void OnAdFinished(bool completed, eVideoRewardType type, int param1, int param2);

    static void Describe(TypeBuilder<ShowRewardedInterstitialAd>& type);
    static void ResetForTests() { show = false; }

    // ---- Scene-set fields ----
    Ref<GameObject> wnd;
    Ref<TextMesh> textReward, textCountdown;
    Ref<GameObject> buttonSkip, buttonClose;

    // ---- State ----
    int rewardValue = 0;
    float currCountdown = 0;
    bool done = false;
    bool paid = false;

private:
    int WholeSecondsLeft() const { return static_cast<int>(currCountdown); }
    void ShowCountdown();
    void Close();
};
