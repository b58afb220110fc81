#pragma once
// The record of one ship or one town building: what is saved of it, its prices, weekly
// wear, guns, ammunition, upgrades and its text form (the record line). Player owns the
// player's records; other records belong to whoever made them.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "state/SaveSailSymbol.h"
#include "state/eAI.h"
#include "state/eManifest.h"

class CargoHold;
class Captains;
class Ship;
class Upgrade;

// Shared ownership lets a live ship hold its record (Ship::manifest); a record that a
// ship must bind to again (after an upgrade) is always held by a shared_ptr.
class Manifest : public std::enable_shared_from_this<Manifest> {
public:
    Manifest();
    ~Manifest();
    Manifest(const Manifest&) = delete;
    Manifest& operator=(const Manifest&) = delete;

    // Sets up a new ship or building of the type (a building kind for buildings) for the
    // party: upgrades and captains, the player's area and map position, and for a ship
    // its unique id, maxima, guns and built-in upgrades, name, hold with its first cargo
    // and paint preset, and the figurehead it draws from the customisation catalogue.
    void Init(eManifest kind, int typeId, int party);

    bool IsShip() const { return type == eManifest::ship; }
    bool HaveSails() const { return haveSails; }

    // Unchecked accessors of the values the live ship reads and writes.
    int GetHull() const { return hull; }
    void SetHull(int v) { hull = v; }
    int GetHullLeft() const { return hullLeft; }
    void SetHullLeft(int v) { hullLeft = v; }
    int GetSail() const { return sail; }
    void SetSail(int v) { sail = v; }
    int GetSailBack() const { return sailBack; }
    void SetSailBack(int v) { sailBack = v; }
    int GetCrew() const { return crew; }
    void SetCrew(int v) { crew = v; }

    void RestoreBuildingName();
    bool In(int areaNumber) const { return area == areaNumber; }
    bool NearPos(const Vector3& pos) const;
    void MoveTo(const Vector3& pos);
    void MoveTo(const Vector3& pos, int areaNumber);

    int PortFee() const;
    float GetUpgradePriceMul() const;

    // Batteries are numbered right 0, left 1, front 2, back 3.
    int GetTotalGunsCount() const;
    int GetGunsCount(int battery) const;
    void SetGuns(int battery, int count);
    bool HasBattery(int battery) const;
    bool AddCannon();
    bool AddCannon(int battery);
    void SetBatteryAmmo(int battery, int ammo, bool isDouble);
    int GetBatteryAmmo(int battery, bool& isDouble) const;

    int GetFlatSellPrice() const;
    // What the player is paid: the flat price times a factor of the player's level and,
    // when the player's area has a location, of its size.
    int GetSellPrice() const;
    int GetBuyPrice() const;

    void AddRandomUpgrades();
    void AddUpgrade(int id);
    void RemoveUpgrade(int id);
    bool HasSailCrew() const;
    void CheckCrew();
    bool IsShipDamaged() const;
    void Maintanence();

    // Spawns the live ship of a ship record at (x, 0, z), turned by heading degrees, and
    // binds the two. None for a building, when the type has no model, or when the record is
    // not held by a shared_ptr (the ship could not hold it). The live ship takes the
    // record's looks (paint preset, custom colours, sail symbols, figurehead) and, for a
    // pilot that stays, the area it stays in.
    Ship* SpawnShip(float x, float y, float z, float heading);

    void SetCustomColors(std::optional<std::vector<Color>> colors);
    void SetSailSymbols(std::optional<std::vector<SaveSailSymbol>> symbols);
    void SetGalion(int galion, const Color& tint);
    // Older saves hold 7 or 8 colours: with a painted extra hull part on the live ship the
    // list grows to 10 from that part's colours (or, from 7 without a second part, copies
    // of the hull's slots 1 to 3).
    void WidenCustomColors(const Ship& live);

    // The record line: the ship form ("s,...") or the building form ("b,...").
    std::string GetSaveString();
    // Reads a record line into this (fresh) record. False, with an error logged, when the
    // line is malformed; the record is then partly filled and must not be used. A line
    // that came from another player or a gift passes fromOutside = true: its purchase
    // information is dropped, so that it never counts as a ship bought with money.
    bool LoadFromString(const std::string& line, bool fromOutside = false);
    void ClampToMaxValues();

    // Colour packing: channels × 255, clamped, rounded half to even; red the low byte.
    static int32_t ColorToInt(const Color& c);
    static int32_t ColorToIntA0(const Color& c);
    static Color IntToColor(int32_t n);

    // The unique-id draw of a new ship: clashes with the uids of the player's other ship
    // records are redrawn first, then clashes with the records of the live ships (without
    // a second pass over the first list). Redraws are bounded; see the .cpp.
    static int32_t DrawUniqueId(const std::vector<int32_t>& recordUids, const std::vector<int32_t>& liveUids);

    // The redraw alone: a new id that none of `taken` holds (bounded as above). The save
    // record's reader gives it to a ship whose uid an earlier ship record already has.
    static int32_t RedrawUniqueId(const std::vector<int32_t>& taken);
    // The same over a set the caller keeps, for one who draws many in a row.
    static int32_t RedrawUniqueId(const std::set<int32_t>& taken);

    // Drops the save-record tags and control characters from a ship name; the field
    // separators ',' and ';', '=' and '#' become spaces.
    static std::string CleanName(const std::string& name);
    // The rename rule: the first maxLength characters of a name, each of the characters a
    // ship name may not hold ("%&*()+|\[]{};:,/?<>") turned into a space, then cleaned.
    // Names typed on the rename screen and names that come from outside (a gift, a peer's
    // line) are cut so.
    static std::string CutOffName(const std::string& name, int maxLength = shipNameMaxLength);
    // The longest ship name kept, in characters: the rename screen's length.
    static constexpr int shipNameMaxLength = 16;

    std::string myName = "name";
    eAI aiType = eAI::attack;
    int area = 0;
    Vector3 mapPos;
    int uid = 0;
    eManifest type = eManifest::building;
    std::shared_ptr<Captains> captains;
    int crew = -1;
    int sail = -1;
    int sailBack = -1;
    int hull = -1;
    int hullLeft = -1;
    std::vector<int> guns;
    int typeID = 0;
    int color = 1;
    std::optional<std::vector<Color>> customColors;
    std::shared_ptr<CargoHold> hold;
    int multiplayerID = 0;
    std::shared_ptr<Upgrade> upgrade;
    std::string inAppPurchaseInfo;
    std::optional<std::vector<SaveSailSymbol>> sailSymbols;
    int galionUID = -2;
    Color galionCustomColor{0, 0, 0, 1};
    int batteryAmmoType[4] = {0, 0, 0, 0};
    bool haveSails = true;
    bool nautilus = false;
    int b_day = 0;
    int b_dayR = 0;
    int b_HP = 0;
    int b_level = 1;
    int b_slot = 0;
    std::shared_ptr<CargoHold> holdCopyAtStart;
    Ref<Ship> ship;
    int throwBarrelDir = 0;
    bool isShipBook = false;
    bool isAutoInitBuilding = false;
    bool isPirate = false;
    bool townProtection = false;
    bool alwaysAttackPlayer = false;
    int flag = 0;

private:
    // A new ship's figurehead: premium types draw one of all figureheads; military types of
    // tier 2 and up draw one in 30 %, from all with the premium customisation, else from the
    // first pack; others (and preview ships, and types that keep theirs) keep galionUID.
    void DrawFigurehead();
    std::string GetSaveStringShip();
    std::string GetSaveStringBuilding();
    bool LoadShip(const std::vector<std::string_view>& f, bool fromOutside);
    bool LoadBuilding(const std::vector<std::string_view>& f);
};
