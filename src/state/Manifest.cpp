#include "state/Manifest.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

#include "platform/core/Time.h"
#include "platform/core/ToInt.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/text/Invariant.h"
#include "platform/text/RecordFields.h"
#include "platform/text/StringUtil.h"
#include "platform/text/Utf16.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "frame/NameGenerator.h"
#include "looks/CrewManager.h"
#include "ships/Ship.h"
#include "ships/ShipsManager.h"
#include "state/Captains.h"
#include "state/Cargo.h"
#include "state/CargoHold.h"
#include "state/GalionModel.h"
#include "state/GalionPack.h"
#include "state/Player.h"
#include "state/ShipCustomizationData.h"
#include "state/ShipData.h"
#include "state/ShipDataElement.h"
#include "state/Special.h"
#include "state/Upgrade.h"
#include "state/eUpgrade.h"
#include "state/eParty.h"
#include "world/BData.h"
#include "world/eBuilding.h"
#include "world/Location.h"
#include "world/Map.h"

namespace {

// Characters a typed or outside ship name may not keep (each becomes a space).
constexpr std::string_view forbiddenNameChars = "%&*()+|\\[]{};:,/?<>";

// Save-record tags that the save, the purchase log and the counters use to find their
// sections; a ship name must never carry one into the record.
const std::string* const recordTags[] = {&Player::changesCounterTag, &Player::cloudSaveIDTag, &Player::inAppLogTag};

uint32_t PackChannel(float v) {
    float scaled = v * 255.0f;
    if (!(scaled > 0.0f)) scaled = 0.0f;  // also NaN
    if (scaled > 255.0f) scaled = 255.0f;
    // nearbyint rounds with the current mode, which is to nearest, halves to even.
    return static_cast<uint32_t>(std::nearbyint(scaled));
}

// Purchase information is Base64 text; anything else (from a hostile or damaged line, or
// set by mistake) could carry a field or record separator or a save-record tag, so it is
// neither read nor written.
bool IsBase64Text(std::string_view text) {
    for (char ch : text) {
        bool ok = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
                  ch == '+' || ch == '/' || ch == '=';
        if (!ok) return false;
    }
    return true;
}

// The building kinds with a hold, and the one ship type with rules of its own.
constexpr int warehouseKind = ToInt(eBuilding::Warehouse);
constexpr int shopKind = ToInt(eBuilding::Shop);
constexpr int nautilusType = 2581;
constexpr int colorPresets = 32;
constexpr size_t shortColorList = 7;
constexpr size_t fullColorList = 10;

constexpr int Up(eUpgrade u) { return ToInt(u); }

// The float result truncated toward zero into 32 bits, saturating at the limits.
int32_t TruncSaturate(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

}  // namespace

Manifest::Manifest() = default;
Manifest::~Manifest() = default;

// ---- Set-up of a new record ----

void Manifest::Init(eManifest kind, int typeId, int party) {
    type = kind;
    aiType = party == playerParty ? eAI::follow : eAI::attack;
    typeID = typeId;
    upgrade = std::make_shared<Upgrade>();
    upgrade->Init();
    captains = std::make_shared<Captains>();
    area = Player::area;
    mapPos = Player::mapPos;

    if (kind == eManifest::building) {
        RestoreBuildingName();
        // The town's building set-up gives a warehouse its real size afterwards.
        if (typeID == warehouseKind || typeID == shopKind) {
            hold = std::make_shared<CargoHold>();
            hold->Init(typeID == shopKind ? Cargo::shopSize : 4);
        } else {
            hold.reset();
        }
        return;
    }

    // The crew figures' caches are made again for the new ship.
    CrewManager::Reset();

    std::vector<int32_t> recordUids, liveUids;
    if (Player::manifest)
        for (const std::shared_ptr<Manifest>& m : *Player::manifest)
            if (m && m.get() != this && m->IsShip()) recordUids.push_back(m->uid);
    for (const Ref<Ship>& ref : ShipsManager::ships) {
        Ship* s = ref.get();
        if (s && s->manifest && s->manifest.get() != this) liveUids.push_back(s->manifest->uid);
    }
    uid = DrawUniqueId(recordUids, liveUids);

    // The upgrade set is still empty: these are the type's base values.
    hull = hullLeft = ShipData::GetHull(*this);
    sail = sailBack = ShipData::GetSail(*this);
    crew = ShipData::GetCrew(*this);

    guns.assign(4, 0);
    if (const ShipDataElement* el = ShipData::Get(typeID)) {
        for (int b = 0; b < 4; ++b) guns[static_cast<size_t>(b)] = el->GetGuns(b);
        // Front and back batteries exist only where the type builds them in.
        if (el->HasUpgrade(eUpgrade::cannonFront)) upgrade->Add(Up(eUpgrade::cannonFront));
        else guns[2] = 0;
        if (el->HasUpgrade(eUpgrade::cannonBack)) upgrade->Add(Up(eUpgrade::cannonBack));
        else guns[3] = 0;
        for (int id = 1; id <= 29; ++id)
            if (el->HasUpgrade(static_cast<eUpgrade>(id))) upgrade->Add(id);
    }

    myName = NameGenerator::Get();
    haveSails = ShipData::HaveSails(typeID);
    nautilus = typeID == nautilusType;

    // The hold already includes built-in cargo upgrades.
    hold = std::make_shared<CargoHold>();
    hold->Init(ShipData::GetCargoSize(*this));
    hold->SetGuns(GetTotalGunsCount());
    if (ShipData::IsCargo(typeID)) hold->FillFloatingCargo();
    else if (ShipData::IsWhaler(typeID)) hold->FillWhalerCargo();
    else hold->FillMilitary();

    DrawFigurehead();
    color = Random::Range(5, 12);
}

void Manifest::DrawFigurehead() {
    if (isShipBook) return;
    const ShipDataElement* el = ShipData::GetOrNull(typeID);
    if (!el || el->keepDefaultGalion) return;
    // An empty list draws nothing (a catalogue without figureheads keeps the model's own).
    auto pick = [this](const std::vector<GalionModel*>& list) {
        if (!list.empty()) galionUID = list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))]->uid;
    };
    std::vector<GalionModel*> all;
    for (const Ref<GalionModel>& g : ShipCustomizationData::GetGalions())
        if (g) all.push_back(g.get());
    if (el->purpose == eShipPurpose::premium) {
        pick(all);
        return;
    }
    const int cls = ToInt(el->type);
    if (el->purpose != eShipPurpose::military || cls < 0 || cls >= ShipData::classCount ||
        ShipData::tier[static_cast<size_t>(cls)] < 2 || Random::Range(0, 100) >= 30)
        return;
    if (Player::special && Player::special->HasPremiumCustomization()) {
        pick(all);
        return;
    }
    std::vector<GalionModel*> firstPack;
    if (ShipCustomizationData* data = ShipCustomizationData::Instance(); data && !data->galionPacks.empty() &&
                                                                          data->galionPacks[0])
        for (const Ref<GalionModel>& g : data->galionPacks[0]->galions)
            if (g && g->HasModel()) firstPack.push_back(g.get());
    pick(firstPack);
}

Ship* Manifest::SpawnShip(float x, float y, float z, float heading) {
    if (type != eManifest::ship) return nullptr;
    std::shared_ptr<Manifest> self = weak_from_this().lock();
    if (!self) {
        Log::Error("Manifest.SpawnShip: the record is not shared; its ship could not hold it");
        return nullptr;
    }
    // A record that lacks what a ship needs is logged and its ship left out.
    if (std::string why = Ship::RecordFault(*this); !why.empty()) {
        Log::Error("Manifest.SpawnShip: record " + std::to_string(uid) + " cannot make a ship: " + why);
        return nullptr;
    }
    Ship* live = ShipsManager::SpawnShip(typeID, x, y, z, heading);
    if (!live) return nullptr;  // ShipsManager logged that the type has no model
    ship = live;
    Ship::AddManifest(live, self);
    if (aiType == eAI::stay) live->aiStayAtArea = area;
    live->SetColor(color);
    WidenCustomColors(*live);
    live->InitGalion();
    live->SetCustomColors(customColors);
    live->SetSailSymbols(sailSymbols);
    live->SetGalion(galionUID, galionCustomColor);
    return live;
}

void Manifest::WidenCustomColors(const Ship& live) {
    if (!customColors || (customColors->size() != shortColorList && customColors->size() != shortColorList + 1))
        return;
    std::shared_ptr<Material> paint;
    for (MeshRenderer* part : {live.hullExtra.get(), live.hullExtra2.get()})
        if (part && !paint) paint = part->sharedMaterial();
    if (!paint) return;
    std::vector<Color> c = *customColors;
    const size_t old = c.size();
    c.resize(fullColorList);
    if (old == shortColorList) {
        if (live.hullExtra2) {
            c[7] = paint->GetColor("_Color2");
            c[8] = paint->GetColor("_Color1");
            c[9] = paint->GetColor("_Color3");
        } else {
            c[7] = c[1];
            c[8] = c[2];
            c[9] = c[3];
        }
    } else {
        c[8] = paint->GetColor("_Color1");
        c[9] = paint->GetColor("_Color3");
    }
    customColors = std::move(c);
}

int32_t Manifest::ColorToInt(const Color& c) {
    uint32_t n = PackChannel(c.r) | (PackChannel(c.g) << 8) | (PackChannel(c.b) << 16) |
                 (PackChannel(c.a) << 24);
    return static_cast<int32_t>(n);
}

int32_t Manifest::ColorToIntA0(const Color& c) {
    uint32_t n = PackChannel(c.r) | (PackChannel(c.g) << 8) | (PackChannel(c.b) << 16);
    return static_cast<int32_t>(n);
}

Color Manifest::IntToColor(int32_t n) {
    uint32_t u = static_cast<uint32_t>(n);
    return Color{static_cast<float>(u & 255u) / 255.0f, static_cast<float>((u >> 8) & 255u) / 255.0f,
                 static_cast<float>((u >> 16) & 255u) / 255.0f, static_cast<float>(u >> 24) / 255.0f};
}

std::string Manifest::CutOffName(const std::string& name, int maxLength) {
    std::u16string cut = Utf16::ToUtf16(Utf16::Substring(name, 0, std::max(0, maxLength)));
    for (char16_t& c : cut)
        if (c < 0x80 && forbiddenNameChars.find(static_cast<char>(c)) != std::string_view::npos) c = u' ';
    return CleanName(Utf16::ToUtf8(cut));
}

std::string Manifest::CleanName(const std::string& name) {
    std::string out = name;
    // Tags are removed whole (repeatedly, since removing one can join the halves of
    // another); separators become spaces, as the record line asks.
    bool changed = true;
    while (changed) {
        changed = false;
        for (const std::string* tag : recordTags) {
            const std::string& t = *tag;
            size_t pos;
            while ((pos = out.find(t)) != std::string::npos) {
                out.erase(pos, t.size());
                changed = true;
            }
        }
    }
    // Control characters go; the record's separators, '=' and '#' become spaces, since
    // the line also travels inside key = value lists and the players' records.
    std::string kept;
    kept.reserve(out.size());
    for (char ch : out) {
        const auto u = static_cast<unsigned char>(ch);
        if (u < 0x20 || u == 0x7F) continue;
        kept.push_back(ch == ',' || ch == ';' || ch == '=' || ch == '#' ? ' ' : ch);
    }
    return kept;
}

bool Manifest::NearPos(const Vector3& pos) const {
    float dx = mapPos.x - pos.x, dy = mapPos.y - pos.y, dz = mapPos.z - pos.z;
    return dx * dx + dy * dy + dz * dz < 0.05f;
}

void Manifest::MoveTo(const Vector3& pos) {
    mapPos = pos;
    Log::Info("Manifest.MoveTo: (" + Invariant::ToString(pos.x) + ", " + Invariant::ToString(pos.y) +
              ", " + Invariant::ToString(pos.z) + ")");
}

void Manifest::MoveTo(const Vector3& pos, int areaNumber) {
    mapPos = pos;
    area = areaNumber;
}

int Manifest::GetTotalGunsCount() const {
    // The setters are unchecked, so the sum is formed wide and saturated.
    int64_t total = 0;
    for (int g : guns) total += g;
    return static_cast<int>(std::clamp<int64_t>(total, std::numeric_limits<int32_t>::min(),
                                                std::numeric_limits<int32_t>::max()));
}

int Manifest::GetGunsCount(int battery) const {
    if (battery < 0 || battery >= static_cast<int>(guns.size())) return 0;
    return guns[battery];
}

void Manifest::SetGuns(int battery, int count) {
    if (battery < 0 || battery > 3) return;
    if (guns.size() < 4) guns.resize(4, 0);
    guns[battery] = count;
}

void Manifest::SetBatteryAmmo(int battery, int ammo, bool isDouble) {
    if (battery < 0 || battery > 3) return;
    batteryAmmoType[battery] = (isDouble && ammo == 0) ? -1 : ammo;
}

int Manifest::GetBatteryAmmo(int battery, bool& isDouble) const {
    isDouble = false;
    if (battery < 0 || battery > 3) return 0;
    if (batteryAmmoType[battery] == -1) {
        isDouble = true;
        return 0;
    }
    return batteryAmmoType[battery];
}

// ---- Unique id ----

namespace {

int32_t FirstDraw() {
    float t = Time::time();
    float r = Random::value();
    return TruncSaturate((t + r) * 10000.0f + 100000.0f);
}

int32_t Redraw() {
    float t = Time::time();
    float r1 = Random::value();
    float r2 = Random::value();
    return TruncSaturate(r2 * 1000000.0f + ((t + r1) * 10000.0f + 100000.0f));
}

// After about 59.6 hours the formula saturates and every draw gives the same value, so the
// redraws are bounded; then the id becomes the smallest value from 100,000 on that no
// other record holds, which always exists and keeps the ids unique.
constexpr int maxRedraws = 64;

int32_t Unused(const std::set<int32_t>& taken) {
    int32_t v = 100000;
    while (taken.count(v)) ++v;
    return v;
}

}  // namespace

int32_t Manifest::DrawUniqueId(const std::vector<int32_t>& recordUids, const std::vector<int32_t>& liveUids) {
    auto clashes = [](const std::vector<int32_t>& list, int32_t v) {
        return std::find(list.begin(), list.end(), v) != list.end();
    };
    std::set<int32_t> all(recordUids.begin(), recordUids.end());
    all.insert(liveUids.begin(), liveUids.end());
    int32_t v = FirstDraw();
    for (const auto* list : {&recordUids, &liveUids}) {
        int redraws = 0;
        while (clashes(*list, v)) {
            if (++redraws > maxRedraws) {
                v = Unused(all);
                break;
            }
            v = Redraw();
        }
    }
    return v;
}

int32_t Manifest::RedrawUniqueId(const std::vector<int32_t>& taken) {
    return RedrawUniqueId(std::set<int32_t>(taken.begin(), taken.end()));
}

int32_t Manifest::RedrawUniqueId(const std::set<int32_t>& all) {
    for (int redraws = 0; redraws <= maxRedraws; ++redraws) {
        int32_t v = Redraw();
        if (!all.count(v)) return v;
    }
    return Unused(all);
}

// ---- Record line ----

namespace {

// A damaged field refuses the line: the caller decides what a line it cannot read costs.
constexpr RecordFields::Rules recordLineRules{.record = "Manifest.LoadFromString",
                                              .separator = ',',
                                              .badNumber = RecordFields::BadNumber::fails};

bool ReadAI(std::string_view text, eAI& out) {
    static constexpr const char* behaviourNames[] = {"stay",     "attack", "escape",       "cargo",
                                             "sailAway", "follow", "attackWeaker", "attackPlayer"};
    int32_t v = 0;
    if (Invariant::TryParseInt(text, v)) {
        // Only the eight behaviours exist; anything else from a damaged or hostile line is
        // refused rather than kept as an out-of-range value.
        if (v < 0 || v > 7) return false;
        out = static_cast<eAI>(v);
        return true;
    }
    std::string t = StringUtil::Trim(text);
    for (int i = 0; i < 8; ++i)
        if (t == behaviourNames[i]) {
            out = static_cast<eAI>(i);
            return true;
        }
    return false;
}

// A packed colour as one field; `fallback` is what a field that is not a number reads as,
// or none when such a field refuses the line.
template <class F>
void ColorField(F& f, std::string_view name, Color& c, std::optional<int32_t> fallback = std::nullopt) {
    f.Custom(name, [&c] { return Invariant::ToString(Manifest::ColorToInt(c)); },
             [&c, fallback](std::string_view text) {
                 int32_t packed = 0;
                 if (!Invariant::TryParseInt(text, packed)) {
                     if (!fallback) return false;
                     packed = *fallback;
                 }
                 c = Manifest::IntToColor(packed);
                 return true;
             });
}

// The hold's fields (size, amounts, automatic-merchant flags), written and read by the hold.
template <class F>
void HoldFields(F& f, Manifest& m) {
    f.Span("hold",
           [&m] {
               if (m.hold) return m.hold->GetSaveString(&m);
               // A ship record always has a hold once set up; a bare record writes an empty
               // one so that its line still reads back.
               CargoHold empty;
               empty.Init(0);
               return empty.GetSaveString(nullptr);
           },
           [&m](const std::vector<std::string_view>& fields, size_t at) -> long {
               auto h = std::make_shared<CargoHold>();
               const int next = h->LoadFromStringTable(fields, static_cast<int>(at));
               if (next < 0) return -1;
               m.hold = std::move(h);
               return next;
           });
}

// The ship form of the record line, in order: the one list both the writer and the reader
// follow. Everything up to the hold is required; what follows came with later versions.
template <class F>
void ShipLineFields(F& f, Manifest& m, bool fromOutside) {
    f.Required();
    f.Literal("s");
    f.Custom("pilot behaviour", [&m] { return Invariant::ToString(ToInt(m.aiType)); },
             [&m](std::string_view text) { return ReadAI(text, m.aiType); });
    f.Int("area", m.area);
    f.Text("name", m.myName);
    f.Int("type id", m.typeID);
    f.Int("crew", m.crew);
    f.Int("front sails", m.sail);
    f.Int("back sails", m.sailBack);
    f.Int("right hull", m.hull);
    f.Int("left hull", m.hullLeft);
    int32_t guns[4] = {0, 0, 0, 0};
    if constexpr (!F::reading)
        for (int b = 0; b < 4; ++b) guns[b] = m.GetGunsCount(b);
    for (int32_t& battery : guns) f.Int("guns of a battery", battery);
    if constexpr (F::reading) m.guns.assign(std::begin(guns), std::end(guns));
    f.Bool("pirate switch", m.isPirate);
    f.Custom("flag party", [&m] { return Invariant::ToString(static_cast<int32_t>(m.flag)); },
             [&m](std::string_view text) {
                 // A ship's flag indexes the party tables: every party, and noParty that
                 // building records carry.
                 int32_t party = 0;
                 if (!Invariant::TryParseInt(text, party) || party < 0 || party > noParty) return false;
                 m.flag = party;
                 return true;
             });
    f.Int("paint preset", m.color);
    f.List("custom colours", m.customColors, [](auto& g, Color& c) { ColorField(g, "custom colour", c); },
           {.countBeyondEndFails = true});
    f.Int("uid", m.uid);
    f.Float("map x", m.mapPos.x);
    f.Float("map y", m.mapPos.y);
    f.Custom("upgrade set", [&m] { return m.upgrade ? m.upgrade->GetSaveString() : std::string("0"); },
             [&m](std::string_view text) { return m.upgrade->LoadFromString(text); });
    f.Custom("captains", [&m] { return m.captains ? m.captains->GetSaveString() : std::string(); },
             [&m](std::string_view text) {
                 m.captains = std::make_shared<Captains>();
                 return m.captains->LoadFromString(text);
             });
    HoldFields(f, m);

    f.Optional();
    f.Custom("purchase information",
             [&m] { return IsBase64Text(m.inAppPurchaseInfo) ? m.inAppPurchaseInfo : std::string(); },
             [&m, fromOutside](std::string_view text) {
                 // Purchase information from another player or a gift never makes the ship
                 // count as bought here.
                 if (!IsBase64Text(text)) Log::Warning("Manifest.LoadFromString: purchase information dropped (not Base64)");
                 else if (!fromOutside) m.inAppPurchaseInfo = std::string(text);
                 return true;
             });
    f.List("sail symbols", m.sailSymbols,
           [](auto& g, SaveSailSymbol& sym) {
               g.Int("symbol's sail uid", sym.sailUID);
               g.Int("symbol uid", sym.symbolUID);
               ColorField(g, "symbol's first colour", sym.color1);
               ColorField(g, "symbol's second colour", sym.color2);
           },
           {.itemFields = 4, .countBeyondEndFails = true, .negativeCountFails = true, .countPrefix = "ss"});
    f.IntOr("figurehead uid", m.galionUID, 0);
    ColorField(f, "figurehead tint", m.galionCustomColor, 0);
    for (int b = 0; b < 4; ++b)
        f.Custom("ammunition", [&m, b] { return Invariant::ToString(static_cast<int32_t>(m.batteryAmmoType[b])); },
                 [&m, b](std::string_view text) {
                     int32_t ammo = 0;
                     if (!Invariant::TryParseInt(text, ammo)) return false;
                     // Only the four ammunition goods and the double shot (-1) exist;
                     // anything else is read as round balls, so that no caller indexes out
                     // of range.
                     m.batteryAmmoType[b] = (ammo >= -1 && ammo <= 3) ? ammo : 0;
                     return true;
                 });
}

// The building form of the record line, in order; a warehouse or shop ends with its hold.
template <class F>
void BuildingLineFields(F& f, Manifest& m) {
    f.Required();
    f.Literal("b");
    f.Int("area", m.area);
    f.Int("building kind", m.typeID);
    f.Int("level", m.b_level);
    f.Int("day", m.b_day);
    f.Int("slot", m.b_slot);
    f.Int("day of its last yield", m.b_dayR);
    f.Int("hit points", m.b_HP);
    // Any hold the record has is written; only a warehouse's or a shop's is read.
    const bool withHold = F::reading ? (m.typeID == warehouseKind || m.typeID == shopKind) : m.hold != nullptr;
    if (withHold) HoldFields(f, m);
}

// The stored size of a building's hold is ignored: a shop's is fixed, a warehouse's
// follows its level.
void SizeBuildingHold(Manifest& m) {
    if (m.typeID == shopKind) {
        m.hold->SetSize(Cargo::shopSize);
        return;
    }
    // The level comes from outside: keep the product inside 32 bits.
    const int64_t size = static_cast<int64_t>(Cargo::warehouseHoldInitSize) +
                         (static_cast<int64_t>(m.b_level) - 1) * Cargo::warehouseHoldExpandSize;
    m.hold->SetSize(static_cast<int>(std::clamp<int64_t>(size, 0, std::numeric_limits<int32_t>::max())));
}

}  // namespace

std::string Manifest::GetSaveString() {
    RecordFields::Writer w(recordLineRules.separator);
    if (type == eManifest::ship) {
        myName = CleanName(myName);
        ShipLineFields(w, *this, false);
        // The ship line has no ',' after its last field.
        return w.Joined();
    }
    BuildingLineFields(w, *this);
    return w.Closed();
}

bool Manifest::LoadFromString(const std::string& line, bool fromOutside) {
    upgrade = std::make_shared<Upgrade>();
    upgrade->Init();
    std::vector<std::string_view> f = RecordFields::Split(line, recordLineRules.separator, false);
    if (f[0] == "b") return LoadBuilding(f);
    return LoadShip(f, fromOutside);
}

bool Manifest::LoadBuilding(const std::vector<std::string_view>& f) {
    type = eManifest::building;
    RecordFields::Reader r(f, recordLineRules);
    BuildingLineFields(r, *this);
    if (r.Failed()) return false;
    if (hold) SizeBuildingHold(*this);
    RestoreBuildingName();
    return true;
}

bool Manifest::LoadShip(const std::vector<std::string_view>& f, bool fromOutside) {
    type = eManifest::ship;
    customColors.reset();
    sailSymbols.reset();
    RecordFields::Reader r(f, recordLineRules);
    ShipLineFields(r, *this, fromOutside);
    // A name from outside may carry a save-record tag; it never enters the record. One
    // that came from another player or a gift is cut as a rename cuts a typed name.
    myName = fromOutside ? CutOffName(myName) : CleanName(myName);
    if (r.Failed()) return false;
    mapPos.z = 0;
    // The paint presets are 0 to 31; any other number reads as the preset of a new record.
    if (color < 0 || color >= colorPresets) color = 1;
    haveSails = ShipData::HaveSails(typeID);
    nautilus = typeID == nautilusType;
    ClampToMaxValues();
    return true;
}

void Manifest::ClampToMaxValues() {
    if (!upgrade) {
        upgrade = std::make_shared<Upgrade>();
        upgrade->Init();
    }
    const ShipDataElement* el = ShipData::Get(typeID);
    if (guns.size() < 4) guns.resize(4, 0);
    for (int b = 0; b < 4; ++b) guns[b] = std::clamp(guns[b], 0, el ? std::max(0, el->GetGuns(b)) : 0);
    int maxCrew = ShipData::GetCrew(*this);
    crew = std::clamp(crew, 0, std::max(0, maxCrew));
    if (crew == maxCrew - 1) crew = maxCrew;
    int maxHull = std::max(0, ShipData::GetHull(*this));
    hull = std::clamp(hull, 0, maxHull);
    hullLeft = std::clamp(hullLeft, 0, maxHull);
    int maxSail = std::max(0, ShipData::GetSail(*this));
    sail = std::clamp(sail, 0, maxSail);
    sailBack = std::clamp(sailBack, 0, maxSail);
    if (hold) {
        hold->SetSize(ShipData::GetCargoSize(*this));
        for (int& amount : hold->hold)
            if (amount < 0) amount = 0;
    }
    if (el) {
        for (eUpgrade u : {eUpgrade::stay_Sail, eUpgrade::yard_Sail, eUpgrade::cannonFront, eUpgrade::cannonBack}) {
            int id = ToInt(u);
            if (upgrade->Has(id) && el->HasBlockedUpgrade(u)) upgrade->Remove(id);
        }
    }
    if (typeID == nautilusType) {
        for (int id = 0; id <= 29; ++id) {
            switch (static_cast<eUpgrade>(id)) {
                case eUpgrade::steer: case eUpgrade::stop: case eUpgrade::reload: case eUpgrade::ram:
                case eUpgrade::mortar1: case eUpgrade::mortar2: case eUpgrade::cannonBack:
                    break;
                default:
                    upgrade->Remove(id);
            }
        }
    }
    CheckCrew();
}

// ---- Prices, guns, upgrades, crew, wear ----

void Manifest::RestoreBuildingName() {
    if (type == eManifest::building) myName = BData::GetName(typeID);
}

int Manifest::PortFee() const { return ShipData::GetPortFee(typeID); }

float Manifest::GetUpgradePriceMul() const { return ShipData::GetUpgradePriceMul(typeID); }

bool Manifest::HasBattery(int battery) const {
    switch (battery) {
        case 0:
        case 1:
            return true;
        case 2:
            return upgrade && upgrade->Has(ToInt(eUpgrade::cannonFront));
        case 3:
            return upgrade && upgrade->Has(ToInt(eUpgrade::cannonBack));
        default:
            return false;
    }
}

bool Manifest::AddCannon(int battery) {
    if (battery < 0 || battery > 3) return false;
    const ShipDataElement* el = ShipData::Get(typeID);
    int limit = (el && HasBattery(battery)) ? el->GetGunsCount(battery) : 0;
    if (GetGunsCount(battery) >= limit) return false;
    SetGuns(battery, GetGunsCount(battery) + 1);
    return true;
}

bool Manifest::AddCannon() {
    for (int b = 0; b < 4; ++b)
        if (AddCannon(b)) return true;
    return false;
}

int Manifest::GetFlatSellPrice() const {
    float v = static_cast<float>(GetTotalGunsCount()) * 2.5f +
              static_cast<float>(static_cast<int64_t>(hull) + hullLeft + sail + sailBack);
    return TruncSaturate(v);
}

int Manifest::GetSellPrice() const {
    float f = 1.0f;
    switch (Player::GetLevel()) {
        case 1: f = 2.0f; break;
        case 2: f = 1.9f; break;
        case 3: f = 1.7f; break;
        case 4: f = 1.5f; break;
        case 5: f = 1.3f; break;
        case 6: f = 1.1f; break;
        default: break;
    }
    if (const Location* l = Map::GetLocation(Player::area))
        f *= static_cast<float>(l->size) * 0.2f + 0.3f;
    return TruncSaturate(f * static_cast<float>(GetFlatSellPrice()));
}

int Manifest::GetBuyPrice() const {
    int64_t holdPart = hold ? hold->GetSize() / 10 : 0;
    int64_t mul = ShipData::IsMilitary(typeID) ? 5 : 3;
    return static_cast<int>(std::clamp<int64_t>(holdPart + GetFlatSellPrice() * mul,
                                                std::numeric_limits<int32_t>::min(),
                                                std::numeric_limits<int32_t>::max()));
}

void Manifest::AddRandomUpgrades() {
    const ShipDataElement* el = ShipData::Get(typeID);
    if (!upgrade) {
        upgrade = std::make_shared<Upgrade>();
        upgrade->Init();
    }
    const std::pair<eUpgrade, int> tests[] = {{eUpgrade::stay_Sail, 30}, {eUpgrade::yard_Sail, 30},
                                              {eUpgrade::cannonFront, 20}, {eUpgrade::cannonBack, 20}};
    for (const auto& [u, chance] : tests) {
        int id = ToInt(u);
        if (el && el->HasBlockedUpgrade(u)) continue;
        if (Random::Range(0, 100) < chance) upgrade->Add(id);
    }
}

void Manifest::AddUpgrade(int id) {
    if (!upgrade) {
        upgrade = std::make_shared<Upgrade>();
        upgrade->Init();
    }
    upgrade->Add(id);
    Ship* live = ship;
    switch (static_cast<eUpgrade>(id)) {
        case eUpgrade::hp1:
        case eUpgrade::hp2:
            if (live) {
                Ship::RepairHull(live, 0, 1000);
                Ship::RepairHull(live, 1, 1000);
            }
            break;
        case eUpgrade::cargo1:
        case eUpgrade::cargo2:
            if (hold) hold->SetSize(ShipData::GetCargoSize(*this));
            break;
        case eUpgrade::sail1:
        case eUpgrade::sail2:
            Ship::RepairSail(live, false, 1000);
            Ship::RepairSail(live, true, 1000);
            break;
        case eUpgrade::cannonFront:
            Ship::ActivateBattery(live, 2);
            break;
        case eUpgrade::cannonBack:
            Ship::ActivateBattery(live, 3);
            break;
        default:
            break;
    }
    // Binding again refreshes the live ship's values from the record.
    if (live)
        if (std::shared_ptr<Manifest> self = weak_from_this().lock()) Ship::AddManifest(live, self);
}

void Manifest::RemoveUpgrade(int id) {
    if (!upgrade) return;
    upgrade->Remove(id);
    if (!static_cast<bool>(ship)) {
        if ((id == Up(eUpgrade::cargo1) || id == Up(eUpgrade::cargo2)) && hold)
            hold->SetSize(ShipData::GetCargoSize(*this));
        return;
    }
    switch (static_cast<eUpgrade>(id)) {
        case eUpgrade::hp1:
        case eUpgrade::hp2: {
            int m = ShipData::GetHull(*this);
            hull = std::min(hull, m);
            hullLeft = std::min(hullLeft, m);
            break;
        }
        case eUpgrade::cargo1:
        case eUpgrade::cargo2:
            if (hold) hold->SetSize(ShipData::GetCargoSize(*this));
            break;
        case eUpgrade::crew1:
        case eUpgrade::crew2:
            crew = std::min(crew, ShipData::GetCrew(*this));
            break;
        case eUpgrade::sail1:
        case eUpgrade::sail2: {
            int m = ShipData::GetSail(*this);
            sail = std::min(sail, m);
            sailBack = std::min(sailBack, m);
            break;
        }
        case eUpgrade::cannonFront:
            Ship::DeactivateBattery(ship, 2);
            break;
        case eUpgrade::cannonBack:
            Ship::DeactivateBattery(ship, 3);
            break;
        default:
            break;
    }
    Ship::UpdateAfterRemovedUpgrades(ship);
}

bool Manifest::HasSailCrew() const { return crew >= ShipData::GetMinCrew(typeID); }

void Manifest::CheckCrew() {
    if (HasSailCrew()) return;
    // The pilot answers by stopping the ship and writing stay into aiType.
    if (Ship* live = ship) live->gameObject()->SendMessage("SetBehaviour", ToInt(eAI::stay));
    else aiType = eAI::stay;
}

bool Manifest::IsShipDamaged() const {
    const ShipDataElement* el = ShipData::Get(typeID);
    int full = el ? el->GetTotalGunsCount(HasBattery(2), HasBattery(3)) : 0;
    int64_t have = static_cast<int64_t>(hull) + hullLeft + sail + sailBack + GetTotalGunsCount();
    int64_t max = static_cast<int64_t>(full) + 2 * (static_cast<int64_t>(ShipData::GetHull(*this)) + ShipData::GetSail(*this));
    return have < max;
}

void Manifest::Maintanence() {
    if (type != eManifest::ship) return;
    int m = ShipData::GetMaintanenceCrew(typeID);
    if (crew >= m) return;
    int d = m - crew;
    for (int* v : {&sail, &sailBack, &hull, &hullLeft}) {
        int64_t nv = static_cast<int64_t>(*v) - d;
        *v = nv < 2 ? 1 : static_cast<int>(nv);
    }
}

// ---- Looks ----

void Manifest::SetCustomColors(std::optional<std::vector<Color>> colors) {
    customColors = std::move(colors);
    if (ship) ship->SetCustomColors(customColors);
}

void Manifest::SetSailSymbols(std::optional<std::vector<SaveSailSymbol>> symbols) {
    sailSymbols = std::move(symbols);
    if (ship) ship->SetSailSymbols(sailSymbols);
}

void Manifest::SetGalion(int galion, const Color& tint) {
    galionUID = galion;
    galionCustomColor = tint;
    if (ship) ship->SetGalion(galionUID, galionCustomColor);
}
