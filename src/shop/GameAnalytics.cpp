/*
 * Keeps the analytics switch in the preferences, stored inverted: a non-zero number means off, and
 * a missing key means on.
 */
#include "shop/GameAnalytics.h"

#include "platform/core/Singleton.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/io/Prefs.h"

REGISTER_COMPONENT(GameAnalytics, Component)

bool GameAnalytics::AreEnabledAnalytics() { return !(Prefs::HasKey(prefKey) && Prefs::GetInt(prefKey) != 0); }

void GameAnalytics::EnableAnalytics(bool enable) {
    Prefs::SetInt(prefKey, enable ? 0 : 1);
    if (instance) instance->analyticsEnabled = enable;
}

void GameAnalytics::Awake() {
    if (!KeepFirstInstance(instance, this)) return;
    analyticsEnabled = AreEnabledAnalytics();
    startTime = Time::time();
}

void GameAnalytics::OnDestroy() {
    // A duplicate that Awake turned away must not clear the kept instance when it is destroyed.
    if (instance.get() == this) instance = nullptr;
}

REGISTER_TEST_RESET(GameAnalytics)
