// The save record of Player: the whole campaign as one text of ';'-ended fields, kept
// under the preference "SaveGame" and carried to and from the cloud. The fixed part comes
// first, then the record lines of the fleet and its buildings, then groups that later
// versions appended one after another; the reader accepts the shorter records of older
// versions and keeps, unchanged, whatever a newer version wrote after the version mark.
// The layout is written once, in the table `saveRecord` below: the writer, the reader and
// the walker that finds a tagged field all run over it.
#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "frame/DevConsole.h"
#include "online/CloudSave_Controller.h"
#include "online/CloudSave_UserSession.h"
#include "platform/io/Prefs.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/io/Crypto.h"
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

// The save record reads and writes Player's value groups in place; Player lets its table
// and its readers reach them through this friend.
struct PlayerRecordGroups {
    static inline PlayerState::SaveRecordState& record = Player::record;
    static inline PlayerState::Clock& clock = Player::clock;
    static inline PlayerState::Whereabouts& whereabouts = Player::whereabouts;
    static inline PlayerState::Progress& progress = Player::progress;
    static inline PlayerState::Possessions& possessions = Player::possessions;
    static inline PlayerState::Conquest& conquest = Player::conquest;
    static inline PlayerState::ShipPlans& plans = Player::plans;
    static inline PlayerState::Rubies& rubies = Player::rubies;
    static inline PlayerState::Fairness& fairness = Player::fairness;
    static inline PlayerState::NetBans& netBans = Player::netBans;
    static inline PlayerState::ChallengeOfTheDay& challengeOfTheDay = Player::challengeOfTheDay;
    static inline PlayerState::Counters& counters = Player::counters;
    static inline PlayerState::WeeklyAccounts& weeklyAccounts = Player::weeklyAccounts;
    static inline PlayerState::AtSea& atSea = Player::atSea;
};

namespace {

const std::string versionMark = "ver2.1";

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
    // Steps over a field without reading it.
    bool Skip() {
        std::string unused;
        return Next(unused);
    }
    // A field handed whole to the reader of the class that wrote it; `whole` is false when
    // that reader could not read all of it.
    bool Embedded(bool (*load)(const std::string&), bool& whole) {
        std::string f;
        if (!Next(f)) return false;
        whole = load(f);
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

bool CommitRequired(RequiredPart& p) {
    PlayerRecordGroups::record.saveUID = p.saveUID;
    PlayerRecordGroups::record.startGameCloudSaveUserID = p.cloudUserId;
    PlayerRecordGroups::progress.gold = p.gold;
    PlayerRecordGroups::whereabouts.area = p.area;
    PlayerRecordGroups::clock.day = p.day;
    PlayerRecordGroups::clock.hour = p.hour;
    PlayerRecordGroups::clock.minute = p.minute;
    PlayerRecordGroups::whereabouts.mapPos = Vector3(p.mapX, p.mapY, 0);
    PlayerRecordGroups::progress.experience = p.experience;
    PlayerRecordGroups::weeklyAccounts.lastPaymentDay = p.lastPaymentDay;
    PlayerRecordGroups::atSea.flag = p.flag;
    PlayerRecordGroups::progress.skillPoints = p.skillPoints;
    PlayerRecordGroups::plans.maxShipClass = p.maxShipClass;
    PlayerRecordGroups::progress.level = p.level;
    const bool tutorialWhole = Tutorial::LoadFromString(p.tutorial);
    PlayerRecordGroups::progress.upgrade = std::move(p.upgrade);
    PlayerRecordGroups::possessions.pirateFlags = std::move(p.pirateFlags);
    PlayerRecordGroups::whereabouts.anchored = p.anchored;
    ShipControl::lastSelectedShipUID = p.lastSelectedShipUID;
    PlayerRecordGroups::possessions.manifest = std::move(p.manifest);
    PlayerRecordGroups::possessions.treasureMap = std::move(p.treasureMap);
    PlayerRecordGroups::possessions.premiumMap = std::move(p.premiumMap);
    PlayerRecordGroups::conquest.towns = std::move(p.towns);
    PlayerRecordGroups::possessions.special = std::move(p.special);
    return tutorialWhole;
}

// A ship whose uid an earlier ship record already has gets a new one.
// The uids seen are kept in a set, so that a record of very many ships is read in
// n log n time.
void MakeShipUidsUnique() {
    std::set<int32_t> earlier;
    for (auto& m : *Player::manifest) {
        if (!m->IsShip()) continue;
        if (earlier.count(m->uid)) m->uid = Manifest::RedrawUniqueId(earlier);
        earlier.insert(m->uid);
    }
}

// ---- The layout ----

// How a group lies in the record, which is all the walker needs to step over it.
enum class Shape {
    field,        // one field
    list,         // a count field, then `perItem` fields per item; a count below 1 has none
    recordLines,  // a count field, then that many record lines; a negative count is damage
    rest,         // every field that is left: what a newer version wrote
};

// Where a group belongs: the version gates everything; the required part is read whole
// before any of it reaches the state; an optional group is read only while the record
// still has it, and the first one missing or unreadable ends the reading, every later
// member keeping what it holds.
enum class Part { version, required, optional };

struct WriteContext {
    bool emptySaveUID = false;
    std::vector<Manifest*> saved;
    int32_t captainsCount = 0;
};

struct ReadContext {
    RequiredPart required;
    // A record line was dropped, or a field was read only in part.
    bool damaged = false;
    bool readConquestDays = false;
};

// A field that its reader could not read whole: said with an error line, and the record's
// text is kept (by Player::Load) before anything replaces it.
void NoteUnreadable(ReadContext& c, const char* content) {
    Log::Error(std::string("Player.LoadFromString: the field of the ") + content +
               " cannot be read whole; what it holds is read in part and the record is kept");
    c.damaged = true;
}

// Reads a field that its owner class wrote.
bool ReadEmbedded(RecordReader& r, ReadContext& c, bool (*load)(const std::string&), const char* content) {
    bool whole = true;
    if (!r.Embedded(load, whole)) return false;
    if (!whole) NoteUnreadable(c, content);
    return true;
}

using Writer = RecordWriter;
using Reader = RecordReader;

// An object held by the state that writes itself as one field (the learned skills, the
// pirate flags, the bought features); a state without one writes an empty object's text.
template <class T>
std::string SaveStringOf(const std::shared_ptr<T>& object) {
    return object ? object->GetSaveString() : T().GetSaveString();
}

// Reads such a field into a new object; false when the field is missing or does not read.
template <class T>
bool ReadObject(Reader& r, std::shared_ptr<T>& object) {
    std::string f;
    if (!r.Next(f)) return false;
    object = std::make_shared<T>();
    return object->LoadFromString(f);
}

struct RecordGroup {
    const char* content;
    // The value group of Player, or the class, whose state the group carries.
    const char* owner;
    Part part;
    Shape shape;
    // The tag the group's field begins with, or that it is; none for most groups.
    const std::string* tag;
    void (*write)(Writer&, const WriteContext&);
    bool (*read)(Reader&, ReadContext&);
    int perItem = 1;
    // Set for a field that is read on its own from a stored text.
    eSaveField field = eSaveField::none;
};

// The save record, group by group in the order of the text.
const RecordGroup saveRecord[] = {
    // ---- The fixed part: fields 0 to 22 ----
    {"format version", "PlayerRecordGroups::record", Part::version, Shape::field, nullptr,
     [](Writer& w, const WriteContext&) { w.Int(Player::saveVersion); },
     [](Reader& r, ReadContext&) {
         int32_t version = 0;
         return r.Int(version) && version == Player::saveVersion;
     }},
    {"save uid", "PlayerRecordGroups::record", Part::required, Shape::field, nullptr,
     [](Writer& w, const WriteContext& c) { w.Field(c.emptySaveUID ? "0" : Player::saveUID); },
     [](Reader& r, ReadContext& c) { return r.Next(c.required.saveUID); }},
    {"cloud account id", "PlayerRecordGroups::record", Part::required, Shape::field, &Player::cloudSaveIDTag,
     [](Writer& w, const WriteContext&) {
         w.Field(Player::cloudSaveIDTag + Invariant::ToString(Player::startGameCloudSaveUserID));
     },
     [](Reader& r, ReadContext& c) {
         std::string f;
         if (!r.Next(f)) return false;
         c.required.cloudUserId = NumberAfterTag(f, Player::cloudSaveIDTag);
         return true;
     },
     1, eSaveField::cloudAccountId},
    // Read from the bought features instead.
    {"advertisements removed", "PlayerRecordGroups::possessions", Part::required, Shape::field, nullptr,
     [](Writer& w, const WriteContext&) { w.Bool(Player::special && Player::special->Has(Special::removedAds)); },
     [](Reader& r, ReadContext&) { return r.Skip(); }, 1, eSaveField::adsRemoved},
    {"gold", "PlayerRecordGroups::progress", Part::required, Shape::field, nullptr,
     [](Writer& w, const WriteContext&) { w.Int(Player::gold); },
     [](Reader& r, ReadContext& c) { return r.Int(c.required.gold); }, 1, eSaveField::gold},
    {"area", "PlayerRecordGroups::whereabouts", Part::required, Shape::field, nullptr,
     [](Writer& w, const WriteContext&) { w.Int(Player::area); },
     [](Reader& r, ReadContext& c) { return r.Int(c.required.area); }},
    {"day", "PlayerRecordGroups::clock", Part::required, Shape::field, nullptr,
     [](Writer& w, const WriteContext&) { w.Int(Player::day); },
     [](Reader& r, ReadContext& c) { return r.Int(c.required.day); }},
    {"hour", "PlayerRecordGroups::clock", Part::required, Shape::field, nullptr,
     [](Writer& w, const WriteContext&) { w.Int(Player::hour); },
     [](Reader& r, ReadContext& c) { return r.Int(c.required.hour); }},
    {"minute", "PlayerRecordGroups::clock", Part::required, Shape::field, nullptr,
     [](Writer& w, const WriteContext&) { w.Int(Player::minute); },
     [](Reader& r, ReadContext& c) { return r.Int(c.required.minute); }},
    {"world-map x", "PlayerRecordGroups::whereabouts", Part::required, Shape::field, nullptr,
     [](Writer& w, const WriteContext&) { w.Field(Invariant::ToString(Player::mapPos.x)); },
     [](Reader& r, ReadContext& c) { return r.Float(c.required.mapX); }},
    {"world-map y", "PlayerRecordGroups::whereabouts", Part::required, Shape::field, nullptr,
     [](Writer& w, const WriteContext&) { w.Field(Invariant::ToString(Player::mapPos.y)); },
     [](Reader& r, ReadContext& c) { return r.Float(c.required.mapY); }},
    {"experience", "PlayerRecordGroups::progress", Part::required, Shape::field, nullptr,
     [](Writer& w, const WriteContext&) { w.Int(Player::experience); },
     [](Reader& r, ReadContext& c) { return r.Int(c.required.experience); }},
    // Only for the cloud's preview of a record.
    {"captains in the fleet", "PlayerRecordGroups::possessions", Part::required, Shape::field, nullptr,
     [](Writer& w, const WriteContext& c) { w.Int(c.captainsCount); },
     [](Reader& r, ReadContext&) { return r.Skip(); }},
    {"last crew payment day", "PlayerRecordGroups::weeklyAccounts", Part::required, Shape::field, nullptr,
     [](Writer& w, const WriteContext&) { w.Int(Player::lastPaymentDay); },
     [](Reader& r, ReadContext& c) { return r.Int(c.required.lastPaymentDay); }},
    {"flag", "PlayerRecordGroups::atSea", Part::required, Shape::field, nullptr,
     [](Writer& w, const WriteContext&) { w.Int(Player::flag); },
     [](Reader& r, ReadContext& c) { return r.Int(c.required.flag); }},
    {"skill points", "PlayerRecordGroups::progress", Part::required, Shape::field, nullptr,
     [](Writer& w, const WriteContext&) { w.Int(Player::skillPoints); },
     [](Reader& r, ReadContext& c) { return r.Int(c.required.skillPoints); }},
    {"highest ship class", "PlayerRecordGroups::plans", Part::required, Shape::field, nullptr,
     [](Writer& w, const WriteContext&) { w.Int(Player::maxShipClass); },
     [](Reader& r, ReadContext& c) { return r.Int(c.required.maxShipClass); }},
    {"level", "PlayerRecordGroups::progress", Part::required, Shape::field, nullptr,
     [](Writer& w, const WriteContext&) { w.Int(Player::level); },
     [](Reader& r, ReadContext& c) { return r.Int(c.required.level); }},
    {"tutorial", "Tutorial", Part::required, Shape::field, nullptr,
     [](Writer& w, const WriteContext&) { w.Field(Tutorial::GetSaveString()); },
     [](Reader& r, ReadContext& c) { return r.Next(c.required.tutorial); }},
    {"learned skills", "PlayerRecordGroups::progress", Part::required, Shape::field, nullptr,
     [](Writer& w, const WriteContext&) { w.Field(SaveStringOf(Player::upgrade)); },
     [](Reader& r, ReadContext& c) { return ReadObject(r, c.required.upgrade); }},
    {"pirate flags taken", "PlayerRecordGroups::possessions", Part::required, Shape::field, nullptr,
     [](Writer& w, const WriteContext&) { w.Field(SaveStringOf(Player::pirateFlags)); },
     [](Reader& r, ReadContext& c) { return ReadObject(r, c.required.pirateFlags); }},
    {"anchored", "PlayerRecordGroups::whereabouts", Part::required, Shape::field, nullptr,
     [](Writer& w, const WriteContext&) { w.Bool(Player::anchored); },
     [](Reader& r, ReadContext& c) {
         int32_t anchored = 0;
         if (!r.Int(anchored)) return false;
         c.required.anchored = anchored != 0;
         return true;
     }},
    {"uid of the active ship", "ShipControl", Part::required, Shape::field, nullptr,
     [](Writer& w, const WriteContext&) {
         Ship* active = ShipControl::GetShip();
         w.Int(active && active->manifest ? active->manifest->uid : 0);
     },
     [](Reader& r, ReadContext& c) { return r.Int(c.required.lastSelectedShipUID); }},
    // ---- Field 23, the number of record lines, and the lines ----
    {"ship and building records", "PlayerRecordGroups::possessions", Part::required, Shape::recordLines, nullptr,
     [](Writer& w, const WriteContext& c) {
         w.Int(int32_t(c.saved.size()));
         for (Manifest* m : c.saved) w.Field(m->GetSaveString());
     },
     [](Reader& r, ReadContext& c) {
         int32_t records = 0;
         if (!r.Int(records) || records < 0 || size_t(records) > r.Remaining()) return false;
         c.required.manifest.reserve(size_t(records));
         std::string f;
         for (int32_t i = 0; i < records; ++i) {
             r.Next(f);
             auto m = std::make_shared<Manifest>();
             if (m->LoadFromString(f)) {
                 c.required.manifest.push_back(std::move(m));
             } else {
                 // One unreadable line costs that record, not the campaign; the text is
                 // kept under the backup key by the caller.
                 Log::Error("Player.LoadFromString: record line " + std::to_string(i) + " cannot be read, dropped");
                 c.damaged = true;
             }
         }
         return true;
     }},
    // ---- Groups 1 to 4, still required ----
    {"treasure-map areas", "PlayerRecordGroups::possessions", Part::required, Shape::list, nullptr,
     [](Writer& w, const WriteContext&) { w.IntList(Player::treasureMap); },
     [](Reader& r, ReadContext& c) { return r.IntList(c.required.treasureMap); }},
    {"premium maps", "PlayerRecordGroups::possessions", Part::required, Shape::list, nullptr,
     [](Writer& w, const WriteContext&) { w.IntList(Player::premiumMap); },
     [](Reader& r, ReadContext& c) { return r.IntList(c.required.premiumMap); }},
    {"conquered towns", "PlayerRecordGroups::conquest", Part::required, Shape::list, nullptr,
     [](Writer& w, const WriteContext&) { w.IntList(Player::towns); },
     [](Reader& r, ReadContext& c) { return r.IntList(c.required.towns); }},
    {"bought features", "PlayerRecordGroups::possessions", Part::required, Shape::field, nullptr,
     [](Writer& w, const WriteContext&) { w.Field(SaveStringOf(Player::special)); },
     [](Reader& r, ReadContext& c) { return ReadObject(r, c.required.special); }},
    // ---- Groups 5 to 35, optional ----
    {"known locations", "PlayerRecordGroups::conquest", Part::optional, Shape::list, nullptr,
     [](Writer& w, const WriteContext&) { w.IntList(Player::knownLocations); },
     [](Reader& r, ReadContext&) { return r.IntList(PlayerRecordGroups::conquest.knownLocations); }},
    {"fleets of the world map", "Fleet", Part::optional, Shape::field, nullptr,
     [](Writer& w, const WriteContext&) { w.Field(Fleet::GetSaveString()); },
     [](Reader& r, ReadContext& c) { return ReadEmbedded(r, c, Fleet::LoadFromString, "fleets of the world map"); }},
    {"ship plans", "PlayerRecordGroups::plans", Part::optional, Shape::list, nullptr,
     [](Writer& w, const WriteContext&) { w.IntList(Player::shipPlans); },
     [](Reader& r, ReadContext&) { return r.IntList(PlayerRecordGroups::plans.shipPlans); }},
    {"used free bonus items", "PlayerRecordGroups::counters", Part::optional, Shape::list, nullptr,
     [](Writer& w, const WriteContext&) { w.IntList(Player::usedFreeBonusItems); },
     [](Reader& r, ReadContext&) { return r.IntList(PlayerRecordGroups::counters.usedFreeBonusItems); }},
    {"custom colours", "PlayerRecordGroups::counters", Part::optional, Shape::list, nullptr,
     [](Writer& w, const WriteContext&) {
         w.List(Player::customizedShipColors,
                [](const Color& c) { return Invariant::ToString(Manifest::ColorToInt(c)); });
     },
     [](Reader& r, ReadContext&) {
         return r.List(PlayerRecordGroups::counters.customizedShipColors, [](Reader& rr, Color& c) {
             int32_t v = 0;
             if (!rr.Int(v)) return false;
             c = Manifest::IntToColor(v);
             return true;
         });
     }},
    {"banned match player ids", "PlayerRecordGroups::netBans", Part::optional, Shape::list, nullptr,
     [](Writer& w, const WriteContext&) {
         w.List(Player::netBannedPlayersIDs, [](uint32_t v) { return Invariant::ToString(v); });
     },
     [](Reader& r, ReadContext&) {
         return r.List(PlayerRecordGroups::netBans.netBannedPlayersIDs, [](Reader& rr, uint32_t& v) { return rr.UInt(v); });
     }},
    // The list now holds the bans: it counts as unchanged from here.
    {"banned match player names", "PlayerRecordGroups::netBans", Part::optional, Shape::list, nullptr,
     [](Writer& w, const WriteContext&) {
         w.List(Player::netBannedPlayersNames, [](const std::string& n) { return Crypto::Base64Encode(n); });
         PlayerRecordGroups::netBans.netBannedPlayersChanged = false;
     },
     [](Reader& r, ReadContext&) {
         if (!r.List(PlayerRecordGroups::netBans.netBannedPlayersNames, [](Reader& rr, std::string& v) {
                 std::string b;
                 if (!rr.Next(b)) return false;
                 if (!Crypto::Base64Decode(b, v)) v.clear();
                 return true;
             }))
             return false;
         PlayerRecordGroups::netBans.netBannedPlayersChanged = false;
         return true;
     }},
    {"fairness rating", "PlayerRecordGroups::fairness", Part::optional, Shape::field, nullptr,
     [](Writer& w, const WriteContext&) { w.Int(Player::netFairnessRatingVal); },
     [](Reader& r, ReadContext&) { return r.Int(PlayerRecordGroups::fairness.netFairnessRatingVal); }},
    // The record now holds what the preference keys kept: they are dropped on writing
    // and override the record's values on reading.
    {"fairness update time", "PlayerRecordGroups::fairness", Part::optional, Shape::field, nullptr,
     [](Writer& w, const WriteContext&) {
         w.Field(Player::netFairnessRatingUpdateTime.toSortableString());
         PlayerRecordGroups::fairness.netFairnessRatingChanged = false;
         Player::ResetFairnessRatingFromPrefs();
     },
     [](Reader& r, ReadContext&) {
         std::string f;
         if (!r.Next(f)) return false;
         DateTime t;
         DateTime::TryParse(f, t);  // the zero date when it is not one
         PlayerRecordGroups::fairness.netFairnessRatingUpdateTime = t;
         PlayerRecordGroups::fairness.netFairnessRatingStartedGame = false;
         PlayerRecordGroups::fairness.netFairnessRatingChanged = false;
         Player::ReadFairnessRatingFromPrefs();
         return true;
     }},
    {"last completed challenge of the day", "PlayerRecordGroups::challengeOfTheDay", Part::optional, Shape::field, nullptr,
     [](Writer& w, const WriteContext&) { w.Int(Player::lastCompletedChallangeOfTheDayId); },
     [](Reader& r, ReadContext&) { return r.Int(PlayerRecordGroups::challengeOfTheDay.lastCompletedChallangeOfTheDayId); }},
    {"current challenge of the day", "PlayerRecordGroups::challengeOfTheDay", Part::optional, Shape::field, nullptr,
     [](Writer& w, const WriteContext&) { w.Int(Player::currentChallangeOfTheDayId); },
     [](Reader& r, ReadContext&) { return r.Int(PlayerRecordGroups::challengeOfTheDay.currentChallangeOfTheDayId); }},
    {"challenge of the day counter 1", "PlayerRecordGroups::challengeOfTheDay", Part::optional, Shape::field, nullptr,
     [](Writer& w, const WriteContext&) { w.Int(Player::currentChallangeOfTheDayCounter1); },
     [](Reader& r, ReadContext&) { return r.Int(PlayerRecordGroups::challengeOfTheDay.currentChallangeOfTheDayCounter1); }},
    {"challenge of the day counter 2", "PlayerRecordGroups::challengeOfTheDay", Part::optional, Shape::field, nullptr,
     [](Writer& w, const WriteContext&) { w.Int(Player::currentChallangeOfTheDayCounter2); },
     [](Reader& r, ReadContext&) { return r.Int(PlayerRecordGroups::challengeOfTheDay.currentChallangeOfTheDayCounter2); }},
    {"rubies held", "PlayerRecordGroups::rubies", Part::optional, Shape::field, nullptr,
     [](Writer& w, const WriteContext&) { w.Int(Player::currentRubyCount); },
     [](Reader& r, ReadContext&) { return r.Int(PlayerRecordGroups::rubies.currentRubyCount); }},
    {"rubies ever received", "PlayerRecordGroups::rubies", Part::optional, Shape::field, nullptr,
     [](Writer& w, const WriteContext&) { w.Int(Player::totalReceivedRubyCount); },
     [](Reader& r, ReadContext&) { return r.Int(PlayerRecordGroups::rubies.totalReceivedRubyCount); }},
    {"ship plans in development", "PlayerRecordGroups::plans", Part::optional, Shape::list, nullptr,
     [](Writer& w, const WriteContext&) { w.IntList(Player::shipPlansDeveloped); },
     [](Reader& r, ReadContext&) { return r.IntList(PlayerRecordGroups::plans.shipPlansDeveloped); }},
    {"quests", "QuestsManager", Part::optional, Shape::field, nullptr,
     [](Writer& w, const WriteContext&) { w.Field(QuestsManager::GetSaveString()); },
     [](Reader& r, ReadContext& c) { return ReadEmbedded(r, c, QuestsManager::LoadFromString, "quests"); }},
    {"aggressive towns", "PlayerRecordGroups::conquest", Part::optional, Shape::list, nullptr,
     [](Writer& w, const WriteContext&) {
         std::vector<int32_t> keys;
         for (const auto& [town, on] : Player::aggressiveTowns) keys.push_back(town);
         w.IntList(keys);
     },
     [](Reader& r, ReadContext&) {
         std::optional<std::vector<int32_t>> aggressive;
         if (!r.IntList(aggressive)) return false;
         PlayerRecordGroups::conquest.aggressiveTowns.clear();
         if (aggressive)
             for (int32_t t : *aggressive) PlayerRecordGroups::conquest.aggressiveTowns[t] = true;
         return true;
     }},
    // Skipped on reading without comparing.
    {"purchase log tag", "PlayerRecordGroups::counters", Part::optional, Shape::field, &Player::inAppLogTag,
     [](Writer& w, const WriteContext&) { w.Field(Player::inAppLogTag); },
     [](Reader& r, ReadContext&) { return r.Skip(); }},
    // A record with the purchase log resets the fleet generation day; one that also has
    // the fleet generation group sets it again there.
    {"purchase log", "PlayerRecordGroups::counters", Part::optional, Shape::list, nullptr,
     [](Writer& w, const WriteContext&) {
         w.List(std::optional<std::vector<std::string>>(Player::inAppPurchasesLog),
                [](const std::string& e) { return e; });
     },
     [](Reader& r, ReadContext&) {
         std::optional<std::vector<std::string>> log;
         if (!r.List(log, [](Reader& rr, std::string& v) { return rr.Next(v); })) return false;
         PlayerRecordGroups::counters.inAppPurchasesLog = log ? std::move(*log) : std::vector<std::string>{};
         FleetManager::LoadFromString("");
         return true;
     },
     1, eSaveField::purchaseLog},
    {"solved special tutorial steps", "PlayerRecordGroups::counters", Part::optional, Shape::list, nullptr,
     [](Writer& w, const WriteContext&) { w.IntList(Player::solvedSpecialTutorialSteps); },
     [](Reader& r, ReadContext&) { return r.IntList(PlayerRecordGroups::counters.solvedSpecialTutorialSteps); }},
    {"challenges data", "PlayerRecordGroups::counters", Part::optional, Shape::list, nullptr,
     [](Writer& w, const WriteContext&) {
         // A key or value holding ';' would shift every later field of the record: such
         // an entry is logged and left out.
         std::vector<std::pair<std::string, std::string>> entries;
         for (const auto& [k, v] : Player::challangesData) {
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
     },
     [](Reader& r, ReadContext&) {
         int32_t n = 0;
         if (!r.Int(n)) return false;
         if (n > 0 && size_t(n) > r.Remaining() / 2) return false;
         std::map<std::string, std::string> data;
         for (int32_t i = 0; i < n; ++i) {
             std::string k, v;
             r.Next(k);
             r.Next(v);
             data[k] = v;
         }
         PlayerRecordGroups::counters.challangesData = std::move(data);
         return true;
     },
     2},
    {"changes counter", "PlayerRecordGroups::clock", Part::optional, Shape::field, &Player::changesCounterTag,
     [](Writer& w, const WriteContext&) {
         w.Field(Player::changesCounterTag + Invariant::ToString(Player::changesCounter));
     },
     [](Reader& r, ReadContext&) {
         std::string f;
         if (!r.Next(f)) return false;
         PlayerRecordGroups::clock.changesCounter = NumberAfterTag(f, Player::changesCounterTag);
         return true;
     },
     1, eSaveField::changesCounter},
    {"auto-fire setting", "MUI_data", Part::optional, Shape::field, nullptr,
     [](Writer& w, const WriteContext&) { w.Bool(MUI_data::GetNS(eCheckNotSaved::autoFire)); },
     [](Reader& r, ReadContext&) {
         int32_t autoFire = 0;
         if (!r.Int(autoFire)) return false;
         MUI_data::SetNS(eCheckNotSaved::autoFire, autoFire > 0);
         return true;
     }},
    {"price events", "Economy", Part::optional, Shape::field, nullptr,
     [](Writer& w, const WriteContext&) { w.Field(Economy::GetSaveString()); },
     [](Reader& r, ReadContext& c) { return ReadEmbedded(r, c, Economy::LoadFromString, "price events"); }},
    {"fleet generation day", "FleetManager", Part::optional, Shape::field, nullptr,
     [](Writer& w, const WriteContext&) { w.Field(FleetManager::SaveToString()); },
     [](Reader& r, ReadContext& c) {
         return ReadEmbedded(r, c, FleetManager::LoadFromString, "fleet generation day");
     }},
    {"conquest days", "PlayerRecordGroups::conquest", Part::optional, Shape::list, nullptr,
     [](Writer& w, const WriteContext&) { w.IntList(Player::townsConquerDay); },
     [](Reader& r, ReadContext& c) {
         if (!r.IntList(PlayerRecordGroups::conquest.townsConquerDay)) return false;
         c.readConquestDays = true;
         return true;
     }},
    // Empty in records older than version 17.
    {"side quests", "SideQuestsManager", Part::optional, Shape::field, nullptr,
     [](Writer& w, const WriteContext&) { w.Field(SideQuestsManager::GetSaveString()); },
     [](Reader& r, ReadContext& c) {
         std::string f;
         if (!r.Next(f)) return false;
         PlayerRecordGroups::record.loadededver17orLater = !f.empty();
         if (!SideQuestsManager::LoadFromString(f)) NoteUnreadable(c, "side quests");
         return true;
     }},
    {"previous area", "PlayerRecordGroups::whereabouts", Part::optional, Shape::field, nullptr,
     [](Writer& w, const WriteContext&) { w.Int(Player::prevArea); },
     [](Reader& r, ReadContext&) {
         std::string f;
         if (!r.Next(f)) return false;
         PlayerRecordGroups::whereabouts.prevArea = Invariant::ParseIntOr(f, 0);
         return true;
     }},
    // Missing in records older than version 2.1.
    {"version mark", "PlayerRecordGroups::record", Part::optional, Shape::field, &versionMark,
     [](Writer& w, const WriteContext&) { w.Field(versionMark); },
     [](Reader& r, ReadContext&) {
         std::string f;
         if (!r.Next(f)) return false;
         PlayerRecordGroups::record.loadededver21orLater = f == versionMark;
         return true;
     }},
    {"fields of a newer version", "PlayerRecordGroups::record", Part::optional, Shape::rest, nullptr,
     [](Writer& w, const WriteContext&) {
         if (!Player::unknownRestOfSave.empty()) w.Field(Player::unknownRestOfSave);
     },
     [](Reader& r, ReadContext&) {
         std::string rest, f;
         for (bool first = true; r.Next(f); first = false) {
             if (!first) rest += ';';
             rest += f;
         }
         PlayerRecordGroups::record.unknownRestOfSave = std::move(rest);
         return true;
     }},
};

}  // namespace

std::string Player::UnreadableRecordKey(int n) {
    return n <= 1 ? damagedSaveBackupName : damagedSaveBackupName + "_" + std::to_string(n);
}

// Each distinct text gets a key of its own, the first free one in order, so a second
// unreadable record never replaces the first (which may be the only copy of the player's
// real progress). When every key is taken, the newest key takes the text: the oldest texts
// go last.
void Player::KeepUnreadableRecord(const std::string& text) {
    int slot = 0;
    for (int n = 1; n <= unreadableRecordsKept; ++n) {
        const std::string key = UnreadableRecordKey(n);
        if (!Prefs::HasKey(key)) {
            if (slot == 0) slot = n;
        } else if (Prefs::GetString(key) == text) {
            return;
        }
    }
    if (slot == 0) {
        slot = unreadableRecordsKept;
        Log::Warning("Player.KeepUnreadableRecord: all " + std::to_string(unreadableRecordsKept) +
                     " keys of unreadable records are taken; the newest of them is replaced");
    }
    const std::string key = UnreadableRecordKey(slot);
    Prefs::SetString(key, text);
    if (!Prefs::Save()) Log::Error("Player.KeepUnreadableRecord: the preferences could not be written");
    DevConsole::Log("The stored game could not be read whole; its text is kept under \"" + key + "\"");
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
    if (PlayerRecordGroups::record.saveUID.empty() || PlayerRecordGroups::record.saveUID == "0") PlayerRecordGroups::record.saveUID = GenerateSaveUID();
    if (PlayerRecordGroups::record.startGameCloudSaveUserID == 0) PlayerRecordGroups::record.startGameCloudSaveUserID = CloudSave_UserSession::logged_account_id;

    WriteContext context;
    context.emptySaveUID = emptySaveUID;
    if (manifest)
        for (auto& m : *manifest)
            if (m && IsSavedRecord(*m)) {
                context.saved.push_back(m.get());
                if (m->IsShip() && m->captains) context.captainsCount += m->captains->GetCount();
            }

    RecordWriter w;
    for (const RecordGroup& g : saveRecord) g.write(w, context);
    return w.text;
}

bool Player::LoadFromString(const std::string& ss) {
    PlayerRecordGroups::record.loadededver17orLater = false;
    PlayerRecordGroups::record.loadededver21orLater = false;
    PlayerRecordGroups::record.startGameCloudSaveUserID = 0;
    PlayerRecordGroups::record.unknownRestOfSave.clear();
    PlayerRecordGroups::record.lastLoadDamaged = false;

    RecordReader r(SplitRecord(ss));
    ReadContext context;
    const RecordGroup* optional = std::find_if(std::begin(saveRecord), std::end(saveRecord),
                                               [](const RecordGroup& g) { return g.part == Part::optional; });
    for (const RecordGroup* g = std::begin(saveRecord); g != optional; ++g) {
        if (g->read(r, context)) continue;
        if (g->part == Part::version) return false;
        Log::Error(std::string("Player.LoadFromString: the record is damaged in its required part (") + g->content +
                   "); nothing was read");
        PlayerRecordGroups::record.lastLoadDamaged = true;
        return false;
    }
    if (!CommitRequired(context.required)) NoteUnreadable(context, "tutorial");
    MakeShipUidsUnique();

    bool optionalDamaged = false;
    for (const RecordGroup* g = optional; g != std::end(saveRecord); ++g) {
        if (g->read(r, context)) continue;
        // A group the record does not have is an older version's record; one it has but
        // cannot be read is damage.
        optionalDamaged = r.Has();
        if (optionalDamaged)
            Log::Error(std::string("Player.LoadFromString: an unreadable group (") + g->content + " of " + g->owner +
                       ") ended the reading");
        break;
    }
    PlayerRecordGroups::record.lastLoadDamaged = context.damaged || optionalDamaged;

    // Every conquered town has its conquest day: a record without the days gives each
    // town day - 10, and days that do not match the towns (a damaged record) are cut or
    // filled the same way, so that the two lists never disagree.
    const int32_t fallbackDay = std::max(0, day - 10);
    if (!context.readConquestDays) {
        if (PlayerRecordGroups::conquest.towns) PlayerRecordGroups::conquest.townsConquerDay = std::vector<int32_t>(PlayerRecordGroups::conquest.towns->size(), fallbackDay);
        else PlayerRecordGroups::conquest.townsConquerDay.reset();
    } else if ((towns ? towns->size() : 0) != (townsConquerDay ? townsConquerDay->size() : 0)) {
        Log::Warning("Player.LoadFromString: conquest days do not match the towns; repaired");
        PlayerRecordGroups::record.lastLoadDamaged = true;
        if (!towns) {
            PlayerRecordGroups::conquest.townsConquerDay.reset();
        } else {
            if (!PlayerRecordGroups::conquest.townsConquerDay) PlayerRecordGroups::conquest.townsConquerDay.emplace();
            PlayerRecordGroups::conquest.townsConquerDay->resize(PlayerRecordGroups::conquest.towns->size(), fallbackDay);
        }
    }
    return true;
}

bool Player::StoreGameSave(const std::string& gameSave) {
    Prefs::SetString(saveGameName, gameSave);
    if (Prefs::Save()) {
        Log::Info("Game saved");
        return true;
    }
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

long Player::SaveFieldIndex(const std::vector<std::string>& f, eSaveField field) {
    // The groups before the field are stepped over by their shape; nothing is read into
    // the state.
    size_t i = 0;
    for (const RecordGroup& g : saveRecord) {
        if (g.field == field) return i < f.size() ? long(i) : -1;
        switch (g.shape) {
            case Shape::field:
                if (i++ >= f.size()) return -1;
                break;
            case Shape::list:
            case Shape::recordLines: {
                int32_t n = 0;
                if (i >= f.size() || !Invariant::TryParseInt(f[i], n)) return -1;
                ++i;
                if (g.shape == Shape::recordLines && n < 0) return -1;
                if (n > 0) {
                    size_t fields = size_t(n) * size_t(g.perItem);
                    if (fields > f.size() - i) return -1;
                    i += fields;
                }
                break;
            }
            case Shape::rest:
                return -1;
        }
    }
    return -1;
}

namespace {

// The number after the tag of a tagged field read on its own. Only the field's own place
// is read, so that text elsewhere (a ship's name, quest text) can never be taken for it;
// 0 when the record does not reach the field, the field is not ended by its ';', or no
// number follows the tag.
uint32_t TaggedNumber(const std::string& record, eSaveField field) {
    const RecordGroup& group = *std::find_if(std::begin(saveRecord), std::end(saveRecord),
                                             [field](const RecordGroup& g) { return g.field == field; });
    auto fields = StringUtil::Split(record, ';');
    long i = Player::SaveFieldIndex(fields, field);
    if (i < 0 || size_t(i) + 1 >= fields.size()) return 0;
    return UnsignedAfterTag(fields[size_t(i)], *group.tag);
}

}  // namespace

uint32_t Player::GetSaveCloudUserId(const std::string& playerSave) {
    return TaggedNumber(playerSave, eSaveField::cloudAccountId);
}

uint32_t Player::GetSaveCloudUserId() { return HaveGameSave() ? GetSaveCloudUserId(LoadGameSave()) : 0; }

uint32_t Player::GetSaveChangesCounter(const std::string& playerSave) {
    return TaggedNumber(playerSave, eSaveField::changesCounter);
}

std::vector<std::string> Player::GetSavePurchaseLog(const std::string& playerSave) {
    const std::vector<std::string> fields = StringUtil::Split(playerSave, ';');
    const long i = SaveFieldIndex(fields, eSaveField::purchaseLog);
    int32_t n = 0;
    if (i < 0 || !Invariant::TryParseInt(fields[size_t(i)], n) || n <= 0) return {};
    // Each entry is ended by its ';', so the field after the last one must be there too.
    const size_t first = size_t(i) + 1;
    if (size_t(n) >= fields.size() - first) return {};
    return {fields.begin() + long(first), fields.begin() + long(first + size_t(n))};
}

void Player::ReadFairnessRatingFromPrefs() {
    if (Prefs::HasKey("FairnessRatingVal")) PlayerRecordGroups::fairness.netFairnessRatingVal = Prefs::GetInt("FairnessRatingVal");
    if (Prefs::HasKey("FairnessRatingUpdateTime")) {
        DateTime t;
        DateTime::TryParse(Prefs::GetString("FairnessRatingUpdateTime"), t);
        PlayerRecordGroups::fairness.netFairnessRatingUpdateTime = t;
    }
    if (Prefs::HasKey("FairnessRatingVal") || Prefs::HasKey("FairnessRatingUpdateTime"))
        DevConsole::Log("Fairness read from prefs -> " + Invariant::ToString(netFairnessRatingVal));
}

void Player::ResetFairnessRatingFromPrefs() {
    Prefs::DeleteKey("FairnessRatingVal");
    Prefs::DeleteKey("FairnessRatingUpdateTime");
}
