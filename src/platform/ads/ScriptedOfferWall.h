#pragma once
// An offer wall driven by a script, for tests: it connects (or fails), loads its content,
// holds the user's virtual currency, and answers balance and spend requests (or fails
// them); the user earns currency and dismisses the wall when the test says. Everything
// is raised on a later Step, in the order it became due.
#include <string>
#include <vector>

#include "platform/ads/OfferWall.h"
#include "platform/store/DueEvents.h"

namespace Ads {

class ScriptedOfferWall : public OfferWall {
public:
    // ---- The script ----
    std::string connectFailure;   // not empty: the connection fails with it
    std::string spendFailure;     // not empty: spending fails with it
    bool answerSpends = true;     // false: spends are never answered
    int balance = 0;
    static constexpr const char* currency = "coins";

    // The user completes offers worth `amount` (the service tells the game at once).
    void Earn(int amount);
    // The user closes the shown wall.
    void Dismiss();

    // ---- What it was asked ----
    std::string connectKey;
    std::vector<std::string> placements;
    int contentRequests = 0, balanceRequests = 0, shows = 0;
    std::vector<int> spends;

    // ---- OfferWall ----
    void SetEvents(OfferWallEvents* receiver) override { events = receiver; }
    void Connect(const std::string& key) override;
    bool IsConnected() const override { return connected; }
    void CreatePlacement(const std::string& name) override { placements.push_back(name); }
    void RequestContent() override;
    bool IsContentReady() const override { return contentReady; }
    void ShowContent() override;
    void RequestBalance() override;
    void Spend(int amount) override;
    void Step() override { due.RaiseDue(); }

private:
    OfferWallEvents* events = nullptr;
    Store::DueEvents due;
    bool connected = false, contentReady = false;
};

}  // namespace Ads
