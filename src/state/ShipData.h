#pragma once
// The catalogue of ship types, loaded once per process from the object template
// "ships/ShipData" (a ShipData with one ShipDataElement child per type) and kept across
// scene loads; answers everything about a type id: class, maxima, prices, random picks.
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/ToInt.h"
#include "platform/math/Vector3.h"
#include "state/eShipType.h"

class GameObject;
class Manifest;
class ShipDataElement;
template <class T> class TypeBuilder;

class ShipData : public Component {
public:
    static constexpr int classCount = ToInt(eShipType::num);
    using ClassTable = std::array<int, classCount>;

    // Loading.
    static void Initiate();
    static bool IsReady();
    // Fills data and dataMap from the children and builds the class texts.
    void InitiateData();

    // Lookup.
    static ShipDataElement* Get(int id);
    static ShipDataElement* GetOrNull(int id);
    static eShipType GetTypeByID(int id);
    // The match tier of a ship type's class (0 for an unknown type).
    static int GetTierByID(int id);
    static int GetIDByType(eShipType type);
    static int GetShipsCount();
    static int GetIDByIndex(int index);
    static GameObject* GetModel(int id);
    static GameObject* SpawnShip(int id, float x, float y, float z);
    static std::string GetTypeName(int id);
    static std::string GetClassName(eShipType type);
    static bool IsCivil(int id);
    static bool IsMilitary(int id);
    static bool IsSpecial(int id);
    static bool IsSpecial(const Manifest& record);
    static bool IsPremium(const Manifest& record, bool boughtToo);
    static bool IsCargo(int id);
    static bool IsWhaler(int id);
    static bool HaveSails(int id);
    static bool HaveSails(const Manifest& record);
    static Vector3 GetSpeed(int id);
    static int GetPortFee(int id);
    static int GetShipMinRank(const Manifest& record);
    static int GetShipMaxRank(const Manifest& record);
    static int GetMaxTier();
    static int GetMaxScoreType() { return tierScoreMultiBattleships; }

    // Maxima and prices.
    static int GetHull(const Manifest& record);
    static int GetSail(const Manifest& record);
    static int GetCrew(const Manifest& record);
    static int GetCargoSize(const Manifest& record);
    static int GetMinCrew(int id);
    static int GetMaintanenceCrew(int id);
    static float GetRamDamage(int id);
    static float GetUpgradePriceMul(int id);
    static int GetRenamePrice(int id);

    // Random picks of a type id, with the engine's global random generator.
    static eShipType GetRandomShipType(int maxClass);
    static int GetCivilShip(int maxClass);
    static int GetMilitaryShip(int maxClass);
    static int GetCivilShipForShop(int maxClass, int area, int offset);
    static int GetMilitaryShipForShop(int maxClass, int area, int offset);
    // A military pick as the shipyard makes it (class at most min(maxClass, 5)), seeded
    // with i + Player::area, so that pirate i of an area is the same ship on every visit.
    static int GetPirateShip(int maxClass, int i);
    static int GetMerchantCivilShip(int maxClass);
    static int GetEscortedCivilShip(int maxClass);
    static int GetEscortMilitaryShip(int maxClass);
    static int GetSmugglerShip();
    static int GetShipWithPlans();
    static int GetSmugglerShip(int maxClass);
    static int GetSlaveShip();
    static int GetSloopShip() { return 101; }
    static int GetWhalerShip();
    static int GetMilitaryShipByType(eShipType type, int rand);

    // Forgets the catalogue (its object is left to the scene reset) and the lazy lists.
    static void ResetForTests();

    static void Describe(TypeBuilder<ShipData>& type);

    std::vector<Ref<ShipDataElement>> data;
    std::unordered_map<int, Ref<ShipDataElement>> dataMap;

    static inline Ref<ShipData> inst;

    static const ClassTable shipTypeID;
    static const ClassTable shipClass;
    static const ClassTable portFee;
    static const ClassTable tier;
    static const ClassTable military;
    static const ClassTable civil;
    static const ClassTable minRank;
    static const ClassTable maxRank;
    static const ClassTable ram;
    static const ClassTable mortar;

    static constexpr int tierMulti6Premium = 6;
    static constexpr int tierScoreMultiRacing = 7;
    static constexpr int tierScoreMultiBattleships = 8;
    static constexpr std::array<float, 6> multiplayerAddDamageMulPerTier{0.0f,  0.18f, 0.18f,
                                                                          0.24f, 0.48f, 0.72f};

    static inline std::string sailText;
    static inline std::string hullText;
    static inline std::string crewText;
    static inline std::string cannonText;
    static inline std::string cargoText;

    static inline std::vector<int> planShips;
    static inline std::vector<int> smugglerShips;
    static inline bool planShipsBuilt = false;
    static inline bool smugglerShipsBuilt = false;
};
