/*
 * Answers questions about a ship type from two sources: constant tables indexed by class number,
 * and a catalogue of elements cloned from an object template. Initiate must have run before the
 * element lookups can succeed; it sets `inst` and has InitiateData fill the list, the id map and
 * the five text ranges. Lookups by id go through GetOrNull, and Get adds a fallback element on
 * top, so many getters answer for an unknown id with the fallback's values. Random picks draw a
 * class first and then a type inside it, using the global generator; the shop and pirate picks
 * reseed it for the pick and restore it afterwards. The smuggler and plan lists are built on first
 * use and kept in static fields, which ResetForTests clears together with `inst`.
 */
#include "platform/core/ToInt.h"
#include "state/ShipData.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/TestResets.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipDataElement.h"
#include "state/Upgrade.h"

// The index is the class number and the value is the base of that class's ids: a type id divided
// by 100 gives the class, so 2301 belongs to class 23. InitiateData logs ids that break this.
const ShipData::ClassTable ShipData::shipTypeID = {
    0,    100,  200,  300,  400,  500,  600,  700,  800,  900,  1000, 1100, 1200, 1300,
    1400, 1500, 1600, 1700, 1800, 1900, 2000, 2100, 2200, 2300, 2400, 2500, 2600};
// A size grade from 0 to 7, not the class number: class 13 has grade 4. The `maxClass` arguments
// of the random picks are compared with this grade, and GetRenamePrice is based on it.
const ShipData::ClassTable ShipData::shipClass = {0, 0, 0, 0, 1, 1, 2, 3, 4, 5, 6, 6, 7, 4,
                                                  3, 2, 5, 5, 2, 6, 3, 6, 3, 3, 5, 5, 7};
const ShipData::ClassTable ShipData::portFee = {0, 0, 1, 1, 2, 2, 3, 4, 6, 8, 15, 20, 30, 4,
                                                4, 2, 4, 5, 4, 8, 4, 4, 4, 3, 3, 3, 3};
// Class 0 holds -1 here, so GetTierByID can return a negative number for it. GetMilitaryShipByType
// uses differences between these values to find the nearest class.
const ShipData::ClassTable ShipData::tier = {-1, 1, 1, 2, 2, 2, 3, 3, 4, 4, 5, 5, 5, 3,
                                             3,  3, 3, 3, 2, 4, 3, 3, 3, 3, 3, 4, 5};
// A 1 lets DrawClass accept the class for a military pick. At least one class of grade 0 must stay
// marked, here 2 and 3, because a draw with maxClass 0 would otherwise never end.
const ShipData::ClassTable ShipData::military = {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0,
                                                 0, 0, 1, 0, 0, 1, 1, 1, 1, 0, 1, 0, 0};
// The same kind of filter for civil picks, with the same need for a marked class of grade 0; here
// 1, 2 and 3 fill it. It is independent of the element's purpose, which Candidates checks
// separately.
const ShipData::ClassTable ShipData::civil = {0, 1, 1, 1, 1, 1, 1, 0, 1, 0, 0, 0, 0, 1,
                                              1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
// Lower end of the rank range of a class; maxRank holds the upper end at the same index. In each
// column the minimum does not exceed the maximum, which an edit of either table should preserve.
const ShipData::ClassTable ShipData::minRank = {0, 0, 0, 0, 0, 0, 1, 3, 3, 4, 5, 6, 6, 1,
                                                1, 1, 2, 1, 1, 3, 3, 3, 3, 2, 4, 4, 6};
const ShipData::ClassTable ShipData::maxRank = {0, 3, 3, 3, 3, 3, 4, 5, 5, 5, 6, 6, 6, 3,
                                                3, 3, 4, 3, 3, 5, 5, 5, 5, 4, 5, 5, 6};
const ShipData::ClassTable ShipData::ram = {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0,
                                            0, 0, 1, 0, 0, 1, 1, 1, 1, 0, 1, 1, 0};
const ShipData::ClassTable ShipData::mortar = {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0,
                                               0, 0, 1, 0, 1, 1, 1, 1, 1, 0, 1, 0, 1};

namespace {

constexpr const char* templatePath = "ships/ShipData";
constexpr int maxCandidates = 32;

// Suffixes of the translation keys that GetClassName builds, in class number order. Moving an
// entry would give a class another one's name.
const char* const classNames[ShipData::classCount] = {
    "cargo",    "sloop",      "cutter",      "ketch",         "schooner",   "brigantine",
    "brig",     "snow",       "galeon",      "frigate",       "manowar",    "double",
    "triple",   "barque",     "barquentine", "caravel",       "xebec",      "flute",
    "carrack",  "wargalleon", "corvette",    "steamCorvette", "sloopOfWar", "whaler",
    "galley",   "submarine",  "bigjunk"};

// Guards table indexing, since operator[] of std::array does no range check. Class 0 counts as
// valid.
bool ValidClass(int cls) { return cls >= 0 && cls < ShipData::classCount; }

int ClassOf(const ShipDataElement& e) { return ToInt(e.type); }

// Rounds a single-precision product to the nearest integer, halves to the even neighbour.
int RoundEven(float product) { return static_cast<int>(std::nearbyint(product)); }

// A record without an upgrade set counts as having no upgrades.
bool RecordHas(const Manifest& record, eUpgrade u) {
    return record.upgrade && record.upgrade->Has(ToInt(u));
}

// The two upgrade levels do not add up: the big one wins when both are present. A base of 33 gives
// 46 with the big one (46.2), 40 with the small one (39.6) and 33 with neither.
int Scaled(const Manifest& record, int base, eUpgrade big, eUpgrade small) {
    float f = 1.0f;
    if (RecordHas(record, big))
        f = 1.4f;
    else if (RecordHas(record, small))
        f = 1.2f;
    const float product = f * static_cast<float>(base);
    return RoundEven(product);
}

// Visits the elements in catalogue order and does nothing before the catalogue is loaded. The
// visitor cannot stop the walk, so callers that want the first match keep their own flag.
template <class F> void ForEachElement(F&& visit) {
    if (!ShipData::inst) return;
    for (const Ref<ShipDataElement>& ref : ShipData::inst->data)
        if (ShipDataElement* e = ref.get()) visit(*e);
}

// Ids of the elements of class `cls` with one of the two purposes, in catalogue order,
// at most the first 32.
std::vector<int> Candidates(int cls, eShipPurpose a, eShipPurpose b) {
    std::vector<int> ids;
    ForEachElement([&](const ShipDataElement& e) {
        // The size test stops collecting but not the walk, so matches beyond the limit can never
        // be picked. A caller interested in one purpose passes it twice.
        if (static_cast<int>(ids.size()) < maxCandidates && ClassOf(e) == cls &&
            (e.purpose == a || e.purpose == b))
            ids.push_back(e.id);
    });
    return ids;
}

// A class drawn until it fits maxClass and the given table. A maxClass below 0 would fit
// no class and draw forever, so it is taken as 0 (classes 1 to 3 always fit).
int DrawClass(int maxClass, const ShipData::ClassTable& allowed) {
    maxClass = std::max(maxClass, 0);
    for (;;) {
        // The draw itself does not respect maxClass, so rejection happens on the next line. Each
        // round uses the global generator again, so the number of values consumed varies from pick
        // to pick.
        const int cls = static_cast<int>(ShipData::GetRandomShipType(maxClass));
        if (ShipData::shipClass[cls] <= maxClass && allowed[cls] == 1) return cls;
    }
}

// Chooses in two stages, class and then type, so types in a class with many entries each come up
// less often than a lone type of another class. The tables may allow a class for which the
// catalogue has no type of that purpose; this is logged and answered with the fallback id.
int Pick(int maxClass, const ShipData::ClassTable& allowed, eShipPurpose purpose,
         const char* what, int fallback) {
    const int cls = DrawClass(maxClass, allowed);
    const std::vector<int> ids = Candidates(cls, purpose, purpose);
    if (ids.empty()) {
        Log::Error(std::string(what) + " Ship Not Found for maxClass " + std::to_string(maxClass) +
                   " type=" + std::to_string(cls));
        return fallback;
    }
    // The upper bound of Range is exclusive for integers, so the size itself is never used as an
    // index.
    return ids[Random::Range(0, static_cast<int>(ids.size()))];
}

// Makes a pick repeatable for a given seed without disturbing the sequence that the rest of the
// game draws from: the generator state is saved first and put back after the pick.
template <class F> int Reseeded(int seed, F&& pick) {
    const Random::State saved = Random::GetState();
    Random::InitState(seed);
    const int id = pick();
    Random::SetState(saved);
    return id;
}

// `draws` picks; a later pick replaces the kept one only when its value is strictly better
// and its id differs.
template <class P, class V> int BestOf(int draws, P&& pick, V&& value, bool largest) {
    // The first pick counts as one of the draws. With values 80, 60, 60, 90 and `largest` false,
    // the second pick is kept, since the third only ties with it.
    int kept = pick();
    for (int i = 1; i < draws; ++i) {
        const int id = pick();
        const int a = value(id), b = value(kept);
        if (id != kept && (largest ? a > b : a < b)) kept = id;
    }
    return kept;
}

// The flag is set only when a catalogue exists, so a call made too early returns an empty list and
// a later one still builds it. It also keeps a purpose without any types from being scanned for
// again on each call.
const std::vector<int>& PurposeList(std::vector<int>& list, bool& built, eShipPurpose purpose) {
    if (!built && ShipData::inst) {
        ForEachElement([&](const ShipDataElement& e) {
            if (e.purpose == purpose) list.push_back(e.id);
        });
        built = true;
    }
    return list;
}

}  // namespace

// Repeated calls return at once after a success. On failure `inst` stays empty, so the next call
// tries again.
void ShipData::Initiate() {
    if (inst) return;
    GameObject* original = Templates::Get(templatePath);
    if (!original) return;  // Templates logged why
    GameObject* go = Object::Instantiate(*original);
    ShipData* catalogue = go ? go->GetComponent<ShipData>() : nullptr;
    if (!catalogue) {
        Log::Error(std::string("ShipData: the template has no ShipData: ") + templatePath);
        // The clone is already in the scene at this point and would stay there without a use.
        if (go) Object::Destroy(go);
        return;
    }
    // Keeps the clone across scene loads; `inst` and the element references all point into this
    // object.
    Object::DontDestroyOnLoad(go);
    inst = catalogue;
    catalogue->InitiateData();
}

bool ShipData::IsReady() { return static_cast<bool>(inst); }

// Can be run again on the same catalogue, because lists, map and texts are emptied first. The
// smuggler and plan lists are not touched here.
void ShipData::InitiateData() {
    data.clear();
    dataMap.clear();
    // Built afresh, like the lists: a catalogue filled again does not add its lines twice.
    for (std::string* t : {&sailText, &hullText, &crewText, &cannonText, &cargoText}) t->clear();
    // The argument `true` includes inactive children. That matters when the data is filled again,
    // because the loop switches each element's object off.
    for (ShipDataElement* e : gameObject()->GetComponentsInChildren<ShipDataElement>(true)) {
        // The list keeps duplicates too, so counts, index lookups and random picks see them
        // although the map does not.
        data.emplace_back(e);
        // Ids are unique by content; a duplicate keeps the first for lookups.
        if (!dataMap.emplace(e->id, Ref<ShipDataElement>(e)).second)
            Log::Error("ShipData: duplicate ship id " + std::to_string(e->id));
        // A mismatch is only logged and the element stays in use. Class decisions elsewhere read
        // the element's `type`, not its id.
        if (!ValidClass(ClassOf(*e)) || e->id / 100 != ClassOf(*e))
            Log::Error("ShipData: ship id " + std::to_string(e->id) + " is not in its class");
        e->gameObject()->SetActive(false);
    }

    // Class 0 gets no line, so the first line of each text belongs to class 1.
    for (int cls = 1; cls < classCount; ++cls) {
        // Types whose last two id digits are 80 or more are left out of the ranges as long as the
        // class has a lower one. With 201, 202 and 280 only the first two count; a class holding
        // just 280 is described by it.
        bool below80 = false;
        for (const Ref<ShipDataElement>& ref : data)
            if (ref && ClassOf(*ref) == cls && ref->id % 100 < 80) below80 = true;
        // The limits start reversed so that the first value replaces both.
        int lo[5] = {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX};
        int hi[5] = {INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN};
        bool any = false;
        for (const Ref<ShipDataElement>& ref : data) {
            if (!ref || ClassOf(*ref) != cls || (below80 && ref->id % 100 >= 80)) continue;
            // The order of these five values must match the order of `texts` below, since both are
            // addressed by the same index.
            const int v[5] = {ref->sail, ref->hull, ref->Crew, ref->GetTotalGunsCount(true, true),
                              ref->cargo};
            for (int k = 0; k < 5; ++k) {
                lo[k] = std::min(lo[k], v[k]);
                hi[k] = std::max(hi[k], v[k]);
            }
            any = true;
        }
        std::string* texts[5] = {&sailText, &hullText, &crewText, &cannonText, &cargoText};
        // A class without types keeps its line, with no values, so that the lines stay
        // one per class.
        if (!any) {
            for (std::string* t : texts) *t += "-\n";
            continue;
        }
        for (int k = 0; k < 5; ++k) {
            *texts[k] += std::to_string(lo[k]);
            // Limits of 4 and 12 give "4-12"; equal limits of 4 give just "4".
            if (lo[k] != hi[k]) *texts[k] += "-" + std::to_string(hi[k]);
            *texts[k] += "\n";
        }
    }
}

// Logs each miss, including those where Get then finds a fallback. Use it where an unknown id must
// not take on another type's properties.
ShipDataElement* ShipData::GetOrNull(int id) {
    if (inst) {
        auto it = inst->dataMap.find(id);
        if (it != inst->dataMap.end() && it->second) return it->second.get();
    }
    Log::Error("Ship id not found: " + std::to_string(id));
    return nullptr;
}

// An unknown id yields a real but different element, so a non-null result does not prove that the
// id exists. Callers still have to handle null.
ShipDataElement* ShipData::Get(int id) {
    if (ShipDataElement* e = GetOrNull(id)) return e;
    // The fallback is the second element; a catalogue that small (or none) gives none.
    if (inst && inst->data.size() > 1) return inst->data[1].get();
    return nullptr;
}

// An unknown id gets the type of the fallback element; cargo is the answer only when there is no
// fallback either.
eShipType ShipData::GetTypeByID(int id) {
    const ShipDataElement* e = Get(id);
    return e ? e->type : eShipType::cargo;
}

// Returns the first match in catalogue order. The value 1 means that nothing was found, and
// GetWhalerShip depends on it.
int ShipData::GetIDByType(eShipType type) {
    int found = 1;
    bool done = false;
    ForEachElement([&](const ShipDataElement& e) {
        if (!done && e.type == type) {
            found = e.id;
            done = true;
        }
    });
    return found;
}

int ShipData::GetShipsCount() { return inst ? static_cast<int>(inst->data.size()) : 0; }

// Gives 0 for an index out of range, an empty entry or a catalogue not loaded. The index is the
// position in `data`, not part of the id.
int ShipData::GetIDByIndex(int index) {
    if (!inst || index < 0 || index >= static_cast<int>(inst->data.size())) return 0;
    const ShipDataElement* e = inst->data[index].get();
    return e ? e->id : 0;
}

GameObject* ShipData::GetModel(int id) {
    const ShipDataElement* e = Get(id);
    if (!e) return nullptr;
    return Templates::Get(e->modelName);
}

// The clone is switched on explicitly, so a model stored inactive still appears. Null means that
// no model was found or the clone failed.
GameObject* ShipData::SpawnShip(int id, float x, float y, float z) {
    GameObject* model = GetModel(id);
    if (!model) return nullptr;
    GameObject* go = Object::Instantiate(*model, Vector3(x, y, z), Quaternion::identity);
    if (go) go->SetActive(true);
    return go;
}

int ShipData::GetTierByID(int id) {
    const int cls = static_cast<int>(GetTypeByID(id));
    return cls >= 0 && cls < classCount ? tier[size_t(cls)] : 0;
}

std::string ShipData::GetTypeName(int id) { return GetClassName(GetTypeByID(id)); }

std::string ShipData::GetClassName(eShipType type) {
    const int cls = ToInt(type);
    if (!ValidClass(cls)) return std::string();
    // For class 6 the key is "tShipType_brig".
    return Trl::Get(std::string("tShipType_") + classNames[cls]);
}

// The purpose tests use GetOrNull, so an unknown id is false for all of them instead of borrowing
// the fallback's purpose.
bool ShipData::IsCivil(int id) {
    const ShipDataElement* e = GetOrNull(id);
    return e && e->purpose == eShipPurpose::civil;
}

bool ShipData::IsMilitary(int id) {
    const ShipDataElement* e = GetOrNull(id);
    return e && e->purpose == eShipPurpose::military;
}

bool ShipData::IsSpecial(int id) {
    const ShipDataElement* e = GetOrNull(id);
    return e && e->purpose == eShipPurpose::special;
}

bool ShipData::IsSpecial(const Manifest& record) { return IsSpecial(record.typeID); }

// A type with the premium purpose qualifies regardless of the flag. With `boughtToo`, a ship of
// any known type also qualifies if its record carries purchase information.
bool ShipData::IsPremium(const Manifest& record, bool boughtToo) {
    const ShipDataElement* e = GetOrNull(record.typeID);
    if (!e) return false;
    if (e->purpose == eShipPurpose::premium) return true;
    return boughtToo && !record.inAppPurchaseInfo.empty();
}

bool ShipData::IsCargo(int id) { return GetTypeByID(id) == eShipType::cargo; }
bool ShipData::IsWhaler(int id) { return GetTypeByID(id) == eShipType::whaler; }

// With no element to ask, not even the fallback, the ship is taken to have sails.
bool ShipData::HaveSails(int id) {
    const ShipDataElement* e = Get(id);
    return e ? e->haveSails : true;
}

bool ShipData::HaveSails(const Manifest& record) { return HaveSails(record.typeID); }

Vector3 ShipData::GetSpeed(int id) {
    const ShipDataElement* e = Get(id);
    return e ? e->speed : Vector3(0, 0, 0);
}

int ShipData::GetPortFee(int id) {
    const ShipDataElement* e = Get(id);
    return e ? e->portFee : 0;
}

int ShipData::GetShipMinRank(const Manifest& record) {
    const int cls = static_cast<int>(GetTypeByID(record.typeID));
    return ValidClass(cls) ? minRank[cls] : 0;
}

int ShipData::GetShipMaxRank(const Manifest& record) {
    const int cls = static_cast<int>(GetTypeByID(record.typeID));
    return ValidClass(cls) ? maxRank[cls] : 0;
}

// Read from the constant table, so it works without a catalogue and does not depend on which types
// are loaded.
int ShipData::GetMaxTier() { return *std::max_element(tier.begin(), tier.end()); }

// This and the next three getters give the maximum for one ship: the value of its type, raised by
// the upgrades in its record. They return 0 only when Get has no element, or when the result
// itself is 0.
int ShipData::GetHull(const Manifest& record) {
    const ShipDataElement* e = Get(record.typeID);
    return e ? Scaled(record, e->hull, eUpgrade::hp2, eUpgrade::hp1) : 0;
}

int ShipData::GetSail(const Manifest& record) {
    const ShipDataElement* e = Get(record.typeID);
    return e ? Scaled(record, e->sail, eUpgrade::sail2, eUpgrade::sail1) : 0;
}

int ShipData::GetCrew(const Manifest& record) {
    const ShipDataElement* e = Get(record.typeID);
    return e ? Scaled(record, e->Crew, eUpgrade::crew2, eUpgrade::crew1) : 0;
}

int ShipData::GetCargoSize(const Manifest& record) {
    const ShipDataElement* e = Get(record.typeID);
    return e ? Scaled(record, e->cargo, eUpgrade::cargo2, eUpgrade::cargo1) : 0;
}

// Takes 35 percent of the type's base crew; crew upgrades do not raise it. A crew of 30 gives
// 10.5, which rounds to the even 10.
int ShipData::GetMinCrew(int id) {
    const ShipDataElement* e = Get(id);
    if (!e) return 0;
    const float product = static_cast<float>(e->Crew) * 0.35f;
    return RoundEven(product);
}

// The extra 1 is added before rounding, so even a type with crew 0 needs one. A crew of 60 gives
// 2.4 + 1 = 3.4, thus 3.
int ShipData::GetMaintanenceCrew(int id) {
    const ShipDataElement* e = Get(id);
    if (!e) return 0;
    const float product = static_cast<float>(e->Crew) * 0.04f;
    const float sum = product + 1.0f;
    return RoundEven(sum);
}

// Uses the base hull without upgrades and stops growing at 200: a hull of 150 gives 3, and 200 or
// more gives 4.
float ShipData::GetRamDamage(int id) {
    const ShipDataElement* e = Get(id);
    return e ? static_cast<float>(std::min(e->hull, 200)) / 50.0f : 0.0f;
}

// The same cap on the base hull applies here: 150 gives about 6, and 200 or more about 8.
float ShipData::GetUpgradePriceMul(int id) {
    const ShipDataElement* e = Get(id);
    return e ? static_cast<float>(std::min(e->hull, 200)) * 0.04f : 0.0f;
}

// Runs from 5 for grade 0 to 19 for grade 7 (7 * 2 + 5).
int ShipData::GetRenamePrice(int id) {
    const int cls = static_cast<int>(GetTypeByID(id));
    return (ValidClass(cls) ? shipClass[cls] : 0) * 2 + 5;
}

eShipType ShipData::GetRandomShipType(int maxClass) {
    int lower = 1;
    // In two of three cases the low class numbers are skipped when maxClass is 5 or more, which
    // favours bigger ships; the remaining case keeps small ones possible. With maxClass 6 the draw
    // then starts at class 5.
    if (Random::Range(0, 3) != 0) {
        if (maxClass > 6)
            lower = 6;
        else if (maxClass == 6)
            lower = 5;
        else if (maxClass == 5)
            lower = 4;
    }
    // The result may exceed maxClass in grade, so callers must filter it as DrawClass does. Class
    // 0 is never drawn because `lower` is at least 1.
    return static_cast<eShipType>(Random::Range(lower, classCount));
}

int ShipData::GetCivilShip(int maxClass) {
    return Pick(maxClass, civil, eShipPurpose::civil, "Civil", 202);
}

int ShipData::GetMilitaryShip(int maxClass) {
    return Pick(maxClass, military, eShipPurpose::military, "Military", 254);
}

// The seed is the sum of the two numbers, so the same area and offset give the same ship as long
// as maxClass and the catalogue stay the same.
int ShipData::GetCivilShipForShop(int maxClass, int area, int offset) {
    return Reseeded(area + offset, [&] { return GetCivilShip(maxClass); });
}

// Capping at 5 keeps grades 6 and 7 out of the shop, whatever the caller passes.
int ShipData::GetMilitaryShipForShop(int maxClass, int area, int offset) {
    return Reseeded(area + offset, [&] { return GetMilitaryShip(std::min(maxClass, 5)); });
}

// The seed is the same sum that GetMilitaryShipForShop forms for area Player::area and offset i,
// so both give the same type for an equal maxClass.
int ShipData::GetPirateShip(int maxClass, int i) {
    // Decision: "the same" as the military shipyard pick, its class cap of 5 included.
    return Reseeded(i + Player::area, [&] { return GetMilitaryShip(std::min(maxClass, 5)); });
}

// Keeps the smallest cargo capacity of four civil picks, so the result leans towards small
// traders.
int ShipData::GetMerchantCivilShip(int maxClass) {
    return BestOf(
        4, [&] { return GetCivilShip(maxClass); },
        [](int id) { const ShipDataElement* e = Get(id); return e ? e->cargo : 0; }, false);
}

// The opposite choice: the largest cargo capacity of five picks.
int ShipData::GetEscortedCivilShip(int maxClass) {
    return BestOf(
        5, [&] { return GetCivilShip(maxClass); },
        [](int id) { const ShipDataElement* e = Get(id); return e ? e->cargo : 0; }, true);
}

// Keeps the strongest base hull of four picks. Unlike the shop pick, it does not cap maxClass at
// 5.
int ShipData::GetEscortMilitaryShip(int maxClass) {
    return BestOf(
        4, [&] { return GetMilitaryShip(maxClass); },
        [](int id) { const ShipDataElement* e = Get(id); return e ? e->hull : 0; }, true);
}

namespace {
// A random type of the purpose list; a catalogue without such types would index an empty
// list, so it logs and gives the fallback type instead.
int PickFromPurpose(const std::vector<int>& ids, const char* notFound, int fallback) {
    if (ids.empty()) {
        Log::Error(notFound);
        return fallback;
    }
    return ids[Random::Range(0, static_cast<int>(ids.size()))];
}
}  // namespace

// Picks by the smuggler purpose across all classes. The overload with maxClass instead picks among
// civil types.
int ShipData::GetSmugglerShip() {
    return PickFromPurpose(PurposeList(smugglerShips, smugglerShipsBuilt, eShipPurpose::smuggler),
                           "Smuggler Ship Not Found!", 202);  // the civil fallback type
}

int ShipData::GetShipWithPlans() {
    return PickFromPurpose(PurposeList(planShips, planShipsBuilt, eShipPurpose::plans),
                           "Ship With Plans Not Found!", 254);  // the military fallback type
}

int ShipData::GetSmugglerShip(int maxClass) {
    // The repetition ends only when some civil type of class 3 or higher can be drawn for
    // this maxClass; without one the first pick is returned (logged) instead of looping.
    const int limit = std::max(maxClass, 0);
    // Repeats the conditions that DrawClass and Candidates apply, plus the minimum class number of
    // 3. If those filters change, this test must change with them, or the loop below could run
    // forever.
    bool reachable = false;
    ForEachElement([&](const ShipDataElement& e) {
        const int cls = ClassOf(e);
        if (cls >= 3 && ValidClass(cls) && e.purpose == eShipPurpose::civil &&
            civil[cls] == 1 && shipClass[cls] <= limit)
            reachable = true;
    });
    // The first pick is made before the check because it is also the result when nothing suitable
    // can be reached. The later test concerns the class number, not the grade, so the fallback 202
    // of class 2 is drawn again.
    int id = GetCivilShip(maxClass);
    if (!reachable) {
        Log::Error("Smuggler Ship Not Found for maxClass " + std::to_string(maxClass));
        return id;
    }
    while (static_cast<int>(GetTypeByID(id)) < 3) id = GetCivilShip(maxClass);
    return id;
}

int ShipData::GetSlaveShip() {
    // Draws from classes 13 to 17, barque to flute, as the upper bound is exclusive. A civil or a
    // military type of the class will do, and the class tables are not consulted.
    const int cls = Random::Range(13, 18);
    const std::vector<int> ids = Candidates(cls, eShipPurpose::civil, eShipPurpose::military);
    if (ids.empty()) {
        Log::Error("Slave Ship Not Found!");
        return 202;
    }
    return ids[Random::Range(0, static_cast<int>(ids.size()))];
}

int ShipData::GetWhalerShip() {
    const int id = GetIDByType(eShipType::whaler);
    // Here 1 is the not-found answer of GetIDByType, replaced by a fixed id of the whaler class.
    return id == 1 ? 2301 : id;
}

// Prefers military types of exactly this class and otherwise takes those of the nearest tier. The
// choice depends only on `rand` and the catalogue, not on the global generator, so equal input
// gives equal ships.
int ShipData::GetMilitaryShipByType(eShipType type, int rand) {
    const int cls = ToInt(type);
    if (!ValidClass(cls)) return 0;
    // The match's generator gives non-negative numbers; a negative one is taken by its
    // absolute value so that the modulo below never goes negative.
    const long long r0 = std::llabs(static_cast<long long>(rand));
    std::vector<int> ofClass;
    ForEachElement([&](const ShipDataElement& e) {
        if (e.purpose == eShipPurpose::military && ClassOf(e) == cls) ofClass.push_back(e.id);
    });
    if (!ofClass.empty()) {
        // Walking the list again and again, lowering r by one per element, stops at
        // index (r - 1) modulo the list length (r of 0 or 1: the first element).
        const long long r = r0 % (GetShipsCount() + 1);
        // With 10 types in the catalogue and rand 25, r is 25 % 11 = 3 and steps is 2; a list of
        // three then gives its last element, a list of two its first.
        const long long steps = std::max<long long>(r, 1) - 1;
        return ofClass[static_cast<size_t>(steps % static_cast<long long>(ofClass.size()))];
    }
    std::vector<int> nearest;
    int best = INT_MAX;
    ForEachElement([&](const ShipDataElement& e) {
        const int c = ClassOf(e);
        if (e.purpose != eShipPurpose::military || !ValidClass(c)) return;
        // Distance counts in both directions: for a class of tier 3, military types of tiers 2 and
        // 4 are equally near and both enter the list.
        const int d = std::abs(tier[c] - tier[cls]);
        // A strictly nearer type discards what was collected so far; the comparison after it then
        // adds this type as well as later ties.
        if (d < best) {
            best = d;
            nearest.clear();
        }
        if (d == best) nearest.push_back(e.id);
    });
    if (nearest.empty()) return 0;
    // The number is used directly here, without the reduction by the ship count applied to an
    // exact class match.
    return nearest[static_cast<size_t>(r0 % static_cast<long long>(nearest.size()))];
}

// The built flags must be cleared along with their lists; otherwise PurposeList would keep
// returning empty lists after the next Initiate.
void ShipData::ResetForTests() {
    inst = nullptr;
    sailText.clear();
    hullText.clear();
    crewText.clear();
    cannonText.clear();
    cargoText.clear();
    planShips.clear();
    smugglerShips.clear();
    planShipsBuilt = false;
    smugglerShipsBuilt = false;
}

void ShipData::Describe(TypeBuilder<ShipData>&) {}

REGISTER_COMPONENT(ShipData, Component)

REGISTER_TEST_RESET(ShipData)
