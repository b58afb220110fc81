#include "quests/QuestsManager.h"

#include <algorithm>

#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/text/Invariant.h"
#include "platform/text/StringUtil.h"
#include "world/Location.h"
#include "world/Map.h"

REGISTER_COMPONENT(QuestsManager, Component)

namespace {

// eParticleSelection::num: the location carries no marker.
constexpr int kSelectionNone = 5;

// Number of fields the current version writes (tag included).
constexpr size_t kKnownFields = 20;

bool Contains(const std::vector<int32_t>& set, int32_t key) {
    return std::find(set.begin(), set.end(), key) != set.end();
}

void SetKey(std::vector<int32_t>& set, int32_t key, bool present) {
    auto it = std::find(set.begin(), set.end(), key);
    if (present && it == set.end()) set.push_back(key);
    if (!present && it != set.end()) set.erase(it);
}

// A store id or marker name holding one of the record's separators would shift every later
// field of the quest record and of the save record around it.
bool IsSafeName(const std::string& name) {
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

void ReadKeys(const std::string& field, std::vector<int32_t>& into) {
    for (const std::string& part : StringUtil::Split(field, '|')) {
        int32_t v = 0;
        if (Invariant::TryParseInt(part, v)) SetKey(into, v, true);
    }
}

float ReadCoordinate(const std::string& text) {
    float v = 0;
    return Invariant::TryParseFloatAny(StringUtil::Replace(text, ",", "."), v) ? v : 0.0f;
}

void ReadStores(const std::string& field) {
    for (const std::string& entry : StringUtil::Split(field, '|')) {
        if (entry.empty()) continue;
        const std::vector<std::string> p = StringUtil::Split(entry, '&');
        if (p.size() < 9) {
            Log::Warning("too few store save data");
            continue;
        }
        // A store id repeated in one record (never written so) adds its items to the store
        // read first, so that no saved object is lost.
        auto& stores = QuestsManager::storeData;
        auto it = std::find_if(stores.begin(), stores.end(),
                               [&](const QActionItemsStore& s) { return s.storeId == p[0]; });
        if (it == stores.end()) {
            QActionItemsStore store;
            store.storeId = p[0];
            store.type = static_cast<QActionItemsStore::eType>(Invariant::ParseIntOr(p[1], 0));
            stores.push_back(std::move(store));
            it = stores.end() - 1;
        }
        for (size_t i = 4; i < p.size(); i += 5) {
            if (i + 5 > p.size()) {
                Log::Warning("store save data - wrong number of params");
                break;
            }
            QActionStoreItem item;
            item.uid = Invariant::ParseIntOr(p[i], 0);
            item.actionUID = Invariant::ParseIntOr(p[i + 1], 0);
            item.area = Invariant::ParseIntOr(p[i + 2], 0);
            it->items.push_back(item);
        }
    }
}

}  // namespace

void QuestsManager::Awake() { instance = this; }

void QuestsManager::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void QuestsManager::ClearAllMembers() {
    storeData.clear();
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

std::string QuestsManager::GetSaveString() {
    std::string s;
    auto add = [&s](const std::string& v) {
        s += v;
        s += ',';
    };
    add(tagSaveQuests);
    add(Invariant::ToString(currentSaveVersion));
    for (int i = 0; i < 4; ++i) add("0");
    // The active action lives in the quest engine; while none is active (no engine runs,
    // or it has not restored its action yet) the restore points read from the record are
    // written back, so the player's place in the campaign is never lost.
    add(Invariant::ToString(saveActiveActionUID));
    add(Invariant::ToString(saveActiveNextActionUID));
    add(Invariant::ToString(saveActiveActionParentUID));
    add(Invariant::ToString(logTextActionUID));
    add(Invariant::ToString(lastDoneActionUID));
    add(Invariant::ToString(hiddenMapUI));
    add(Invariant::ToString(lockedMapUI));

    std::string stores;
    for (const QActionItemsStore& store : storeData) {
        if (store.items.empty()) continue;
        if (!IsSafeName(store.storeId)) {
            Log::Error("QuestsManager.GetSaveString: store id '" + store.storeId +
                       "' holds a separator; not saved");
            continue;
        }
        if (!stores.empty()) stores += '|';
        stores += store.storeId + "&" + Invariant::ToString(static_cast<int32_t>(store.type)) + "&0&0";
        for (const QActionStoreItem& item : store.items)
            stores += "&" + Invariant::ToString(item.uid) + "&" + Invariant::ToString(item.actionUID) +
                      "&" + Invariant::ToString(item.area) + "&0&0";
    }
    add(stores);
    add(JoinKeys(hiddenBuildingsOnMap));
    add(JoinKeys(disabledFleetDestinations));
    add(JoinKeys(unlockedHiddenLocations));

    std::string markers;
    for (const auto& [key, pos] : changedLocationMarkerPositions) {
        if (!IsSafeName(key)) {
            Log::Error("QuestsManager.GetSaveString: marker key '" + key +
                       "' holds a separator; not saved");
            continue;
        }
        if (!markers.empty()) markers += '|';
        markers += key + "&" + Invariant::Format(pos.x, "F2") + "&" + Invariant::Format(pos.z, "F2");
    }
    add(markers);
    add(Invariant::ToString(blockedKrakenUse));
    add(Invariant::ToString(disabledBoarding));
    s += unknownRestOfRecord;
    return s;
}

void QuestsManager::LoadFromString(const std::string& s) {
    ClearAllMembers();
    if (s.empty()) return;
    std::vector<std::string> f = StringUtil::Split(s, ',');
    // Every field is closed by ',': the empty item after the last one is no field.
    if (f.size() > 1 && f.back().empty()) f.pop_back();
    if (f[0] != tagSaveQuests) {
        Log::Warning("QuestsManager.LoadFromString: no quest record tag; the quest state starts fresh");
        return;
    }
    // A tagged record that ends early (never written so) keeps the cleared values of the
    // fields it lacks.
    auto intAt = [&f](size_t i, int32_t& into) {
        if (i < f.size()) into = Invariant::ParseIntOr(f[i], 0);
    };
    intAt(6, saveActiveActionUID);
    intAt(7, saveActiveNextActionUID);
    intAt(8, saveActiveActionParentUID);
    intAt(9, logTextActionUID);
    intAt(10, lastDoneActionUID);
    intAt(11, hiddenMapUI);
    intAt(12, lockedMapUI);
    if (f.size() > 13) ReadStores(f[13]);
    if (f.size() < 15) return;
    ReadKeys(f[14], hiddenBuildingsOnMap);
    if (f.size() >= 16) ReadKeys(f[15], disabledFleetDestinations);
    if (f.size() >= 17) ReadKeys(f[16], unlockedHiddenLocations);
    if (f.size() >= 18) {
        for (const std::string& part : StringUtil::Split(f[17], '|')) {
            const std::vector<std::string> m = StringUtil::Split(part, '&');
            if (m.size() != 3) continue;
            const Vector3 pos(ReadCoordinate(m[1]), 0, ReadCoordinate(m[2]));
            auto it = std::find_if(changedLocationMarkerPositions.begin(),
                                   changedLocationMarkerPositions.end(),
                                   [&](const auto& e) { return e.first == m[0]; });
            if (it == changedLocationMarkerPositions.end())
                changedLocationMarkerPositions.emplace_back(m[0], pos);
            else
                it->second = pos;
        }
    }
    intAt(18, blockedKrakenUse);
    intAt(19, disabledBoarding);
    // Fields of a newer version are kept and written back unchanged.
    for (size_t i = kKnownFields; i < f.size(); ++i) unknownRestOfRecord += f[i] + ",";
}

bool QuestsManager::IsDoneAction(int uid) {
    if (lastDoneActionUID == -1) return false;
    for (int32_t item : projectItemUIDs) {
        if (item == uid) return true;
        if (item == lastDoneActionUID) return false;
    }
    return false;
}

void QuestsManager::UnlockHiddenLocation(int area) {
    const Location* loc = Map::GetLocation(area);
    if (!loc || !loc->hiddenByQuests) return;
    SetKey(unlockedHiddenLocations, area, true);
}

bool QuestsManager::IsUnlockedHiddenLocation(int area) { return Contains(unlockedHiddenLocations, area); }

int QuestsManager::GetLocationSelectionOnMap(int /*area*/) {
    // Only an active quest action marks locations; the action objects belong to the quest
    // engine, and while none is active no location is marked.
    return kSelectionNone;
}

void QuestsManager::HideBuildingOnMap(bool hide, int area, int bType) {
    SetKey(hiddenBuildingsOnMap, area * 100 + bType, hide);
}

bool QuestsManager::IsHiddenBuildingOnMap(int area, int bType) {
    return Contains(hiddenBuildingsOnMap, area * 100 + bType);
}

void QuestsManager::DisableFleetsDestination(bool disable, int area, bool military) {
    SetKey(disabledFleetDestinations, area * 2 + (military ? 0 : 1), disable);
}

bool QuestsManager::IsFleetDestinationDisabled(int area, bool military) {
    return Contains(disabledFleetDestinations, area * 2 + (military ? 0 : 1));
}

void QuestsManager::SetLocationMarkerPosition(int area, const std::string& marker,
                                              const Vector3& localPos) {
    const std::string key = "#" + std::to_string(area) + "_" + marker;
    auto it = std::find_if(changedLocationMarkerPositions.begin(), changedLocationMarkerPositions.end(),
                           [&](const auto& e) { return e.first == key; });
    if (localPos.sqrMagnitude() < 1e-10f) {
        if (it != changedLocationMarkerPositions.end()) changedLocationMarkerPositions.erase(it);
        return;
    }
    if (it == changedLocationMarkerPositions.end())
        changedLocationMarkerPositions.emplace_back(key, localPos);
    else
        it->second = localPos;
}

void QuestsManager::ResetForTests() {
    ClearAllMembers();
    projectItemUIDs.clear();
    instance = nullptr;
}
