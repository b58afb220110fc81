// The advertisement manager's offer-wall bridge: connects the offer-wall service once the
// advertising start-up has finished, keeps its placement loaded, shows it on request, and
// turns every unit of virtual currency the user earned into gold: the whole balance is
// spent, and on the service's confirmation the spent amount goes to the HUD as pending
// offer-wall gold. One balance-and-spend at a time.
#include "frame/GameConfig.h"
#include "frame/Platform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/text/StringUtil.h"
#include "screens/Mission_UI.h"
#include "shop/AdsManager.h"

// The service's connect keys, "android=<key>;ios=<key>", given when the game is built;
// never written in the repository.
#ifndef GALEBORN_OFFERWALL_KEYS
#define GALEBORN_OFFERWALL_KEYS ""
#endif

namespace {
constexpr const char* placementName = "Offerwall";
constexpr float balanceAfterEarnSec = 1;
constexpr float balanceAfterDismissSec = 5;
}  // namespace

// Takes the text after the first equals sign, so with "android=A=B;ios=C" Android gets "A=B" and
// iOS "C". A platform without an entry gets an empty string.
std::string AdsManager::OfferWallConnectKey() {
    const std::string platform = Platform::iOS ? "ios" : "android";
    for (const std::string& entry : StringUtil::Split(GALEBORN_OFFERWALL_KEYS, ';')) {
        const size_t eq = entry.find('=');
        if (eq != std::string::npos && entry.substr(0, eq) == platform) return entry.substr(eq + 1);
    }
    return "";
}

void AdsManager::BringUpOfferWall() {
    // The default stays when the configuration has no value. This flag gates offering and showing
    // the wall, not the connection below, so a balance can still be turned into gold while it is
    // off.
    if (GameConfig::HaveConfigValue("Android_OfferwallFromTapjoy"))
        offerWallFromSdk = GameConfig::GetConfigValueAsBool("Android_OfferwallFromTapjoy");
    offerWallSdkEnabled = false;
    if (!offerWallHost) return;
    bool enabled = !Platform::editor() && isSupported && Platform::google && !Platform::google_4_PC() &&
                   !Platform::google_ChromeOS();
    // Read only when the platform checks have passed, so the configuration can switch the service
    // off but never on elsewhere.
    if (enabled && GameConfig::HaveConfigValue("Android_TapjoyOfferWallEnabled"))
        enabled = GameConfig::GetConfigValueAsBool("Android_TapjoyOfferWallEnabled");
    Log("OfferWall: enabled=" + std::string(enabled ? "true" : "false"));
    if (!enabled) return;
    offerWallSdkEnabled = true;
    offerWallHost->SetActive(true);
    // Set before Connect, so that the connection's answer finds its receiver.
    offerWall->SetEvents(this);
    if (!offerWall->IsConnected()) offerWall->Connect(OfferWallConnectKey());
    offerWallSdkInitialized = true;
}

void AdsManager::StepOfferWall() {
    // The created flag keeps this to one placement even if the service reports a connection again.
    // The balance request picks up currency left unspent from before.
    if (offerWallSdkConnected && !offerWallPlacementCreated) {
        offerWallPlacementCreated = true;
        offerWall->CreatePlacement(placementName);
        offerWall->RequestContent();
        offerWall->RequestBalance();
    }
    // There is one slot, so a later event replaces the time: earning at 10.0 sets 11.0, and a
    // dismissal at 10.5 moves it to 15.5, giving a single request.
    if (offerWallBalanceTime > 0 && Time::time() >= offerWallBalanceTime) {
        offerWallBalanceTime = 0;
        offerWall->RequestBalance();
    }
}

bool AdsManager::IsOfferWallAvailable() { return instance && instance->offerWallFromSdk && instance->offerWallReady; }

void AdsManager::ShowOfferWall() {
    if (!instance || !instance->offerWallFromSdk || !instance->offerWallPlacementCreated) return;
    if (!instance->offerWall->IsContentReady()) return;
    instance->offerWall->ShowContent();
}

void AdsManager::Player_AddOfferWallCredits(int credits) { Mission_UI::AddRewardFromIronSrcOfferWall(credits); }

void AdsManager::OnOfferWallConnected() { offerWallSdkConnected = true; }

void AdsManager::OnOfferWallConnectFailed(int code, const std::string& message) {
    Log("OfferWall: connection failed " + std::to_string(code) + " " + message);
}

void AdsManager::OnCurrencyBalance(const std::string& currency, int balance) {
    Log("OfferWall: balance " + currency + " " + std::to_string(balance));
    // Until a spend is confirmed, another answer may still count the same units. With 50 being
    // spent, a second answer of 50 is ignored, so the player is credited once.
    if (balance <= 0 || offerWallSpendRequested != 0) return;
    // Kept before the call, so that a confirmation arriving during Spend finds the amount to
    // credit.
    offerWallSpendRequested = balance;
    offerWall->Spend(balance);
}

void AdsManager::OnCurrencyBalanceFailed(const std::string& error) { Log("OfferWall: balance failed " + error); }

// The earned amount is ignored, because the balance requested afterwards already contains it.
void AdsManager::OnCurrencyEarned(const std::string&, int) { offerWallBalanceTime = Time::time() + balanceAfterEarnSec; }

// Credits the remembered amount, not the reported new balance. Clearing it makes a repeated
// confirmation add nothing.
void AdsManager::OnCurrencySpent(const std::string&, int) {
    if (offerWallSpendRequested <= 0) return;
    Mission_UI::AddRewardFromIronSrcOfferWall(offerWallSpendRequested);
    offerWallSpendRequested = 0;
}

void AdsManager::OnCurrencySpendFailed(const std::string& error) {
    Log("OfferWall: spend failed " + error);
    // No gold is given; clearing the amount lets the next positive balance start a new spend.
    offerWallSpendRequested = 0;
}

void AdsManager::OnPlacementRequest(bool success, const std::string& error) {
    Log(success ? "OfferWall: placement requested" : "OfferWall: placement request failed " + error);
}

void AdsManager::OnPlacementContentReady() { offerWallReady = true; }

void AdsManager::OnPlacementContentShown() { OnShowFullScreen(true); }

void AdsManager::OnPlacementContentDismissed() {
    OnShowFullScreen(false);
    if (offerWallPlacementCreated) {
        // Cleared before the request, so that a ready answer arriving during the call is not
        // overwritten.
        offerWallReady = false;
        offerWall->RequestContent();
    }
    offerWallBalanceTime = Time::time() + balanceAfterDismissSec;
}
