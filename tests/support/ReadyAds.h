#pragma once
// An advertising manager that has gone through its start-up with a scripted network on a
// phone build (consent given, the network started) and holds a loaded rewarded video, for
// tests of the screens that offer rewards for videos.
#include <memory>

#include "frame/Platform.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "shop/AdsManager.h"

inline Ads::ScriptedAdNetwork* MakeReadyAdsManager() {
    auto* ads = GameObject::Create("Ads")->AddComponent<AdsManager>();
    auto owned = std::make_unique<Ads::ScriptedAdNetwork>();
    Ads::ScriptedAdNetwork* network = owned.get();
    ads->UseNetwork(std::move(owned));
    const bool android = Platform::android;
    Platform::android = true;
    // The first load waits 3 s of game time after the start.
    for (int i = 0; i < 40 && !AdsManager::IsRewardedVideoLoaded(); ++i) Engine::Get().RunFrame(0.25f);
    Platform::android = android;
    return network;
}
