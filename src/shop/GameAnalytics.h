#pragma once
// The analytics switch: the player's choice to turn analytics off, kept in the preferences
// store. No analytics service is linked, so the event hooks carry no behaviour. The
// component, when one exists, survives scene loads (the first one is kept).
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameAnalytics : public Component {
public:
    // False only when "GoogleAnalyticsDisabled" is stored and not 0.
    static bool AreEnabledAnalytics();
    // Stores the choice ("GoogleAnalyticsDisabled" 0 when enabling, 1 when not) and sets
    // the instance's switch when one exists.
    static void EnableAnalytics(bool enable);
    // Event hook of the shop, the offer wall and the daily reward.
    static void LogAnalyticsEvent(const std::string&, const std::string&, const std::string&, int64_t) {}
    // Event hook of the main menu's exit.
    static void LogApplicationExit() {}
    // Event hooks of the missions' start, victory and defeat, by the mission's name.
    static void LogMissionStarted(const char*) {}
    static void LogMissionVictory(const char*) {}
    static void LogMissionDefeat(const char*) {}
    static void LogMissionDraw(const char*) {}
    // The address of the analytics service's privacy page, as the service gives it (set by
    // the service's adapter; empty while none is linked). Outside input: callers check it.
    static const std::string& GetPrivacyPageUrl() { return privacyPageUrl; }
    static inline std::string privacyPageUrl;

    void Awake() override;
    void OnDestroy() override;

    static inline Ref<GameAnalytics> instance;
    bool analyticsEnabled = true;
    float startTime = 0;  // game time when it started

    static inline const char* const prefKey = "GoogleAnalyticsDisabled";
    static void ResetForTests() {
        instance = nullptr;
        privacyPageUrl.clear();
    }
};
