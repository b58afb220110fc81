#pragma once
// The platform's offer-wall service as the ads manager sees it: a connection with the
// build's connect key, one placement whose content is loaded and shown, and the user's
// virtual currency (balance, spending, and the news that some was earned). Its events
// reach one receiver on the game thread, raised from Step. The desktop build has none
// (the connection fails); tests script one.
#include <string>

namespace Ads {

class OfferWallEvents {
public:
    virtual ~OfferWallEvents() = default;
    virtual void OnOfferWallConnected() = 0;
    virtual void OnOfferWallConnectFailed(int code, const std::string& message) = 0;
    virtual void OnCurrencyBalance(const std::string& currency, int balance) = 0;
    virtual void OnCurrencyBalanceFailed(const std::string& error) = 0;
    virtual void OnCurrencyEarned(const std::string& currency, int amount) = 0;
    virtual void OnCurrencySpent(const std::string& currency, int newBalance) = 0;
    virtual void OnCurrencySpendFailed(const std::string& error) = 0;
    virtual void OnPlacementRequest(bool success, const std::string& error) = 0;
    virtual void OnPlacementContentReady() = 0;
    virtual void OnPlacementContentShown() = 0;
    virtual void OnPlacementContentDismissed() = 0;
};

class OfferWall {
public:
    virtual ~OfferWall() = default;
    virtual void SetEvents(OfferWallEvents* events) = 0;
    virtual void Connect(const std::string& connectKey) = 0;
    virtual bool IsConnected() const = 0;
    virtual void CreatePlacement(const std::string& name) = 0;
    virtual void RequestContent() = 0;
    virtual bool IsContentReady() const = 0;
    virtual void ShowContent() = 0;
    virtual void RequestBalance() = 0;
    virtual void Spend(int amount) = 0;
    // Once per frame: raises the events that have become due.
    virtual void Step() = 0;
};

}  // namespace Ads
