#include "quests/SideQuestsManager.h"

#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/text/Invariant.h"
#include "platform/text/StringUtil.h"
#include "state/Player.h"
#include "world/Location.h"
#include "world/Map.h"

REGISTER_COMPONENT(SideQuestsManager, Component)

namespace {

// eParticleSelection values.
constexpr int kSelectionSideQuest = 4;
constexpr int kSelectionNone = 5;

// No open-sea traffic this long after a mission's finish dialogue (game seconds).
constexpr float kFinishDialogueQuiet = 30;

// Parts of a giver record before its used stories.
constexpr size_t kGiverFixedParts = 16;

int32_t IntOrZero(const std::string& s) {
    int32_t v = 0;
    return Invariant::TryParseInt(s, v) ? v : 0;
}

// Texts written into the record unescaped: one holding a separator of this record or of
// the save record around it would shift every later field.
bool IsSafeText(const std::string& text) { return text.find_first_of(",|;") == std::string::npos; }

std::string I(int32_t v) { return Invariant::ToString(v); }
template <class E> std::string E2S(E e) { return Invariant::ToString(static_cast<int32_t>(e)); }
std::string B(bool b) { return b ? "1" : "0"; }

std::string GiverRecord(const SideQuestData& d) {
    std::vector<std::string> p;
    p.push_back(E2S(d.giver));
    p.push_back(B(d.shownIntroduce));
    p.push_back(I(d.completedQuestsCount));
    p.push_back(E2S(d.prevMissionType));
    p.push_back(I(d.nextQuestDay));
    p.push_back(B(d.currentMissionInvited));
    p.push_back(E2S(d.currentMissionType));
    p.push_back(I(d.currentMissionTargetLocation));
    p.push_back(E2S(d.currentMissionTargetParty));
    p.push_back(I(d.currentMissionRandSeed));
    p.push_back(E2S(d.currentMissionRewardType));
    p.push_back(I(d.currentMissionRewardValue));
    if (IsSafeText(d.currentMissionDialogStorySuffix)) {
        p.push_back(d.currentMissionDialogStorySuffix);
    } else {
        Log::Error("SideQuestsManager.GetSaveString: story suffix '" +
                   d.currentMissionDialogStorySuffix + "' holds a separator; saved empty");
        p.emplace_back();
    }
    p.push_back(B(d.currentMissionDone));
    p.push_back(B(d.currentMissionFailed));
    std::vector<std::string> stories;
    for (const std::string& s : d.usedStoriesTexts) {
        if (IsSafeText(s))
            stories.push_back(s);
        else
            Log::Error("SideQuestsManager.GetSaveString: used story '" + s +
                       "' holds a separator; not saved");
    }
    p.push_back(I(static_cast<int32_t>(stories.size())));
    for (auto& s : stories) p.push_back(std::move(s));
    p.push_back(I(d.currentMissionTarget2Location));
    p.push_back(E2S(d.currentMissionTarget2Party));
    p.push_back(I(d.currentMissionProgressParam1));
    p.push_back(I(d.currentMissionProgressParam2));
    p.push_back(B(d.currentMissionWasBrakenByEncounter));
    return StringUtil::Join(p, "|");
}

std::shared_ptr<SideQuestData> ReadGiverRecord(const std::vector<std::string>& p) {
    auto d = std::make_shared<SideQuestData>();
    d->giver = static_cast<eSideQuestsGiver>(IntOrZero(p[0]));
    d->shownIntroduce = IntOrZero(p[1]) > 0;
    d->completedQuestsCount = IntOrZero(p[2]);
    d->prevMissionType = static_cast<eSideQuestMissionType>(IntOrZero(p[3]));
    d->nextQuestDay = IntOrZero(p[4]);
    d->currentMissionInvited = IntOrZero(p[5]) > 0;
    d->currentMissionType = static_cast<eSideQuestMissionType>(IntOrZero(p[6]));
    d->currentMissionTargetLocation = IntOrZero(p[7]);
    d->currentMissionTargetParty = static_cast<eParty>(IntOrZero(p[8]));
    d->currentMissionRandSeed = IntOrZero(p[9]);
    d->currentMissionRewardType = static_cast<eSideQuestRewardType>(IntOrZero(p[10]));
    d->currentMissionRewardValue = IntOrZero(p[11]);
    d->currentMissionDialogStorySuffix = p[12];
    d->currentMissionDone = IntOrZero(p[13]) > 0;
    d->currentMissionFailed = IntOrZero(p[14]) > 0;
    const int32_t k = IntOrZero(p[15]);
    size_t i = kGiverFixedParts;
    for (int32_t s = 0; s < k && i < p.size(); ++s) d->usedStoriesTexts.push_back(p[i++]);
    if (i < p.size()) d->currentMissionTarget2Location = IntOrZero(p[i++]);
    if (i < p.size()) d->currentMissionTarget2Party = static_cast<eParty>(IntOrZero(p[i++]));
    if (i < p.size()) d->currentMissionProgressParam1 = IntOrZero(p[i++]);
    if (i < p.size()) d->currentMissionProgressParam2 = IntOrZero(p[i++]);
    if (i < p.size()) d->currentMissionWasBrakenByEncounter = IntOrZero(p[i++]) > 0;
    return d;
}

}  // namespace

void SideQuestsManager::Awake() { instance = this; }

void SideQuestsManager::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void SideQuestsManager::ClearAllMembers() {
    questsData.clear();
    lastMessageGiver = eSideQuestsGiver::none;
    lastMessageArea = -1;
    currentMission.reset();
    currentBreakingByEncounterArea = -1;
    currentBreakingByEncounterGiver = eSideQuestsGiver::none;
    unknownRestOfRecord.clear();
}

std::string SideQuestsManager::GetSaveString() {
    std::string s;
    auto add = [&s](const std::string& v) {
        s += v;
        s += ',';
    };
    add(tagSaveQuests);
    add(I(currentSaveVersion));
    add(E2S(lastMessageGiver));
    add(I(lastMessageArea));
    add("0");
    add("0");
    add(I(static_cast<int32_t>(questsData.size())));
    for (const auto& d : questsData) add(d ? GiverRecord(*d) : GiverRecord(SideQuestData{}));
    add(I(currentBreakingByEncounterArea));
    add(E2S(currentBreakingByEncounterGiver));
    s += unknownRestOfRecord;
    return s;
}

bool SideQuestsManager::LoadFromString(const std::string& s) {
    ClearAllMembers();
    if (s.empty()) return true;
    std::vector<std::string> f = StringUtil::Split(s, ',');
    // Every field is closed by ',': the empty item after the last one is no field.
    if (f.size() > 1 && f.back().empty()) f.pop_back();
    if (f[0] != tagSaveQuests) {
        Log::Warning("SideQuestsManager.LoadFromString: no side-quest record tag; nothing loaded");
        return false;
    }
    bool whole = true;
    if (f.size() > 2) lastMessageGiver = static_cast<eSideQuestsGiver>(IntOrZero(f[2]));
    if (f.size() > 3) lastMessageArea = IntOrZero(f[3]);
    const int32_t n = f.size() > 6 ? IntOrZero(f[6]) : 0;
    size_t consumed = 0;
    for (int32_t i = 0; i < n && 7 + static_cast<size_t>(i) < f.size(); ++i) {
        ++consumed;
        const std::vector<std::string> p = StringUtil::Split(f[7 + static_cast<size_t>(i)], '|');
        if (p.size() <= 15) {
            whole = false;
            continue;
        }
        questsData.push_back(ReadGiverRecord(p));
    }
    if (static_cast<size_t>(std::max(n, 0)) > consumed) whole = false;
    const size_t j = 7 + consumed;
    if (j < f.size()) {
        const int32_t area = IntOrZero(f[j]);
        currentBreakingByEncounterArea = area == 0 ? -1 : area;
    }
    if (j + 1 < f.size())
        currentBreakingByEncounterGiver = static_cast<eSideQuestsGiver>(IntOrZero(f[j + 1]));
    // Fields of a newer version are kept and written back unchanged.
    for (size_t i = j + 2; i < f.size(); ++i) {
        unknownRestOfRecord += f[i];
        unknownRestOfRecord += ',';
    }
    return whole;
}

SideQuestData* SideQuestsManager::GetQuestData(eSideQuestsGiver giver) {
    for (const auto& d : questsData)
        if (d && d->giver == giver) return d.get();
    return nullptr;
}

bool SideQuestsManager::CanShowClickOnGiverButton(eSideQuestsGiver giver) {
    return GetQuestData(giver) != nullptr && !(giver == lastMessageGiver && Player::area == lastMessageArea);
}

bool SideQuestsManager::IsGiverReadyForMission(eSideQuestsGiver giver) {
    const SideQuestData* d = GetQuestData(giver);
    return d && d->currentMissionType == eSideQuestMissionType::none && Player::day >= d->nextQuestDay;
}

bool SideQuestsManager::IsAreaTargetLocationOfQuest(int area, const SideQuestData& data,
                                                    bool allowBothTargets) {
    switch (data.currentMissionType) {
        case eSideQuestMissionType::passengerTransport:
        case eSideQuestMissionType::smuggler:
        case eSideQuestMissionType::captureShipAndDeliver:
        case eSideQuestMissionType::escortShip:
            if (allowBothTargets)
                return area == data.currentMissionTargetLocation ||
                       area == data.currentMissionTarget2Location;
            return area == (data.currentMissionProgressParam1 != 0 ? data.currentMissionTarget2Location
                                                                   : data.currentMissionTargetLocation);
        default:
            return area == data.currentMissionTargetLocation;
    }
}

SideQuestData* SideQuestsManager::GetActiveMissionOnLocation(int area, bool checkDoneOrFailed,
                                                             bool allowBothTargets) {
    for (const auto& d : questsData) {
        if (!d || d->currentMissionType == eSideQuestMissionType::none) continue;
        if (checkDoneOrFailed && (d->currentMissionDone || d->currentMissionFailed)) continue;
        if (IsAreaTargetLocationOfQuest(area, *d, allowBothTargets)) return d.get();
    }
    return nullptr;
}

int SideQuestsManager::GetLocationSelectionOnMap(int area) {
    const Location* loc = Map::GetLocation(area);
    if (!loc) return kSelectionNone;
    // The location names the giver whose base it is (none 0).
    const auto giver = static_cast<eSideQuestsGiver>(loc->sideQuestsGiverBase);
    if (giver != eSideQuestsGiver::none) {
        const SideQuestData* d = GetQuestData(giver);
        if (!d) return kSelectionNone;
        if (IsGiverReadyForMission(giver)) return kSelectionSideQuest;
        if (d->currentMissionDone || d->currentMissionFailed) return kSelectionSideQuest;
        return kSelectionNone;
    }
    return GetActiveMissionOnLocation(area, true, false) ? kSelectionSideQuest : kSelectionNone;
}

namespace {

// A mission that a voyage could be interrupted for: one is set, it is not failed, not
// interrupted before, and not done, except a delivery, which is done while the captured
// ship is still being delivered.
bool CanBeInterrupted(const SideQuestData& d) {
    if (d.currentMissionType == eSideQuestMissionType::none || d.currentMissionFailed ||
        d.currentMissionWasBrakenByEncounter)
        return false;
    return !d.currentMissionDone || d.currentMissionType == eSideQuestMissionType::captureShipAndDeliver;
}

}  // namespace

int SideQuestsManager::EncounterChance(eSideQuestMissionType type) {
    switch (type) {
        case eSideQuestMissionType::passengerTransport:
        case eSideQuestMissionType::buySellGoods:
        case eSideQuestMissionType::smuggler:
        case eSideQuestMissionType::captureShipAndDeliver:
        case eSideQuestMissionType::escortShip: return 50;
        default: return 0;
    }
}

int SideQuestsManager::GetBreakMapSailingByEncounter(int /*areaFrom*/, int areaTo, bool checkRnd) {
    for (size_t i = 0; i < questsData.size(); ++i) {
        const SideQuestData* d = questsData[i].get();
        if (!d || !CanBeInterrupted(*d)) continue;
        const int chance = EncounterChance(d->currentMissionType);
        if (chance == 0) continue;
        int destination = -1;
        switch (d->currentMissionType) {
            case eSideQuestMissionType::passengerTransport:
            case eSideQuestMissionType::smuggler:
            case eSideQuestMissionType::escortShip:
            case eSideQuestMissionType::captureShipAndDeliver:
                // Nothing on board yet: nothing to be attacked for.
                if (d->currentMissionProgressParam1 < 1) continue;
                destination = d->currentMissionTarget2Location;
                break;
            case eSideQuestMissionType::buySellGoods:
            case eSideQuestMissionType::justForFun: destination = d->currentMissionTargetLocation; break;
            default: Log::Error("Unknown mission type"); continue;
        }
        if (destination != areaTo) continue;
        // A draw from 0 to 99 at most the chance: 50 gives 51 chances in 100.
        if (checkRnd && Random::Range(0, 100) > chance) continue;
        return static_cast<int>(i);
    }
    return -1;
}

void SideQuestsManager::SetBreakingByEncounter(int idx, int inArea) {
    if (idx < 0 || static_cast<size_t>(idx) >= questsData.size()) return;
    SideQuestData* d = questsData[static_cast<size_t>(idx)].get();
    if (!d || !CanBeInterrupted(*d)) return;
    d->currentMissionWasBrakenByEncounter = true;
    currentBreakingByEncounterArea = inArea;
    currentBreakingByEncounterGiver = d->giver;
}

bool SideQuestsManager::AreOpenSeaShipRestrictedInCurrentMission() {
    const SideQuestsManager* self = instance.get();
    if (self == nullptr) return false;
    if (const SideQuestData* m = currentMission.get();
        m != nullptr && IsAreaTargetLocationOfQuest(Player::area, *m, true) &&
        (m->IsRunning() || !m->currentMissionDisplayedFinishDlg) && self->targetShips)
        return true;
    if (currentBreakingByEncounterArea >= 0 && self->encounteredShips && !self->encounteredShips->empty()) return true;
    return self->lastMissionDisplayedFinishDlgTime > 0 &&
           Time::time() - self->lastMissionDisplayedFinishDlgTime < kFinishDialogueQuiet;
}

void SideQuestsManager::ResetForTests() {
    ClearAllMembers();
    instance = nullptr;
}

REGISTER_TEST_RESET(SideQuestsManager)
