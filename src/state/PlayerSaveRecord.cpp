// The save record of Player: the whole campaign as one text of ';'-ended fields, kept
// under the preference "SaveGame" and carried to and from the cloud. The fixed part comes
// first, then the record lines of the fleet and its buildings, then groups that later
// versions appended one after another; the reader accepts the shorter records of older
// versions and keeps, unchanged, whatever a newer version wrote after the version mark.
#include <cmath>
#include <limits>

#include "frame/DevConsole.h"
#include "online/CloudSave_Controller.h"
#include "online/CloudSave_UserSession.h"
#include "platform/io/Prefs.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/text/Crypto.h"
#include "platform/text/Invariant.h"
#include "platform/text/StringUtil.h"
#include "quests/QuestsManager.h"
#include "quests/SideQuestsManager.h"
#include "quests/Tutorial.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Captains.h"
#include "state/Economy.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "state/Special.h"
#include "state/Upgrade.h"
#include "ui/MUI_data.h"
#include "world/Fleet.h"
#include "world/FleetManager.h"

namespace {

const char* const versionMark = "ver2.1";
// The fixed part: fields 0 to 23, field 23 being the number of record lines.
constexpr size_t fixedFieldCount = 24;

// ---- Writing ----

class RecordWriter {
public:
    void Field(const std::string& v) {
        text += v;
        text += ';';
    }
    void Int(int32_t v) { Field(Invariant::ToString(v)); }
    void Bool(bool v) { Field(v ? "1" : "0"); }
    template <class T, class F> void List(const std::optional<std::vector<T>>& list, F item) {
        if (!list || list->empty()) {
            Int(0);
            return;
        }
        Int(int32_t(list->size()));
        for (const T& v : *list) Field(item(v));
    }
    void IntList(const std::optional<std::vector<int32_t>>& list) {
        List(list, [](int32_t v) { return Invariant::ToString(v); });
    }
    void IntList(const std::vector<int32_t>& list) { IntList(std::optional<std::vector<int32_t>>(list)); }

    std::string text;
};

bool IsSavedRecord(const Manifest& m) { return !m.isShipBook && !m.isAutoInitBuilding; }

// ---- Reading ----

// A cursor over the fields of a record. Every read that finds no field or no number
// fails without moving on, so a caller can stop at the first gap.
class RecordReader {
public:
    explicit RecordReader(std::vector<std::string> f) : fields(std::move(f)) {}

    bool Has() const { return pos < fields.size(); }
    bool Next(std::string& out) {
        if (!Has()) return false;
        out = fields[pos++];
        return true;
    }
    bool Int(int32_t& out) {
        if (!Has() || !Invariant::TryParseInt(fields[pos], out)) return false;
        ++pos;
        return true;
    }
    bool UInt(uint32_t& out) {
        int64_t v = 0;
        if (!Has() || !Invariant::TryParseLong(fields[pos], v) || v < 0 ||
            v > int64_t(std::numeric_limits<uint32_t>::max()))
            return false;
        out = uint32_t(v);
        ++pos;
        return true;
    }
    bool Float(float& out) {
        if (!Has() || !Invariant::TryParseFloat(fields[pos], out)) return false;
        ++pos;
        return true;
    }
    // A count field and its items; a count below 1 gives none. False (and the cursor
    // back where it was) when the count or an item is missing or unreadable.
    template <class T, class F> bool List(std::optional<std::vector<T>>& out, F readItem) {
        size_t start = pos;
        int32_t n = 0;
        if (!Int(n)) return false;
        std::optional<std::vector<T>> list;
        if (n >= 1) {
            // A count larger than what remains cannot be honoured; refuse it before
            // reserving anything for it.
            if (size_t(n) > fields.size() - pos) return Back(start);
            list.emplace();
            list->reserve(size_t(n));
            for (int32_t i = 0; i < n; ++i) {
                T v{};
                if (!readItem(*this, v)) return Back(start);
                list->push_back(std::move(v));
            }
        }
        out = std::move(list);
        return true;
    }
    bool IntList(std::optional<std::vector<int32_t>>& out) {
        return List(out, [](RecordReader& r, int32_t& v) { return r.Int(v); });
    }
    bool IntList(std::vector<int32_t>& out) {
        std::optional<std::vector<int32_t>> list;
        if (!IntList(list)) return false;
        out = list ? std::move(*list) : std::vector<int32_t>{};
        return true;
    }
    // The fields not read yet.
    size_t Remaining() const { return fields.size() - pos; }
    size_t Pos() const { return pos; }
    const std::vector<std::string>& Fields() const { return fields; }

private:
    bool Back(size_t start) {
        pos = start;
        return false;
    }

    std::vector<std::string> fields;
    size_t pos = 0;
};

// The fields of a record: split at every ';' with the empty field after the final ';'
// left out, so that a record ending after some group has exactly that group's fields.
std::vector<std::string> SplitRecord(const std::string& ss) {
    auto fields = StringUtil::Split(ss, ';');
    if (!fields.empty() && fields.back().empty()) fields.pop_back();
    return fields;
}

// What the required part of a record holds, read completely before any of it reaches the
// state: a record damaged there changes nothing.
struct RequiredPart {
    std::string saveUID;
    int32_t cloudUserId = 0;
    int32_t gold = 0, area = 0, day = 0, hour = 0, minute = 0;
    float mapX = 0, mapY = 0;
    int32_t experience = 0, lastPaymentDay = 0, flag = 0, skillPoints = 0, maxShipClass = 0, level = 1;
    std::string tutorial;
    std::shared_ptr<Upgrade> upgrade, pirateFlags;
    bool anchored = false;
    int32_t lastSelectedShipUID = 0;
    Player::ManifestList manifest;
    std::optional<std::vector<int32_t>> treasureMap, premiumMap, towns;
    std::shared_ptr<Special> special;
};

// A tag at the start of a field followed by a decimal number; 0 when it is not one.
int32_t NumberAfterTag(const std::string& field, const std::string& tag) {
    if (field.compare(0, tag.size(), tag) != 0) return 0;
    return Invariant::ParseIntOr(std::string_view(field).substr(tag.size()), 0);
}

// The same as an unsigned number, for the readers of a record's identity.
uint32_t UnsignedAfterTag(const std::string& field, const std::string& tag) {
    int64_t v = 0;
    if (field.compare(0, tag.size(), tag) != 0 ||
        !Invariant::TryParseLong(std::string_view(field).substr(tag.size()), v) || v < 0 ||
        v > int64_t(std::numeric_limits<uint32_t>::max()))
        return 0;
    return uint32_t(v);
}

bool ReadRequired(RecordReader& r, RequiredPart& p, bool& damaged) {
    std::string f;
    if (!r.Next(p.saveUID)) return false;
    if (!r.Next(f)) return false;
    p.cloudUserId = NumberAfterTag(f, Player::cloudSaveIDTag);
    if (!r.Next(f)) return false;  // field 3: removed ads, read from the counters instead
    if (!r.Int(p.gold) || !r.Int(p.area) || !r.Int(p.day) || !r.Int(p.hour) || !r.Int(p.minute)) return false;
    if (!r.Float(p.mapX) || !r.Float(p.mapY) || !r.Int(p.experience)) return false;
    if (!r.Next(f)) return false;  // field 12: the captains count, only for the cloud preview
    if (!r.Int(p.lastPaymentDay) || !r.Int(p.flag) || !r.Int(p.skillPoints) || !r.Int(p.maxShipClass) ||
        !r.Int(p.level))
        return false;
    if (!r.Next(p.tutorial)) return false;
    std::string skills, flags;
    if (!r.Next(skills) || !r.Next(flags)) return false;
    p.upgrade = std::make_shared<Upgrade>();
    p.pirateFlags = std::make_shared<Upgrade>();
    if (!p.upgrade->LoadFromString(skills) || !p.pirateFlags->LoadFromString(flags)) return false;
    int32_t anchored = 0, records = 0;
    if (!r.Int(anchored) || !r.Int(p.lastSelectedShipUID) || !r.Int(records)) return false;
    p.anchored = anchored != 0;
    if (records < 0 || size_t(records) > r.Remaining()) return false;
    p.manifest.reserve(size_t(records));
    for (int32_t i = 0; i < records; ++i) {
        r.Next(f);
        auto m = std::make_shared<Manifest>();
        if (m->LoadFromString(f)) {
            p.manifest.push_back(std::move(m));
        } else {
            // One unreadable line costs that record, not the campaign; the text is kept
            // under the backup key by the caller.
            Log::Error("Player.LoadFromString: record line " + std::to_string(i) + " cannot be read, dropped");
            damaged = true;
        }
    }
    if (!r.IntList(p.treasureMap) || !r.IntList(p.premiumMap) || !r.IntList(p.towns)) return false;
    if (!r.Next(f)) return false;
    p.special = std::make_shared<Special>();
    return p.special->LoadFromString(f);
}

void CommitRequired(RequiredPart& p) {
    Player::saveUID = p.saveUID;
    Player::startGameCloudSaveUserID = p.cloudUserId;
    Player::gold = p.gold;
    Player::area = p.area;
    Player::day = p.day;
    Player::hour = p.hour;
    Player::minute = p.minute;
    Player::mapPos = Vector3(p.mapX, p.mapY, 0);
    Player::experience = p.experience;
    Player::lastPaymentDay = p.lastPaymentDay;
    Player::flag = p.flag;
    Player::skillPoints = p.skillPoints;
    Player::maxShipClass = p.maxShipClass;
    Player::level = p.level;
    Tutorial::LoadFromString(p.tutorial);
    Player::upgrade = std::move(p.upgrade);
    Player::pirateFlags = std::move(p.pirateFlags);
    Player::anchored = p.anchored;
    ShipControl::lastSelectedShipUID = p.lastSelectedShipUID;
    Player::manifest = std::move(p.manifest);
    Player::treasureMap = std::move(p.treasureMap);
    Player::premiumMap = std::move(p.premiumMap);
    Player::towns = std::move(p.towns);
    Player::special = std::move(p.special);
}

// A ship whose uid an earlier ship record already has gets a new one.
void MakeShipUidsUnique() {
    std::vector<int32_t> earlier;
    for (auto& m : *Player::manifest) {
        if (!m->IsShip()) continue;
        if (std::find(earlier.begin(), earlier.end(), m->uid) != earlier.end()) m->uid = Manifest::RedrawUniqueId(earlier);
        earlier.push_back(m->uid);
    }
}

// The groups after the required part, each read only while the record still has it; the
// first group that is missing or unreadable ends the reading, and every later member keeps
// what it holds. Returns whether a group that exists could not be read (damage, as opposed
// to the shorter record of an older version), and whether the conquest days were read.
struct OptionalResult {
    bool damaged = false;
    bool readConquestDays = false;
};

OptionalResult ReadOptional(RecordReader& r) {
    OptionalResult res;
    // Ends the reading: damage when the record still had fields there.
    auto stop = [&]() {
        res.damaged = r.Has();
        return res;
    };
    std::string f;
    if (!r.IntList(Player::knownLocations)) return stop();
    if (!r.Next(f)) return stop();
    Fleet::LoadFromString(f);
    if (!r.IntList(Player::shipPlans)) return stop();

    if (!r.IntList(Player::usedFreeBonusItems)) return stop();
    if (!r.List(Player::customizedShipColors, [](RecordReader& rr, Color& c) {
            int32_t v = 0;
            if (!rr.Int(v)) return false;
            c = Manifest::IntToColor(v);
            return true;
        }))
        return stop();
    if (!r.List(Player::netBannedPlayersIDs, [](RecordReader& rr, uint32_t& v) { return rr.UInt(v); })) return stop();
    if (!r.List(Player::netBannedPlayersNames, [](RecordReader& rr, std::string& v) {
            std::string b;
            if (!rr.Next(b)) return false;
            if (!Crypto::Base64Decode(b, v)) v.clear();
            return true;
        }))
        return stop();
    Player::netBannedPlayersChanged = false;

    if (!r.Int(Player::netFairnessRatingVal)) return stop();
    if (r.Next(f)) {
        DateTime t;
        DateTime::TryParse(f, t);  // the zero date when it is not one
        Player::netFairnessRatingUpdateTime = t;
        Player::netFairnessRatingStartedGame = false;
        Player::netFairnessRatingChanged = false;
        Player::ReadFairnessRatingFromPrefs();
    } else {
        return stop();
    }
    for (int32_t* v : {&Player::lastCompletedChallangeOfTheDayId, &Player::currentChallangeOfTheDayId,
                       &Player::currentChallangeOfTheDayCounter1, &Player::currentChallangeOfTheDayCounter2,
                       &Player::currentRubyCount, &Player::totalReceivedRubyCount})
        if (!r.Int(*v)) return stop();

    {
        std::vector<int32_t> developed;
        if (!r.IntList(developed)) return stop();
        Player::shipPlansDeveloped = std::move(developed);
    }
    if (!r.Next(f)) return stop();
    QuestsManager::LoadFromString(f);
    {
        std::optional<std::vector<int32_t>> aggressive;
        if (!r.IntList(aggressive)) return stop();
        Player::aggressiveTowns.clear();
        if (aggressive)
            for (int32_t t : *aggressive) Player::aggressiveTowns[t] = true;
    }

    if (!r.Next(f)) return stop();  // the purchase log tag, skipped without comparing
    {
        std::optional<std::vector<std::string>> log;
        if (!r.List(log, [](RecordReader& rr, std::string& v) { return rr.Next(v); })) return stop();
        Player::inAppPurchasesLog = log ? std::move(*log) : std::vector<std::string>{};
    }
    // A record with the purchase log resets the fleet generation day; one that also has
    // group 30 sets it again there.
    FleetManager::LoadFromString("");

    {
        std::vector<int32_t> steps;
        if (!r.IntList(steps)) return stop();
        Player::solvedSpecialTutorialSteps = std::move(steps);
    }
    {
        int32_t n = 0;
        if (!r.Int(n)) return stop();
        if (n > 0 && size_t(n) > r.Remaining() / 2) return stop();
        std::map<std::string, std::string> data;
        for (int32_t i = 0; i < n; ++i) {
            std::string k, v;
            r.Next(k);
            r.Next(v);
            data[k] = v;
        }
        Player::challangesData = std::move(data);
    }

    if (!r.Next(f)) return stop();
    Player::changesCounter = NumberAfterTag(f, Player::changesCounterTag);

    int32_t autoFire = 0;
    if (!r.Int(autoFire)) return stop();
    MUI_data::SetNS(eCheckNotSaved::autoFire, autoFire > 0);
    if (!r.Next(f)) return stop();
    Economy::LoadFromString(f);
    if (!r.Next(f)) return stop();
    FleetManager::LoadFromString(f);
    if (!r.IntList(Player::townsConquerDay)) return stop();
    res.readConquestDays = true;

    if (!r.Next(f)) return stop();
    Player::loadededver17orLater = !f.empty();
    SideQuestsManager::LoadFromString(f);
    if (!r.Next(f)) return stop();
    Player::prevArea = Invariant::ParseIntOr(f, 0);
    if (!r.Next(f)) return stop();
    Player::loadededver21orLater = f == versionMark;

    // What a newer version wrote after the version mark, kept as text.
    const auto& all = r.Fields();
    std::string rest;
    for (size_t i = r.Pos(); i < all.size(); ++i) {
        if (i > r.Pos()) rest += ';';
        rest += all[i];
    }
    Player::unknownRestOfSave = std::move(rest);
    return res;
}

// Walks the structure of a record up to the field that holds the changes counter,
// without reading anything into the state. -1 when the record does not reach it.
long ChangesCounterFieldIndex(const std::vector<std::string>& f) {
    size_t i = fixedFieldCount;
    auto count = [&](int perItem) {
        int32_t n = 0;
        if (i >= f.size() || !Invariant::TryParseInt(f[i], n)) return false;
        ++i;
        if (n > 0) {
            if (size_t(n) * size_t(perItem) > f.size() - i) return false;
            i += size_t(n) * size_t(perItem);
        }
        return true;
    };
    auto single = [&]() { return i++ < f.size(); };
    int32_t records = 0;
    if (f.size() < fixedFieldCount || !Invariant::TryParseInt(f[fixedFieldCount - 1], records) || records < 0 ||
        size_t(records) > f.size() - fixedFieldCount)
        return -1;
    i += size_t(records);
    // Groups 1 to 26, then the counter's own field.
    bool ok = count(1) && count(1) && count(1) && single() && count(1) && single() && count(1) && count(1) &&
              count(1) && count(1) && count(1);
    for (int g = 12; ok && g <= 19; ++g) ok = single();
    ok = ok && count(1) && single() && count(1) && single() && count(1) && count(1) && count(2);
    if (!ok || i >= f.size()) return -1;
    return long(i);
}

}  // namespace

void Player::KeepUnreadableRecord(const std::string& text) {
    if (Prefs::GetString(damagedSaveBackupName) == text) return;
    Prefs::SetString(damagedSaveBackupName, text);
    if (!Prefs::Save()) Log::Error("Player.KeepUnreadableRecord: the preferences could not be written");
    DevConsole::Log("The stored game could not be read whole; its text is kept under \"" + damagedSaveBackupName +
                    "\"");
}

// The number is one whole 32-bit draw of the global generator, which is seeded afresh at
// every start. Time since start plus a unit draw, times 10000, would give only 10001 values
// for a given moment, and the simulated clock makes that moment the same in every run.
std::string Player::GenerateSaveUID() {
    const auto n = static_cast<uint32_t>(
        Random::Range(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    return "#!" + Invariant::ToString(n);
}

std::string Player::GetSaveString(bool emptySaveUID) {
    if (saveUID.empty() || saveUID == "0") saveUID = GenerateSaveUID();
    if (startGameCloudSaveUserID == 0) startGameCloudSaveUserID = CloudSave_UserSession::logged_account_id;

    std::vector<Manifest*> saved;
    int32_t captainsCount = 0;
    if (manifest)
        for (auto& m : *manifest)
            if (m && IsSavedRecord(*m)) {
                saved.push_back(m.get());
                if (m->IsShip() && m->captains) captainsCount += m->captains->GetCount();
            }

    RecordWriter w;
    w.Int(saveVersion);
    w.Field(emptySaveUID ? "0" : saveUID);
    w.Field(cloudSaveIDTag + Invariant::ToString(startGameCloudSaveUserID));
    w.Bool(special && special->Has(Special::removedAds));
    w.Int(gold);
    w.Int(area);
    w.Int(day);
    w.Int(hour);
    w.Int(minute);
    w.Field(Invariant::ToString(mapPos.x));
    w.Field(Invariant::ToString(mapPos.y));
    w.Int(experience);
    w.Int(captainsCount);
    w.Int(lastPaymentDay);
    w.Int(flag);
    w.Int(skillPoints);
    w.Int(maxShipClass);
    w.Int(level);
    w.Field(Tutorial::GetSaveString());
    w.Field(upgrade ? upgrade->GetSaveString() : Upgrade().GetSaveString());
    w.Field(pirateFlags ? pirateFlags->GetSaveString() : Upgrade().GetSaveString());
    w.Bool(anchored);
    Ship* active = ShipControl::GetShip();
    w.Int(active && active->manifest ? active->manifest->uid : 0);
    w.Int(int32_t(saved.size()));
    for (Manifest* m : saved) w.Field(m->GetSaveString());

    w.IntList(treasureMap);
    w.IntList(premiumMap);
    w.IntList(towns);
    w.Field(special ? special->GetSaveString() : Special().GetSaveString());
    w.IntList(knownLocations);
    w.Field(Fleet::GetSaveString());
    w.IntList(shipPlans);
    w.IntList(usedFreeBonusItems);
    w.List(customizedShipColors, [](const Color& c) { return Invariant::ToString(Manifest::ColorToInt(c)); });
    w.List(netBannedPlayersIDs, [](uint32_t v) { return Invariant::ToString(v); });
    w.List(netBannedPlayersNames, [](const std::string& n) { return Crypto::Base64Encode(n); });
    netBannedPlayersChanged = false;
    w.Int(netFairnessRatingVal);
    w.Field(netFairnessRatingUpdateTime.toSortableString());
    netFairnessRatingChanged = false;
    ResetFairnessRatingFromPrefs();
    w.Int(lastCompletedChallangeOfTheDayId);
    w.Int(currentChallangeOfTheDayId);
    w.Int(currentChallangeOfTheDayCounter1);
    w.Int(currentChallangeOfTheDayCounter2);
    w.Int(currentRubyCount);
    w.Int(totalReceivedRubyCount);
    w.IntList(shipPlansDeveloped);
    w.Field(QuestsManager::GetSaveString());
    {
        std::vector<int32_t> keys;
        for (const auto& [town, on] : aggressiveTowns) keys.push_back(town);
        w.IntList(keys);
    }
    w.Field(inAppLogTag);
    w.List(std::optional<std::vector<std::string>>(inAppPurchasesLog), [](const std::string& e) { return e; });
    w.IntList(solvedSpecialTutorialSteps);
    {
        // A key or value holding ';' would shift every later field of the record: such an
        // entry is logged and left out.
        std::vector<std::pair<std::string, std::string>> entries;
        for (const auto& [k, v] : challangesData) {
            if (k.find(';') != std::string::npos || v.find(';') != std::string::npos) {
                Log::Error("challangesData - error - ';' not allowed");
                continue;
            }
            entries.emplace_back(k, v);
        }
        w.Int(int32_t(entries.size()));
        for (const auto& [k, v] : entries) {
            w.Field(k);
            w.Field(v);
        }
    }
    w.Field(changesCounterTag + Invariant::ToString(changesCounter));
    w.Bool(MUI_data::GetNS(eCheckNotSaved::autoFire));
    w.Field(Economy::GetSaveString());
    w.Field(FleetManager::SaveToString());
    w.IntList(townsConquerDay);
    w.Field(SideQuestsManager::GetSaveString());
    w.Int(prevArea);
    w.Field(versionMark);
    if (!unknownRestOfSave.empty()) w.Field(unknownRestOfSave);
    return w.text;
}

bool Player::LoadFromString(const std::string& ss) {
    loadededver17orLater = false;
    loadededver21orLater = false;
    startGameCloudSaveUserID = 0;
    unknownRestOfSave.clear();
    lastLoadDamaged = false;

    RecordReader r(SplitRecord(ss));
    int32_t version = 0;
    if (!r.Int(version) || version != saveVersion) return false;

    RequiredPart required;
    bool damaged = false;
    if (!ReadRequired(r, required, damaged)) {
        Log::Error("Player.LoadFromString: the record is damaged in its required part; nothing was read");
        lastLoadDamaged = true;
        return false;
    }
    CommitRequired(required);
    MakeShipUidsUnique();

    OptionalResult opt = ReadOptional(r);
    if (opt.damaged) Log::Error("Player.LoadFromString: an unreadable group ended the reading");
    lastLoadDamaged = damaged || opt.damaged;

    // Every conquered town has its conquest day: a record without the days gives each
    // town day - 10, and days that do not match the towns (a damaged record) are cut or
    // filled the same way, so that the two lists never disagree.
    const int32_t fallbackDay = std::max(0, day - 10);
    if (!opt.readConquestDays) {
        if (towns) townsConquerDay = std::vector<int32_t>(towns->size(), fallbackDay);
        else townsConquerDay.reset();
    } else if ((towns ? towns->size() : 0) != (townsConquerDay ? townsConquerDay->size() : 0)) {
        Log::Warning("Player.LoadFromString: conquest days do not match the towns; repaired");
        lastLoadDamaged = true;
        if (!towns) {
            townsConquerDay.reset();
        } else {
            if (!townsConquerDay) townsConquerDay.emplace();
            townsConquerDay->resize(towns->size(), fallbackDay);
        }
    }
    return true;
}

bool Player::StoreGameSave(const std::string& gameSave) {
    Prefs::SetString(saveGameName, gameSave);
    if (Prefs::Save()) return true;
    Log::Error("Player.StoreGameSave: the preferences could not be written");
    // The player must see it: the file keeps the last save that succeeded, and this one
    // stays pending in memory for the next save (the last one when the game quits).
    DevConsole::Log("The game could not be saved; the last successful save is kept");
    return false;
}

bool Player::HaveGameSave() { return Prefs::HasKey(saveGameName); }

std::string Player::LoadGameSave() { return Prefs::GetString(saveGameName); }

void Player::DeleteGameSave(bool deleteOnCloud) {
    Prefs::DeleteKey(saveGameName);
    CloudSave_Controller::ResetLastSendTime();
    Prefs::DeleteKey("SkippedIntro");
    if (deleteOnCloud) CloudSave_Controller::TrySendDeletedSave();
}

std::string Player::ExportCloudSave() {
    ShipData::Initiate();
    if (HaveGameSave()) {
        std::string stored = LoadGameSave();
        if (GetSaveCloudUserId(stored) != 0) return stored;
        if (!initialized) Init();
        StoreGameSave(GetSaveString());
        return LoadGameSave();
    }
    if (!initialized) Init();
    return GetSaveString(true);
}

uint32_t Player::GetSaveCloudUserId(const std::string& playerSave) {
    // The cloud id lives in field 2: text elsewhere (a ship's name, quest text) can never
    // be taken for it.
    auto fields = StringUtil::Split(playerSave, ';');
    return fields.size() < 4 ? 0 : UnsignedAfterTag(fields[2], cloudSaveIDTag);
}

uint32_t Player::GetSaveCloudUserId() { return HaveGameSave() ? GetSaveCloudUserId(LoadGameSave()) : 0; }

uint32_t Player::GetSaveChangesCounter(const std::string& playerSave) {
    auto fields = StringUtil::Split(playerSave, ';');
    long i = ChangesCounterFieldIndex(fields);
    // The counter's field must be followed by its ';'.
    if (i < 0 || size_t(i) + 1 >= fields.size()) return 0;
    return UnsignedAfterTag(fields[size_t(i)], changesCounterTag);
}

void Player::ReadFairnessRatingFromPrefs() {
    if (Prefs::HasKey("FairnessRatingVal")) netFairnessRatingVal = Prefs::GetInt("FairnessRatingVal");
    if (Prefs::HasKey("FairnessRatingUpdateTime")) {
        DateTime t;
        DateTime::TryParse(Prefs::GetString("FairnessRatingUpdateTime"), t);
        netFairnessRatingUpdateTime = t;
    }
    if (Prefs::HasKey("FairnessRatingVal") || Prefs::HasKey("FairnessRatingUpdateTime"))
        DevConsole::Log("Fairness read from prefs -> " + Invariant::ToString(netFairnessRatingVal));
}

void Player::ResetFairnessRatingFromPrefs() {
    Prefs::DeleteKey("FairnessRatingVal");
    Prefs::DeleteKey("FairnessRatingUpdateTime");
}
