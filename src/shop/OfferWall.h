#pragma once
// The game's own offer wall: the list of other apps to try, read from the configuration
// ("OfferWall_" entries), the check which of them are installed (or, for web links, were
// opened), opening an offer's install link, and the once-only claim of an offer's gold
// reward, kept in the preferences ("OfferRewarded_" + id). One instance survives scene
// loads for the process (the first one is kept); its screen is OfferWall_List. Not the
// offer wall of the advertising network's SDK (AdsManager).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "shop/OfferWallItem.h"

class CheckAppInstalled;
class Routine;
template <class T> class TypeBuilder;

class OfferWall : public Component {
public:
    using Offer = std::shared_ptr<OfferWallItem>;

    static constexpr const char* configPrefix = "OfferWall_";
    static constexpr const char* rewardedKeyPrefix = "OfferRewarded_";
    static constexpr const char* wwwClickedKeyPrefix = "WWWOfferClicked_";
    static constexpr const char* testInstalledKeyPrefix = "TestAppInstalled_";
    // Bounds on what the downloaded configuration may ask for: offers listed, the length of
    // an id (it names preference keys), the gold of one offer, the bytes of an icon.
    static constexpr size_t maxOffers = 50;
    static constexpr size_t maxIdLength = 64;
    static constexpr int32_t maxGoldReward = 1000000;
    static constexpr size_t maxIconBytes = 1024 * 1024;
    static constexpr float installWaitSec = 0.5f;

    // ---- Queries ----
    bool IsOpenButtonVisible() const;
    const std::vector<Offer>& GetOfferItems() const { return offerItems; }
    bool IsInitializationFinished() const { return appInstalledCheckFinished; }
    static std::vector<Offer> ReadOffersFromConfig();
    bool AreAllInstallCheckReceived() const;
    bool IsAnyNotRewardedOffer() const;
    static bool IsAppRewardGiven(const OfferWallItem& offer);
    Offer GetOfferByID(const std::string& id) const;
    static bool IsWWWOfferClicked(const std::string& id);
    static void SetWWWOfferClicked(const std::string& id);
    // Development aids that nothing in the game calls.
    static bool IsEditorFakeInstalled(const std::string& bundleID);
    static void FakeEditorInstall(const std::string& bundleID);

    // ---- Operations ----
    Routine StartCheckOfferInstalledRewarded();
    void OnCheckAppInstalledResult(CheckAppInstalled& check);
    // Claims the offer once: pays its gold when `addReward`, records the claim and saves.
    void GiveAppReward(OfferWallItem& offer, bool addReward);
    // A routine of the calling screen: opens the link, then checks every offer anew; the
    // refresh runs once that check has finished.
    static Routine InstallApp(Offer offer, std::function<void()> callbackRefresh);
    // A routine of the list screen: the offer's icon from the configuration server.
    static Routine DownloadIconTexture(Offer offer);

    // ---- The component ----
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<OfferWall>& type);
    static void ResetForTests();

    static inline Ref<OfferWall> instance;
    // Every icon downloaded in this run, in order; entries are never removed.
    static inline std::vector<OfferTextureCache> textureCache;

    // Scene-set: the wall stays idle.
    bool firstCheckDateNotShow = false;

    std::vector<Offer> offerItems;
    bool openButtonIsVisible = false;
    bool appInstalledCheckStarted = false;
    bool appInstalledCheckFinished = false;
    std::function<void()> callbackAfterRefresh;

private:
    void RunCallbackAfterRefresh();
    // Applies one configuration field to the offer; a field it does not know is ignored.
    static void ApplyField(OfferWallItem& offer, const std::string& field, const std::string& value,
                           const std::string& language);
};
