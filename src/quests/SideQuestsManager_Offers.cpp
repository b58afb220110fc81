// SideQuestsManager: between a giver and the player. The click on the giver's base (hand
// in, offer, introduction), the generation of a mission with its targets, seed and reward,
// the values drawn again from the seed, the reset that schedules the next offer, and the
// invitation that tells the player a giver has work.
#include <algorithm>
#include <cmath>

#include "frame/NameGenerator.h"
#include "frame/SRand.h"
#include "frame/Trl.h"
#include "platform/core/Routine.h"
#include "platform/core/ToInt.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "quests/QuestsManager.h"
#include "quests/SideQuestsManager.h"
#include "quests/Window_Quest.h"
#include "screens/Mission_UI.h"
#include "screens/Window_OpenWorldLocations.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "ships/ShipsManager.h"
#include "state/Cargo.h"
#include "state/Manifest.h"
#include "state/Party.h"
#include "state/Player.h"
#include "ui/game/IngameUI.h"
#include "world/Location.h"
#include "world/Map.h"
#include "world/TreasureIsland.h"

namespace {

using T = eSideQuestMissionType;

// Draw indices of the seeded values (the texts' indices sit beside the texts).
constexpr int drawTreasureDifficulty = 8;
// Each index is a separate draw from one mission seed. The counts and cargo are drawn again on
// each call, so changing a number here changes what a mission already under way asks for.
constexpr int drawShipsToDestroy = 9;
constexpr int drawEscorts = 10;
constexpr int drawPassengerReward = 12;
constexpr int drawCargoType = 14;
constexpr int drawCargoWeight = 15;
constexpr int drawSmugglerReward = 16;
constexpr int drawEscortReward = 17;
constexpr int drawJustForFunReward = 18;

// Upper end, not reached: a seed lies between 0 and 9999999.
constexpr int seedMax = 10000000;
constexpr int generationTries = 3;
// Bounds the redraws, so a party that keeps coming up cannot hold the loop forever.
constexpr int partyRedraws = 10;
// eParticleSelection num: no marker.
constexpr int noSelection = 5;
constexpr float invitationDelay = 6.0f;
constexpr float hudPoll = 0.5f;

// The class is held at 1 or more, because rewards and upper counts multiply by it and a 0 would
// wipe out that part of them.
int ShipClass() { return std::max(1, static_cast<int>(Player::maxShipClass)); }

// A type without parameters gets a static default row, so callers can use the reference without a
// check and it stays valid after the call.
const SideQuestsMissionParams& Row(T type) {
    static const SideQuestsMissionParams none{};
    const SideQuestsMissionParams* p = SideQuestsManager::GetMissionParams(type);
    return p ? *p : none;
}

// The upper end (inclusive) of a count drawn from I1 to (int)(F3 x class + I2).
int UpperCount(const SideQuestsMissionParams& r) {
    // The cast drops the fraction: with F3 0.5, class 3 and I2 2 the sum is 3.5 and the count ends
    // at 3. Callers add 1 because the seeded range leaves out its upper end.
    return static_cast<int>(r.paramF3 * static_cast<float>(ShipClass()) + static_cast<float>(r.paramI2));
}

// A fixed part plus between half and all of the variable part, repeatable for the same seed and
// index. With I4 100 and I5 300 the draw starts at 150, so the result starts at 250.
int HalfToFull(const SideQuestData& d, int index) {
    const SideQuestsMissionParams& r = Row(d.currentMissionType);
    return r.paramI4 + SRand::Range(d.currentMissionRandSeed, index, r.paramI5 / 2, r.paramI5);
}

// eParty::num stands for "no party" when the area is negative or has no location;
// StartMissionAtSea tests for that value.
eParty PartyOf(int area) {
    const Location* l = area >= 0 ? Map::GetLocation(area) : nullptr;
    return l ? static_cast<eParty>(l->GetParty()) : eParty::num;
}

// The treasure island's window comes first while an island instance exists. The pointer is only
// borrowed, and it is null when neither screen has a window.
Window_Quest* QuestWindow() {
    if (TreasureIsland::instance) return TreasureIsland::instance->windowQuest.get();
    return Mission_UI::inst ? Mission_UI::inst->windowQuest.get() : nullptr;
}

void ShowInQuestWindow(const std::string& text) {
    if (Window_Quest* w = QuestWindow())
        w->ShowText(text, false, true, nullptr);
    else
        Log::Warning("SideQuests - no quest window for: " + text);
}

bool Nautilus() {
    const Ship* s = ShipControl::GetShip();
    return s && s->manifest && s->manifest->nautilus;
}

// The registry walk of the target pickers: the locations that are not marked by either
// quest system and pass the test.
template <class Test> int PickLocation(Test test) {
    // Returns an area, or -1 when no location qualifies; HasMissionTargets turns that -1 into a
    // failed generation. The pick uses the ordinary random stream, not the mission seed, so the
    // result has to be stored.
    std::vector<int> candidates;
    if (const auto& all = Map::GetAllLocations()) {
        for (const Ref<Location>& r : *all) {
            Location* l = r.get();
            if (!l || !test(*l)) continue;
            // A location with any marker is passed over, so a new target does not land on a place
            // that a main or side quest already points at.
            if (QuestsManager::GetLocationSelectionOnMap(l->area) != noSelection) continue;
            if (SideQuestsManager::GetLocationSelectionOnMap(l->area) != noSelection) continue;
            candidates.push_back(l->area);
        }
    }
    if (candidates.empty()) return -1;
    return candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
}

void Uncover(int area) {
    if (area >= 0 && !Player::IsLocationKnown(area)) Player::UncoverLocation(area);
}

}  // namespace

// OnClickSideQuestGiverBase stores the giver and area of its last message. The button stays hidden
// while both still match, so the same giver cannot be clicked again on the spot.
bool SideQuestsManager::CanShowClickOnGiverButton(eSideQuestsGiver giver) {
    return GetGiverData(giver) != nullptr && !(giver == lastMessageGiver && Player::area == lastMessageArea);
}

// The scheduled day itself counts: with nextQuestDay 12 the giver is ready on day 12.
bool SideQuestsManager::IsGiverReadyForMission(eSideQuestsGiver giver) {
    const SideQuestData* d = GetGiverData(giver);
    return d && d->currentMissionType == T::none && Player::day >= d->nextQuestDay;
}

bool SideQuestsManager::IsGiverActiveMission(eSideQuestsGiver giver) {
    const SideQuestData* d = GetGiverData(giver);
    return d && d->currentMissionType != T::none;
}

bool SideQuestsManager::IsGiverActiveMissionDone(eSideQuestsGiver giver) {
    // The second lookup can be dereferenced because IsGiverActiveMission has already returned
    // false for a giver without data.
    return IsGiverActiveMission(giver) && GetGiverData(giver)->currentMissionDone;
}

bool SideQuestsManager::IsGiverActiveMissionFailed(eSideQuestsGiver giver) {
    return IsGiverActiveMission(giver) && GetGiverData(giver)->currentMissionFailed;
}

// A click does one of three things: it closes the running mission, generates a new one if the
// giver is ready, or falls through to an idle line. A first meeting puts the introduction in front
// of whatever text resulted.
void SideQuestsManager::OnClickSideQuestGiverBase(eSideQuestsGiver giver) {
    SideQuestData* data = GetGiverData(giver);
    const SideQuestsGiverParams* params = GetGiverParams(giver);
    if (!data || !params) return;
    std::string text;
    if (data->currentMissionType != T::none) {
        // Drops the manager's shared reference to this record before the mission in it is closed
        // and cleared.
        if (currentMission.get() == data) currentMission.reset();
        if (data->currentMissionType == T::captureShipAndDeliver) {
            // Paid only for a ship that is handed over here; a lost ship, one taken back
            // by others, or the player's last ship is no delivery.
            bool delivered = false;
            // The second progress value holds the UID of the captured ship; 0 means there is none,
            // so no search is made.
            Manifest* m = data->currentMissionProgressParam2 != 0
                              ? ShipsManager::FindManifestByUID(data->currentMissionProgressParam2)
                              : nullptr;
            if (m && m->ship && m->ship->party == playerParty) {
                const auto* ships = ShipControl::GetShips();
                // At least two ships are required, so that one remains after the handover.
                if (ships && *ships && (*ships)->size() > 1) {
                    m->isPirate = false;
                    // The ship changes party first; then its manifest leaves the player's list and
                    // the ship control is told to refresh its ships.
                    m->ship->SetParty(ToInt(params->giverParty));
                    if (auto own = Player::FindManifestByUID(m->uid)) {
                        Player::RemoveManifest(own);
                        if (ShipControl* c = ShipControl::Instance()) c->UpdateShips();
                    }
                    delivered = true;
                }
            }
            // A capture marked done but not delivered is turned into a failure here, before the
            // branch below reads the flag, so it gets the failure text and no gold.
            if (!delivered && data->currentMissionDone) {
                data->currentMissionDone = false;
                data->currentMissionFailed = true;
            }
        }
        if (data->currentMissionType == T::escortShip) RemoveEscortedShip(*data);
        // Whatever is not marked done takes the failure branch. Text and reward must both come
        // before ResetMission, which clears the type, seed and reward value they depend on.
        if (data->currentMissionDone) {
            text = GetDoneMissionText(*data);
            AddRewardFromMission(*data);
        } else {
            text = GetFailedMissionText(*data, true);
        }
        ResetMission(*data, true);
    } else if (IsGiverReadyForMission(giver)) {
        // A try fails when its targets cannot be found, and it leaves the record untouched, so the
        // next try can draw again. If all of them fail, the text stays empty and an idle line may
        // follow.
        for (int i = 0; i < generationTries; ++i)
            if (GenerateMission(*data)) break;
        if (data->currentMissionType != T::none) text = GetStartMissionText(*data, true);
    }
    const std::string name = GiverName(giver);
    // The flag is set even when no introduction text exists, so the search by prefix runs once per
    // giver.
    if (!data->shownIntroduce) {
        data->shownIntroduce = true;
        const std::vector<std::string> keys = Trl::GetTextsKeysWithPrefix("tSQD_" + name + "_Introduce_");
        if (!keys.empty()) {
            const std::string intro = Trl::Get(keys[static_cast<size_t>(Random::Range(0, static_cast<int>(keys.size())))]);
            // With a mission text present, the introduction becomes the first page and the mission
            // the second; without one, the introduction stands alone and also keeps the idle line
            // away.
            text = text.empty() ? intro : intro + "\n<page_break>\n" + text;
        }
    }
    if (text.empty()) {
        const std::vector<std::string> keys = Trl::GetTextsKeysWithPrefix("tSQD_" + name + "_Idle_");
        if (keys.empty()) return;
        text = Trl::Get(keys[static_cast<size_t>(Random::Range(0, static_cast<int>(keys.size())))]);
    }
    ShowInQuestWindow(text);
    // Remembered for CanShowClickOnGiverButton, and only once a text has been sent to the window.
    lastMessageGiver = giver;
    lastMessageArea = Player::area;
    Player::RaiseChangesCounter();
    if (Window_OpenWorldLocations::instance) Window_OpenWorldLocations::SetUpdateNow();
}

// The steps of GenerateMission, in the order it takes them.

eSideQuestMissionType SideQuestsManager::DrawMissionType(const SideQuestsGiverParams& g, const SideQuestData& data) {
    const bool nautilus = Nautilus();
    auto takesPart = [nautilus](T t) {
        // With the nautilus, the three ship capture types are left out of both the total and the
        // walk. The two loops must use the same filter, or the drawn number would not fit the
        // running sum.
        return !(nautilus && (t == T::captureShip || t == T::captureShipWithEscort || t == T::captureShipAndDeliver));
    };
    int total = 0;
    for (T t : g.missionTypes)
        if (takesPart(t)) total += Row(t).selectWeight;
    const int b = total > 0 ? Random::Range(0, total) : 0;
    T type = g.missionTypes.front();
    int sum = 0;
    for (T t : g.missionTypes) {
        if (!takesPart(t)) continue;
        sum += Row(t).selectWeight;
        // The first type whose running sum reaches the drawn number wins. With weights 3 and 5 and
        // a draw of 6, the sum 3 falls short and the sum 8 picks the second type.
        if (sum >= b) {
            type = t;
            break;
        }
    }
    // The testers take each type in turn.
    if (QuestsManager::testSettings) {
        const auto& list = g.missionTypes;
        const auto it = std::find(list.begin(), list.end(), data.prevMissionType);
        // Takes the entry after the previous type and wraps at the end: in a list A, B, C a
        // previous C gives A. This replaces the weighted draw, including its nautilus filter; a
        // previous type not in the list leaves the draw as it was.
        if (it != list.end()) type = std::next(it) == list.end() ? list.front() : *std::next(it);
    }
    return type;
}

// Only chooses places and parties and writes nothing to the giver's record, so a failed choice
// costs nothing. A picker that finds no town hands back -1, and PartyOf turns that into
// eParty::num.
SideQuestsManager::MissionTargets SideQuestsManager::PickMissionTargets(eSideQuestMissionType type) {
    MissionTargets m;
    switch (type) {
        case T::destroyOneShip:
        case T::destroyManyShips:
        case T::captureShip:
        case T::captureShipWithEscort:
            m.target = Map::GetRandomFreeIslandArea();
            // eParty::num excludes no further party here; the flag of the player's current ship is
            // still avoided.
            m.party = static_cast<eParty>(GetRandomPartyDifferentThenCurrentShipFlag(eParty::num));
            break;
        case T::captureShipAndDeliver:
            m.target = Map::GetRandomFreeIslandArea();
            m.party = static_cast<eParty>(Party::GetRandomPirateParty());
            // The ship is to be brought back to the area where the mission is given, so the second
            // target is the player's present area.
            m.target2 = Player::area;
            m.party2 = PartyOf(m.target2);
            break;
        case T::captureTown:
            m.target = GetRandomTownForCapture();
            m.party = PartyOf(m.target);
            break;
        case T::findTreasure: m.target = Map::GetRandomFreeIslandArea(); break;
        case T::passengerTransport:
            // No area is -1, so this first pick excludes nothing; the second pick excludes the
            // first town, which keeps start and destination apart.
            m.target = GetRandomTownForMerchantMission(-1);
            m.party = PartyOf(m.target);
            m.target2 = GetRandomTownForMerchantMission(m.target);
            m.party2 = PartyOf(m.target2);
            break;
        case T::buySellGoods:
        case T::justForFun:
            m.target = GetRandomTownForMerchantMission(-1);
            m.party = PartyOf(m.target);
            break;
        case T::smuggler:
            m.target = Map::GetRandomFreeIslandArea();
            m.party = eParty::smugglers;
            m.target2 = GetRandomTownForMerchantMission(m.target);
            m.party2 = PartyOf(m.target2);
            break;
        case T::escortShip:
            // An escort starts where the player is now, and that area is excluded when the
            // destination is drawn.
            m.target = Player::area;
            m.party = PartyOf(m.target);
            m.target2 = GetRandomTownForMerchantMission(Player::area);
            m.party2 = PartyOf(m.target2);
            break;
        default: break;
    }
    return m;
}

// Negative areas mean that nothing was found. Passenger and smuggler missions need both ends of
// the trip.
bool SideQuestsManager::HasMissionTargets(eSideQuestMissionType type, const MissionTargets& m) {
    if (m.target < 0) return false;
    return !((type == T::passengerTransport || type == T::smuggler) && m.target2 < 0);
}

// Fills every mission field anew, so that nothing from an earlier mission remains. The caller must
// have checked the targets first.
void SideQuestsManager::SetUpMission(SideQuestData& data, eSideQuestMissionType type, const MissionTargets& m) {
    data.currentMissionInvited = false;
    data.currentMissionType = type;
    data.currentMissionTargetLocation = m.target;
    data.currentMissionTargetParty = m.party;
    data.currentMissionTarget2Location = m.target2;
    data.currentMissionTarget2Party = m.party2;
    // This one number is what the ship counts, treasure difficulty, cargo and ship name are later
    // drawn from, which is why those values are not stored themselves.
    data.currentMissionRandSeed = Random::Range(0, seedMax);
    data.currentMissionRewardType = eSideQuestRewardType::gold;
    data.currentMissionRewardValue = 0;
    data.currentMissionDone = data.currentMissionFailed = data.currentMissionDisplayedFinishDlg = false;
    data.currentMissionProgressParam1 = data.currentMissionProgressParam2 = 0;
    data.currentMissionWasBrakenByEncounter = false;
    data.currentMissionDialogStorySuffix.clear();
    // Must follow the type, target and seed, because the reward is worked out from them. The
    // result is stored, so a later rise in ship class does not change the agreed pay.
    data.currentMissionRewardValue = GetMissionReward(data);
    Log::Info(std::string("SideQuests - mission generated: ") + GiverName(data.giver) + " " + MissionTypeName(type) +
              " target " + std::to_string(m.target) + " second " + std::to_string(m.target2) + " reward " +
              std::to_string(data.currentMissionRewardValue));
}

// The targets uncovered on the map (a treasure mission hands over its map) and shown.
void SideQuestsManager::ShowMissionTargets(const SideQuestData& data) {
    const T type = data.currentMissionType;
    const int target = data.currentMissionTargetLocation, target2 = data.currentMissionTarget2Location;
    Uncover(target);
    // A map is added only if the area has no treasure yet, which avoids a second one for the same
    // island.
    if (type == T::findTreasure && !Player::IsTreasureInArea(target)) Player::AddTreasureMap(target);
    Map::CenterOnLocationAfterOpen(Map::GetLocation(target), true, false);
    if (target2 >= 0) {
        Uncover(target2);
        // The first target of an escort is the player's own area, so the destination is requested
        // as well. Other types have only their first target centred.
        if (type == T::escortShip) Map::CenterOnLocationAfterOpen(Map::GetLocation(target2), true, false);
    }
}

// What the new mission changes at sea: the pirate status, the finish dialogue's clock and
// the ship to escort.
void SideQuestsManager::StartMissionAtSea(SideQuestData& data) {
    const T type = data.currentMissionType;
    const int target = data.currentMissionTargetLocation;
    // The status is cleared only when the target has a real owner other than the player;
    // eParty::num means there is no such party.
    if (IsMissionTypeResetingPirateStatus(type) && PartyOf(target) != eParty::player && PartyOf(target) != eParty::num)
        ShipControl::SetPirateStatusInAllShips(false);
    if (SideQuestsManager* self = instance.get()) self->lastMissionDisplayedFinishDlgTime = 0;
    if (type == T::escortShip) {
        data.currentMissionProgressParam1 = 1;
        // The shared reference and the progress value are set before the coroutine starts, because
        // it receives this mission and may read them from its first step.
        currentMission = Shared(data);
        if (SideQuestsManager* self = instance.get()) self->StartCoroutine(self->CreateMissionEscortShip(currentMission));
    }
}

// Returns false with the record unchanged, since both early exits come before SetUpMission. From
// there on the order matters: the later steps read the type and targets from the record.
bool SideQuestsManager::GenerateMission(SideQuestData& data) {
    const SideQuestsGiverParams* g = GetGiverParams(data.giver);
    if (!g || g->missionTypes.empty()) return false;
    const T type = DrawMissionType(*g, data);
    const MissionTargets targets = PickMissionTargets(type);
    if (!HasMissionTargets(type, targets)) return false;
    SetUpMission(data, type, targets);
    ShowMissionTargets(data);
    StartMissionAtSea(data);
    return true;
}

void SideQuestsManager::ResetMission(SideQuestData& d, bool setNextDay) {
    // Saved before the type is cleared; the test rotation in DrawMissionType continues from it.
    d.prevMissionType = d.currentMissionType;
    d.currentMissionType = T::none;
    d.currentMissionInvited = false;
    d.currentMissionTargetLocation = d.currentMissionTarget2Location = -1;
    d.currentMissionTargetParty = d.currentMissionTarget2Party = eParty::num;
    d.currentMissionRandSeed = 0;
    d.currentMissionDone = d.currentMissionFailed = d.currentMissionDisplayedFinishDlg = false;
    d.currentMissionRewardType = eSideQuestRewardType::none;
    d.currentMissionRewardValue = 0;
    d.currentMissionDialogStorySuffix.clear();
    d.currentMissionProgressParam1 = d.currentMissionProgressParam2 = 0;
    d.currentMissionWasBrakenByEncounter = false;
    // Without this flag the earlier nextQuestDay stays in force.
    if (setNextDay) {
        const SideQuestsGiverParams* g = GetGiverParams(d.giver);
        const int lo = g ? g->delayDaysMin : 0, hi = g ? g->delayDaysMax : 0;
        // The 1 makes the longest delay possible: on day 10 with delays 2 to 4 the next offer
        // falls on day 12, 13 or 14. A giver without parameters is ready again the same day.
        d.nextQuestDay = Player::day + Random::Range(lo, hi + 1);
    }
}

void SideQuestsManager::AddRewardFromMission(SideQuestData& d) {
    // Pays the value stored at generation. After ResetMission the type is none, so another call
    // adds nothing.
    if (d.currentMissionRewardType != eSideQuestRewardType::gold) return;
    Player::AddGold(d.currentMissionRewardValue);
    Player::RaiseChangesCounter();
}

// Works only on a record whose type, seed and targets are already set; a type without a rule is
// worth 0. Apart from the 0 for an absent town, the helpers below pass their sum through
// RoundUpReward.
int SideQuestsManager::GetMissionReward(const SideQuestData& d) {
    switch (d.currentMissionType) {
        case T::destroyOneShip:
        case T::destroyManyShips: return GetMissionDestroyShipsReward(d);
        case T::captureShip:
        case T::captureShipWithEscort:
        case T::captureShipAndDeliver: return GetMissionCaptureShipReward(d);
        case T::captureTown: return GetCaptureTownReward(d);
        case T::findTreasure: return GetTreasureIslandReward(d);
        case T::passengerTransport: return GetPassengerTransportReward(d);
        case T::buySellGoods: return GetBuySellGoodsReward(d);
        case T::smuggler: return GetSmugglerReward(d);
        case T::escortShip: return GetEscortShipReward(d);
        case T::justForFun: return GetJustForFunReward(d);
        default: return 0;
    }
}

int SideQuestsManager::GetMissionDestroyShipsReward(const SideQuestData& d) {
    const SideQuestsMissionParams& r = Row(d.currentMissionType);
    const float ships = static_cast<float>(GetMissionDestroyShipsCount(d));
    // With I4 100, F6 1.5, I5 50, two ships and class 3, the product is 300, the factor makes it
    // 450 and the fixed part gives 550 before rounding.
    return RoundUpReward(static_cast<int>(
        static_cast<float>(r.paramI4) + r.paramF6 * (ships * static_cast<float>(r.paramI5) * static_cast<float>(ShipClass()))));
}

int SideQuestsManager::GetMissionCaptureShipReward(const SideQuestData& d) {
    const SideQuestsMissionParams& r = Row(d.currentMissionType);
    const int escorts = GetMissionCaptureEscortCount(d);
    // The target ship counts once and each escort once more. With I5 100, two escorts and class 2
    // that is 300 times 2, or 600, before F6 and the fixed part I4.
    return RoundUpReward(static_cast<int>(static_cast<float>(r.paramI4) +
                                          r.paramF6 * static_cast<float>((r.paramI5 + escorts * r.paramI5) * ShipClass())));
}

int SideQuestsManager::GetCaptureTownReward(const SideQuestData& d) {
    const Location* l = Map::GetLocation(d.currentMissionTargetLocation);
    if (!l) return 0;
    const SideQuestsMissionParams& r = Row(T::captureTown);
    // Larger towns pay more: I4 200 and I5 50 with size 3 give 350 before rounding.
    return RoundUpReward(r.paramI4 + r.paramI5 * l->size);
}

int SideQuestsManager::GetTreasureIslandReward(const SideQuestData& d) {
    const SideQuestsMissionParams& r = Row(T::findTreasure);
    return RoundUpReward(r.paramI4 + GetTreasureIslandDifficulty(d) * r.paramI5);
}

int SideQuestsManager::GetPassengerTransportReward(const SideQuestData& d) {
    return RoundUpReward(HalfToFull(d, drawPassengerReward));
}

int SideQuestsManager::GetBuySellGoodsReward(const SideQuestData& d) {
    // The pay is a share of the goods' cost, so it follows both the cargo type and the count drawn
    // from the seed.
    return RoundUpReward(static_cast<int>(Row(T::buySellGoods).paramF3 * static_cast<float>(GetBuySellGoodsCosts(d))));
}

int SideQuestsManager::GetSmugglerReward(const SideQuestData& d) { return RoundUpReward(HalfToFull(d, drawSmugglerReward)); }
int SideQuestsManager::GetEscortShipReward(const SideQuestData& d) { return RoundUpReward(HalfToFull(d, drawEscortReward)); }
int SideQuestsManager::GetJustForFunReward(const SideQuestData& d) {
    return RoundUpReward(HalfToFull(d, drawJustForFunReward));
}

// Types other than destroyManyShips have exactly one ship, so the reward formula serves both
// destroy types. For the others the draw repeats as long as seed and ship class stay the same.
int SideQuestsManager::GetMissionDestroyShipsCount(const SideQuestData& d) {
    if (d.currentMissionType != T::destroyManyShips) return 1;
    const SideQuestsMissionParams& r = Row(T::destroyManyShips);
    return SRand::Range(d.currentMissionRandSeed, drawShipsToDestroy, r.paramI1, UpperCount(r) + 1);
}

int SideQuestsManager::GetMissionCaptureEscortCount(const SideQuestData& d) {
    // No escorts for the plain capture types, which leaves only the target ship in their reward.
    if (d.currentMissionType != T::captureShipWithEscort) return 0;
    const SideQuestsMissionParams& r = Row(T::captureShipWithEscort);
    return SRand::Range(d.currentMissionRandSeed, drawEscorts, r.paramI1, UpperCount(r) + 1);
}

int SideQuestsManager::GetTreasureIslandDifficulty(const SideQuestData& d) {
    const SideQuestsMissionParams& r = Row(T::findTreasure);
    return SRand::Range(d.currentMissionRandSeed, drawTreasureDifficulty, r.paramI1, UpperCount(r) + 1);
}

int SideQuestsManager::GetBuySellGoodsCargoType(const SideQuestData& d) {
    // The result indexes the Cargo weight and price tables, so it must stay below goodsCount.
    return SRand::Range(d.currentMissionRandSeed, drawCargoType, 0, goodsCount);
}

int SideQuestsManager::GetBuySellGoodsCargoCount(const SideQuestData& d) {
    const SideQuestsMissionParams& r = Row(T::buySellGoods);
    // I2 itself is not drawn here, unlike the counts that go through UpperCount, because no 1 is
    // added.
    const int w = SRand::Range(d.currentMissionRandSeed, drawCargoWeight, r.paramI1, r.paramI2);
    const int unit = Cargo::weight[static_cast<size_t>(GetBuySellGoodsCargoType(d))];
    // Rounds up, so the goods weigh at least the drawn amount: weight 50 with 20 per unit gives 69
    // / 20, which is 3 units.
    return (w + unit - 1) / unit;
}

int SideQuestsManager::GetBuySellGoodsCosts(const SideQuestData& d) {
    return GetBuySellGoodsCargoCount(d) * Cargo::priceB[static_cast<size_t>(GetBuySellGoodsCargoType(d))];
}

std::string SideQuestsManager::GetCaptureOrEscortShipName(const SideQuestData& d) {
    // The name generator uses the shared random stream. It is seeded for this one call, so the
    // mission always gives the same name, and then put back; otherwise each call would restart the
    // random sequence for the rest of the game.
    const Random::State saved = Random::GetState();
    Random::InitState(d.currentMissionRandSeed);
    std::string name = NameGenerator::Get();
    Random::SetState(saved);
    return name;
}

int SideQuestsManager::GetRandomTownForCapture() {
    return PickLocation([](Location& l) {
        const int p = l.GetParty();
        // Only towns the player already knows and that belong to a town nation can be capture
        // targets.
        return l.IsTown() && Player::IsLocationKnown(l.area) && IsTownNation(p);
    });
}

int SideQuestsManager::GetRandomTownForMerchantMission(int except) {
    return PickLocation([except](Location& l) {
        if (l.area == except || !l.IsTown()) return false;
        // An undiscovered town is allowed, since ShowMissionTargets uncovers it, but not one that
        // the quests still keep hidden.
        if (!Player::IsLocationKnown(l.area) && l.hiddenByQuests) return false;
        return l.GetParty() <= lastTownNationParty;
    });
}

int SideQuestsManager::GetRandomPartyDifferentThenCurrentShipFlag(eParty exceptParty) {
    int p = Party::GetRandomParty();
    const Ship* s = ShipControl::GetShip();
    // Without a ship or manifest there is no flag to compare with, and the first draw is returned
    // as it is.
    if (!s || !s->manifest) return p;
    // When the redraws run out, the last draw is returned even if it still matches.
    for (int i = 0; i < partyRedraws && (p == s->manifest->flag || p == ToInt(exceptParty)); ++i)
        p = Party::GetRandomParty();
    return p;
}

// Makes at most one invitation per run, from the first giver in the list that qualifies, and none
// on a treasure island.
Routine SideQuestsManager::InviteRoutine() {
    if (TreasureIsland::instance) co_return;
    co_await WaitForSeconds{invitationDelay};
    while (!IngameUI::IsVisible()) co_await WaitForSeconds{hudPoll};
    const auto targets = QuestsManager::GetTargetsPosition();
    // Main quest targets in the area take precedence, and an area without a map location gets no
    // invitation. Checked after the waits, so it sees the state at the moment of display.
    if ((targets && !targets->empty()) || Map::GetLocation(Player::area) == nullptr) co_return;
    for (const auto& d : questsData) {
        if (!d || d->currentMissionType != T::none) continue;
        if (!IsGiverReadyForMission(d->giver) || d->currentMissionInvited) continue;
        Location* base = Map::GetSideQuestsGiverBaseLocation(ToInt(d->giver));
        // A player already at the giver's base needs no call to go there.
        if (base && base->area == Player::area) continue;
        const std::string text = GetInviteMissionText(*d);
        // The flag is not set for a giver without a text, so a later run can try that giver again.
        if (text.empty()) continue;
        // Keeps later runs from repeating the invitation; SetUpMission and ResetMission clear it
        // for the next offer.
        d->currentMissionInvited = true;
        ShowInQuestWindow(text);
        // The base is centred only when the main quests have not asked for a location of their
        // own, which is what -1 means here.
        if (QuestsManager::GetLocationForCenterOnMap() == -1) Map::CenterOnLocationAfterOpen(base, false, false);
        co_return;
    }
}
