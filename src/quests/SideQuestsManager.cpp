/*
 * Keeps the side-quest givers' records, turns them to and from one line of save text, and supplies
 * the tables of givers and mission types. Writing and reading walk the same field lists, so the
 * two directions cannot drift apart in field order. The tables start from built-in rows, and Awake
 * lays configuration values over them. Start then resumes an interrupted voyage found in the
 * static state, so a save has to be loaded before Start for its encounter to take place.
 * UnlockGivers adds giver records, which the rest of the class finds through GetGiverData.
 */
#include "platform/core/ToInt.h"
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
#include "platform/text/RecordFields.h"
#include "platform/text/StringUtil.h"
#include "quests/QuestsManager.h"
#include "state/Player.h"
#include "world/Location.h"
#include "world/Map.h"
#include "world/TreasureIsland.h"

REGISTER_COMPONENT(SideQuestsManager, Component)

namespace {

// Parts of a giver record before its used stories.
constexpr size_t giverFixedParts = 16;

// Texts written into the record unescaped: one holding a separator of this record or of
// the save record around it would shift every later field.
bool IsSafeText(const std::string& text) { return text.find_first_of(",|;") == std::string::npos; }

constexpr RecordFields::Rules sideQuestRecordRules{.record = "SideQuestsManager.LoadFromString",
                                                   .separator = ',',
                                                   .badNumber = RecordFields::BadNumber::readsZero,
                                                   .switchOnAboveZero = true};
// The two records nest: ',' parts the outer fields and '|' the parts of one giver, so a whole
// giver record fits into a single outer field.
constexpr RecordFields::Rules giverRecordRules{.record = "SideQuestsManager.LoadFromString",
                                               .separator = '|',
                                               .badNumber = RecordFields::BadNumber::readsZero,
                                               .switchOnAboveZero = true};

std::string SafeStorySuffix(const SideQuestData& d) {
    if (IsSafeText(d.currentMissionDialogStorySuffix)) return d.currentMissionDialogStorySuffix;
    Log::Error("SideQuestsManager.GetSaveString: story suffix '" + d.currentMissionDialogStorySuffix +
               "' holds a separator; saved empty");
    // An empty text still fills the field, so the fields after it keep their positions.
    return {};
}

// A story with a separator is dropped whole instead of blanked, since a list entry has no fixed
// position to keep. After the next load such a story no longer counts as used.
std::vector<std::string> SafeStories(const SideQuestData& d) {
    std::vector<std::string> stories;
    for (const std::string& s : d.usedStoriesTexts) {
        if (IsSafeText(s)) stories.push_back(s);
        else Log::Error("SideQuestsManager.GetSaveString: used story '" + s + "' holds a separator; not saved");
    }
    return stories;
}

// A giver record's fields, joined by '|', in order; the one list both the writer and the
// reader follow. The fields after the used stories came later: a shorter record keeps the
// fresh values of the ones it lacks.
template <class F>
void GiverRecordFields(F& f, SideQuestData& d) {
    // The order of these calls is the stored format, as fields are told apart by position alone.
    // Inserting, removing or swapping one shifts the meaning of the later fields in existing
    // saves, so a new field belongs at the end.
    f.Enum("giver", d.giver);
    f.Bool("introduced", d.shownIntroduce);
    f.Int("completed missions", d.completedQuestsCount);
    f.Enum("previous mission type", d.prevMissionType);
    f.Int("next mission day", d.nextQuestDay);
    f.Bool("mission invited", d.currentMissionInvited);
    f.Enum("mission type", d.currentMissionType);
    f.Int("mission target place", d.currentMissionTargetLocation);
    f.Enum("mission target party", d.currentMissionTargetParty);
    f.Int("mission seed", d.currentMissionRandSeed);
    f.Enum("mission reward type", d.currentMissionRewardType);
    f.Int("mission reward", d.currentMissionRewardValue);
    f.Custom("story suffix", [&d] { return SafeStorySuffix(d); },
             [&d](std::string_view text) {
                 d.currentMissionDialogStorySuffix = std::string(text);
                 return true;
             });
    f.Bool("mission done", d.currentMissionDone);
    f.Bool("mission failed", d.currentMissionFailed);
    // The list runs over a local vector: writing fills it with the filtered stories, while reading
    // starts with it empty and moves the result into the record afterwards.
    std::vector<std::string> stories;
    if constexpr (!F::reading) stories = SafeStories(d);
    f.List("used stories", stories, [](auto& g, std::string& story) { g.Text("used story", story); });
    if constexpr (F::reading) d.usedStoriesTexts = std::move(stories);
    f.Int("second target place", d.currentMissionTarget2Location);
    f.Enum("second target party", d.currentMissionTarget2Party);
    f.Int("mission progress 1", d.currentMissionProgressParam1);
    f.Int("mission progress 2", d.currentMissionProgressParam2);
    // currentMissionDisplayedFinishDlg has no field in this list, so a loaded record starts with
    // it false.
    f.Bool("interrupted by an encounter", d.currentMissionWasBrakenByEncounter);
}

std::string GiverRecord(const SideQuestData& data) {
    // The field list takes a changeable record because it also serves reading; writing works on a
    // copy so that the caller's record stays const.
    SideQuestData d = data;
    RecordFields::Writer w(giverRecordRules.separator);
    GiverRecordFields(w, d);
    return w.Joined();
}

// A giver record too short to hold its fixed parts is damage: it reads as none.
std::shared_ptr<SideQuestData> ReadGiverRecord(std::string_view text) {
    std::vector<std::string_view> parts = RecordFields::Split(text, giverRecordRules.separator, false);
    // Exactly 16 parts are enough: such a record has no used stories, and its five later fields
    // keep their defaults, for example -1 for the second target place. With 15 parts nothing is
    // read.
    if (parts.size() < giverFixedParts) return nullptr;
    auto d = std::make_shared<SideQuestData>();
    RecordFields::Reader r(std::move(parts), giverRecordRules);
    GiverRecordFields(r, *d);
    return d;
}

// The side-quest record's fields, closed by ',', in order; the one list both the writer
// and the reader follow.
template <class F>
void SideQuestRecordFields(F& f) {
    using S = SideQuestsManager;
    f.Literal(S::tagSaveQuests);
    f.Literal(Invariant::ToString(S::currentSaveVersion));
    f.Enum("last message giver", S::lastMessageGiver);
    f.Int("last message place", S::lastMessageArea);
    // Two fixed fields that carry no state but hold their places; without them the giver list
    // would be looked for two fields too early.
    f.Literal("0");
    f.Literal("0");
    f.List("givers", S::questsData, [](auto& g, std::shared_ptr<SideQuestData>& d) {
        // A null entry is written as a default record, whose giver is none, so the list keeps its
        // length.
        g.Custom("giver record", [&d] { return GiverRecord(d ? *d : SideQuestData{}); },
                 [&d](std::string_view text) {
                     d = ReadGiverRecord(text);
                     return d != nullptr;
                 });
    });
    f.Int("interrupting encounter's place", S::currentBreakingByEncounterArea);
    f.Enum("interrupting encounter's giver", S::currentBreakingByEncounterGiver);
    // Has to stay last, since it takes whatever fields are left; a field listed after it would
    // find nothing to read.
    f.Rest(S::unknownRestOfRecord);
}

}  // namespace

void SideQuestsManager::Describe(TypeBuilder<SideQuestsManager>& /*type*/) {}

namespace {

using T = eSideQuestMissionType;

// The order of the rows matters: UnlockGivers walks them from the top and stops after the first
// record it creates, so Ghost comes before Merchant when both could be unlocked.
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

// The values are matched to the struct's fields by position. An encounter percentage of 0 keeps
// GetBreakMapSailingByEncounter from picking the type, which is the case for justForFun although
// that method knows its destination.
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

// The texts are also parts of configuration keys: Ghost gives "SQ_Ghost_days_min". Changing one
// cuts the row off from its configured values.
const char* SideQuestsManager::GiverName(eSideQuestsGiver giver) {
    switch (giver) {
        case eSideQuestsGiver::Ghost: return "Ghost";
        case eSideQuestsGiver::Merchant: return "Merchant";
        case eSideQuestsGiver::num: return "num";
        default: return "none";
    }
}

const char* SideQuestsManager::MissionTypeName(eSideQuestMissionType type) {
    // Indexed by the type's number, so the order has to follow the enum. A new type needs its name
    // at the matching position, before "num". These names also form configuration keys, such as
    // "SQ_smuggler_chance".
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
    const int i = ToInt(type);
    // num itself is a valid index, because the array carries a name for it; a number outside the
    // array reads as "none".
    return i >= 0 && i <= static_cast<int>(T::num) ? names[i] : "none";
}

// Replaces both tables, so pointers handed out earlier by GetGiverParams or GetMissionParams are
// no longer valid afterwards.
void SideQuestsManager::ResetParams() {
    giversParams = BuiltInGivers();
    missionParams = BuiltInMissions();
}

// Lays the values over the tables as they stand. A key that was present in an earlier call and is
// absent now keeps its earlier value, unless ResetParams ran in between.
void SideQuestsManager::LoadParamsFromGameConfig() {
    if (giversParams.empty()) ResetParams();
    for (SideQuestsGiverParams& g : giversParams) {
        const std::string p = std::string("SQ_") + GiverName(g.giver);
        ConfigInt(p + "_days_min", g.delayDaysMin);
        ConfigInt(p + "_days_max", g.delayDaysMax);
    }
    for (SideQuestsMissionParams& m : missionParams) {
        const std::string p = std::string("SQ_") + MissionTypeName(m.mission);
        // This key sets the weight of the draw, not the chance of an encounter. The encounter
        // percentage is not read from the configuration here and stays as built in.
        ConfigInt(p + "_chance", m.selectWeight);
        ConfigInt(p + "_paramI1", m.paramI1);
        ConfigInt(p + "_paramI2", m.paramI2);
        ConfigFloat(p + "_paramF3", m.paramF3);
        ConfigInt(p + "_paramI4", m.paramI4);
        ConfigInt(p + "_paramI5", m.paramI5);
        ConfigFloat(p + "_paramF6", m.paramF6);
    }
}

// Null for a giver without a row, such as none. A lookup before the first Awake fills the tables
// with the built-in values, without configuration. The result points into the table and must not
// be kept across ResetParams.
const SideQuestsGiverParams* SideQuestsManager::GetGiverParams(eSideQuestsGiver giver) {
    if (giversParams.empty()) ResetParams();
    for (const SideQuestsGiverParams& g : giversParams)
        if (g.giver == giver) return &g;
    return nullptr;
}

// Null for a type without a row, so callers have to check; EncounterChance turns that case into 0.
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

// Finds the owning handle by address. A routine that holds it across its waits keeps the record
// alive even when ClearAllMembers or a load takes it out of questsData.
std::shared_ptr<SideQuestData> SideQuestsManager::Shared(const SideQuestData& data) {
    for (const auto& d : questsData)
        if (d.get() == &data) return d;
    // A record that is not in the list (a test's own) is still followed through a copy-free
    // handle that does not own it.
    return std::shared_ptr<SideQuestData>(std::shared_ptr<SideQuestData>{}, const_cast<SideQuestData*>(&data));
}

void SideQuestsManager::Awake() {
    LoadParamsFromGameConfig();
    // The instance may already be set by CheckInitPreAwake; a further manager leaves the first one
    // in place.
    if (!instance) instance = this;
}

void SideQuestsManager::Start() {
    startTime = Time::time();
    currentLocationArea = prevLocationArea = Player::area;
    StartCoroutine(UnlockGivers());
    StartCoroutine(InviteRoutine());
    // The static state still names the area of an interrupted voyage after a scene change or a
    // load. The encounter is played if the player is in that area, and otherwise dropped. The
    // mission stays marked as interrupted either way, so dropping it does not open the way to a
    // second encounter.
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

// Releases the instance if it is this manager. The records are static and stay for the manager of
// the next scene.
void SideQuestsManager::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

Routine SideQuestsManager::UnlockGivers() {
    // IsDoneAction is asked further down, so the routine first waits until the quests manager has
    // started.
    co_await WaitUntil{[] { return QuestsManager::instance && QuestsManager::instance->IsStarted(); }};
    if (TreasureIsland::instance) co_return;
    if (giversParams.empty()) ResetParams();
    for (const SideQuestsGiverParams& g : giversParams) {
        const Location* base = Map::GetSideQuestsGiverBaseLocation(ToInt(g.giver));
        if (base == nullptr) {
            Log::Error(std::string("SideQuests - no base location for ") + GiverName(g.giver));
            continue;
        }
        if (g.startQuestUID > 0 && !QuestsManager::IsDoneAction(g.startQuestUID)) continue;
        bool created = false;
        if (GetGiverData(g.giver) == nullptr) {
            auto d = std::make_shared<SideQuestData>();
            d->giver = g.giver;
            // Today's day makes the giver ready for a first offer at once; the drawn delay does
            // not apply to it.
            d->nextQuestDay = Player::day;
            questsData.push_back(d);
            created = true;
            Log::Info(std::string("SideQuests - giver unlocked: ") + GiverName(g.giver));
        }
        // Also reached for a giver that already has a record, so a base that is still unknown gets
        // uncovered on a later run.
        if (!Player::IsLocationKnown(base->area)) Player::UncoverLocation(base->area);
        // At most one giver is unlocked per run. If both conditions hold at the same time, Ghost
        // gets its record now and Merchant on the next Start.
        if (created) co_return;
    }
}

// Touches static quest state and nothing else: the tables, the instance and the manager's own ship
// lists stay. Clearing the unknown rest matters as well, or fields from one save would be written
// into another.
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
    RecordFields::Writer w(sideQuestRecordRules.separator);
    SideQuestRecordFields(w);
    return w.Closed();
}

bool SideQuestsManager::LoadFromString(const std::string& s) {
    ClearAllMembers();
    if (s.empty()) return true;
    std::vector<std::string_view> fields = RecordFields::Split(s, sideQuestRecordRules.separator, true);
    // The state is already cleared at this point, so a wrong tag leaves no givers behind. The
    // check has to come before the fields are moved into the reader.
    if (fields.front() != tagSaveQuests) {
        Log::Warning("SideQuestsManager.LoadFromString: no side-quest record tag; nothing loaded");
        return false;
    }
    // Fields of a newer version are kept and written back unchanged.
    RecordFields::Reader r(std::move(fields), sideQuestRecordRules);
    SideQuestRecordFields(r);
    // A giver record that could not be read is left out.
    std::erase(questsData, nullptr);
    // Area 0 stands for none in the stored record.
    if (currentBreakingByEncounterArea == 0) currentBreakingByEncounterArea = -1;
    return r.Whole();
}

// Null while the giver is locked. The record belongs to questsData, so the pointer must not be
// kept across ClearAllMembers or a load.
SideQuestData* SideQuestsManager::GetGiverData(eSideQuestsGiver giver) {
    for (const auto& d : questsData)
        if (d && d->giver == giver) return d.get();
    return nullptr;
}

// ClearAllMembers leaves the tables and the instance alone, so both are put back here; otherwise
// configured values from one test would reach the next.
void SideQuestsManager::ResetForTests() {
    ClearAllMembers();
    ResetParams();
    instance = nullptr;
}

REGISTER_TEST_RESET(SideQuestsManager)
