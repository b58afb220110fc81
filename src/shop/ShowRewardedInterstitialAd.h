#pragma once
// The window that offers a rewarded interstitial at the start of a scene. `show` arms it
// for the next scene; the window clears it when it starts.
#include "platform/core/Component.h"

class ShowRewardedInterstitialAd : public Component {
public:
    static inline bool show = false;

    static void ResetForTests() { show = false; }
};
