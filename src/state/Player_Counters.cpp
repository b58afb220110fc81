// Player's small counters, lists and logs: free bonus items used, custom paint colours,
// the match ban list, the match fairness rating, the challenge of the day, rubies, the
// purchase log, special tutorial steps, one-time challenge data and promotion products.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "frame/DevConsole.h"
#include "frame/GameConfig.h"
#include "platform/io/Prefs.h"
#include "platform/log/Log.h"
#include "platform/io/Crypto.h"
#include "platform/text/Invariant.h"
#include "platform/text/StringUtil.h"
#include "state/Player.h"

namespace {

// The shop's product-id prefix of ships: the shop prefix followed by "ship_".
constexpr std::string_view inAppShipPrefix = "sku_galeborn2_ship_";

// The switch and the limits of the fairness rating are read from the configuration at each call.
// With the switch off, the start, end and step methods below return before they change anything.
bool FairnessUsed() { return GameConfig::GetConfigValueAsBool("MultiplayerUseFairnessRating"); }
int FairnessMin() { return GameConfig::GetConfigValueAsInt("MultiplayerFairnessRatingMinVal"); }
int FairnessMax() { return GameConfig::GetConfigValueAsInt("MultiplayerFairnessRatingMaxVal"); }
int FairnessLowLimit() { return GameConfig::GetConfigValueAsInt("MultiplayerFairnessRatingLowLimit"); }
int FairnessRaiseMinutes() {
    return GameConfig::GetConfigValueAsInt("MultiplayerFairnessRatingRaiseLowLimitTimeMin");
}

// Counts the purchase-log entries whose product id (the decoded text before the first
// '|') passes `match`. An entry that is not valid Base64 has no product id and is not
// counted, like an entry without '|'.
template <class Match>
int CountInAppLog(Match match) {
    int count = 0;
    for (const std::string& entry : Player::inAppPurchasesLog) {
        std::string text;
        if (!Crypto::Base64Decode(entry, text)) continue;
        const size_t bar = text.find('|');
        if (bar == std::string::npos) continue;
        // The view handed to `match` points into `text`, which lives for this pass of the loop
        // only, so `match` must not keep it. Entries are counted, not distinct products: the same
        // id logged twice gives 2.
        if (match(std::string_view(text).substr(0, bar))) ++count;
    }
    return count;
}

}  // namespace

// ---- Free bonus items ------------------------------------------------------------------

bool Player::HaveUsedFreeBonusItem(int id) {
    // No list means that nothing has been used yet; SetUsedFreeBonusItem creates it at the first
    // use.
    return usedFreeBonusItems &&
           std::find(usedFreeBonusItems->begin(), usedFreeBonusItems->end(), id) != usedFreeBonusItems->end();
}

void Player::SetUsedFreeBonusItem(int id) {
    if (!counters.usedFreeBonusItems) counters.usedFreeBonusItems.emplace();
    // The id is added without a look for an earlier one. A repeated id makes the list longer but
    // leaves the answer of HaveUsedFreeBonusItem the same.
    counters.usedFreeBonusItems->push_back(id);
}

// ---- Custom paint colours --------------------------------------------------------------

Color Player::GetCustomizedShipColor(int i) {
    // With three stored colours the indexes 0 to 2 are valid; -1, 3 or a missing list give white.
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index.
    if (!customizedShipColors || i < 0 || i >= static_cast<int>(customizedShipColors->size()))
        return Color{1, 1, 1, 1};
    return (*customizedShipColors)[static_cast<size_t>(i)];
}

void Player::SetCustomizedShipColor(int i, const Color& col) {
    // An index outside the list is dropped without a message and without raising the changes
    // counter; the list does not grow here.
    if (!customizedShipColors || i < 0 || i >= static_cast<int>(customizedShipColors->size())) return;
    (*counters.customizedShipColors)[static_cast<size_t>(i)] = col;
    RaiseChangesCounter();
}

// ---- Match ban list --------------------------------------------------------------------

bool Player::IsNetBannedPlayerID(uint32_t uid) {
    return netBannedPlayersIDs &&
           std::find(netBannedPlayersIDs->begin(), netBannedPlayersIDs->end(), uid) != netBannedPlayersIDs->end();
}

// Ids and names are two lists kept in step: the name at index i belongs to the id at index i, so
// both must be added to and cleared together. A uid banned twice is stored twice.
void Player::AddNetBannedPlayerID(uint32_t uid, const std::string& name) {
    if (!netBans.netBannedPlayersIDs) netBans.netBannedPlayersIDs.emplace();
    if (!netBans.netBannedPlayersNames) netBans.netBannedPlayersNames.emplace();
    netBans.netBannedPlayersIDs->push_back(uid);
    netBans.netBannedPlayersNames->push_back(name);
    RaiseChangesCounter();
    // BackFromMulti reads this flag to decide whether the lists are put back over the reloaded
    // campaign; without it a ban made during a match would not be restored there.
    netBans.netBannedPlayersChanged = true;
}

void Player::ClearNetBannedPlayersIDs(bool saveChanges) {
    // With neither list present there is nothing to change, so nothing is saved either, even with
    // saveChanges set.
    if (!netBannedPlayersIDs && !netBannedPlayersNames) return;
    netBans.netBannedPlayersIDs.reset();
    netBans.netBannedPlayersNames.reset();
    RaiseChangesCounter();
    netBans.netBannedPlayersChanged = true;
    if (saveChanges) SaveMultiplayerChanges();
}

// ---- Match fairness rating -------------------------------------------------------------

bool Player::IsUsingMultiplayerFairnessRating() { return FairnessUsed(); }

int Player::GetMultiplayerFairnessRating() { return FairnessUsed() ? netFairnessRatingVal : 0; }

bool Player::IsLowLevelMultiplayerFairnessRating() {
    // The limit itself still counts as low, which is why StepMultiplayerFairnessRating raises the
    // rating up to the limit plus 1.
    return FairnessUsed() && netFairnessRatingVal <= FairnessLowLimit();
}

void Player::UpdateFairnessRatingOnStartMultiplayerGame() {
    if (!FairnessUsed()) return;
    fairness.netFairnessRatingStartedGame = true;
    fairness.netFairnessRatingChanged = true;
    // The point is taken at the start, so it is already gone if the match never reaches its end
    // call. FairnessMin() is the floor: with a minimum of 0, a rating of 0 stays 0.
    fairness.netFairnessRatingVal = std::max(FairnessMin(), fairness.netFairnessRatingVal - 1);
    fairness.netFairnessRatingUpdateTime = DateTime::Now();
    // Must come after the value and the time are set, since it writes both from the current state.
    SaveFairnessRatingToPrefs();
    DevConsole::Log("Fairness Start -> " + Invariant::ToString(netFairnessRatingVal));
}

void Player::UpdateFairnessRatingOnEndMultiplayerGame(bool disconnected) {
    // The started flag pairs one end with one start: a second end call finds it false and returns,
    // so the points are not added twice.
    if (!FairnessUsed() || !netFairnessRatingStartedGame) return;
    fairness.netFairnessRatingStartedGame = false;
    fairness.netFairnessRatingChanged = true;
    // The start took 1 and this line adds 2, so 10 becomes 9 and then 11, capped at FairnessMax().
    // After a disconnection nothing is added here.
    if (!disconnected) fairness.netFairnessRatingVal = std::min(FairnessMax(), fairness.netFairnessRatingVal + 2);
    fairness.netFairnessRatingUpdateTime = DateTime::Now();
    ResetFairnessRatingFromPrefs();
    DevConsole::Log("Fairness End -> " + Invariant::ToString(netFairnessRatingVal));
}

void Player::StepMultiplayerFairnessRating() {
    if (!IsLowLevelMultiplayerFairnessRating()) return;
    const int m = FairnessRaiseMinutes();
    // Zero minutes per step switches the slow rise off and keeps the division below from dividing
    // by zero.
    if (m == 0) return;
    const DateTime now = DateTime::Now();
    // Whole minutes, toward zero; a time in the future gives no step.
    const auto minutes = static_cast<int64_t>(DateTime::TotalSecondsBetween(netFairnessRatingUpdateTime, now) / 60.0);
    const int64_t n = minutes / m;
    if (n <= 0) return;
    // With 30 minutes per step, 95 minutes give 3 steps. From a rating of 4 with a low limit of 5
    // that makes 7, cut to 6, the first value that is no longer low.
    const int64_t raised = std::min<int64_t>(static_cast<int64_t>(netFairnessRatingVal) + n,
                                             static_cast<int64_t>(FairnessLowLimit()) + 1);
    fairness.netFairnessRatingVal = static_cast<int32_t>(raised);
    // Counting restarts from now, so minutes beyond the last whole step (5 of the 95 above) are
    // not carried into the next one.
    fairness.netFairnessRatingUpdateTime = now;
    fairness.netFairnessRatingChanged = true;
    DevConsole::Log("Fairness time low rise -> " + Invariant::ToString(netFairnessRatingVal));
}

void Player::SaveFairnessRatingToPrefs() {
    Prefs::SetInt("FairnessRatingVal", netFairnessRatingVal);
    Prefs::SetString("FairnessRatingUpdateTime", netFairnessRatingUpdateTime.toSortableString());
    // A failed save is logged and nothing more; the rating in memory stays as it is.
    if (!Prefs::Save()) Log::Error("Player.SaveFairnessRatingToPrefs - preferences not saved");
}

// ---- Challenge of the day --------------------------------------------------------------

void Player::ResetCurrentChallangeOfTheDay() {
    // Id 0 stands for no current challenge; returning here avoids raising the changes counter for
    // nothing.
    if (currentChallangeOfTheDayId == 0) return;
    challengeOfTheDay.currentChallangeOfTheDayId = 0;
    challengeOfTheDay.currentChallangeOfTheDayCounter1 = 0;
    challengeOfTheDay.currentChallangeOfTheDayCounter2 = 0;
    RaiseChangesCounter();
}

void Player::IncreaseCurrentChallangeOfTheDayCounter(int id, int counterNum, int val) {
    // Both counters belong to the current id, so this test must come before the id is replaced.
    // With challenge 7 at 4 points, a call for id 8, counter 1 and value 2 drops the 4 and leaves
    // 2.
    if (id != currentChallangeOfTheDayId) {
        challengeOfTheDay.currentChallangeOfTheDayCounter1 = 0;
        challengeOfTheDay.currentChallangeOfTheDayCounter2 = 0;
    }
    challengeOfTheDay.currentChallangeOfTheDayId = id;
    if (counterNum == 1) challengeOfTheDay.currentChallangeOfTheDayCounter1 += val;
    else if (counterNum == 2) challengeOfTheDay.currentChallangeOfTheDayCounter2 += val;
    else Log::Error("Player.IncreaseCurrentChallangeOfTheDayCounter - invalid counterNum");
    RaiseChangesCounter();
}

int Player::GetCurrentChallangeOfTheDayCounter(int id, int counterNum) {
    if (counterNum != 1 && counterNum != 2) {
        Log::Error("Player.GetCurrentChallangeOfTheDayCounter - invalid counterNum");
        return 0;
    }
    // Progress is kept for one challenge at a time, so another id has made none.
    if (id != currentChallangeOfTheDayId) return 0;
    return counterNum == 1 ? currentChallangeOfTheDayCounter1 : currentChallangeOfTheDayCounter2;
}

void Player::OnCompletedChallangeOfTheDay(int id) {
    challengeOfTheDay.lastCompletedChallangeOfTheDayId = id;
    ++rubies.currentRubyCount;
    ++rubies.totalReceivedRubyCount;
    ResetCurrentChallangeOfTheDay();
    // The reset above raises the changes counter only if a challenge was current; this call covers
    // the other case. The save comes last so that it takes in the ruby, the completed id and the
    // reset.
    RaiseChangesCounter();
    SaveImmediatelyAfterImportantChange();
}

// Goes further than ResetCurrentChallangeOfTheDay: the last completed challenge and three
// preference keys are forgotten too.
void Player::TestResetChallanges() {
    challengeOfTheDay.currentChallangeOfTheDayId = 0;
    challengeOfTheDay.lastCompletedChallangeOfTheDayId = 0;
    challengeOfTheDay.currentChallangeOfTheDayCounter1 = 0;
    challengeOfTheDay.currentChallangeOfTheDayCounter2 = 0;
    Prefs::DeleteKey("ChallangeOfTheDay");
    Prefs::DeleteKey("LastChallangeLoginMessage");
    Prefs::DeleteKey("LastNewChallangeId");
    RaiseChangesCounter();
}

// ---- Rubies ----------------------------------------------------------------------------

void Player::UseRuby(int cnt) {
    // Takes no more than there is: with 3 rubies and cnt 5 the count ends at 0, not -2. The total
    // received is left alone, because spending does not reduce it.
    rubies.currentRubyCount -= std::min(cnt, currentRubyCount);
    RaiseChangesCounter();
}

void Player::RestoreRubies(int cnt) { AddRubiesFromOtherSource(cnt); }

// Raises the total received along with the current count; restored and purchased rubies pass
// through here and count as received too.
void Player::AddRubiesFromOtherSource(int cnt) {
    rubies.currentRubyCount += cnt;
    rubies.totalReceivedRubyCount += cnt;
    RaiseChangesCounter();
}

void Player::PurchaseRubies(int cnt) { AddRubiesFromOtherSource(cnt); }

void Player::AddTestRuby() {
    ++rubies.currentRubyCount;
    ++rubies.totalReceivedRubyCount;
    ResetCurrentChallangeOfTheDay();
}

// ---- Purchase log ----------------------------------------------------------------------

void Player::AddInAppPurchaseLog(const std::string& inAppLog) {
    // The text is stored as given. CountInAppLog counts it later only if it is Base64 of a product
    // id followed by '|'.
    counters.inAppPurchasesLog.push_back(inAppLog);
    RaiseChangesCounter();
}

int Player::CountPurchasedInAppShips() {
    return CountInAppLog([](std::string_view sku) {
        return sku.size() >= inAppShipPrefix.size() &&
               StringUtil::EqualsIgnoreCase(sku.substr(0, inAppShipPrefix.size()), inAppShipPrefix);
    });
}

int Player::CountPurchasedInApps(const std::string& countSku) {
    // The whole id must match, apart from case, so a product whose id merely begins with countSku
    // is not counted.
    return CountInAppLog([&](std::string_view sku) { return StringUtil::EqualsIgnoreCase(sku, countSku); });
}

// ---- Special tutorial steps ------------------------------------------------------------

void Player::AddSolvedSpecialTutorialStep(int num) {
    // Keeps the list free of duplicates, and a step solved again does not raise the changes
    // counter.
    if (IsSolvedSpecialTutorialStep(num)) return;
    counters.solvedSpecialTutorialSteps.push_back(num);
    RaiseChangesCounter();
}

bool Player::IsSolvedSpecialTutorialStep(int num) {
    return std::find(solvedSpecialTutorialSteps.begin(), solvedSpecialTutorialSteps.end(), num) !=
           solvedSpecialTutorialSteps.end();
}

// ---- One-time challenge data and promotion products ----------------------------------

void Player::SetChallangesData(const std::string& key, const std::string& val) { counters.challangesData[key] = val; }

// Like SetChallangesData, removing an entry does not raise the changes counter.
void Player::RemoveChallangesData(const std::string& key) { counters.challangesData.erase(key); }

std::string Player::GetChallangesData(const std::string& key) {
    // find() rather than operator[], so that asking for an unknown key does not add it. A missing
    // key and a stored empty text look the same to the caller.
    const auto it = challangesData.find(key);
    return it == challangesData.end() ? std::string() : it->second;
}

void Player::AddPromoSku(const std::string& sku) {
    std::string list = Prefs::GetString("PromoSku", "");
    // The separator goes between entries only: "a" and then "b" give "a;b". The list lives in the
    // preferences, and a repeated sku is added again.
    if (!list.empty()) list += ';';
    list += sku;
    Prefs::SetString("PromoSku", list);
    if (!Prefs::Save()) Log::Error("Player.AddPromoSku - preferences not saved");
}
