/*
 * Runs the campaign: it flattens the quest project into one ordered list of items, creates the
 * action object for the current item, steps it until it is done and moves on to the next. Start
 * loads the project once and restores the player's place from the saved uids; Update then drives
 * the actions. Other systems ask through static queries, which are answered by the active action
 * or by the switches, key sets and object stores held here. That shared state is saved as one text
 * record, and LoadFromString has to run before Start for the saved place to be taken up.
 */
#include "platform/core/ToInt.h"
#include "quests/QuestsManager.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/io/Resources.h"
#include "platform/log/Log.h"
#include "platform/text/Invariant.h"
#include "platform/text/RecordFields.h"
#include "platform/text/StringUtil.h"
#include "quests/Project.h"
#include "quests/QAction.h"
#include "quests/QAction_AddBuildingToTown.h"
#include "quests/QAction_AddCaptainToActiveShip.h"
#include "quests/QAction_AddCargoToActiveShip.h"
#include "quests/QAction_AddGold.h"
#include "quests/QAction_AddPremiumMap.h"
#include "quests/QAction_AddRubins.h"
#include "quests/QAction_AddShipPlans.h"
#include "quests/QAction_AddSkillPoints.h"
#include "quests/QAction_AddTown.h"
#include "quests/QAction_AddTreasureMap.h"
#include "quests/QAction_BlockKrakenUse.h"
#include "quests/QAction_ClearStoreId.h"
#include "quests/QAction_CreateFleet.h"
#include "quests/QAction_CreateFloatingItem.h"
#include "quests/QAction_CreateObjectOnActiveShip.h"
#include "quests/QAction_CreateShip.h"
#include "quests/QAction_CreateWreck.h"
#include "quests/QAction_DisableBoarding.h"
#include "quests/QAction_DisableFleetDestination.h"
#include "quests/QAction_HideBuildingOnMap.h"
#include "quests/QAction_LockMapUI.h"
#include "quests/QAction_RemoveCaptain.h"
#include "quests/QAction_RemoveTown.h"
#include "quests/QAction_ResetKrakenTime.h"
#include "quests/QAction_SetLogText.h"
#include "quests/QAction_SetMissionMarkerPosition.h"
#include "quests/QAction_SetShipAIBehaviour.h"
#include "quests/QAction_SetShipDisabledBoarding.h"
#include "quests/QAction_SetShipFlag.h"
#include "quests/QAction_SetShipImmortal.h"
#include "quests/QAction_SetShipKrakenResistant.h"
#include "quests/QAction_SetShipPartialImmortalLevel.h"
#include "quests/QAction_SetShipParty.h"
#include "quests/QAction_SetSpawnedShipsPirateStatus.h"
#include "quests/QAction_SetTownAggressive.h"
#include "quests/QAction_SetTownMarkerPosition.h"
#include "quests/QAction_SetTutorialStep.h"
#include "quests/QAction_ShowDialog.h"
#include "quests/QAction_SummonKraken.h"
#include "quests/QAction_UncoverMission.h"
#include "quests/QAction_UncoverTown.h"
#include "quests/QAction_UnlockHiddenMission.h"
#include "quests/QAction_UnlockHiddenTown.h"
#include "quests/QAction_UnlockShipsClass.h"
#include "quests/QAction_WaitCaptureShip.h"
#include "quests/QAction_WaitConquerTown.h"
#include "quests/QAction_WaitDamageShip.h"
#include "quests/QAction_WaitDestroyFleet.h"
#include "quests/QAction_WaitDestroyShip.h"
#include "quests/QAction_WaitExitBattleMode.h"
#include "quests/QAction_WaitFinishTutorialStep.h"
#include "quests/QAction_WaitSailToTown.h"
#include "quests/QAction_WaitSailToMission.h"
#include "quests/QAction_WaitSailToMissionMarker.h"
#include "quests/QAction_WaitSailToShip.h"
#include "quests/QAction_WaitSailToFleet.h"
#include "quests/QAction_WaitAnchorInTown.h"
#include "quests/QAction_WaitFindTreasure.h"
#include "quests/QAction_WaitPickupFloatingItem.h"
#include "quests/QAction_WaitSearchWreck.h"
#include "quests/QAction_WaitForCaptainsOnShip.h"
#include "quests/QAction_WaitSetActiveShip.h"
#include "quests/QAction_WaitYield.h"
#include "quests/Window_Quest.h"
#include "online/CloudSave_UserSession.h"
#include "screens/Mission_UI.h"
#include "ships/ShipControl.h"
#include "state/Player.h"
#include "ui/MUI_Scroll.h"
#include "ui/game/IngameUI.h"
#include "world/Location.h"
#include "world/Map.h"
#include "world/TreasureIsland.h"

// The project owns the items; projectItems and the active action hold bare pointers into it, so it
// must not be replaced while either still refers to them.
std::unique_ptr<Qorquest::Project> QuestsManager::project;
// Static, so a running action outlives the manager component of one scene; RestoreActiveAction
// leaves it alone when the next scene starts.
std::unique_ptr<QAction> QuestsManager::activeAction;

#ifndef GALEBORN_QUEST_TEST_ADDRESS
#define GALEBORN_QUEST_TEST_ADDRESS ""
#endif
std::string QuestsManager::testWWWPath = GALEBORN_QUEST_TEST_ADDRESS;

void QuestsManager::Describe(TypeBuilder<QuestsManager>& type) {
    type.Field("testSettingsGroup", &QuestsManager::testSettingsGroup)
        .Field("testSettingsWindow", &QuestsManager::testSettingsWindow)
        .Field("testSettingsFirstQuestItem", &QuestsManager::testSettingsFirstQuestItem)
        .Field("testSettingsNextQuestItem", &QuestsManager::testSettingsNextQuestItem)
        .Field("testSettingsScroll", &QuestsManager::testSettingsScroll)
        .Field("testSettingsGodModeCheckbox", &QuestsManager::testSettingsGodModeCheckbox)
        .Field("testSettingsImmortalModeCheckbox", &QuestsManager::testSettingsImmortalModeCheckbox)
        .Message("OnTestSetActiveActionUID", &QuestsManager::OnTestSetActiveActionUID)
        .Message("OnTestQuestsFolderUp", &QuestsManager::OnTestQuestsFolderUp)
        .Message("OnTestShowQuestsInfo", &QuestsManager::OnTestShowQuestsInfo)
        .Message("OnTestSwitchGodMode", &QuestsManager::OnTestSwitchGodMode)
        .Message("OnTestSwitchImmortalMode", &QuestsManager::OnTestSwitchImmortalMode);
}
REGISTER_COMPONENT(QuestsManager, Component)

namespace {

// Game seconds for which the delayed town-info disable holds.
constexpr float delayedTownInfoSeconds = 30.0f;

// Gives every action class a creating function of the same signature, so that the table in
// FillActionObjectTypes can hold them side by side.
template <class T>
std::unique_ptr<QAction> Make() {
    return std::make_unique<T>();
}

// The highest type number ReadStores accepts. A store type added after this one needs the constant
// raised, or its saved stores are left out on loading.
constexpr QActionItemsStore::eType lastStoreType = QActionItemsStore::eType::floatingItem;
// The property ids of the quest project whose values are written into the record as names.
constexpr std::string_view storeIdProperty = "StoreId";
constexpr std::string_view markerNameProperty = "TargetMarker";

bool Contains(const std::vector<int32_t>& set, int32_t key) {
    return std::find(set.begin(), set.end(), key) != set.end();
}

// The list serves as a set: a key is added at most once, and removing an absent key does nothing.
// New keys go to the end, so the order in the record stays that of insertion.
void SetKey(std::vector<int32_t>& set, int32_t key, bool present) {
    auto it = std::find(set.begin(), set.end(), key);
    if (present && it == set.end()) set.push_back(key);
    if (!present && it != set.end()) set.erase(it);
}

// A store id or marker name holding one of the record's separators would shift every later
// field of the quest record and of the save record around it.
bool IsSafeName(const std::string& name) {
    // ReadStores and ReadMarkers split entries at '|' and their parts at '&', so a store named
    // "a|b" would come back as two broken entries.
    return name.find_first_of(",|&;") == std::string::npos;
}

std::string JoinKeys(const std::vector<int32_t>& keys) {
    std::string s;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i) s += '|';
        s += Invariant::ToString(keys[i]);
    }
    return s;
}

// The keys of a field, each once, in the order of the field; false when a key is not a
// number (it is left out). Linear: a set of the keys seen stands beside the list.
bool ReadKeys(const std::string& field, std::vector<int32_t>& into) {
    bool whole = true;
    std::unordered_set<int32_t> seen(into.begin(), into.end());
    for (const std::string& part : StringUtil::Split(field, '|')) {
        int32_t v = 0;
        if (!Invariant::TryParseInt(part, v)) {
            // An empty field is simply an empty set and no damage. An empty part inside a filled
            // field, as in "5||7", does count as damage, though 5 and 7 are still read.
            whole = whole && part.empty() && field.empty();
            continue;
        }
        if (seen.insert(v).second) into.push_back(v);
    }
    return whole;
}

float ReadCoordinate(const std::string& text) {
    float v = 0;
    // A decimal comma is accepted too: "12,50" gives 12.5. Text that is no number gives 0 without
    // marking the record as damaged.
    return Invariant::TryParseFloatAny(StringUtil::Replace(text, ",", "."), v) ? v : 0.0f;
}

// False when an entry had to be left out or cut.
bool ReadStores(const std::string& field) {
    bool whole = true;
    auto& stores = QuestsManager::storeData;
    // Where each store id lies in the list, so that a record of many stores reads in
    // linear time.
    std::unordered_map<std::string, size_t> index;
    for (size_t i = 0; i < stores.size(); ++i) index.emplace(stores[i].storeId, i);
    for (const std::string& entry : StringUtil::Split(field, '|')) {
        if (entry.empty()) continue;
        const std::vector<std::string> p = StringUtil::Split(entry, '&');
        // An entry is the id, the type and two parts that are not read, then five parts for each
        // item: uid, action uid, area and two more that are not read. One item therefore makes 4 +
        // 5 = 9 parts, the least accepted here; WriteStores leaves out stores without items, so it
        // writes no shorter entry.
        if (p.size() < 9) {
            Log::Warning("too few store save data");
            whole = false;
            continue;
        }
        // A store id repeated in one record (never written so) adds its items to the store
        // read first, so that no saved object is lost.
        // A type this version does not know, or an item that is no number, is damage: the
        // entry (or its rest) is left out rather than read as other objects.
        int32_t type = 0;
        if (!Invariant::TryParseInt(p[1], type) || type < 0 || type > ToInt(lastStoreType)) {
            Log::Warning("store save data - wrong store type '" + p[1] + "' of store " + p[0]);
            whole = false;
            continue;
        }
        // For an id already known, emplace changes nothing and leads to the store read first. That
        // store keeps its own type; the type of the repeated entry is checked but not applied.
        auto [at, added] = index.emplace(p[0], stores.size());
        if (added) {
            QActionItemsStore store;
            store.storeId = p[0];
            store.type = static_cast<QActionItemsStore::eType>(type);
            stores.push_back(std::move(store));
        }
        QActionItemsStore& store = stores[at->second];
        // With 14 parts, i takes the values 4 and 9 and two items are read. With 12 parts the
        // first item is read, then 9 + 5 > 12 ends the entry; items read before the break stay in
        // the store.
        for (size_t i = 4; i < p.size(); i += 5) {
            if (i + 5 > p.size()) {
                Log::Warning("store save data - wrong number of params");
                whole = false;
                break;
            }
            QActionStoreItem item;
            if (!Invariant::TryParseInt(p[i], item.uid) || !Invariant::TryParseInt(p[i + 1], item.actionUID) ||
                !Invariant::TryParseInt(p[i + 2], item.area)) {
                Log::Warning("store save data - damaged item of store " + p[0]);
                whole = false;
                break;
            }
            store.items.push_back(item);
        }
    }
    return whole;
}

// The changed marker positions, "key&x&z" joined by '|'; a key given twice keeps its last
// position. False when an entry is not of three parts.
bool ReadMarkers(const std::string& field) {
    bool whole = true;
    auto& markers = QuestsManager::changedLocationMarkerPositions;
    std::unordered_map<std::string, size_t> index;
    for (size_t i = 0; i < markers.size(); ++i) index.emplace(markers[i].first, i);
    for (const std::string& part : StringUtil::Split(field, '|')) {
        const std::vector<std::string> m = StringUtil::Split(part, '&');
        if (m.size() != 3) {
            whole = whole && part.empty() && field.empty();
            continue;
        }
        // The record holds only x and z, so the height of a moved marker comes back as 0.
        const Vector3 pos(ReadCoordinate(m[1]), 0, ReadCoordinate(m[2]));
        auto [at, added] = index.emplace(m[0], markers.size());
        if (added) markers.emplace_back(m[0], pos);
        else markers[at->second].second = pos;
    }
    return whole;
}

}  // namespace

void QuestsManager::Awake() { instance = this; }

// Sets instance ahead of this component's own Awake when the given object carries the manager. An
// instance already set is left as it is.
void QuestsManager::CheckInitPreAwake(GameObject* go) {
    if (instance || !go) return;
    if (QuestsManager* qm = go->GetComponent<QuestsManager>()) instance = qm;
}

void QuestsManager::OnDestroy() {
    // Another manager may have taken over instance before this one is destroyed; the comparison
    // keeps that newer one in place.
    if (instance.get() == this) instance = nullptr;
}

void QuestsManager::ClearAllMembers() {
    // The action object goes without End(): the state it would close is cleared too.
    activeAction.reset();
    storeData.clear();
    // -1 stands for no action in all of these uids. With lastDoneActionUID at -1, IsDoneAction
    // reports nothing as done, and RestoreActiveAction begins at the first item of the campaign
    // unless a saved place is found.
    saveActiveActionUID = -1;
    saveActiveNextActionUID = -1;
    saveActiveActionParentUID = -1;
    logTextActionUID = -1;
    lastDoneActionUID = -1;
    hiddenMapUI = 0;
    lockedMapUI = 0;
    blockedKrakenUse = 0;
    disabledBoarding = 0;
    hiddenBuildingsOnMap.clear();
    disabledFleetDestinations.clear();
    unlockedHiddenLocations.clear();
    changedLocationMarkerPositions.clear();
    unknownRestOfRecord.clear();
}

namespace {

std::string WriteStores() {
    std::string stores;
    for (const QActionItemsStore& store : QuestsManager::storeData) {
        // ReadStores refuses an entry without items, so an empty store is not written and no
        // longer exists after loading.
        if (store.items.empty()) continue;
        if (!IsSafeName(store.storeId)) {
            Log::Error("QuestsManager.GetSaveString: store id '" + store.storeId +
                       "' holds a separator; not saved");
            continue;
        }
        if (!stores.empty()) stores += '|';
        // A store "ships" of type 1 with one item of uid 42, action 7 and area 3 becomes
        // "ships&1&0&0&42&7&3&0&0". ReadStores relies on exactly this layout, including the
        // constant zeros.
        stores += store.storeId + "&" + Invariant::ToString(ToInt(store.type)) + "&0&0";
        for (const QActionStoreItem& item : store.items)
            stores += "&" + Invariant::ToString(item.uid) + "&" + Invariant::ToString(item.actionUID) +
                      "&" + Invariant::ToString(item.area) + "&0&0";
    }
    return stores;
}

std::string WriteMarkers() {
    std::string markers;
    for (const auto& [key, pos] : QuestsManager::changedLocationMarkerPositions) {
        if (!IsSafeName(key)) {
            Log::Error("QuestsManager.GetSaveString: marker key '" + key + "' holds a separator; not saved");
            continue;
        }
        if (!markers.empty()) markers += '|';
        // Coordinates are cut to two decimals, for example "#12_dock&3.50&-8.25", so a position
        // can shift by up to half a hundredth over a save and load.
        markers += key + "&" + Invariant::Format(pos.x, "F2") + "&" + Invariant::Format(pos.z, "F2");
    }
    return markers;
}

// A set of keys as one field, "key|key|...".
template <class F>
void KeysField(F& f, std::string_view name, std::vector<int32_t>& keys) {
    // Pairs the writing and the reading of one key set, so that both directions stay on a single
    // line of QuestRecordFields.
    f.Custom(name, [&keys] { return JoinKeys(keys); },
             [&keys](std::string_view text) { return ReadKeys(std::string(text), keys); });
}

// The quest record's fields, in order; the one list both the writer and the reader follow.
// Every unreadable number keeps the fresh value ClearAllMembers gave it (-1 for an action's
// uid: none done) and is logged, so that a damaged field never marks quest actions done.
template <class F>
void QuestRecordFields(F& f) {
    using Q = QuestsManager;
    f.Literal(Q::tagSaveQuests);
    f.Literal(Invariant::ToString(Q::currentSaveVersion));
    // These constant places keep the later fields at their positions. Fields are told apart by
    // position alone, so dropping one would shift everything after it in existing records.
    for (int i = 0; i < 4; ++i) f.Literal("0");
    f.Int("active action uid", Q::saveActiveActionUID);
    f.Int("next action uid", Q::saveActiveNextActionUID);
    f.Int("active action's parent uid", Q::saveActiveActionParentUID);
    f.Int("log text action uid", Q::logTextActionUID);
    f.Int("last done action uid", Q::lastDoneActionUID);
    f.Int("hidden map switch", Q::hiddenMapUI);
    f.Int("locked map switch", Q::lockedMapUI);
    f.Custom("object stores", WriteStores, [](std::string_view text) { return ReadStores(std::string(text)); });
    KeysField(f, "hidden buildings", Q::hiddenBuildingsOnMap);
    KeysField(f, "disabled fleet destinations", Q::disabledFleetDestinations);
    KeysField(f, "unlocked hidden places", Q::unlockedHiddenLocations);
    f.Custom("moved markers", WriteMarkers, [](std::string_view text) { return ReadMarkers(std::string(text)); });
    f.Int("blocked kraken switch", Q::blockedKrakenUse);
    f.Int("disabled boarding switch", Q::disabledBoarding);
    // Takes whatever follows the fields known here, so it has to stay last. A new field belongs
    // directly above it; put any earlier, it would be filled from another field of an existing
    // record.
    f.Rest(Q::unknownRestOfRecord);
}

constexpr RecordFields::Rules questRecordRules{.record = "QuestsManager.LoadFromString",
                                               .badNumber = RecordFields::BadNumber::keepsValue};

}  // namespace

std::string QuestsManager::GetSaveString() {
    // With an action active its place is written; while none is (no engine has started
    // yet, or the campaign is finished) the restore points read from the record are
    // written back, so the player's place in the campaign is never lost.
    if (activeAction && activeAction->GetData()) {
        const Qorquest::ProjectItem* item = activeAction->GetData();
        // Besides the active item, its successor and its parent are saved as second and third
        // choice, for a project in which the active item no longer exists; RestoreActiveAction
        // tries them in that order. The last item of the campaign has no successor and gives -1,
        // as does an item without a parent.
        const int index = FindProjectItemIndex(item);
        saveActiveActionUID = item->uid;
        saveActiveNextActionUID = index >= 0 && static_cast<size_t>(index) + 1 < projectItems.size()
                                      ? projectItems[static_cast<size_t>(index) + 1]->uid
                                      : -1;
        saveActiveActionParentUID = item->parent ? item->parent->uid : -1;
    }
    RecordFields::Writer w(questRecordRules.separator);
    QuestRecordFields(w);
    return w.Closed();
}

bool QuestsManager::LoadFromString(const std::string& s) {
    // Clearing comes first so that a refused or short record leaves a fresh state and not a mix
    // with the game played before. It also drops the active action, which lets RestoreActiveAction
    // take up the loaded place.
    ClearAllMembers();
    // No record at all counts as a good load and means a campaign that starts from the beginning.
    if (s.empty()) return true;
    // A tagged record that ends early (never written so) keeps the cleared values of the
    // fields it lacks; fields of a newer version are kept and written back unchanged.
    std::vector<std::string_view> fields = RecordFields::Split(s, questRecordRules.separator, true);
    if (fields.front() != tagSaveQuests) {
        Log::Warning("QuestsManager.LoadFromString: no quest record tag; the quest state starts fresh");
        return false;
    }
    RecordFields::Reader r(std::move(fields), questRecordRules);
    QuestRecordFields(r);
    // Fields are stored while they are read, so a false result here does not mean that the state
    // was left untouched: what could be read is in place.
    return r.Whole();
}

// Done is judged by the place in the campaign list, not by a log of finished actions: whichever of
// uid and the last done one comes first decides. With the uids 10, 20, 30 and 20 done last, 10 and
// 20 are done and 30 is not. The numbers themselves need not rise along the list, and a uid that
// is not in it is not done.
bool QuestsManager::IsDoneAction(int uid) {
    if (lastDoneActionUID == -1) return false;
    for (const Qorquest::ProjectItem* item : projectItems) {
        if (item->uid == uid) return true;
        if (item->uid == lastDoneActionUID) return false;
    }
    return false;
}

void QuestsManager::UnlockHiddenLocation(int area) {
    const Location* loc = Map::GetLocation(area);
    // Places that quests do not hide are ignored, so the set and the record only gain keys of
    // hidden ones.
    if (!loc || !loc->hiddenByQuests) return;
    SetKey(unlockedHiddenLocations, area, true);
}

bool QuestsManager::IsUnlockedHiddenLocation(int area) { return Contains(unlockedHiddenLocations, area); }

int QuestsManager::GetLocationSelectionOnMap(int area) {
    return ToInt(activeAction ? activeAction->GetLocationSelectionOnMap(area) : eParticleSelection::num);
}

void QuestsManager::HideBuildingOnMap(bool hide, int area, int bType) {
    // One number holds both parts: area 12 and type 5 give 1205. Types have to stay below 100, or
    // two pairs would share a key. IsHiddenBuildingOnMap builds the same number, and saved records
    // hold it, so the formula cannot change without converting them.
    SetKey(hiddenBuildingsOnMap, area * 100 + bType, hide);
}

bool QuestsManager::IsHiddenBuildingOnMap(int area, int bType) {
    return Contains(hiddenBuildingsOnMap, area * 100 + bType);
}

void QuestsManager::DisableFleetsDestination(bool disable, int area, bool military) {
    // Every area has two neighbouring keys: area 12 gives 24 for military fleets and 25 for the
    // others. IsFleetDestinationDisabled and the saved records depend on the same formula.
    SetKey(disabledFleetDestinations, area * 2 + (military ? 0 : 1), disable);
}

bool QuestsManager::IsFleetDestinationDisabled(int area, bool military) {
    return Contains(disabledFleetDestinations, area * 2 + (military ? 0 : 1));
}

void QuestsManager::SetLocationMarkerPosition(int area, const std::string& marker,
                                              const Vector3& localPos) {
    // Area 12 and marker "dock" give "#12_dock". GetChangedLocationMarkerPosition builds the same
    // text, and it is also the key in the record.
    const std::string key = "#" + std::to_string(area) + "_" + marker;
    auto it = std::find_if(changedLocationMarkerPositions.begin(), changedLocationMarkerPositions.end(),
                           [&](const auto& e) { return e.first == key; });
    // A position of practically zero (shorter than 0.00001) means back to the marker's own place,
    // so the entry is removed instead of stored. Removing one that does not exist does nothing.
    if (localPos.sqrMagnitude() < 1e-10f) {
        if (it != changedLocationMarkerPositions.end()) changedLocationMarkerPositions.erase(it);
        return;
    }
    if (it == changedLocationMarkerPositions.end())
        changedLocationMarkerPositions.emplace_back(key, localPos);
    else
        it->second = localPos;
}

Vector3 QuestsManager::GetChangedLocationMarkerPosition(int area, const std::string& marker, GameObject* markerObj) {
    if (!markerObj) return Vector3::zero;
    Transform* t = markerObj->transform();
    const std::string key = "#" + std::to_string(area) + "_" + marker;
    auto it = std::find_if(changedLocationMarkerPositions.begin(), changedLocationMarkerPositions.end(),
                           [&](const auto& e) { return e.first == key; });
    if (it == changedLocationMarkerPositions.end()) return t->position();
    // The stored position is local to the marker's parent. It is set for a moment so that the
    // transform works out the world position, and the marker's own one is put back afterwards;
    // without that step a mere query would move the marker.
    const Vector3 own = t->localPosition();
    t->SetLocalPosition(it->second);
    const Vector3 moved = t->position();
    t->SetLocalPosition(own);
    return moved;
}

void QuestsManager::LockMapUI(bool hidden, bool locked) {
    hiddenMapUI = hidden ? 1 : 0;
    lockedMapUI = locked ? 1 : 0;
    // The switches are stored in either case; only the refresh of what is on screen needs a
    // mission UI. They are numbers and not flags because the record writes them as integers.
    if (Mission_UI* ui = Mission_UI::Instance()) ui->UpdateShowMap();
}

void QuestsManager::BlockKrakenUse(bool blocked) {
    blockedKrakenUse = blocked ? 1 : 0;
    // The ammo text is refreshed after the switch is set, so it can already reflect the new value;
    // without ship controls only the switch changes.
    if (ShipControl::instance) ShipControl::instance->UpdateAmmoText();
}

void QuestsManager::DisableBoarding(bool disabled) { disabledBoarding = disabled ? 1 : 0; }

void QuestsManager::ResetForTests() {
    ClearAllMembers();
    projectItems.clear();
    actionObjectTypes.clear();
    // Goes after ClearAllMembers and the emptied list, since the active action and projectItems
    // point into the items that die with the project.
    project.reset();
    initialized = false;
    testSettings = testFromWWW = testFromFiles = false;
    testWWWPath = GALEBORN_QUEST_TEST_ADDRESS;
    currentTestSettingsFolder = nullptr;
    instance = nullptr;
}

// --- Loading and the campaign list ---

void QuestsManager::Init() {
    // Loading happens once for all scenes. A second load would free the items that the campaign
    // list and a running action still point to.
    if (initialized) return;
    project = std::make_unique<Qorquest::Project>();
    // A missing resource and a text that is no quest project both leave an empty project:
    // the campaign runs without quests.
    if (!project->Load("Quests/Quests")) {
        Log::Error("Failed to load quests");
        // An empty root has no children, so the campaign list stays empty and SetNextActiveAction
        // returns without starting anything.
        project->root = std::make_unique<Qorquest::ProjectItem>();
    }
    // The names are checked once here, before BuildCampaign collects the items and before an
    // action can read one.
    if (project->root) RefuseUnsafeRecordNames(*project->root);
    initialized = true;
}

void QuestsManager::FillActionObjectTypes() {
    // The texts must match the ids of the quest project's items exactly, as GetActionObjectType
    // compares them whole. An action class without a line here halts the campaign at its first
    // item. Emptying the table first keeps a repeated call from doubling it.
    actionObjectTypes.clear();
    actionObjectTypes.push_back({"QAction_ShowDialog", &Make<QAction_ShowDialog>});
    actionObjectTypes.push_back({"QAction_SetLogText", &Make<QAction_SetLogText>});
    actionObjectTypes.push_back({"QAction_SetTutorialStep", &Make<QAction_SetTutorialStep>});
    actionObjectTypes.push_back({"QAction_LockMapUI", &Make<QAction_LockMapUI>});
    actionObjectTypes.push_back({"QAction_ClearStoreId", &Make<QAction_ClearStoreId>});
    actionObjectTypes.push_back({"QAction_AddGold", &Make<QAction_AddGold>});
    actionObjectTypes.push_back({"QAction_AddSkillPoints", &Make<QAction_AddSkillPoints>});
    actionObjectTypes.push_back({"QAction_AddRubins", &Make<QAction_AddRubins>});
    actionObjectTypes.push_back({"QAction_AddShipPlans", &Make<QAction_AddShipPlans>});
    actionObjectTypes.push_back({"QAction_UnlockShipsClass", &Make<QAction_UnlockShipsClass>});
    actionObjectTypes.push_back({"QAction_AddCargoToActiveShip", &Make<QAction_AddCargoToActiveShip>});
    actionObjectTypes.push_back({"QAction_UncoverMission", &Make<QAction_UncoverMission>});
    actionObjectTypes.push_back({"QAction_UncoverTown", &Make<QAction_UncoverTown>});
    actionObjectTypes.push_back({"QAction_UnlockHiddenMission", &Make<QAction_UnlockHiddenMission>});
    actionObjectTypes.push_back({"QAction_UnlockHiddenTown", &Make<QAction_UnlockHiddenTown>});
    actionObjectTypes.push_back({"QAction_AddTown", &Make<QAction_AddTown>});
    actionObjectTypes.push_back({"QAction_RemoveTown", &Make<QAction_RemoveTown>});
    actionObjectTypes.push_back({"QAction_AddTreasureMap", &Make<QAction_AddTreasureMap>});
    actionObjectTypes.push_back({"QAction_AddBuildingToTown", &Make<QAction_AddBuildingToTown>});
    actionObjectTypes.push_back({"QAction_AddPremiumMap", &Make<QAction_AddPremiumMap>});
    actionObjectTypes.push_back({"QAction_AddCaptainToActiveShip", &Make<QAction_AddCaptainToActiveShip>});
    actionObjectTypes.push_back({"QAction_RemoveCaptain", &Make<QAction_RemoveCaptain>});
    actionObjectTypes.push_back({"QAction_SetTownAggressive", &Make<QAction_SetTownAggressive>});
    actionObjectTypes.push_back({"QAction_HideBuildingOnMap", &Make<QAction_HideBuildingOnMap>});
    actionObjectTypes.push_back({"QAction_SetMissionMarkerPosition", &Make<QAction_SetMissionMarkerPosition>});
    actionObjectTypes.push_back({"QAction_SetTownMarkerPosition", &Make<QAction_SetTownMarkerPosition>});
    actionObjectTypes.push_back({"QAction_SummonKraken", &Make<QAction_SummonKraken>});
    actionObjectTypes.push_back({"QAction_DisableFleetDestination", &Make<QAction_DisableFleetDestination>});
    actionObjectTypes.push_back({"QAction_WaitYield", &Make<QAction_WaitYield>});
    actionObjectTypes.push_back({"QAction_WaitFinishTutorialStep", &Make<QAction_WaitFinishTutorialStep>});
    actionObjectTypes.push_back({"QAction_CreateShip", &Make<QAction_CreateShip>});
    actionObjectTypes.push_back({"QAction_SetShipParty", &Make<QAction_SetShipParty>});
    actionObjectTypes.push_back({"QAction_SetShipFlag", &Make<QAction_SetShipFlag>});
    actionObjectTypes.push_back({"QAction_SetShipImmortal", &Make<QAction_SetShipImmortal>});
    actionObjectTypes.push_back({"QAction_SetShipAIBehaviour", &Make<QAction_SetShipAIBehaviour>});
    actionObjectTypes.push_back({"QAction_CreateFleet", &Make<QAction_CreateFleet>});
    actionObjectTypes.push_back({"QAction_CreateFloatingItem", &Make<QAction_CreateFloatingItem>});
    actionObjectTypes.push_back({"QAction_CreateWreck", &Make<QAction_CreateWreck>});
    actionObjectTypes.push_back({"QAction_CreateObjectOnActiveShip", &Make<QAction_CreateObjectOnActiveShip>});
    actionObjectTypes.push_back({"QAction_SetSpawnedShipsPirateStatus", &Make<QAction_SetSpawnedShipsPirateStatus>});
    actionObjectTypes.push_back({"QAction_SetShipDisabledBoarding", &Make<QAction_SetShipDisabledBoarding>});
    actionObjectTypes.push_back({"QAction_SetShipKrakenResistant", &Make<QAction_SetShipKrakenResistant>});
    actionObjectTypes.push_back({"QAction_SetShipPartialImmortalLevel", &Make<QAction_SetShipPartialImmortalLevel>});
    actionObjectTypes.push_back({"QAction_ResetKrakenTime", &Make<QAction_ResetKrakenTime>});
    actionObjectTypes.push_back({"QAction_BlockKrakenUse", &Make<QAction_BlockKrakenUse>});
    actionObjectTypes.push_back({"QAction_DisableBoarding", &Make<QAction_DisableBoarding>});
    // Sailing, anchoring, search and other waits.
    actionObjectTypes.push_back({"QAction_WaitSailToTown", &Make<QAction_WaitSailToTown>});
    actionObjectTypes.push_back({"QAction_WaitSailToMission", &Make<QAction_WaitSailToMission>});
    actionObjectTypes.push_back({"QAction_WaitSailToMissionMarker", &Make<QAction_WaitSailToMissionMarker>});
    actionObjectTypes.push_back({"QAction_WaitSailToTownMarker", &Make<QAction_WaitSailToTownMarker>});
    actionObjectTypes.push_back({"QAction_WaitSailToShip", &Make<QAction_WaitSailToShip>});
    actionObjectTypes.push_back({"QAction_WaitSailToFleet", &Make<QAction_WaitSailToFleet>});
    actionObjectTypes.push_back({"QAction_WaitAnchorInTown", &Make<QAction_WaitAnchorInTown>});
    actionObjectTypes.push_back({"QAction_WaitFindTreasure", &Make<QAction_WaitFindTreasure>});
    actionObjectTypes.push_back({"QAction_WaitPickupFloatingItem", &Make<QAction_WaitPickupFloatingItem>});
    actionObjectTypes.push_back({"QAction_WaitSearchWreck", &Make<QAction_WaitSearchWreck>});
    actionObjectTypes.push_back({"QAction_WaitForCaptainsOnShip", &Make<QAction_WaitForCaptainsOnShip>});
    actionObjectTypes.push_back({"QAction_WaitSetActiveShip", &Make<QAction_WaitSetActiveShip>});
    actionObjectTypes.push_back({"QAction_WaitDestroyShip", &Make<QAction_WaitDestroyShip>});
    actionObjectTypes.push_back({"QAction_WaitDamageShip", &Make<QAction_WaitDamageShip>});
    actionObjectTypes.push_back({"QAction_WaitCaptureShip", &Make<QAction_WaitCaptureShip>});
    actionObjectTypes.push_back({"QAction_WaitDestroyFleet", &Make<QAction_WaitDestroyFleet>});
    actionObjectTypes.push_back({"QAction_WaitConquerTown", &Make<QAction_WaitConquerTown>});
    actionObjectTypes.push_back({"QAction_WaitExitBattleMode", &Make<QAction_WaitExitBattleMode>});
}

// Walks the project tree depth first, so the order of the tree is the order of the campaign: a
// folder with A and B, followed by C, gives A, B, C. An excluded name drops the item together with
// everything below it. An item that is no folder is added itself, and its children are not
// visited.
void QuestsManager::FillQuestItems(const Qorquest::ProjectItem* item) {
    if (!item || StringUtil::StartsWith(item->name, item_name_prefix_excluded)) return;
    if (item->id.empty() || item->id == item_id_QFolder) {
        for (const auto& child : item->childs) FillQuestItems(child.get());
        return;
    }
    projectItems.push_back(item);
}

const QuestsManager::ActionType* QuestsManager::GetActionObjectType(std::string_view id) {
    for (const ActionType& t : actionObjectTypes)
        if (t.name == id) return &t;
    return nullptr;
}

// --- The active action ---

void QuestsManager::SetActiveAction(const Qorquest::ProjectItem* item) {
    if (activeAction) {
        // Whatever item comes next, even by a jump, the one that was active counts as the last
        // done. Its uid is recorded before End runs, so code called from End already sees it as
        // done, and the object is freed only after End has returned.
        if (activeAction->GetData()) lastDoneActionUID = activeAction->GetData()->uid;
        activeAction->End();
        activeAction.reset();
    }
    // Null stands for the end of the campaign. No action is active from then on, so the forwarded
    // queries give their neutral answers.
    if (!item) {
        if (lastDoneActionUID >= 0) Log::Info("QuestsManager: the campaign is finished after uid=" +
                                              Invariant::ToString(lastDoneActionUID));
        Player::RaiseChangesCounter();
        return;
    }
    const ActionType* type = GetActionObjectType(item->id);
    if (!type) {
        // The campaign halts here rather than skipping the item: nothing is recorded as
        // done, so the item runs once its class exists.
        Log::Error("QuestsManager.SetActiveAction: no action class '" + item->id + "' for uid=" +
                   Invariant::ToString(item->uid));
        Player::RaiseChangesCounter();
        return;
    }
    // The new action is in place before its Start runs, so queries made from within Start already
    // reach it. The serial rises only here, which tells Update that another action has really
    // begun.
    activeAction = type->create();
    ++activeActionSerial;
    activeAction->Start(item);
    Player::RaiseChangesCounter();
}

void QuestsManager::SetNextActiveAction() {
    const Qorquest::ProjectItem* next = nullptr;
    if (activeAction) {
        const int index = FindProjectItemIndex(activeAction->GetData());
        // After the last item next stays null, which SetActiveAction takes as the end of the
        // campaign.
        if (static_cast<size_t>(index + 1) < projectItems.size()) next = projectItems[static_cast<size_t>(index + 1)];
    } else {
        // With nothing active the campaign starts at its first item. This is therefore no way on
        // from a halted or finished campaign, which is why RestoreActiveAction tests
        // lastDoneActionUID before it calls here.
        if (projectItems.empty()) return;
        next = projectItems.front();
    }
    SetActiveAction(next);
}

int QuestsManager::GetActiveActionUID() {
    return activeAction && activeAction->GetData() ? activeAction->GetData()->uid : -1;
}

// Compares addresses, not uids, so an item of the project that was kept out of the campaign list,
// such as a folder, gives -1.
int QuestsManager::FindProjectItemIndex(const Qorquest::ProjectItem* item) {
    for (size_t i = 0; i < projectItems.size(); ++i)
        if (projectItems[i] == item) return static_cast<int>(i);
    return -1;
}

const Qorquest::ProjectItem* QuestsManager::FindProjectItemByUID(int uid) {
    const int index = FindProjectItemIndexByUID(uid);
    return index < 0 ? nullptr : projectItems[static_cast<size_t>(index)];
}

int QuestsManager::FindProjectItemIndexByUID(int uid) {
    for (size_t i = 0; i < projectItems.size(); ++i)
        if (projectItems[i]->uid == uid) return static_cast<int>(i);
    return -1;
}

// Gives the share of the items up to and including lastUID that lie before the active one, rounded
// down. With the uids 10, 20, 30, 40, the third active and lastUID 40, four are walked and two lie
// before it: 2 * 100 / 4 = 50. Without an active action every walked item counts, which gives 100;
// an empty campaign gives 0.
int QuestsManager::GetProgressPercentToAction(int lastUID) {
    const int activeIndex = activeAction ? FindProjectItemIndex(activeAction->GetData()) : -1;
    int walked = 0, before = 0;
    for (const Qorquest::ProjectItem* item : projectItems) {
        if (!activeAction || activeIndex < 0 || walked < activeIndex) ++before;
        ++walked;
        if (item->uid == lastUID) break;
    }
    // The active item after lastUID: everything walked lies before it.
    return walked == 0 ? 0 : before * 100 / walked;
}

void QuestsManager::SetLogTextAction(const QAction& action) {
    // Only the uid is kept and saved. GetCurrentLogText makes the text anew from the item on each
    // request, so the record holds no text.
    if (action.GetData()) logTextActionUID = action.GetData()->uid;
}

std::string QuestsManager::GetCurrentLogText() {
    if (logTextActionUID == -1 || !project) return {};
    const Qorquest::ProjectItem* item = FindProjectItemByUID(logTextActionUID);
    if (!item) return {};
    // Two kinds of action can supply the log text, each with its own way to read it from the item;
    // the uid of any other kind gives an empty text.
    if (item->id == "QAction_SetLogText") return QAction_SetLogText::GetCurrentLogText(*item);
    if (item->id == "QAction_ShowDialog") return QAction_ShowDialog::GetCurrentLogText(*item);
    return {};
}

void QuestsManager::ClearStoreData(const std::string& storeId) {
    auto it = std::find_if(storeData.begin(), storeData.end(),
                           [&](const QActionItemsStore& s) { return s.storeId == storeId; });
    // An unknown store id is no error, and the change counter rises only when a store was really
    // removed.
    if (it == storeData.end()) return;
    storeData.erase(it);
    Player::RaiseChangesCounter();
}

// --- Queries forwarded to the active action ---

std::string QuestsManager::GetTreasureIslandChangedScene() {
    if (!activeAction) return {};
    std::string scene = activeAction->GetTreasureIslandChangedScene();
    // The name comes from the quest project and is loaded as a scene: only a plain name
    // may pass.
    if (!scene.empty() && !StringUtil::IsPlainPathPart(scene)) {
        Log::Error("QuestsManager: scene name '" + scene + "' of the quest project is no plain name; ignored");
        return {};
    }
    return scene;
}
int QuestsManager::GetTreasureIslandDifficulty() {
    // Without an active action the forwarded queries give neutral answers: -1 here, and elsewhere
    // an empty text, false, num, 0 or no positions.
    return activeAction ? activeAction->GetTreasureIslandDifficulty() : -1;
}
std::string QuestsManager::GetTreasureIslandStartText() {
    return activeAction ? activeAction->GetTreasureIslandStartText() : std::string();
}
bool QuestsManager::OnFoundTreasureOnTreasureIsland() {
    return activeAction && activeAction->OnFoundTreasureOnTreasureIsland();
}
bool QuestsManager::CanLootQuestFloatingCrate(FloatingCrate* item) {
    return activeAction && activeAction->CanLootQuestFloatingCrate(item);
}
bool QuestsManager::OnLootFloatingCrate(FloatingCrate* item) {
    return activeAction && activeAction->OnLootFloatingCrate(item);
}
bool QuestsManager::CanLootQuestWreck(Wreck* wreck) { return activeAction && activeAction->CanLootQuestWreck(wreck); }
bool QuestsManager::OnLootWreck(Wreck* wreck) { return activeAction && activeAction->OnLootWreck(wreck); }
std::optional<std::vector<Vector3>> QuestsManager::GetTargetsPosition() {
    return activeAction ? activeAction->GetTargetsPosition() : std::nullopt;
}
eParticleSelection QuestsManager::GetFleetSelectionOnMap(Fleet* fleet) {
    return activeAction ? activeAction->GetFleetSelectionOnMap(fleet) : eParticleSelection::num;
}
bool QuestsManager::IsWaitingToCaptureShip(Ship* ship) {
    return activeAction && activeAction->IsWaitingToCaptureShip(ship);
}
int QuestsManager::GetWaitingToCaptureShipBreakBoardingCrewPercent(Ship* ship) {
    return activeAction ? activeAction->GetWaitingToCaptureShipBreakBoardingCrewPercent(ship) : 0;
}
void QuestsManager::OnBreakBoardingByCrewPercent(Ship* ship) {
    if (activeAction) activeAction->OnBreakBoardingByCrewPercent(ship);
}

bool QuestsManager::IsTownInfoDisabled() {
    if (activeAction && activeAction->IsTownInfoDisabled()) return true;
    const QuestsManager* qm = instance.get();
    // A start time of 0 or less means that no delay was set. A delay set at second 100 holds at
    // 129 and is over at 130. It also counts only in the area where it was set: leaving that area
    // lifts it, and coming back in time brings it back.
    return qm && qm->delayedTownInfoDisabledStartTime > 0 &&
           Time::time() - qm->delayedTownInfoDisabledStartTime < delayedTownInfoSeconds &&
           Player::area == qm->delayedTownInfoDisabledArea;
}

int QuestsManager::GetLocationForCenterOnMap() {
    if (!activeAction || !Map::locations) return -1;
    for (const Ref<Location>& l : *Map::locations) {
        // Places that are not visible are passed over, so the map is not centred on a spot the
        // player cannot see. Among several marked places the first in the order of Map::locations
        // wins.
        if (!l || !l->IsVisible()) continue;
        if (activeAction->GetLocationSelectionOnMap(l->area) != eParticleSelection::num) return l->area;
    }
    return -1;
}

// --- Per-scene services ---

namespace {

bool IsShown(const Window_Quest* w) { return w && w->gameObject()->activeSelf(); }

}  // namespace

void QuestsManager::ShowQuestDialogMsg(const std::string& msg) {
    QuestsManager* qm = instance.get();
    // The wait runs as a coroutine of the scene's manager, so without a manager there is nothing
    // to carry the text and it is only logged.
    if (!qm) {
        Log::Error("QuestsManager.ShowQuestDialogMsg: no quest manager in this scene; text dropped: " + msg);
        return;
    }
    qm->StartCoroutine(qm->ShowQuestDialogMsgWhenFree(msg));
}

// The text is taken by value because the coroutine goes on over later frames, when the caller's
// string may be gone.
Routine QuestsManager::ShowQuestDialogMsgWhenFree(std::string msg) {
    for (;;) {
        if (TreasureIsland* island = TreasureIsland::instance.get()) {
            // On the island the text also waits until the start window is closed, so that the two
            // do not lie on top of each other. While the island runs, the mission's quest window
            // is not considered at all.
            const bool startShown = island->windowStart && island->windowStart->activeSelf();
            if (!startShown && island->windowQuest && !IsShown(island->windowQuest.get())) {
                ShowInQuestWindow(island->windowQuest.get(), msg);
                co_return;
            }
        } else if (const Mission_UI* ui = Mission_UI::Instance();
                   ui && ui->windowQuest && IngameUI::IsVisible() && !IsShown(ui->windowQuest.get())) {
            ShowInQuestWindow(ui->windowQuest.get(), msg);
            co_return;
        }
        // All conditions are looked up again in the next frame, so nothing found earlier is used
        // after the pause, and a text can move from one scene's window to the other's.
        co_await NextFrame{};
    }
}

void QuestsManager::ShowInQuestWindow(Window_Quest* window, const std::string& msg) {
    // Page by page, without yes and no, with the fade that stops game time, no answer.
    window->ShowText(msg, false, true, {});
}

void QuestsManager::SetDelayedTownInfoDisabled() {
    // Time and area are read together by IsTownInfoDisabled; a further call starts the delay anew
    // for the area the player is in then.
    delayedTownInfoDisabledStartTime = Time::time();
    delayedTownInfoDisabledArea = Player::area;
}

void QuestsManager::QuestFailed() {
    ShowDefeat();
    // From here on Update steps nothing more. An action may return true or false after calling
    // this, because Update looks at gameDefeat before it looks at the result.
    gameDefeat = true;
}

void QuestsManager::ShowDefeat() {
    Log::Warning("QuestsManager.QuestFailed: the quest line is lost in this scene");
    Mission_UI::Defeat();
}

// --- The scene's start and frames ---

void QuestsManager::Start() { RunStart(); }

void QuestsManager::RunStart() {
#ifdef GALEBORN_QUEST_TEST_LOADING
    // A test build given a test address loads from it.
    testFromWWW = testFromWWW || !testWWWPath.empty();
#endif
    // Has to follow the choice of the test address above, since testFromWWW is one of the switches
    // it reads, and to come before ContinueStart, which fills the test list only with testSettings
    // on.
    EnableTestSettings();
#ifdef GALEBORN_QUEST_TEST_LOADING
    if (testFromWWW && !initialized) {
        StartCoroutine(LoadTestProjectFromWWW());
        // The project is not loaded yet at this point, so ContinueStart must not run here: it
        // would find no campaign to restore.
        return;
    }
#endif
    LoadProjectOnce();
    ContinueStart();
}

void QuestsManager::EnableTestSettings() {
    // Once on, the switch stays on, and the tester account list is then not read again.
    testSettings = testSettings || IsTesterAccountLoggedIn() || testFromWWW || testFromFiles;
    if (!testSettings && testSettingsGroup) Object::Destroy(testSettingsGroup.get());
}

void QuestsManager::LoadProjectOnce() {
    if (initialized) return;
    Init();
    // The campaign list is built along with the first load, because it points into the project;
    // later scenes reuse both.
    BuildCampaign();
}

void QuestsManager::BuildCampaign() {
    FillActionObjectTypes();
    projectItems.clear();
    if (project && project->root) FillQuestItems(project->root.get());
}

void QuestsManager::ContinueStart() {
    if (testSettings && testSettingsFirstQuestItem && project && project->root) {
        FillTestSetActiveActions(currentTestSettingsFolder ? currentTestSettingsFolder : project->root.get(), true);
        if (testSettingsGodModeCheckbox) Object::Destroy(testSettingsGodModeCheckbox.get());
        if (testSettingsImmortalModeCheckbox) Object::Destroy(testSettingsImmortalModeCheckbox.get());
    }
    // The action comes first, so that the steps below see the campaign at its restored place.
    RestoreActiveAction();
    Player::PostQuestManagerInit();
    // Runs at every scene start. Its repairs change nothing the second time: the store is already
    // gone and the lock already open.
    FixOlderSaves();
    // Closes area 0 as a destination for fleets that are not military, which is key 0 * 2 + 1 = 1.
    // SetKey adds it once, however many scenes start, and it has to be set again here because
    // loading clears the set.
    DisableFleetsDestination(true, 0, false);
    started = true;
}

void QuestsManager::RefuseUnsafeRecordNames(Qorquest::ProjectItem& item) {
    // These values become names in the quest record: a separator in one would shift every
    // later field of it and of the save record around it.
    for (Qorquest::ItemProperty& p : item.properties) {
        if ((p.id != storeIdProperty && p.id != markerNameProperty) || IsSafeName(p.value)) continue;
        Log::Error("QuestsManager: " + p.id + " '" + p.value + "' of item uid=" + Invariant::ToString(item.uid) +
                   " holds a separator of the quest record; refused");
        // The refused value is emptied while the item itself stays, so the campaign keeps its
        // order and its uids.
        p.value.clear();
    }
    // The walk covers the whole tree, including items that FillQuestItems later leaves out.
    for (const auto& child : item.childs) RefuseUnsafeRecordNames(*child);
}

bool QuestsManager::IsTesterAccountLoggedIn() {
    if (!CloudSave_UserSession::IsLoggedIn()) return false;
    const std::optional<std::string> text = Resources::LoadText(testerAccountsResource);
    if (!text) return false;
    for (const std::string& raw : StringUtil::Split(*text, '\n')) {
        // Everything from '#' on is a remark: "1234 # note" leaves 1234. Without a '#' find gives
        // npos and the line is kept whole; a line that holds only a remark becomes empty and is
        // skipped.
        const std::string line = StringUtil::Trim(raw.substr(0, raw.find('#')));
        int32_t id = 0;
        if (line.empty()) continue;
        if (!Invariant::TryParseInt(line, id)) {
            Log::Warning("QuestsManager: tester account line '" + line + "' is no account id; skipped");
            continue;
        }
        if (id == CloudSave_UserSession::logged_account_id) return true;
    }
    return false;
}

void QuestsManager::RestoreActiveAction() {
    // An action that is still running from the scene before goes on as it is, without a second
    // Start.
    if (activeAction) return;
    if (saveActiveActionUID >= 0) {
        // The places are tried in turn: the saved action, the one after it, then the first child
        // of its parent. Each is used only when the one before is not in the campaign, so a
        // changed project brings the player back as near as possible.
        if (const Qorquest::ProjectItem* item = FindProjectItemByUID(saveActiveActionUID)) {
            SetActiveAction(item);
        } else {
            Log::Warning("Not found saveActiveActionUID=" + Invariant::ToString(saveActiveActionUID));
            if (saveActiveNextActionUID >= 0) {
                if (const Qorquest::ProjectItem* next = FindProjectItemByUID(saveActiveNextActionUID)) {
                    SetActiveAction(next);
                } else {
                    Log::Warning("Not found saveActiveNextActionUID=" + Invariant::ToString(saveActiveNextActionUID));
                    if (saveActiveActionParentUID >= 0) {
                        const Qorquest::ProjectItem* parent =
                            project ? project->FindItemByUID(saveActiveActionParentUID) : nullptr;
                        // The parent is searched in the whole project, as folders are not in the
                        // campaign list. Its first child has to be in that list, which rules out
                        // an excluded item or another folder.
                        if (parent && !parent->childs.empty() && FindProjectItemIndex(parent->childs.front().get()) >= 0)
                            SetActiveAction(parent->childs.front().get());
                        else
                            Log::Warning("Not found saveActiveActionParentUID=" +
                                         Invariant::ToString(saveActiveActionParentUID));
                    }
                }
            }
        }
    }
    // The restore points are used up here; GetSaveString fills them again from the active action.
    // Left in place, they could take a later scene start back to an old position.
    saveActiveActionUID = saveActiveNextActionUID = saveActiveActionParentUID = -1;

    // When no saved place led to an action, the campaign goes on after the last done one. With the
    // uids 10, 20, 30, a last done 20 starts 30, while a last done 30 starts nothing because the
    // campaign is over. Only -1, nothing done yet, begins at the first item.
    if (!activeAction && lastDoneActionUID >= 0) {
        const int index = FindProjectItemIndexByUID(lastDoneActionUID);
        if (index >= 0 && static_cast<size_t>(index) + 1 < projectItems.size())
            SetActiveAction(projectItems[static_cast<size_t>(index) + 1]);
    } else if (!activeAction && lastDoneActionUID == -1) {
        SetNextActiveAction();
    }
}

void QuestsManager::FixOlderSaves() {
    if (IsDoneAction(mission15LastActionUID)) ClearStoreData(mission15EnemiesStoreDataId);
    // Opens the map only for a player between the two actions: past the first and not yet past the
    // one that unlocks it. Outside that stretch a lock is left as it is.
    if (lockedMapUI > 0 && IsDoneAction(mission15ActionUIDBeforeOldLockMap) && !IsDoneAction(mission15UnlockMapUIActionUID))
        lockedMapUI = 0;
}

void QuestsManager::Update() {
    if (Map::instance && Map::instance->busy) return;
    // Without an active ship the quests pause, but only in a scene that has ship controls; a scene
    // without them steps its actions as usual.
    if (ShipControl::instance && !ShipControl::GetShip()) return;
    if (gameDefeat) return;
    // Runs once a frame ahead of the first Step, and not again between actions that follow each
    // other in the same frame.
    UpdateStoreData();
    // Every action that finishes at once is followed by the next in the same frame; the
    // loop ends at the first that waits or when the campaign is finished.
    // A new action is told apart by its serial number: a new object may reuse the
    // address of the one just ended.
    // A defeat declared by an action ends the loop at once: the actions after it would
    // grant and spawn into a lost game, so the failed action stays active (the defeat
    // window leads back to the saved game).
    while (activeAction) {
        const uint64_t serial = activeActionSerial;
        const bool done = activeAction->Step();
        if (gameDefeat) break;
        if (done) SetNextActiveAction();
        // The serial is unchanged when the action waits, and also when the campaign has ended or
        // no class was found, so the loop cannot spin. If action 7 finishes and 8 starts, 7
        // differs from 8 and 8 is stepped at once; if 8 then waits, the numbers match and the
        // frame is over.
        if (activeActionSerial == serial) break;
    }
}

REGISTER_TEST_RESET(QuestsManager)
