/*
 * Offers apps whose installation is paid in gold. Update waits for a successful configuration
 * download, reads the offers and starts a check of each; the open button appears once every offer
 * is rewarded or has its result. InstallApp opens the link, waits and then resets the state flags,
 * which makes Update run the whole round again. Claims and link clicks live in the preferences
 * under the offer's id, so they survive both a new round and a restart. Downloaded icons are kept
 * in textureCache, from which the next reading of the offers takes them.
 */
#include "shop/OfferWall.h"

#include <algorithm>
#include <cctype>

#include "frame/GameConfig.h"
#include "frame/Platform.h"
#include "frame/Trl.h"
#include "online/CloudSave_Utils.h"
#include "online/TwoStringArrays.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/HttpAwait.h"
#include "platform/core/Routine.h"
#include "platform/core/Singleton.h"
#include "platform/core/TestResets.h"
#include "platform/core/TypeBuilder.h"
#include "platform/http/Http.h"
#include "platform/io/DeviceQueries.h"
#include "platform/io/Prefs.h"
#include "platform/log/Log.h"
#include "platform/render/PngDecoder.h"
#include "platform/render/Texture2D.h"
#include "platform/text/Invariant.h"
#include "platform/text/StringUtil.h"
#include "shop/CheckAppInstalled.h"
#include "shop/GameAnalytics.h"
#include "state/Player.h"

REGISTER_TEST_RESET(OfferWall)

namespace {
constexpr std::string_view namePrefix = "Name_";
constexpr std::string_view descriptionPrefix = "Description_";
constexpr std::string_view fallbackLanguage = "EN";
constexpr const char* analyticsCategory = "OfferWall";
// Bounds the decoded picture at 1,048,576 pixels, for example 1024 by 1024. The byte limit of the
// download cannot do this, since a small PNG file can unpack to a very large image.
constexpr uint64_t maxIconPixels = uint64_t{1024} * 1024;

bool Is(const std::string& field, std::string_view name) { return StringUtil::EqualsIgnoreCase(field, name); }

// "\n" written as two characters in the configuration is a line break.
std::string LineBreaks(std::string text) {
    // The search resumes one past the inserted line break. In a\nb, written with four characters,
    // the pair at 1 becomes one character and the search goes on at 2, the "b".
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

// An icon is fetched as a file of the configuration server's folder: a plain file name,
// so that the configuration cannot point the request at another path or host.
bool IsPlainFileName(const std::string& name) {
    // The two dot names consist of allowed characters, so they have to be refused by name. A slash
    // fails the character test: "icons/a.png" is not accepted.
    if (name.empty() || name == "." || name == "..") return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    });
}

// An id names preference keys and scene objects: printable, without blanks, bounded.
bool IsUsableId(const std::string& id) {
    if (id.empty() || id.size() > OfferWall::maxIdLength) return false;
    return std::all_of(id.begin(), id.end(), [](char c) { return c > ' ' && c != 0x7F; });
}

// Text that is not a number gives 0, as does a negative one: "-5" pays nothing. Larger values are
// cut to maxGoldReward.
int32_t ReadReward(const std::string& value) {
    int32_t gold = 0;
    if (!Invariant::TryParseInt(StringUtil::Trim(value), gold)) return 0;
    return std::clamp<int32_t>(gold, 0, OfferWall::maxGoldReward);
}
}  // namespace

void OfferWall::Describe(TypeBuilder<OfferWall>& type) {
    type.Field("firstCheckDateNotShow", &OfferWall::firstCheckDateNotShow);
}
REGISTER_COMPONENT(OfferWall, Component)

void OfferWall::ResetForTests() {
    instance = nullptr;
    textureCache.clear();
}

// ---- Queries --------------------------------------------------------------------------

bool OfferWall::IsOpenButtonVisible() const {
    // The platform decides before the flag: on other platforms the button stays hidden whatever
    // the check found.
    if (!Platform::android && !Platform::steam) return false;
    return openButtonIsVisible;
}

// Rewarded offers count as answered because the check skips them and no result will come. An empty
// list gives true.
bool OfferWall::AreAllInstallCheckReceived() const {
    return std::all_of(offerItems.begin(), offerItems.end(),
                       [](const Offer& o) { return o->rewarded || o->installedCheckReceived; });
}

// False for an empty list too, which is how Update and GiveAppReward treat "nothing to offer" and
// "all claimed" alike.
bool OfferWall::IsAnyNotRewardedOffer() const {
    return std::any_of(offerItems.begin(), offerItems.end(), [](const Offer& o) { return !o->rewarded; });
}

// The presence of the key is what counts, not its value, so a claim that was worth 0 gold is still
// a claim.
bool OfferWall::IsAppRewardGiven(const OfferWallItem& offer) { return Prefs::HasKey(rewardedKeyPrefix + offer.id); }

// Ids are compared exactly, letter case included. Null means that the current list has no such
// offer, which can happen when the list was replaced.
OfferWall::Offer OfferWall::GetOfferByID(const std::string& id) const {
    for (const Offer& o : offerItems)
        if (o->id == id) return o;
    return nullptr;
}

bool OfferWall::IsWWWOfferClicked(const std::string& id) {
    const std::string key = wwwClickedKeyPrefix + id;
    return Prefs::HasKey(key) && Prefs::GetInt(key, 0) != 0;
}

// Saved at once, so that the click still counts after a restart; for link offers it stands in for
// the installation check.
void OfferWall::SetWWWOfferClicked(const std::string& id) {
    Prefs::SetInt(wwwClickedKeyPrefix + id, 1);
    Prefs::Save();
}

// The first question about a bundle stores a 0, so afterwards the key exists and can be changed.
bool OfferWall::IsEditorFakeInstalled(const std::string& bundleID) {
    const std::string key = testInstalledKeyPrefix + bundleID;
    if (!Prefs::HasKey(key)) Prefs::SetInt(key, 0);
    return Prefs::GetInt(key, 0) != 0;
}

void OfferWall::FakeEditorInstall(const std::string& bundleID) { Prefs::SetInt(testInstalledKeyPrefix + bundleID, 1); }

// ---- Reading the configuration --------------------------------------------------------

void OfferWall::ApplyField(OfferWallItem& offer, const std::string& field, const std::string& value,
                           const std::string& language) {
    // The current language overwrites whatever is there, while English fills only an empty text,
    // so the order of the fields does not matter. With "DE" current, Name_DE wins both before and
    // after Name_EN; without a Name_DE the English name remains.
    auto localized = [&](std::string_view prefix, std::string& target, bool breaks) {
        const std::string code = field.substr(prefix.size());
        if (StringUtil::EqualsIgnoreCase(code, language) ||
            (StringUtil::EqualsIgnoreCase(code, fallbackLanguage) && target.empty()))
            target = breaks ? LineBreaks(value) : value;
    };
    // Each store's bundle id and link are taken only in that store's build, so one configuration
    // serves them all. Field names that match nothing are ignored.
    if (StringUtil::StartsWithIgnoreCase(field, namePrefix)) localized(namePrefix, offer.name, false);
    else if (StringUtil::StartsWithIgnoreCase(field, descriptionPrefix)) localized(descriptionPrefix, offer.description, true);
    else if (Is(field, "GoogleBundleID")) { if (Platform::google) offer.bundleID = value; }
    else if (Is(field, "GoogleLink")) { if (Platform::google) offer.installLink = value; }
    else if (Is(field, "AmazonAppstoreBundleID")) { if (Platform::amazonAppstore) offer.bundleID = value; }
    else if (Is(field, "AmazonAppstoreLink")) { if (Platform::amazonAppstore) offer.installLink = value; }
    else if (Is(field, "AmazonUndergroundBundleID")) { if (Platform::amazonUnderground) offer.bundleID = value; }
    else if (Is(field, "AmazonUndergroundLink")) { if (Platform::amazonUnderground) offer.installLink = value; }
    else if (Is(field, "Icon")) {
        offer.iconFile = value;
        // Icons fetched for an earlier list are reused here. An entry without a texture stands for
        // a failed download, and the new offer is marked as failed as well.
        for (const OfferTextureCache& cached : textureCache) {
            if (!StringUtil::EqualsIgnoreCase(cached.iconFile, value)) continue;
            offer.iconTexture = cached.iconTexture;
            if (!cached.iconTexture) offer.iconTextureDownloadFailed = true;
        }
    } else if (Is(field, "Reward")) {
        offer.goldReward = ReadReward(value);
    } else if (Is(field, "WWWLink")) {
        // In these three builds the link is ignored. An offer that has no other link keeps an
        // empty installLink and is dropped at the end of ReadOffersFromConfig.
        if (!Platform::androidVexmart && !Platform::androidOrvin && !Platform::androidXiaomi) {
            offer.installLink = value;
            offer.wwwClick = true;
        }
    } else if (Is(field, "GyroRequired")) {
        // Text that is not a number reads as 0, which means that no gyroscope is required.
        offer.gyroscopeRequired = Invariant::ParseIntOr(StringUtil::Trim(value), 0) > 0;
    }
}

// The entries are a flat sequence: an ID entry opens an offer and the fields after it belong to
// that offer until the next ID. The order of the configuration's entries therefore matters.
std::vector<OfferWall::Offer> OfferWall::ReadOffersFromConfig() {
    const TwoStringArrays entries = GameConfig::GetConfigKeysAndValuesStartingWith(configPrefix);
    const std::string language = Trl::GetCurrentLanguageCode();
    const size_t prefixLength = std::string_view(configPrefix).size();
    std::vector<Offer> offers;
    Offer current;
    bool discarding = false;
    for (size_t i = 0; i < entries.array1.size() && i < entries.array2.size(); ++i) {
        const std::string field = entries.array1[i].substr(prefixLength);
        const std::string& value = entries.array2[i];
        if (Is(field, "ID")) {
            const std::string id = StringUtil::Trim(value);
            // The limit counts offers as they are read, so those removed by the filter below also
            // take up a place.
            discarding = !IsUsableId(id) || offers.size() >= maxOffers;
            if (discarding) {
                Log::Error(offers.size() >= maxOffers ? "OfferWall: more than " + std::to_string(maxOffers) + " offers"
                                                      : "OfferWall: unusable offer id \"" + id + "\"");
                // Together with discarding this drops all fields of the refused offer. Without it
                // they would be applied to the offer before it or be reported one by one as
                // lacking an ID.
                current = nullptr;
                continue;
            }
            current = std::make_shared<OfferWallItem>();
            current->id = id;
            offers.push_back(current);
            continue;
        }
        if (discarding) continue;
        // Reached only by fields that stand before the first ID.
        if (!current) {
            Log::Error("Missing OfferWall_ID in GameConfig");
            continue;
        }
        ApplyField(*current, field, value, language);
    }
    const bool motionSensors = DeviceQueries::HasGyroscope() && DeviceQueries::HasAccelerometer();
    // Removes offers that cannot be used here: those without a link for this build, and those that
    // need motion sensors on a device lacking the gyroscope or the accelerometer.
    std::erase_if(offers, [&](const Offer& o) {
        return o->installLink.empty() || (o->gyroscopeRequired && !motionSensors);
    });
    return offers;
}

// ---- The check ------------------------------------------------------------------------

Routine OfferWall::StartCheckOfferInstalledRewarded() {
    for (const Offer& offer : offerItems) {
        offer->rewarded = IsAppRewardGiven(*offer);
        if (offer->rewarded) continue;
        offer->installedCheckReceived = false;
        offer->installed = false;
        if (offer->wwwClick) continue;
        // Each check has its own object and carries the offer's id in customParam, by which the
        // result finds its offer again.
        GameObject* go = GameObject::Create("CheckAppInstalled " + offer->id);
        auto* check = go->AddComponent<CheckAppInstalled>();
        check->bundleID = offer->bundleID;
        check->customParam = offer->id;
        // The reference is tested when the result arrives, because the wall may have been
        // destroyed while the check was running.
        check->resultCallback = [self = Ref<OfferWall>(this)](CheckAppInstalled& c) {
            if (self) self->OnCheckAppInstalledResult(c);
        };
    }
    // A copy: an install started meanwhile replaces the list.
    const std::vector<Offer> offers = offerItems;
    for (const Offer& offer : offers) {
        // Read again because frames pass in this loop and the offer may have been claimed
        // meanwhile. The copied list shares its offers with offerItems, so what is set here is
        // seen by AreAllInstallCheckReceived.
        offer->rewarded = IsAppRewardGiven(*offer);
        if (offer->rewarded || !offer->wwwClick) continue;
        co_await NextFrame{};
        offer->installedCheckReceived = true;
        offer->installed = IsWWWOfferClicked(offer->id);
    }
}

void OfferWall::OnCheckAppInstalledResult(CheckAppInstalled& check) {
    // Looked up by id, not through a kept pointer: if the list was read again meanwhile, the
    // result goes to the new offer with that id, or is only logged when there is none.
    const Offer offer = GetOfferByID(check.customParam);
    if (!offer) {
        Log::Error("OnCheckAppInstalledResult - invalid id=" + check.customParam);
        return;
    }
    offer->installedCheckReceived = true;
    offer->installed = check.isInstalled;
}

// ---- The component --------------------------------------------------------------------

void OfferWall::Awake() { KeepFirstInstance(instance, this); }

void OfferWall::OnDestroy() {
    // Only the registered wall clears the pointer, so the end of a surplus one leaves the first in
    // place.
    if (instance.get() == this) instance = nullptr;
}

void OfferWall::RunCallbackAfterRefresh() {
    // Taken out before the call, so that it runs once and may itself lead to a new callback being
    // stored. The member is set to null explicitly because a moved-from function has no specified
    // content.
    std::function<void()> callback = std::move(callbackAfterRefresh);
    callbackAfterRefresh = nullptr;
    if (callback) callback();
}

void OfferWall::Update() {
    // A surplus wall does nothing, and firstCheckDateNotShow keeps the whole check from running.
    if (instance.get() != this || firstCheckDateNotShow) return;
    if (!appInstalledCheckStarted) {
        // Tested again every frame until the download has ended with success. Before that no
        // offers are read and the button is not switched on.
        if (!GameConfig::IsConfigDownloadAttemptFinished() || !GameConfig::IsCurrentConfigDownloadConnectionSucceeded())
            return;
        appInstalledCheckStarted = true;
        offerItems = ReadOffersFromConfig();
        StartCoroutine(StartCheckOfferInstalledRewarded());
        // With no offers, or none left to claim, the round ends here with the button hidden, and
        // the callback still runs so that whoever waits for the refresh is answered.
        if (!IsAnyNotRewardedOffer()) {
            openButtonIsVisible = false;
            appInstalledCheckFinished = true;
            RunCallbackAfterRefresh();
        }
        return;
    }
    // The result flags are polled, so it does not matter in which order or frame the checks
    // answer. The finished flag keeps this block from running again until InstallApp resets it.
    if (!appInstalledCheckFinished && AreAllInstallCheckReceived()) {
        appInstalledCheckFinished = true;
        openButtonIsVisible = true;
        Log::Info("OfferWall: " + std::to_string(offerItems.size()) + " offers checked");
        RunCallbackAfterRefresh();
    }
}

// ---- Installing and claiming ----------------------------------------------------------

Routine OfferWall::InstallApp(Offer offer, std::function<void()> callbackRefresh) {
    if (!offer) co_return;
    GameAnalytics::LogAnalyticsEvent(analyticsCategory, "ClickInstall", offer->id, 1);
    Application::OpenURL(offer->installLink);
    co_await WaitForSeconds{installWaitSec};
    // Following the link is all that can be known about such an offer, so the click is stored
    // after the wait and the next check reads it as installed.
    if (offer->wwwClick) SetWWWOfferClicked(offer->id);
    // Fetched only after the wait, as the wall may be gone by then.
    OfferWall* wall = instance.get();
    if (!wall) co_return;
    wall->offerItems.clear();
    wall->openButtonIsVisible = false;
    // This is what makes Update read the offers and check them anew. The caller's callback is kept
    // until that round has finished, so it sees the new list.
    wall->appInstalledCheckStarted = false;
    wall->appInstalledCheckFinished = false;
    wall->callbackAfterRefresh = std::move(callbackRefresh);
}

// With addReward false the claim is recorded and no gold is paid. The stored number is the offer's
// reward in either case, while the log line then says 0.
void OfferWall::GiveAppReward(OfferWallItem& offer, bool addReward) {
    // Once per offer id, also when the list was read again after the claim.
    if (IsAppRewardGiven(offer)) {
        offer.rewarded = true;
        Log::Warning("OfferWall: " + offer.id + " was claimed before");
        return;
    }
    GameAnalytics::LogAnalyticsEvent(analyticsCategory, "Rewarded", offer.id, 1);
    // The claim goes into the store before the gold: the save that pays the gold writes
    // both in one transaction, so a kill never leaves the gold paid and the claim open.
    Prefs::SetInt(rewardedKeyPrefix + offer.id, offer.goldReward);
    if (addReward) Player::AddRewardFromMainMenu(offer.goldReward);
    if (!Prefs::Save()) Log::Error("OfferWall: the claim of " + offer.id + " could not be stored");
    offer.rewarded = true;
    Log::Info("OfferWall: rewarded " + offer.id + " with " + std::to_string(addReward ? offer.goldReward : 0) +
              " gold");
    // The button goes away with the last claim, without waiting for another round.
    if (!IsAnyNotRewardedOffer()) openButtonIsVisible = false;
}

// ---- Icons ----------------------------------------------------------------------------

Routine OfferWall::DownloadIconTexture(Offer offer) {
    if (!offer) co_return;
    GameConfig* config = GameConfig::instance.get();
    if (!config || !IsPlainFileName(offer->iconFile)) {
        if (config && !offer->iconFile.empty())
            Log::Error("OfferWall: not a plain icon file name \"" + offer->iconFile + "\"");
        // No request was made, so nothing enters the cache; only this offer is marked.
        offer->iconTextureDownloadFailed = true;
        co_return;
    }
    const std::string base = config->GetServerUrl();
    const std::string url = CloudSave_Utils::GetUrlWithSecureProtocol(base + "/" + offer->iconFile);
    Log::Info("Downloading offer texture from " + url);
    // The limit on the answer's size is handed to the request, separately from the pixel limit
    // that the decoder applies below.
    const std::shared_ptr<HttpRequest> request = Http::Get(url, {}, maxIconBytes);
    co_await request;
    std::shared_ptr<Texture2D> texture;
    // Collects the reason from either stage, the request or the decoder. The texture stays null
    // unless both succeed, so the test below covers both failures.
    std::string problem = request->error();
    if (problem.empty()) {
        PngDecoder::Image image;
        const auto bytes = request->bytes();
        if (PngDecoder::Decode(bytes.data(), bytes.size(), maxIconPixels, image, problem))
            texture = std::make_shared<Texture2D>(static_cast<int>(image.width), static_cast<int>(image.height),
                                                  std::move(image.pixels), false);
    }
    if (texture) {
        Log::Info("Texture " + base + "/" + offer->iconFile + " downloaded");
        offer->iconTexture = texture;
    } else {
        Log::Info("Downloading offer texture " + base + "/" + offer->iconFile + " failed: " + problem);
        offer->iconTextureDownloadFailed = true;
    }
    // A failure is cached too, with a null texture, so that ApplyField marks offers with this icon
    // as failed when the list is read again.
    textureCache.push_back({offer->iconFile, texture});
}
