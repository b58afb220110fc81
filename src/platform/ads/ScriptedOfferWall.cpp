/*
 * Plays an offer wall from the script fields: requests are counted or recorded at once, and their
 * outcomes are queued until Step raises them. Connection, content and balance state changes even
 * when no receiver is set.
 */
#include "platform/ads/ScriptedOfferWall.h"

namespace Ads {

void ScriptedOfferWall::Connect(const std::string& key) {
    connectKey = key;
    due.Add([this] {
        if (!connectFailure.empty()) {
            if (events) events->OnOfferWallConnectFailed(1, connectFailure);
            return;
        }
        connected = true;
        if (events) events->OnOfferWallConnected();
    });
}

void ScriptedOfferWall::RequestContent() {
    ++contentRequests;
    due.Add([this] {
        // Set before the events, so a receiver may call ShowContent straight from them.
        contentReady = true;
        if (!events) return;
        events->OnPlacementRequest(true, "");
        events->OnPlacementContentReady();
    });
}

void ScriptedOfferWall::ShowContent() {
    ++shows;
    if (!contentReady) return;
    // Content serves for one showing; another needs a new RequestContent.
    contentReady = false;
    due.Add([this] {
        if (events) events->OnPlacementContentShown();
    });
}

void ScriptedOfferWall::Dismiss() {
    due.Add([this] {
        if (events) events->OnPlacementContentDismissed();
    });
}

void ScriptedOfferWall::Earn(int amount) {
    // The balance grows immediately, ahead of the news of it.
    balance += amount;
    due.Add([this, amount] {
        if (events) events->OnCurrencyEarned(currency, amount);
    });
}

void ScriptedOfferWall::RequestBalance() {
    ++balanceRequests;
    due.Add([this] {
        if (events) events->OnCurrencyBalance(currency, balance);
    });
}

void ScriptedOfferWall::Spend(int amount) {
    spends.push_back(amount);
    if (!answerSpends) return;
    due.Add([this, amount] {
        // Checked when raised, not when asked: with a balance of 10, two queued spends of 6 leave
        // 4 after the first and fail the second.
        if (!spendFailure.empty() || amount > balance) {
            if (events) events->OnCurrencySpendFailed(spendFailure.empty() ? "not enough currency" : spendFailure);
            return;
        }
        balance -= amount;
        if (events) events->OnCurrencySpent(currency, balance);
    });
}

}  // namespace Ads
