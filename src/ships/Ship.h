#pragma once
// A live ship of the sea scene: a rigid body that sails by wind, sails, rudder and engine,
// bound both ways to its record (Manifest), which alone is saved. The ship adds what is
// never saved: party, sails and rudder, speed, captain bonuses, match synchronisation.
// It lives as long as its scene object and registers itself in ShipsManager; the record
// outlives it. Game thread only. The sailing step lives in ShipSailing.cpp.
#include <array>
#include <memory>
#include <optional>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"
#include "platform/math/Color.h"
#include "state/SailElementInfo.h"
#include "state/SaveSailSymbol.h"
#include "ships/hpType.h"
#include "state/eParty.h"
#include "state/eRadarColor.h"

class CannonBattery;
class Collider;
class Fleet;
class GameObject;
struct Collision;
struct Quaternion;
class Manifest;
class MeshRenderer;
class Mortar;
class Cannon;
class Rigidbody;
class Transform;
template <class T> class TypeBuilder;

// Which sails are set; the lower sails follow the ship's mode.
enum class eSailState : int32_t { none = 0, front = 1, full = 2, back = 3 };
enum class eShipMode : int32_t { sail = 0, guns = 1, cargo = 2 };

class Ship : public Component {
public:
    // ---- Binding and life -----------------------------------------------------------
    // Binds the record (see Ship.cpp): the record is made sane (crew ≥ 0, hull sides ≥ 1),
    // its hold is copied as it is now, the speeds are taken with the upgrades, and a ship
    // not of the player's party draws its hidden gold. Called again after an upgrade.
    void AddManifest(const std::shared_ptr<Manifest>& record);
    // Why the record cannot be bound (empty when it can): it needs a ship kind, a type
    // of the catalogue, upgrades, captains and a hold.
    static std::string RecordFault(const Manifest& record);
    // Why a ship template cannot make a ship (empty when it can): a Ship with a hull on
    // the template's root, and a right hull renderer, when it has one, whose mesh has a
    // size.
    static std::string TemplateFault(const GameObject& model);
    void UpdateSpawnedShip();
    void UpdateAfterRemovedUpgrades();
    void UpdateShipCaptainParams();
    // A ship keeps nothing tied to the world offset; its pilot (ShipAI) does.
    void OnOffsetPositions(const Vector3& offset);
    // Paints hull and cabin with a colour preset (0 to 31) and records it in the record;
    // nothing for a model that takes no colours (ShipPaint.cpp).
    void SetColor(int preset);
    // ---- Paint, sail symbols and figurehead (ShipPaint.cpp) ----------------------------
    // The custom colour slots (7, or 10 with an extra hull part): 0-3 the hull halves'
    // "_Color1".."_Color4", 4 and 5 the rig wood's "_Color2" and "_Color4", 6 the sails'
    // colour, 7-9 the extra hull parts' "_Color2", "_Color1", "_Color3". An array of 6 or
    // fewer, or a model that takes no colours, changes nothing.
    void SetCustomColors(const std::optional<std::vector<Color>>& colors);
    std::vector<Color> GetCustomColors() const;
    // Gold for a repaint: a term per changed slot (by the ship's size, masts, yards and
    // sails, each rounded half to even) and the symbol and figurehead changes.
    int GetRepaintShipPrice(const std::vector<Color>& initialColors, const std::vector<Color>& colors,
                            int changedSymbolsCnt, int changedSymbolsColorsCnt, bool changedGalion,
                            bool changedGalionColor) const;
    // Puts the saved symbols on the paintable sails; a sail without a saved one gets the
    // plain material. Nothing for a missing list.
    void SetSailSymbols(const std::optional<std::vector<SaveSailSymbol>>& symbols);
    void RestoreOriginalSailMaterials();
    // Records the figurehead mount of the model (once, at spawn, before SetGalion); the
    // model's own figurehead goes unless the type keeps it.
    void InitGalion();
    // uid -2 keeps the figurehead, below 0 removes it, else the catalogue's figurehead on
    // the mount; a tint of exactly opaque black follows the hull colour (slot 1).
    void SetGalion(int uid, const Color& color);
    int GetCurrentGalionUIDForUI() const;
    Color GetCurrentGalionColorForUI() const;
    bool CanChangeGalion() const { return haveGalion; }
    Transform* GetTopViewPoint() const { return topViewPoint.get(); }
    void SetFleet(Fleet* f);
    Fleet* GetFleet() const;
    void KrakenAttack(bool defeats);
    // Both hull sides of the record above 0 (right side first).
    bool IsAlive() const;

    // Null-safe forms for the fleet records, which hold their ship as a handle.
    static void AddManifest(Ship* ship, const std::shared_ptr<Manifest>& record);
    static void UpdateAfterRemovedUpgrades(Ship* ship);
    static void UpdateShipCaptainParams(Ship* ship);
    static void UpdateSpawnedShip(Ship* ship);
    static void SetParty(Ship* ship, int party);
    static void Stop(Ship* ship);
    static void RepairHull(Ship* ship, int side, int points);
    static void RepairSail(Ship* ship, bool back, float points);
    static void ActivateBattery(Ship* ship, int direction);
    static void DeactivateBattery(Ship* ship, int direction);
    static int CountLoadedAmmo(Ship* ship, int kind);
    static int AddAmmo(Ship* ship, int kind, int count);
    static void UnloadAllAmmo(Ship* ship);
    static void LoadBatteriesIfNeeded(Ship* ship);
    static void InitMultiplayer(Ship* ship, bool client, bool ai);
    static void DisableLOD(Ship* ship, bool disable);

    // ---- Party and status -----------------------------------------------------------
    void SetParty(int p);
    int GetParty() const { return party; }
    int GetPartyBeforWhiteFlag() const { return partyBeforeWhiteFlag; }
    void SetPartyBeforWhiteFlag(int p) { partyBeforeWhiteFlag = p; }
    // The party the ship fights for: its party, or the one before the white flag it flies.
    int OwnParty() const { return ::OwnParty(party, partyBeforeWhiteFlag); }
    bool HavePlayerPirateFlag() const;
    void SetPlayerPirateStatusIfHavePirateFlag();
    void SetPlayerPirateStatusAfterAIFire();
    void SetPlayerPirateStatusAfterPlayerFireOrOtherAttack();
    bool CanDoAbordage() const;
    bool IsResistantToAbordage() const;
    bool CannotRemoveCannons() const;
    bool HaveSpeedAccelerate() const;
    // The record's captains include this one (eCaptain).
    bool HaveCaptain(int captain) const;
    bool DidCheckedFindTreasureMapInCapturedShip() const { return checkedFindTreasureMapInCapturedShip; }
    void SetCheckedFindTreasureMapInCapturedShip() { checkedFindTreasureMapInCapturedShip = true; }

    // ---- Guns, cargo, conditions ----------------------------------------------------
    // Cannons mounted on a battery (0 for an absent battery or before the batteries exist).
    int GetGunsCount(int batteryIndex) const;
    int GetGunsTotalCount() const;
    int GetGunsCountForRecycle() const { return GetGunsTotalCount(); }
    int GetPackedGunsCount() const;
    int GetCargoCount(int cargo) const;
    int GetAmmo(int cargo) const { return GetCargoCount(cargo); }
    int AddAmmo(int cargo, int amount);
    int GetSailClothCountForRecycle() const;
    int GetWoodsCountForRecycle() const;
    int GetCrewCount() const;
    float GetHP(hpType kind) const;
    static float HullCondition(const Manifest& m, bool right);
    float CrewCondition() const;
    float SailCondition() const;
    static float SailCondition(const Manifest& m);
    static float SailConditionFront(const Manifest& m);
    static float SailConditionBack(const Manifest& m);
    float CrewLoadCannonSpeed() const;
    void AddSail(int group);
    const std::vector<SailElementInfo>& GetAllPaintSailElements() const { return allPaintSailElements; }
    // ---- Repairs (ShipRepairs.cpp) ------------------------------------------------------
    // While the ship is alive, raises hull side `side` (0 right, 1 left) by the points,
    // capped at the type's hull; the next match state carries the points with no dealer.
    void RepairHull(int side, int points);
    // While the ship has sails and is alive, raises the sail group by the points, capped
    // at the type's sail points, and mends the group's torn sail objects in proportion.
    void RepairSail(bool back, float points);
    // Re-mounts up to n knocked-out cannons, one per battery in turn (right, left, front,
    // back); the number re-mounted.
    int RepairCannons(int n);
    // Adds crew up to the type's full crew (also on a lost ship).
    void RepairCrew(float men);
    // Conditions of the record (0 without one): a hull side's points over the type's hull,
    // a sail group's over the type's sail points.
    float HullCondition(bool right) const;
    float SailConditionFront() const;
    float SailConditionBack() const;
    bool IsRepairMode() const { return repairMode; }
    // Toggles repair mode and names the new state on the HUD's message line for 3 s.
    void SwitchRepairMode();
    // The repair-mode step of the frame: every 7 s a pass of the three repairs below; a
    // pass that does nothing ends repair mode.
    void ExecuteRepairMode(float dt);
    // One pass each, true when it did something: a plank mends captainRepairMul × 5 hull
    // points one at a time on the weaker side (ties right), a sail cloth the same on the
    // sails (ties front), and cannons from the hold re-mount knocked-out ones.
    bool AutoRepairHull();
    bool AutoRepairSail();
    bool AutoMountCannon();
    // The cannon places of the type, front and back counted when their upgrades are
    // fitted (0 without a record).
    static int FullGunsCount(const Manifest& m);
    // Balls of kind 0 to 3 loaded in the ship's guns (0 until the ship has batteries).
    int CountLoadedAmmo(int kind) const;
    // Loaded balls go back to the hold; empty cannons are filled from it (see
    // ShipWeapons.cpp). Without batteries there is nothing to do.
    void UnloadAllAmmo();
    void LoadBatteriesIfNeeded();
    void InitMultiplayer(bool client, bool ai);
    // ---- Match state texts (ShipStateTexts.cpp) ---------------------------------------
    // The ship's position record, or empty when it is not yet time; its events record,
    // or empty when nothing is pending; the damage this device computed against the copy
    // for its owner, or empty.
    std::string GetPacketPosition();
    std::string GetPacketEvents();
    std::string GetPacketEventsForClient();
    // Ascending cannon indices as 32-bit words of bits in decimal ("0" for none), and back.
    static std::string GetNetFireCannonsBits(const std::vector<int>& cannons);
    static std::vector<int> GetNetFireCannons(const std::string& text);
    // Apply one received record, already split on ','.
    void SetPacketPosition(int32_t timeStamp, const std::vector<std::string>& fields);
    void SetPacketEvents(const std::vector<std::string>& fields, bool onlyRemoveAmmo);
    void SetPacketEventsForClient(int fromParty, const std::vector<std::string>& fields);
    // Damage a match peer computed against this ship, applied here (ShipDamage.cpp).
    void HitHullNetClient(int byParty, float damage, float damageLeft);
    void HitSailNetClient(int byParty, float damage, float damageBack);
    void HitCrewNetClient(int byParty, float damageDirect, float damageReduceRight, float damageReduceLeft);
    void HitFromPausedClient(int fromParty, int damageCrew, int damageHull, int damageHullLeft, int damageSail,
                             int damageSailBack, bool sink);
    void HitBatteryCannonsClient(int b, int count);
    // The host changed: an AI ship that this device now owns stops following received
    // positions.
    void OnMultiplayerHostMigrated();
    // Keeps the detailed model on (true) or lets the level-of-detail switch work again:
    // the message "DisableLOD" to every detail switch under the hull (ShipPaint.cpp).
    void DisableLOD(bool disable);

    // ---- Sailing (ShipSailing.cpp) --------------------------------------------------
    void FrontSail();
    void BackSail();
    void FullSail();
    void Stop();
    eSailState GetSailState() const { return sailState; }
    bool IsSailsManualControl() const;
    void SternRight();
    void SternLeft();
    void SternAdd(float rate);
    void SetStern(float angle);
    void PushTo(const Vector3& velocity);
    float GetSailArea() const;
    float GetSailTurnPower() const;
    float GetSailFold(int group) const;
    float GetLowerSailFold() const;
    float GetSpeed() const { return currentSpeed; }
    float GetSpeedKN() const;
    std::string GetSpeedKNString() const;
    Vector3 GetNominalSpeed() const { return speed; }
    bool IsSpeedAccelerating() const { return speedAccelerateLeftTime > 0; }
    bool CanStartSpeedAccelerating() const;
    void StartSpeedAccelerate();
    float GetSpeedAccelerateReloadLeftTime() const { return speedAccelerateReloadLeftTime; }
    void UpdateSailSound(eSailState previous);
    bool IsMultiplayerClient() const;
    bool IsMultiplayerClientPaused() const;
    // A computer ship of a match (simulated by the host).
    bool IsMultiplayerAI() const { return isMultiplayer && isAiMultiplayer; }
    static float NormalizeAngle(float angle);
    static float NormalizeAngle180(float angle);
    static float AngleDifference(float a, float b);

    // ---- Weapons (ShipWeapons.cpp) -------------------------------------------------------
    // Builds the four batteries from the model and the record (start-up).
    void InitBatteries();
    void AddBattery(CannonBattery* b, int direction);
    // The battery of a direction; none before start-up or for a direction outside 0..3.
    CannonBattery* GetBattery(int direction) const;
    // The battery when it has a cannon mounted.
    CannonBattery* GetActiveBattery(int direction) const;
    bool CanFire(int direction) const;
    void Fire(int direction);
    void FireAndChange(int direction);
    // The ship a broadside of that battery is aimed at, looking `k` × 0.3 of the ship's
    // size aside; none when nothing is in range.
    Ship* CastFire(int direction, float k) const;
    // The ship a fire probe struck: the hit collider's grandparent carries it (the ships'
    // hit zones hang two levels under the ship); none otherwise.
    static Ship* OfProbeHit(const Collider* hit);
    void ActivateBattery(int direction);
    void DeactivateBattery(int direction);
    void RemoveOneCannon();
    // A negative value selects cannonballs with double shot.
    void SetAmmoAll(int ammo);
    void SetAmmo(int direction, int ammo);
    void SetDouble(int direction, bool value);
    int GetThrowBarrelDir() const;
    void SetThrowBarrelDir(int index);
    int BarrelsCount() const;
    Vector3 GetCurrentThrowBarelPosition() const;
    Quaternion GetCurrentThrowBarelRotation() const;
    // One powder barrel or one oil barrel from the hold, dropped in the throw direction;
    // nothing without one in the hold. Outside a match a powder barrel goes after 600 s.
    void ThrowBarrel();
    void ThrowOil();
    // A peer's throw: the position is in sea coordinates (relative to the world offset).
    void OnRemoteThrowBarrel(const Vector3& position, const Quaternion& rotation, int id, bool extra, bool oil);
    bool UsesRum() const { return usesRum; }
    void UseRum();
    void OnRemoteUsesRum();
    // A match peer's reports on its ship's copy here: a cannon of a battery knocked out
    // (a battery or cannon that is not there changes nothing), the ship given up under the
    // white flag, and the ship gone (it leaves the registry and its object is destroyed).
    void OnRemoteHitBatteryCannons(int battery, int cannon);
    void OnRemoteRemovedPlayerShip();
    void OnRemoteDestroy();
    // The nautilus carries the directional cannon.
    bool HaveDirectionalCannon() const;
    // The turret's target bearing relative to the ship, in degrees; within ±130 outside
    // mortar mode; ignored while the camera looks in first person.
    void SetCannonDirection(float angle);

    // ---- Mortar and directional cannon (ShipMortarControl.cpp) ----------------------------
    // Keeps the mortar (when it starts) and turns it to the bearing.
    void RegisterMortar(Mortar* m);
    Mortar* GetMortar() const;
    float GetMortarAngle() const { return mortarAngle; }
    // Turns the bearing by −45 degrees; true when a mortar was turned (never on a ship
    // with a directional cannon, which keeps its bearing).
    bool MoveMortar();
    void OnRemoteMoveMortar(float angle);
    // Fires the mortar with an explosive shell from the hold: true only when a shell left
    // (not while the mortar reloads, without a shell or a mortar, or in a match without
    // mortars).
    bool FireMortar();
    // The turret of a ship with a directional cannon (its first cannon), else none.
    Cannon* GetDirectionalCannonObject() const;
    // The turret's barrel node: the first child of the turret's first child, else none.
    GameObject* GetDirectionalCannonGunObject() const;
    float GetCannonCurrDirection() const { return cannonCurrDirection; }
    bool IsDirectionalCannonInMortarMode() const { return HaveDirectionalCannon() && directionalCannonMortarMode; }
    bool IsDirectionalCannonInNormalMode() const { return HaveDirectionalCannon() && !directionalCannonMortarMode; }
    void SwitchDirectionalCannonShootMode();
    // Makes the two aiming markers of the turret once: "CannonDirectionRot" under the ship
    // where the turret stands, "CannonDirectionDist" under it. Nothing without a turret.
    void InitDirectionalCannonParticles();
    // The distance marker, made when needed, on which the HUD hangs its range markers;
    // none without a turret.
    Transform* GetCannonDirectionParticlesParent();
    // The turret's motion of one frame (after the frame's updates, while a ship with a turret is
    // alive): yaw towards the target bearing, elevation for the shoot mode, the turret's
    // and barrel's nodes and the markers. In guns mode with the first-person view the
    // turret follows the view at once.
    void StepCannonDirection();

    // ---- Damage (ShipDamage.cpp) ----------------------------------------------------------
    void Hit(float damage, hpType t, int byParty);
    void HitHull(float damage, int byParty);
    void HitHull(float damage, int byParty, int hitByParty);
    void HitSail(float damage, int byParty);
    void HitCrew(float damage, bool reduceByHull, int byParty, bool fromBoarding);
    void HitExplode(float explode, int hitParty);
    int HitBatteryCannons(int b);
    void UpdateHullTexture();
    static void SetAllShipsImmune(int value) { allShipsImmune = value; }
    static bool IsAllShipsImmuneOn();
    void SetImmortal(int value, bool useFog);
    bool IsImmortalOn() const;
    void SetPartialImmortalPercent(int p) { partialImmortalPercent = p; }
    void SetDisabledBoarding(bool v) { disabledBoarding = v; }
    void SetKrakenResistant(bool v) { krakenResistant = v; }
    bool IsKrakenResistant() const { return krakenResistant; }
    void SetSlaveShip(bool v) { slaveShip = v; }
    bool IsSlaveShip() const { return slaveShip; }

    // ---- Loss, sinking and contacts (ShipSinking.cpp) -------------------------------------
    void RemovePlayerShip();
    // A lost ship starts to sink once: it leaves the registry, its height is freed, its
    // pilot stops and, outside a match, its floating cargo follows 6 s later.
    void Sink();
    void Remove();
    static void DisableSinkingCollision(Transform* node);
    float GetRamMul() const;
    Routine CreateCargo(Vector3 position, float delay);
    // A point of open water behind the sinking ship; none when the search gives up.
    std::optional<Vector3> FindFreePointForCargo(const Vector3& position) const;
    void DelayedDestroyCargo();
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;
    // The free-point search gives up after this many steps of 5 units.
    static constexpr int freePointSearchSteps = 400;
    static inline Ref<GameObject> fireOnWater;

    // ---- Class-wide values ----------------------------------------------------------
    // Each reads its configuration key, when there is one, at the moment of use.
    static float NautilusDamageMul();
    static float NautilusOrrickDamageMul();
    static float NautilusRamMul();
    static float NautilusOrrickRamMul();
    static float NautilusAccelerateRamMul();
    static float NautilusOrrickAccelerateRamMul();
    static float NautilusSpeedAccelerateReloadTime();
    static float NautilusOrrickSpeedAccelerateReloadTime();
    static float NautilusSpeedAccelerateTime();
    static float NautilusOrrickSpeedAccelerateTime();
    static float NautilusSpeedAccelerateAddSpeed();
    static float NautilusOrrickSpeedAccelerateAddSpeed();
    static float NautilusReloadMul();
    static float NautilusOrrickReloadMul();

    static inline float nautilusDamageMul = 20;
    static inline float nautilusOrrickDamageMul = 30;
    static inline float nautilusRamMul = 1.5f;
    static inline float nautilusOrrickRamMul = 2.5f;
    static inline float nautilusAccelerateRamMul = 2;
    static inline float nautilusOrrickAccelerateRamMul = 3;
    static inline float orrickOtherRamMul = 3;
    static inline float nautilusSpeedAccelerateReloadTime = 30;
    static inline float nautilusOrrickSpeedAccelerateReloadTime = 20;
    static inline float nautilusSpeedAccelerateTime = 5;
    static inline float nautilusOrrickSpeedAccelerateTime = 8;
    static inline float nautilusSpeedAccelerateAddSpeed = 30;
    static inline float nautilusOrrickSpeedAccelerateAddSpeed = 43.4f;
    static inline float nautilusReloadMul = 1.5f;
    static inline float nautilusOrrickReloadMul = 2;
    static inline float nautilusCrewReduceDamageMul = 0.25f;
    static inline float nautilusMaxCannonDir = 130;
    static inline float nautilusCannonDirSpeedMul = 90;
    static inline float nautilusCannonDirXSpeedMul = 180;
    // Limit of the forward speed read back from the body; 0 or less: no limit.
    static inline float clampSpeed = 40;
    static inline std::array<int, 5> throwBarrelDirections{0, 45, -45, 90, -90};
    static inline float multiplayerExtraPitchMul = 0.7f;
    static inline int allShipsImmune = 0;
    static inline float soundTime = -100;
    static inline int castFireLayerMask = 16384;

    // ---- Per-ship members -----------------------------------------------------------
    bool canChangeColor = true;
    std::shared_ptr<Manifest> manifest;
    eRadarColor radarColor = eRadarColor::blue;
    bool manualRadarColor = false;
    int party = 0;
    int partyBeforeWhiteFlag = noParty;
    bool checkedFindTreasureMapInCapturedShip = false;
    // Match synchronisation (written by the match layer between frames).
    bool updateFromNet = false;
    float angleFromNet = 0;
    Vector3 posFromNet;
    bool netFire = false;
    int netFireDir = -1;
    std::vector<int> netFireCannons;
    int netAmmo = -1;
    bool netDouble = false;
    bool netFireMortar = false;
    bool netSetHP = true;
    int netHitByParty = noParty;
    bool netSetPausedHP = false;
    bool netPausedSink = false;
    int netHitPausedByParty = noParty;
    int netPausedDamageCrew = 0, netPausedDamageSail = 0, netPausedDamageSailBack = 0;
    int netPausedDamageHull = 0, netPausedDamageHullLeft = 0;
    Ref<Fleet> fleet;
    int prevTimeStampFromNet = 0;
    int prevTimeStampFromNetProcessedTime = 0;
    bool posFromNetDelayed = false;
    // The ship aimed at by the last broadside: none (-1, no party) until one is fired.
    int netFireAtTargetId = -1;
    int netFireAtTargetParty = noParty;
    float netFireAtTargetRelAngle = 0;
    float netClientDamageHull = 0, netClientDamageHullLeft = 0, netClientDamageCrewDirect = 0;
    float netClientDamageCrewReduceRight = 0, netClientDamageCrewReduceLeft = 0;
    float netClientDamageSail = 0, netClientDamageSailBack = 0;
    std::array<int, 4> netClientHitBattery{0, 0, 0, 0};
    // Template references (set by the ship's object template).
    Ref<Transform> hull;
    Ref<MeshRenderer> hullForDestruction;
    Ref<MeshRenderer> hullForDestructionLeft;
    Ref<MeshRenderer> hullExtra;
    Ref<MeshRenderer> hullExtra2;
    bool dontCloneHullLeft = false;
    Ref<GameObject> sinkingFX;
    Ref<GameObject> screams;
    Ref<Transform> barrelPos;
    bool haveGalion = false;
    // The figurehead mount recorded by InitGalion.
    Ref<Transform> galionParent;
    Vector3 galionPos, galionAngles, galionScale{1, 1, 1};
    // Rudder angle in degrees, positive to the right.
    float stern = 0;
    // Hull size: width x, height y, length z.
    Vector3 sizeV{5, 5, 5};
    // Heel of the hull about its length.
    float pitch = 0;
    int multiplayerID = 0;
    eShipMode mode = eShipMode::sail;
    int usedRepairKits = 0;
    std::array<float, 2> sailDamage{0, 0};
    std::array<float, 2> sailDamageSetTime{0, 0};
    std::array<int, 2> sailsCount{0, 0};
    bool usesRum = false;
    // Sailing powers: x wind abeam to astern, y close-hauled, z turn rate.
    Vector3 speed{1, 0.8f, 1};
    eSailState sailState = eSailState::none;
    // Front, back and lower sails: 0 furled, 1 set.
    std::array<float, 3> sailFold{0, 0, 0};
    // Forward speed in scene units per second.
    float currentSpeed = 0;
    float timeOffset = 0;
    float deadAngleCos = 0.95f;
    float deadAngle = 0.2f;
    // The mortar's bearing in degrees (0..360), and the mortar itself.
    float mortarAngle = 0;
    Ref<Mortar> mortar;
    Ref<GameObject> shadow;
    Ref<Transform> head;
    int hiddenGold = 0;
    bool repairMode = false;
    float repairDelay = 0;
    float steamSpeed = 0;
    float fractionDamageHullLeft = 0, fractionDamageHullRight = 0, fractionDamageSailFront = 0;
    float fractionDamageSailBack = 0, fractionDamageCrew = 0;
    std::vector<SailElementInfo> allPaintSailElements;
    Ref<Transform> topViewPoint;
    // Position at creation; its y is the ship's water level for life.
    Vector3 startPos;
    Ref<Rigidbody> rb;
    int spawnArea = -1;
    bool isQuestShip = false;
    bool isGhostShip = false;
    int aiStayAtArea = -1;
    int immortal = 0;
    int partialImmortalPercent = 0;
    bool disabledBoarding = false;
    bool krakenResistant = false;
    float speedAccelerateReloadLeftTime = 0, speedAccelerateLeftTime = 0;
    float speedAccelerateAddSpeed = 0, speedAccelerateCurrSpeed = 0;
    float cannonTargetDirection = 0, cannonCurrDirection = 0, cannonCurrDirectionX = 0;
    bool directionalCannonMortarMode = false;
    // The turret's aiming markers (InitDirectionalCannonParticles).
    Ref<Transform> cannonDirectionParticlesRotObject;
    Ref<Transform> cannonDirectionParticlesDistObject;
    int rank = 0;
    bool slaveShip = false;
    float captainAddSpeedPercent = 0;
    float captainHitMul = 1;
    float captainRamMul = 1;
    float captainRepairMul = 1;
    float captainFireMul = 1;
    float captainFireExplode = 0;
    Ref<GameObject> captainFog;
    Ref<GameObject> immortalFog;
    // Last values of the sailing step.
    float turnSpeed = 0, drag = 0, windForce = 0, newSpeed = 0;
    float islandSpeedMul = 1, islandSpeedMulTime = 1;
    // The sail state kept during a hard turn; back stands for an empty save.
    eSailState backupSailState = eSailState::back;
    int sinkingRotation = 1;
    float sinkingSpeed = 0;
    bool sinking = false, sinkingHitGround = false, sinkingDisabledColl = false;
    float lastCollisionTime = 0;
    bool dontCreateCargo = false;
    bool isMultiplayer = false;
    float packedSendTime = 0;
    bool isClient = false;
    bool isAiMultiplayer = false;
    bool isMultiplayerPaused = false;
    bool krakenAttack = false, krakenAttackDefeats = false;
    bool lodDisabled = false;
    // The batteries by direction (right 0, left 1, front 2, back 3); made at start-up.
    std::array<Ref<CannonBattery>, 4> battery;
    bool batteriesMade = false;

    Ship();
    ~Ship() override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    static void Describe(TypeBuilder<Ship>& type);
    static void ResetForTests();

private:
    Routine StartRoutine();
    Routine DestroyCargoYielded();
    // The loss of a ship whose hull side reached 0, and the surrender of one whose crew is
    // at its minimum (ShipDamage.cpp).
    void LoseShip(int byParty, int hitByParty, bool paused);
    void Surrender(int byParty);
    // Leaves the world-map fleet that spawned the ship.
    void LeaveFleet();
    // Places the burning oil at the ship (loaded once from "FireOnWater").
    void SpawnFireOnWater();
    // Match routing of damage (see ShipDamage.cpp).
    enum class Route { apply, ignore, accumulate, paused };
    Route RouteDamage(int byParty) const;
    // The hull side (true: right), sail group (0 front) and battery that the last hit
    // position marks.
    bool HitRightSide() const;
    int HitSailGroup() const;
    int HitBattery() const;
    bool HitRightCrewSide() const;
    void TakeSpeed();
    // The dead angle of the type for this record, scaled by f.
    void TakeDeadAngle(float f);
    // The frame step (ShipSailing.cpp) and the named steps it calls in this order.
    void SailingStep(float dt, float now);
    void HeldBySeaMonster(float dt);
    // Every 0.53 s or so: a bow over an island stops the ship (islandSpeedMul).
    void ProbeIsland(float now);
    void DropStaleSailDamage(float now);
    void SpeedAccelerateStep(float dt);
    void SetSailFolds();
    // currentSpeed from the body, slowed over an island.
    void ReadSpeedFromBody(float dt);
    void AutoSailsInHardTurns(bool activeShip);
    // A ship simulated by a match peer follows its reported position and heading; any
    // other steers by its own rudder and sails (turnSpeed).
    void FollowPeer(float dt);
    void Steer(float dt);
    float WindForce(const Vector3& forward, bool activeShip, bool hasSails) const;
    void AddSteam(bool activeShip, bool hasSails);
    // Boost and drag give newSpeed; Move writes it to the body (and the peer's position).
    void ApplyBoostAndDrag(float dt, bool activeShip, bool hasSails);
    void Move(float dt, const Vector3& forward);
    void HeelAndRock(float dt, float now, const Vector3& right, bool hasSails);
    // The sinking motion of a lost ship (ShipSinking.cpp).
    void SinkingStep(float dt);
    // The ship's body (ShipBody.cpp): its velocity along the bow, the velocity written
    // each frame, and the constraints: frozen in height and rotation while afloat, in
    // rotation only while sinking.
    void TakeBody();
    float BodyForwardSpeed() const;
    void SetBodyVelocity(const Vector3& v);
    void SetBodyConstraints(bool afloat);
    bool IsActiveShip() const;
    bool HasSails() const;
    void AfterSailCommand(eSailState previous, bool opening);
    // The velocity of a ship made without a body (only code makes one).
    Vector3 bodyVelocity_;
};
