#include "quests/SideQuestsManager.h"

#include "frame/GameConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/text/Invariant.h"
#include "platform/text/StringUtil.h"
#include "quests/QuestsManager.h"
#include "state/Player.h"
#include "world/Location.h"
#include "world/Map.h"
#include "world/TreasureIsland.h"

REGISTER_COMPONENT(SideQuestsManager, Component)

namespace {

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

void SideQuestsManager::Describe(TypeBuilder<SideQuestsManager>& /*type*/) {}

namespace {

using T = eSideQuestMissionType;

std::vector<SideQuestsGiverParams> BuiltInGivers() {
    return {
        {eSideQuestsGiver::Ghost, eParty::p15, QuestsManager::mission4LastActionUID, 7, 12,
         {T::destroyOneShip, T::destroyManyShips, T::captureShip, T::captureShipWithEscort, T::captureTown,
          T::findTreasure}},
        {eSideQuestsGiver::Merchant, eParty::p15, QuestsManager::mission5LastActionUID, 7, 12,
         {T::passengerTransport, T::buySellGoods, T::smuggler, T::captureShipAndDeliver, T::escortShip,
          T::justForFun}},
    };
}

std::vector<SideQuestsMissionParams> BuiltInMissions() {
    // type, weight, encounter %, I1, I2, F3, I4, I5, F6
    return {
        {T::destroyOneShip, 75, 0, 0, 0, 0, 50, 60, 0.4f},
        {T::destroyManyShips, 100, 0, 2, 3, 0.4f, 50, 60, 0.4f},
        {T::captureShip, 75, 0, 0, 0, 0, 150, 60, 0.4f},
        {T::captureShipWithEscort, 100, 0, 2, 3, 0.4f, 150, 60, 0.4f},
        {T::captureTown, 40, 0, 0, 0, 0, 150, 70, 0},
        {T::findTreasure, 50, 0, 4, 5, 1.5f, 50, 20, 0},
        {T::passengerTransport, 100, 50, 0, 0, 0, 150, 70, 0},
        {T::buySellGoods, 100, 50, 150, 250, 2.0f, 0, 0, 0},
        {T::smuggler, 100, 50, 0, 0, 0, 150, 100, 0},
        {T::captureShipAndDeliver, 100, 50, 0, 0, 0, 150, 60, 0.4f},
        {T::escortShip, 100, 50, 0, 0, 0, 150, 60, 0},
        {T::justForFun, 30, 0, 0, 0, 0, 150, 60, 0},
    };
}

void ConfigInt(const std::string& key, int32_t& value) {
    if (GameConfig::HaveConfigValue(key)) value = GameConfig::GetConfigValueAsInt(key);
}
void ConfigFloat(const std::string& key, float& value) {
    if (GameConfig::HaveConfigValue(key)) value = GameConfig::GetConfigValueAsFloat(key);
}

}  // namespace

const char* SideQuestsManager::GiverName(eSideQuestsGiver giver) {
    switch (giver) {
        case eSideQuestsGiver::Ghost: return "Ghost";
        case eSideQuestsGiver::Merchant: return "Merchant";
        case eSideQuestsGiver::num: return "num";
        default: return "none";
    }
}

const char* SideQuestsManager::MissionTypeName(eSideQuestMissionType type) {
    static constexpr const char* names[] = {"none",
                                            "destroyOneShip",
                                            "destroyManyShips",
                                            "captureShip",
                                            "captureShipWithEscort",
                                            "captureTown",
                                            "findTreasure",
                                            "passengerTransport",
                                            "buySellGoods",
                                            "smuggler",
                                            "captureShipAndDeliver",
                                            "escortShip",
                                            "justForFun",
                                            "num"};
    const int i = static_cast<int>(type);
    return i >= 0 && i <= static_cast<int>(T::num) ? names[i] : "none";
}

void SideQuestsManager::ResetParams() {
    giversParams = BuiltInGivers();
    missionParams = BuiltInMissions();
}

void SideQuestsManager::LoadParamsFromGameConfig() {
    if (giversParams.empty()) ResetParams();
    for (SideQuestsGiverParams& g : giversParams) {
        const std::string p = std::string("SQ_") + GiverName(g.giver);
        ConfigInt(p + "_days_min", g.delayDaysMin);
        ConfigInt(p + "_days_max", g.delayDaysMax);
    }
    for (SideQuestsMissionParams& m : missionParams) {
        const std::string p = std::string("SQ_") + MissionTypeName(m.mission);
        ConfigInt(p + "_chance", m.selectWeight);
        ConfigInt(p + "_paramI1", m.paramI1);
        ConfigInt(p + "_paramI2", m.paramI2);
        ConfigFloat(p + "_paramF3", m.paramF3);
        ConfigInt(p + "_paramI4", m.paramI4);
        ConfigInt(p + "_paramI5", m.paramI5);
        ConfigFloat(p + "_paramF6", m.paramF6);
    }
}

const SideQuestsGiverParams* SideQuestsManager::GetGiverParams(eSideQuestsGiver giver) {
    if (giversParams.empty()) ResetParams();
    for (const SideQuestsGiverParams& g : giversParams)
        if (g.giver == giver) return &g;
    return nullptr;
}

const SideQuestsMissionParams* SideQuestsManager::GetMissionParams(eSideQuestMissionType type) {
    if (missionParams.empty()) ResetParams();
    for (const SideQuestsMissionParams& m : missionParams)
        if (m.mission == type) return &m;
    return nullptr;
}

int SideQuestsManager::GetGiverCompletedQuestsCount(eSideQuestsGiver giver) {
    const SideQuestData* d = GetGiverData(giver);
    return d ? d->completedQuestsCount : 0;
}

void SideQuestsManager::CheckInitPreAwake(GameObject* go) {
    if (instance || go == nullptr) return;
    instance = go->GetComponent<SideQuestsManager>();
}

std::shared_ptr<SideQuestData> SideQuestsManager::Shared(const SideQuestData& data) {
    for (const auto& d : questsData)
        if (d.get() == &data) return d;
    // A record that is not in the list (a test's own) is still followed through a copy-free
    // handle that does not own it.
    return std::shared_ptr<SideQuestData>(std::shared_ptr<SideQuestData>{}, const_cast<SideQuestData*>(&data));
}

void SideQuestsManager::Awake() {
    LoadParamsFromGameConfig();
    if (!instance) instance = this;
}

void SideQuestsManager::Start() {
    startTime = Time::time();
    currentLocationArea = prevLocationArea = Player::area;
    StartCoroutine(UnlockGivers());
    StartCoroutine(InviteRoutine());
    if (currentBreakingByEncounterArea >= 0) {
        if (Player::area == currentBreakingByEncounterArea) {
            StartCoroutine(StartBreakingByEncounterMission());
        } else {
            currentBreakingByEncounterArea = -1;
            currentBreakingByEncounterGiver = eSideQuestsGiver::none;
        }
    }
    StartMissionOnCurrentLocation();
}

void SideQuestsManager::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

Routine SideQuestsManager::UnlockGivers() {
    co_await WaitUntil{[] { return QuestsManager::instance && QuestsManager::instance->IsStarted(); }};
    if (TreasureIsland::instance) co_return;
    if (giversParams.empty()) ResetParams();
    for (const SideQuestsGiverParams& g : giversParams) {
        const Location* base = Map::GetSideQuestsGiverBaseLocation(static_cast<int>(g.giver));
        if (base == nullptr) {
            Log::Error(std::string("SideQuests - no base location for ") + GiverName(g.giver));
            continue;
        }
        if (g.startQuestUID > 0 && !QuestsManager::IsDoneAction(g.startQuestUID)) continue;
        bool created = false;
        if (GetGiverData(g.giver) == nullptr) {
            auto d = std::make_shared<SideQuestData>();
            d->giver = g.giver;
            d->nextQuestDay = Player::day;
            questsData.push_back(d);
            created = true;
            Log::Info(std::string("SideQuests - giver unlocked: ") + GiverName(g.giver));
        }
        if (!Player::IsLocationKnown(base->area)) Player::UncoverLocation(base->area);
        if (created) co_return;
    }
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

SideQuestData* SideQuestsManager::GetGiverData(eSideQuestsGiver giver) {
    for (const auto& d : questsData)
        if (d && d->giver == giver) return d.get();
    return nullptr;
}

void SideQuestsManager::ResetForTests() {
    ClearAllMembers();
    ResetParams();
    instance = nullptr;
}

REGISTER_TEST_RESET(SideQuestsManager)
