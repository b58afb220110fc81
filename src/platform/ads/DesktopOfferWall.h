#pragma once
// The offer wall of a build without one: the connection fails, so nothing is ever shown
// or credited.
#include "platform/ads/OfferWall.h"
#include "platform/store/DueEvents.h"

namespace Ads {

class DesktopOfferWall : public OfferWall {
public:
    static constexpr const char* noOfferWall = "no offer wall on this platform";

    void SetEvents(OfferWallEvents* receiver) override { events = receiver; }
    void Connect(const std::string&) override {
        due.Add([this] {
            if (events) events->OnOfferWallConnectFailed(-1, noOfferWall);
        });
    }
    bool IsConnected() const override { return false; }
    void CreatePlacement(const std::string&) override {}
    void RequestContent() override {}
    bool IsContentReady() const override { return false; }
    void ShowContent() override {}
    void RequestBalance() override {}
    void Spend(int) override {}
    void Step() override { due.RaiseDue(); }

private:
    OfferWallEvents* events = nullptr;
    Store::DueEvents due;
};

}  // namespace Ads
