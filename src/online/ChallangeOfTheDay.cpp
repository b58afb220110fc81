/*
 * Runs the daily challenge: finds today's entry in the service's list, counts the player's deeds
 * towards it and completes it. Start reads the list one frame later; the On... methods then add to
 * a counter kept by Player under the challenge's id and ask for a check, which Update repeats
 * until the HUD is visible. Cargo progress is counted by weight but shown in units, so the two
 * must not be mixed. Code that uses the current challenge first tests that there is one, and the
 * event handlers also replace one whose day has passed.
 */
#include "online/ChallangeOfTheDay.h"

#include <algorithm>

#include "frame/Platform.h"
#include "frame/SoundManager.h"
#include "frame/Trl.h"
#include "multiplayer/MultiplayerGame.h"
#include "online/CloudSave_UserSession.h"
#include "online/CloudSave_Utils.h"
#include "online/MultiplayerWWW.h"
#include "platform/core/TestResets.h"
#include "platform/core/TypeBuilder.h"
#include "platform/io/Prefs.h"
#include "platform/log/Log.h"
#include "platform/text/StringUtil.h"
#include "screens/Mission_UI.h"
#include "ships/Ship.h"
#include "state/Cargo.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/Party.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "state/eParty.h"
#include "ui/game/IngameUI.h"
#include "world/Location.h"
#include "world/Map.h"

// The first pirate party stands for every pirate party in a party challenge.
constexpr int anyPirateParty = 22;
constexpr float announceWaitSeconds = 2.0f;
// The login reminder comes again after two days.
constexpr double loginMessageEverySeconds = 2 * 24 * 3600.0;
// Cargo targets are rounded up to a multiple of this, so the player is asked for amounts such as
// 35 and not 33.
constexpr int cargoRoundingStep = 5;

namespace {

using Session = CloudSave_UserSession;

// Compares calendar days and not elapsed time: a challenge ends at midnight of the clock that
// DateTime::Now reads.
bool IsToday(const DateTime& date) {
    const DateTime now = DateTime::Now();
    return date.year() == now.year() && date.month() == now.month() && date.day() == now.day();
}

int CargoWeight(int cargo) {
    // An index outside the weight table counts as weight 1 and does not read past its end.
    return cargo >= 0 && cargo < static_cast<int>(Cargo::weight.size()) ? Cargo::weight[size_t(cargo)] : 1;
}

// The parser's result is ignored on purpose of leniency: a malformed number does not reject the
// list around it.
int ToInt32(const std::string& text) {
    int value = 0;
    CloudSave_Utils::ParseInt(StringUtil::Trim(text), value);
    return value;
}

}  // namespace

void ChallangeOfTheDay::Describe(TypeBuilder<ChallangeOfTheDay>&) {}
REGISTER_COMPONENT(ChallangeOfTheDay, Component)
REGISTER_TEST_RESET(ChallangeOfTheDay)

void ChallangeOfTheDay::ResetForTests() { instance = nullptr; }

void ChallangeOfTheDay::Start() {
    // In a multiplayer game the component switches itself off and never becomes the instance, so
    // no challenge is read there.
    if (MultiplayerGame::instance) {
        SetEnabled(false);
        return;
    }
    instance = this;
    StartCoroutine(StartRoutine());
}

void ChallangeOfTheDay::OnDestroy() {
    // Clears the pointer only if it still refers to this component; a newer one that has taken its
    // place stays reachable.
    if (instance.get() == this) instance = nullptr;
}

Routine ChallangeOfTheDay::StartRoutine() {
    co_await NextFrame{};
    ReadCurrentChallange();
    // Needs the challenge read just above, because the announcement ends at once when there is
    // none.
    StartCoroutine(AnnounceRoutine());
    // Asks for one check even without a new deed, in case the stored counter already fills the
    // challenge.
    updateIsFinished = true;
}

void ChallangeOfTheDay::Update() {
    // The flag means that a check is due. It stays set while the check answers false, that is
    // while the HUD is hidden, so a finished challenge is not lost but tried again next frame.
    if (updateIsFinished && UpdateChallangeIsFinished()) updateIsFinished = false;
}

// Reads records of three fields: id, date, and a comma-separated type with up to three parameters.
// In "7;(date);2,5,3" the id is 7, the type 2, param1 5 and param2 3, while param3 keeps its
// default.
std::optional<std::vector<ChallangeParams>> ChallangeOfTheDay::ParseList(const std::string& text) {
    const std::vector<std::string> fields = StringUtil::Split(text, ';');
    // An incomplete record rejects the whole list, since the fields could no longer be matched to
    // their records.
    if (fields.size() % 3 != 0) return std::nullopt;
    std::vector<ChallangeParams> list;
    for (std::size_t i = 0; i + 2 < fields.size(); i += 3) {
        ChallangeParams c;
        c.id = ToInt32(fields[i]);
        // A date that does not parse stands for no day (it is never today).
        if (!DateTime::TryParse(fields[i + 1], c.date)) c.date = DateTime::minValue;
        const std::vector<std::string> p = StringUtil::Split(fields[i + 2], ',');
        // Maps positions to members; numbers after the fourth are ignored.
        int32_t* slots[] = {&c.type, &c.param1, &c.param2, &c.param3};
        for (std::size_t k = 0; k < p.size() && k < 4; ++k) *slots[k] = ToInt32(p[k]);
        list.push_back(c);
    }
    return list;
}

void ChallangeOfTheDay::ReadCurrentChallange() {
    currentChallange.reset();
    currentChallangeIsCompleted = false;
    challangeWasRead = false;
    std::string text;
    if (Session::IsLoggedIn()) {
        text = Session::active_challangesOfTheDay_info;
        // The list is copied to the device, so that a later start without a login can still use
        // it.
        Prefs::SetString(listKey, text);
    } else {
        text = Prefs::GetString(listKey);
    }
    // Without a list the stored progress and the device's copy go too, and challangeWasRead stays
    // false, which is what lets the login reminder appear.
    if (text.empty()) {
        Player::ResetCurrentChallangeOfTheDay();
        Prefs::DeleteKey(listKey);
        return;
    }
    // Set before parsing: a list that cannot be parsed or has nothing for today still counts as
    // read, so the player is not told to log in for it.
    challangeWasRead = true;
    const std::optional<std::vector<ChallangeParams>> list = ParseList(text);
    if (!list) {
        Player::ResetCurrentChallangeOfTheDay();
        return;
    }
    // If several entries carry today's date, the first one is used.
    for (const ChallangeParams& c : *list) {
        if (!IsToday(c.date)) continue;
        currentChallange = c;
        break;
    }
    // Ids are taken to rise over time: with 12 as the last completed, both 11 and 12 count as
    // done. The challenge stays set, so the window can still show it as completed.
    if (currentChallange && Player::lastCompletedChallangeOfTheDayId >= currentChallange->id) {
        Player::ResetCurrentChallangeOfTheDay();
        currentChallangeIsCompleted = true;
    }
}

// Does nothing without a challenge or while it is still today's. Otherwise the progress of the old
// day is dropped and the list is read again, which may leave no challenge, so callers test for one
// afterwards.
void ChallangeOfTheDay::UpdateChallangeIsValid() {
    if (!currentChallange || IsToday(currentChallange->date)) return;
    Player::ResetCurrentChallangeOfTheDay();
    ReadCurrentChallange();
}

int32_t ChallangeOfTheDay::Counter() const {
    return currentChallange ? Player::GetCurrentChallangeOfTheDayCounter(currentChallange->id, 1) : 0;
}

// Callers must have made sure that there is a challenge, as it is used without a test. The finish
// is not handled here but by the check that the flag requests from Update.
void ChallangeOfTheDay::Add(int32_t value) {
    Player::IncreaseCurrentChallangeOfTheDayCounter(currentChallange->id, 1, value);
    updateIsFinished = true;
}

void ChallangeOfTheDay::OnShipSunk(Ship* ship, int byParty) {
    // Comes first because it may replace or remove the challenge that the tests below look at.
    UpdateChallangeIsValid();
    if (!currentChallange || currentChallangeIsCompleted || !ship || !ship->manifest || byParty != playerParty) return;
    const auto type = static_cast<ChallangeType>(currentChallange->type);
    if (type == ChallangeType::killShipsOfType) {
        if (static_cast<int>(ShipData::GetTypeByID(ship->manifest->typeID)) == currentChallange->param2) Add(1);
    } else if (type == ChallangeType::killShipsOfParty) {
        // A ship that has raised the white flag counts for the party it belonged to before.
        const int party = IsWhiteFlag(ship->party) ? ship->GetPartyBeforWhiteFlag() : ship->party;
        // Normally the party must match exactly; param2 of 22 accepts each party that
        // Party::IsPirate recognises.
        if (party == currentChallange->param2 || (currentChallange->param2 == anyPirateParty && Party::IsPirate(party)))
            Add(1);
    }
}

void ChallangeOfTheDay::OnTreasureFound() {
    UpdateChallangeIsValid();
    if (!currentChallange || currentChallangeIsCompleted) return;
    if (static_cast<ChallangeType>(currentChallange->type) == ChallangeType::findTreasure) Add(1);
}

void ChallangeOfTheDay::OnSellCargoInShop(Manifest* manifest, eCargo cargoType, int amount) {
    UpdateChallangeIsValid();
    if (!currentChallange || currentChallangeIsCompleted) return;
    if (static_cast<ChallangeType>(currentChallange->type) != ChallangeType::bringCargoToCity) return;
    // The sale counts only for the cargo named by param2, and only in the town named by param3.
    if (ToInt(cargoType) != currentChallange->param2 || Player::area != currentChallange->param3) return;
    // Limited to what the copy of the hold contains: selling 30 with 20 in the copy counts as 20.
    // Without a copy the whole amount counts.
    int counted = amount;
    if (manifest && manifest->holdCopyAtStart)
        counted = std::min(counted, manifest->holdCopyAtStart->GetCount(ToInt(cargoType)));
    // Progress is stored as weight, so 20 units of weight 3 add 60 to the counter.
    if (counted > 0) Add(counted * CargoWeight(ToInt(cargoType)));
}

// Turns the weight in param1 into units and rounds up to the next multiple of five. For param1 100
// and weight 3, q is 33 and the result is 35; the smallest target is 5, since q is at least 1.
int32_t ChallangeOfTheDay::GetBringCargoChallangeAmountRounded(const ChallangeParams& c) {
    const int q = std::max(1, c.param1 / std::max(1, CargoWeight(c.param2)));
    return (q + cargoRoundingStep - 1) / cargoRoundingStep * cargoRoundingStep;
}

// The target as the player sees it, in units or in deeds. An unknown type answers 0, which keeps
// its percentage at 0, so it is never completed.
int32_t ChallangeOfTheDay::GetCurrentChallangeTotalCount() const {
    if (!currentChallange) return 0;
    switch (static_cast<ChallangeType>(currentChallange->type)) {
        case ChallangeType::bringCargoToCity: return GetBringCargoChallangeAmountRounded(*currentChallange);
        case ChallangeType::killShipsOfParty:
        case ChallangeType::killShipsOfType:
        case ChallangeType::findTreasure: return currentChallange->param1;
        default: return 0;
    }
}

// The target in the counter's own measure. For cargo that is the rounded units times their weight,
// so 35 units of weight 3 need 105, even where param1 says 100.
int32_t ChallangeOfTheDay::TargetMeasure() const {
    if (!currentChallange) return 0;
    if (static_cast<ChallangeType>(currentChallange->type) == ChallangeType::bringCargoToCity)
        return GetBringCargoChallangeAmountRounded(*currentChallange) * CargoWeight(currentChallange->param2);
    return GetCurrentChallangeTotalCount();
}

// Converts the counter back into units for display, dropping fractions: a counter of 50 at weight
// 3 shows 16. More than the target is not shown.
int32_t ChallangeOfTheDay::GetCurrentChallangeProgressCount() const {
    if (!currentChallange) return 0;
    const int total = GetCurrentChallangeTotalCount();
    if (static_cast<ChallangeType>(currentChallange->type) == ChallangeType::bringCargoToCity)
        return std::min(total, Counter() / CargoWeight(currentChallange->param2));
    return total > 0 ? std::min(total, Counter()) : 0;
}

int32_t ChallangeOfTheDay::GetCurrentChallangeProgressPercent() const {
    // The counter of a completed challenge may have been reset, so the flag decides and not the
    // count.
    if (currentChallangeIsCompleted) return 100;
    const int measure = TargetMeasure();
    if (measure <= 0) return 0;
    // The product is formed in 64 bits so that a large counter does not overflow. The division
    // rounds down, so 104 of 105 gives 99, and 100 is reached only with the full target.
    return std::clamp(static_cast<int>(static_cast<int64_t>(Counter()) * 100 / measure), 0, 100);
}

std::string ChallangeOfTheDay::GetCurrentChallangeInfoText() const {
    if (!currentChallange) return {};
    const ChallangeParams& c = *currentChallange;
    switch (static_cast<ChallangeType>(c.type)) {
        case ChallangeType::bringCargoToCity: {
            Location* town = Map::GetLocation(c.param3);
            return Trl::GetFormat("tChallangeOfTheDayInfo_bringCargoToCity",
                                  std::to_string(GetBringCargoChallangeAmountRounded(c)),
                                  Trl::Get("tCargoOf_" + Cargo::EnumName(c.param2)),
                                  town ? town->GetName() : std::string("???"));
        }
        case ChallangeType::killShipsOfParty:
            if (c.param2 == anyPirateParty)
                return Trl::GetFormat("tChallangeOfTheDayInfo_killShipsOfPirates", std::to_string(c.param1));
            return Trl::GetFormat("tChallangeOfTheDayInfo_killShipsOfParty", std::to_string(c.param1),
                                  Trl::Get("tPartyOf_" + Party::EnumName(c.param2)));
        case ChallangeType::killShipsOfType:
            return Trl::GetFormat("tChallangeOfTheDayInfo_killShipsOfType", std::to_string(c.param1),
                                  ShipData::GetClassName(static_cast<eShipType>(c.param2)));
        case ChallangeType::findTreasure:
            return Trl::GetFormat("tChallangeOfTheDayInfo_findTreasure", std::to_string(c.param1));
        default: return {};
    }
}

std::string ChallangeOfTheDay::GetWindowChallangeInfo() const {
    std::string text = Trl::Get("tChallangeOfTheDayLabel") + "\n\n";
    if (!currentChallange) {
        // The hint to log in is added only when no list was read; a player who has a list without
        // an entry for today gets the plain text.
        text += Trl::Get("tChallangeOfTheDayInfoNone");
        if (!Session::IsLoggedIn() && !challangeWasRead)
            text += "\n\n" + Trl::Get(Platform::winStore ? "tLoginToGetChallangeOfTheDayMessage_NoMulti"
                                                         : "tLoginToGetChallangeOfTheDayMessage");
        return text;
    }
    const int percent = GetCurrentChallangeProgressPercent();
    text += GetCurrentChallangeInfoText() + "\n\n" +
            Trl::GetFormat("tChallangeOfTheDayProgressPercent", std::to_string(percent));
    // The figures in brackets are left out at 100 percent, where the closing text says it all.
    if (!currentChallangeIsCompleted && percent < 100)
        text += "  (" + std::to_string(GetCurrentChallangeProgressCount()) + " / " +
                std::to_string(GetCurrentChallangeTotalCount()) + ")";
    // Between the full count and the completion lies a state of its own: the count is at 100
    // percent but the check has not gone through yet, and the text then sends the player to port.
    text += "\n\n" + Trl::Get(currentChallangeIsCompleted ? "tChallangeOfTheDayCompletedInfo"
                              : percent >= 100         ? "tChallangeOfTheDayCompletedSailToPort"
                                                       : "tChallangeOfTheDayRewardInfo");
    return text;
}

void ChallangeOfTheDay::TestCompleteChallange() {
    if (!currentChallange) return;
    // Adds the whole target in the counter's measure, so the challenge is filled from any starting
    // progress; the completion itself takes the normal way through Update.
    Add(TargetMeasure());
}

// Answers true when the check is settled, whether or not the challenge was finished, and false
// when it must be repeated because the HUD is hidden.
bool ChallangeOfTheDay::UpdateChallangeIsFinished() {
    UpdateChallangeIsValid();
    if (!currentChallange || currentChallangeIsCompleted) return true;
    if (!IngameUI::IsVisible()) return false;
    if (GetCurrentChallangeProgressPercent() < 100) return true;
    // Set before the reward and the message, so that further deeds and checks stop at the tests
    // for a completed challenge.
    currentChallangeIsCompleted = true;
    const int32_t id = currentChallange->id;
    Player::OnCompletedChallangeOfTheDay(id);
    // The service is told only for a logged-in player. Its answer is just logged, and the
    // completion on the device stands either way.
    if (Session::IsLoggedIn())
        MultiplayerWWW::OnCompletedChallangeOfTheDay(
            id, [](bool ok) { Log::Info("CallbackCompletedChallangeOfTheDayResult " + std::string(ok ? "True" : "False")); },
            [](MultiplayerWWWErrorCode e) {
                Log::Error("CallbackCompletedChallangeOfTheDayError " + std::string(ToString(e)));
            });
    Mission_UI::MessageBoxNoTranslate(Trl::Get("tChallangeOfTheDayIsCompletedMessage"), false, nullptr);
    SoundManager::Play(eSoundFX::mission_succeed);
    return true;
}

void ChallangeOfTheDay::CheckShowLoginForChallangeMessage() { StartCoroutine(LoginMessageRoutine()); }

Routine ChallangeOfTheDay::LoginMessageRoutine() {
    // The reminder is meant for players without a login who have no list at all; a list kept on
    // the device is enough to suppress it.
    if (Session::IsLoggedIn() || currentChallange || challangeWasRead) co_return;
    DateTime last;
    // A missing or unreadable time counts as never reminded, so the message is shown.
    if (Prefs::HasKey(lastLoginMessageKey) && DateTime::TryParse(Prefs::GetString(lastLoginMessageKey), last) &&
        DateTime::TotalSecondsBetween(last, DateTime::Now()) < loginMessageEverySeconds)
        co_return;
    co_await WaitForSeconds{announceWaitSeconds};
    while (!IngameUI::IsVisible()) co_await WaitForSeconds{announceWaitSeconds};
    // Noted only when the message is about to appear, so a scene left during the wait does not use
    // up the reminder.
    Prefs::SetString(lastLoginMessageKey, DateTime::Now().toSortableString());
    Mission_UI::MessageBoxNoTranslate(Trl::Get(Platform::winStore ? "tLoginToGetChallangeOfTheDayMessage_NoMulti"
                                                                   : "tLoginToGetChallangeOfTheDayMessage"),
                                      false, nullptr);
}

Routine ChallangeOfTheDay::AnnounceRoutine() {
    if (!currentChallange || currentChallangeIsCompleted) co_return;
    // Only an id above the last announced one is news, so returning to the scene on the same day
    // does not announce the challenge again.
    if (Prefs::HasKey(lastNewKey) && currentChallange->id <= Prefs::GetInt(lastNewKey)) co_return;
    co_await WaitForSeconds{announceWaitSeconds};
    while (!IngameUI::IsVisible()) co_await WaitForSeconds{announceWaitSeconds};
    // The day may have changed during the wait and taken the challenge away, so it is tested again
    // before its id is used.
    if (!currentChallange) co_return;
    Prefs::SetInt(lastNewKey, currentChallange->id);
    Mission_UI::MessageBoxNoTranslate(Trl::Get("tChallangeOfTheDayLabel") + "\n\n" + GetCurrentChallangeInfoText() +
                                          "\n\n" + Trl::Get("tChallangeOfTheDayRewardInfo"),
                                      false, nullptr);
    SoundManager::Play(eSoundFX::check_out);
}
