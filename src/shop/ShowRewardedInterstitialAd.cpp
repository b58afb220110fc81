#include "shop/ShowRewardedInterstitialAd.h"

#include "platform/core/TestResets.h"

REGISTER_TEST_RESET(ShowRewardedInterstitialAd)
