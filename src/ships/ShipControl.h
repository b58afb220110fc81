#pragma once
// The player's controls of the sea scene: the fleet's spawned ships, the cursor into
// them and the active ship; a start routine finds the fleet seven frames after the scene
// starts. One per sea scene (the last created is `instance`). Owned by the ships subsystem.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "online/GiftsFromPlayer.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"
#include "shop/eVideoRewardType.h"

class CannonBattery;
class GameIAPShop_Callbacks;
class GameObject;
class MUI_SliderVertical;
struct GameConditionResult;
enum class eSailState : int32_t;
class Material;
class MeshRenderer;
class Ship;
class Ship_HP_bar;
class TextMesh;
class Transform;
template <class T>
class TypeBuilder;

class ShipControl : public Component {
public:
    // The active ship; none without an instance or an active ship.
    static Ship* GetShip();
    // The fleet list; none without an instance or while no ship is spawned.
    static const std::optional<std::vector<Ref<Ship>>>* GetShips();
    // An instance exists and its fleet list holds at least one ship.
    static bool HasShips();
    // Appends the ship to the instance's fleet list unless it is there already.
    static void AddShip(Ship* ship);
    void AddShipLocal(Ship* ship);
    // Takes the ship out of the instance's fleet list (nothing without an instance).
    static void RemoveShip(Ship* ship);
    void RemoveShipLocal(Ship* ship);
    // Makes the ship active when it is in the fleet list; else nothing.
    static void SelectShip(Ship* ship);
    void SelectShipLocal(Ship* ship);
    // The fleet list as the controls read it: in town every spawned ship of the player's
    // party; at sea those with at least their minimum crew, or all when none has it.
    static std::optional<std::vector<Ship*>> GetSpawnedShips();

    // Moves the cursor forward (step > 0) or back, wrapping, and activates that ship.
    void ChangeShip(int step);
    // Re-read the list, put the cursor on the active ship, then step forward / back.
    void NextShip();
    void PreviousShip();
    // Makes ships[index] the active ship.
    void ActivateShip();
    // Re-reads the fleet list; keeps the active ship or activates the first.
    void UpdateShips();
    // Sets the active ship's mode (eShipMode) and refreshes the mode display; refused
    // before a match has started and without an active ship.
    void SetShipMode(int mode);
    // The mode display: in guns mode the fire HUD, the selected battery (or the fall-back
    // to sail mode), the mortar marker and loaded guns; in sail mode the sail HUD. With
    // the message, the HUD's message line names the mode.
    void UpdateShipMode(bool showSailStateMsg = true);
    // Repair mode of the active ship on or off.
    void SwitchRepairMode();
    // After anchoring (true) or weighing anchor (false).
    void OnAnchored(bool anchored);
    // The HUD's exit button: leaves to the main menu outside a match (routine ExitGameNow);
    // in a match at once when leaving needs no warning, else shows the exit warning.
    void ExitGame();
    // The exit warning's leave button: leaves at once (in a match, as Exit).
    void ConfirmExitGame();

    // ---- Batteries, ammunition and fire (ShipControlWeapons.cpp) --------------------------
    // Selects the battery of a direction (with selectActive, falls back to the first
    // direction that has cannons: front, back, right, left); false when refused.
    void SetBattery(int direction) { SetBattery(direction, true); }
    bool SetBattery(int direction, bool selectActive);
    // Loads ammunition 0..3 into the selected battery; cannonballs with a pending video
    // offer ask about the offer instead.
    void SetAmmo(int ammo);
    void SetDouble();
    // The HUD's ammunition counters, extra counters and the emergency-ammunition offer.
    // Nothing without an active ship or a first label.
    void UpdateAmmoText();
    // Places and colours the selected battery's range markers under the active ship.
    void UpdateBattery();
    void UpdateShipFireButton();
    // The fire button, its key and auto-fire.
    void FireAuto();
    // The auto-fire routine (one at a time): fires half a second after the probe found a
    // ship that may be fired at.
    Routine CheckAutoFire();
    // The fire probe: a ship that the selected battery may fire at lies in direction d.
    bool CastFire(int d);
    void OnClickCannonDirection();
    void OnSwitchDirectionalCannonShootMode();
    // The mortar: the seagulls, the pirate status and the counters follow only a shot that
    // left.
    void FireMortar();
    void MoveMortar();
    // A barrel or an oil barrel overboard, at most one a second.
    void ThrowBarrel();
    void ThrowOil();
    void ThrowBarrelIfCaptain();
    void SetThrowDir();
    void UpdateThrowBarrelDir();
    void UseRum();
    // The sea monster's button: a summon against the nearest enemy once the cool-down is
    // over and no quest holds the monster back.
    void SummonKraken();
    void LoadBatteriesIfNeeded();
    void UpdateIsPirate();
    // The speed boost of a directional-cannon ship: its button and its reload time
    // (extra label 8, whole seconds, halves to even).
    void StartSpeedAccelerate();
    void UpdateSpeedAccelerate();
    // Free cannonballs for a rewarded video.
    bool CanAddFreeEmergencyAmmoForVideo() const;
    void OnResultEmergencyAmmoForVideoAd(bool yes);
    void RewardVideoAdFinishedCallback(bool completed, eVideoRewardType kind, int param1, int param2);

    // The instance of the current sea scene, or none.
    static ShipControl* Instance();
    // The selected battery's direction; valid only while an instance exists.
    static int GetBatteryDir();
    // Sets the pirate mark of every ship of the fleet list that has a record.
    static void SetPirateStatusInAllShips(bool pirate);
    // A button's: deletes the local save (not the cloud copy).
    void ClearSavegame();

    // ---- The HUD's informative texts (ShipControlInfo.cpp) --------------------------------
    // The five battery labels and the dial's markers: white for the selected battery; the
    // cannons loaded, "..." while reloading, a red "X" without ammunition.
    void UpdateBatteryInfo();
    // The ammunition texts of the instance, when there is one (after boarding or looting).
    static void UpdateUI();
    // The description of `enemy` as the spyglass shows it (empty without an enemy or an
    // active ship): name, type, distance in yards, speed, sails, crew, hull, and the
    // captain's rank of a crewed ship of another party outside a match. A cargo class
    // reads as its type and distance only.
    std::string DescribeEnemy() const;

    // Marks the controls as leaving the scene (a scene change was asked for).
    void OnLoadingNewLevel();
    // The active ship's captain bonuses were recomputed.
    void OnUpdatedCaptains() { updatedCaptains = true; }

    // The sail slider (the setting shipSpeed): with an active ship under automatic sails
    // whose sails are furled, a slider above 0.01 goes back to 0.
    static void UpdateSlider();
    // The slider moved: under automatic sails a value below 0.1 furls the sails, any
    // other sets full sail.
    void OnSpeedSliderChanged(float value);
    // ---- Sails and the HUD's sea helpers (ShipControlSails.cpp) ---------------------------
    // Manual sails: a > 0 raises, else lowers, the front (SetSail) or back (SetSailBack)
    // sails of the active ship; refused under automatic sails and before a match starts.
    void SetSail(float a);
    void SetSailBack(float a);
    // The sail buttons' form of the two (their parameter is a whole ±1).
    void SetSailStep(int a) { SetSail(static_cast<float>(a)); }
    void SetSailBackStep(int a) { SetSailBack(static_cast<float>(a)); }
    // The sail state after raising or lowering one group (the other group is kept).
    static eSailState NextSailState(eSailState state, bool back, bool raise);
    // Switches the HUD between the slider of automatic sails and the manual sail buttons.
    void UpdateSailManual();
    // Under manual sails, shows or hides the slider (never while the captains' skills show).
    void OnSwitchManualSpeed();
    // The on-screen steering wheel shows: with a keyboard by the setting, else always.
    static bool IsShowSteeringWheel();
    // The radius, at `angle` degrees from the ship's axis, of an ellipse with semi-axes a
    // along the ship and b across it.
    static float ElipseR(float a, float b, float angle);
    // The dead angle meter's red alpha for w = −(bow · wind): from 0 at 0.3 (in cosine)
    // before the dead angle; 0 further off the wind.
    static float DeadAngleTint(float w, float deadAngleCos);
    // Visibility conditions asked by the HUD's widgets (result true when they hold).
    void GameCondition_IsShowSteeringWheel(GameConditionResult& r);
    void GameCondition_ActiveShipHaveSails(GameConditionResult& r);
    void GameCondition_ActiveShipDoesNotHaveSails(GameConditionResult& r);
    void GameCondition_ActiveShipHaveSpeedAccelerate(GameConditionResult& r);
    void GameCondition_ActiveShipDoesNotHaveSpeedAccelerate(GameConditionResult& r);
    void GameCondition_ActiveShipIsNautilus(GameConditionResult& r);
    void GameCondition_ActiveShipIsNotNautilus(GameConditionResult& r);
    void GameCondition_ActiveShipHaveDirectionalCannonShootModeNormal(GameConditionResult& r);
    void GameCondition_ActiveShipHaveDirectionalCannonShootModeMortar(GameConditionResult& r);
    void GameCondition_IsTopViewOn(GameConditionResult& r);
    void GameCondition_IsTopViewOff(GameConditionResult& r);
    void GameCondition_IsTopViewDisabled(GameConditionResult& r);

    // The held sail and rudder keys of the active ship (at sea, once the fleet is found).
    void ReadSailAndRudderKeys();
    // The view shortcuts of the sea scene (ShipControlKeyboard.cpp): the next ship, the
    // spyglass and the top view, by whether the keys are free and the HUD is shown.
    void UpdateKeyboard();

    // ---- The camera's centre, the spyglass and the eye point (ShipControlSpyglass.cpp) --
    // The node the camera follows: none without an instance or an active ship; the battery's
    // follow point in guns mode when there is one; else the active ship.
    static Transform* GetShipCameraCenter();
    // The spyglass on (looking at `enemy`, or ahead) or off; nothing without an active ship.
    void ZoomOnOff();
    // Leaves the spyglass when it is on or its overlay shows.
    void ZoomOff();
    static bool ZoomIsOn();
    // The ship other than the active one that lies best along the camera's horizontal view.
    Ship* FindShipForSpyglass() const;
    // The camera's top view on or off, when the active ship has a top-view point.
    void SwitchTopView();
    // The eye point of the spyglass and the first-person view, hung under the active ship.
    Transform* Looker();
    // The first-person step: the eye keeps to the lee side of the deck and eases towards it.
    void UpdateLooker(const Vector3& direction);
    // Puts the eye point on the side of the active ship that faces the direction.
    void LunetaLooker(const Vector3& direction);
    static void UpdateLunetaLooker(const Vector3& direction);

    void Awake() override;
    void Start() override;
    void AcceptGiftResultCallback(bool accept);
    std::vector<GiftsFromPlayer> giftsFromPlayers;
    std::string playersGiftsIdsStr;
    bool acceptGiftResult = false;
    void Update() override;
    void OnDestroy() override;

    Ref<Ship> ship;
    // The camera's centre in guns mode (the selected battery's range marker carries it).
    Ref<Transform> follow;
    // The spyglass: the eye point, the ship looked at, the HUD groups shown without and with
    // the spyglass, and the overlay's button that leaves it.
    Ref<Transform> looker;
    Ref<Ship> enemy;
    // The battery labels (right, left, front, back, and a second one of the back battery),
    // the dial's battery markers, and the description of the ship seen in the spyglass.
    std::vector<Ref<TextMesh>> batteryInfo;
    std::vector<Ref<MeshRenderer>> batteryPos;
    Ref<TextMesh> infoLuneta;
    // The panel that warns a match player before leaving a running match, and its text.
    Ref<GameObject> exitWarning;
    Ref<TextMesh> exitWarningText;
    std::vector<Ref<GameObject>> zoomOnOffScreen;
    // The health plates of the active ship and of the ship in view.
    Ref<Ship_HP_bar> playerHPbar, enemyHPbar;
    Ref<GameObject> hideSpyglassButton;
    std::optional<std::vector<Ref<Ship>>> ships;
    int32_t index = 0;
    bool isLoadingNewLevel = false;
    bool isDestroyed = false;
    // The start routine has found the player's ships.
    bool ready = false;
    // The player's records of this area have been set out as ships (some may have failed
    // to build). Until then, and until the start routine finds them, the fleet is on its way.
    bool fleetSpawned = false;
    bool updatedCaptains = false;
    // HUD labels: [0..3] the ball kinds, [4] the mortar's bombs, [5] where present the
    // bombs of a directional cannon in mortar mode; extra [2] cannonballs.
    std::vector<Ref<TextMesh>> ammoText;
    std::vector<Ref<TextMesh>> extraText;
    // The active ship can fire its mortar now.
    bool hasMortar = false;
    // The selected battery (batteryDirection: right 0, left 1, front 2, back 3).
    int32_t batteryDir = 0;
    Ref<CannonBattery> battery;
    bool processingAutofire = false;
    // Game time of the earliest next barrel or oil throw.
    float throwTime = 0;
    // Cannonballs offered for a rewarded video (0: no offer), and the count the player
    // accepted, which the end of the video grants.
    int32_t freeEmergencyAmmoForVideoCurrCount = 0;
    int32_t freeEmergencyAmmoForVideoAccepted = 0;
    // The fire probe sees only the ships' layer (14).
    static inline int32_t layerMask = 16384;
    // The weapon HUD (set in the scene; each may be absent).
    Ref<MeshRenderer> ammoButton;
    std::vector<std::shared_ptr<Material>> ammoButtonMaterial;
    Ref<GameObject> rangeR, rangeL, rangeIcon, rangeIcon2;
    std::vector<std::shared_ptr<Material>> rangeIconMaterial;
    Ref<GameObject> buttonAmmoDoubleBall;
    Ref<GameObject> throwBarrelDirButton;
    std::vector<Ref<GameObject>> throwBarrelDirIcons;
    Ref<GameObject> fireButton, fireButton2;
    Ref<GameObject> showBatteriesButton, hideBatteriesButton;
    Ref<GameObject> fireUI, sailUI;
    Ref<GameObject> cannonDirectionArea;
    Ref<Transform> batteryPivot2;
    Ref<GameObject> mortarRange;
    Ref<GameObject> buttonSpeedAccelerate;
    // The sails' HUD (set in the scene; each may be absent): the slider of automatic sails,
    // its knob and its places, the manual sail buttons, the battery dial, the needle of a
    // directional cannon, the dead angle's two edges and the wind arrow, and the places of
    // the sail controls beside and without the steering wheel.
    Ref<MUI_SliderVertical> shipSpeedSlider;
    Ref<Transform> shipSpeedSliderButton;
    float shipSpeedSliderButtonManualScale = 0.7f;
    Vector3 shipSpeedSliderButtonScaleOrg{1, 1, 1};
    float shipSpeedSliderManualHideTime = 3;
    float shipSpeedSliderManualShowTime = 0;
    Ref<Transform> shipSpeedPosAuto, shipSpeedPosManual;
    Ref<GameObject> sailManualGroup;
    Ref<GameObject> sailManualOnButton, sailManualOffButton, sailManualOnBackButton, sailManualOffBackButton;
    Ref<GameObject> captainsSkillsButton;
    Ref<Transform> batteryPivot;
    Ref<Transform> cannonTargetDirection;
    std::vector<Ref<Transform>> deadAngleMeter;
    std::vector<std::shared_ptr<Material>> deadAngleMaterial;
    Ref<Transform> sailsRootObject, sailsPosForWheelVisible, sailsPosForWheelInvisible;
    bool lastShowSteeringWheel = true;
    // The buttons the keyboard clicks to open and close screens (set in the scene; each may
    // be absent), the buttons whose presence keeps the map shut, and the keyboard help panel.
    Ref<GameObject> showShipInfoButton, hideShipInfoButton1, hideShipInfoButton2;
    Ref<GameObject> showCargoShopButton, hideCargoShopButton1, hideCargoShopButton2;
    Ref<GameObject> showShipsList1Button, hideShipsList1Button, showShipsList2Button, hideShipsList2Button;
    Ref<GameObject> showMapButton, hideMapButton;
    std::vector<Ref<GameObject>> mapOffButtons;
    Ref<GameObject> showKeyboardInputButton, keyboardHelpScreen;
    // The help panel was opened by its shortcut and the HUD hidden for it.
    bool keyboardHelpOpened = false;
    Ref<GameObject> showCompassButton, hideCompassButton;
    // Slider units per unscaled second of a held sail key.
    static inline float setSailsKbdSpeed = 1.0f;

    static inline Ref<ShipControl> instance;
    // The uid of the record whose ship was active last outside a match; 0 = none. It
    // outlives the scene, so the next sea scene starts with the same ship.
    static inline int32_t lastSelectedShipUID = 0;

    static void ResetForTests();
    static void Describe(TypeBuilder<ShipControl>& type);

private:
    // The active ship can fire a mortar now (its directional cannon in mortar mode, or the
    // mortar upgrade with a mortar), unless the match has mortars off.
    static bool ComputeHasMortar(const Ship& s);
    void SetSailGroup(bool back, float a);
    void PlaceSlider(const Ref<Transform>& at, float scale, float value);
    // Steps of the per-frame update (ShipControlSails.cpp).
    void UpdateDials();
    void UpdateWindAndDeadAngle();
    void UpdateSteeringWheelPlace();
    // The weapon shortcuts at sea with the HUD shown (ShipControlKeyboard.cpp).
    void WeaponKeys();
    // The sail keys at sea with the HUD shown: under manual sails the pressed keys click the
    // sail buttons; under automatic sails the held keys move the slider.
    void SailKeys();
    // The shortcuts that open screens, and (keys taken) close them again.
    void ScreenKeys();
    void ClosingKeys();
    // The battery keys: between the batteries x and y of a pair (right and left, back and
    // front); from another battery to y, or x when y cannot be chosen.
    void SwapBatteries(int x, int y);
    // A barrel (or oil) overboard, at most one a second.
    void Throw(bool oil);
    Routine StartRoutine();
    // The account's inbox, once the HUD is free (ShipControlInbox.cpp): the gifts from
    // other players, the delivered items, the promotion items, the merchant guilds' report
    // (in a town of the player's) and the notice of a new tournament.
    Routine CheckAddPlayerGiftsFromCloud();
    Routine CheckAddItemsFromCloud();
    Routine CheckAddItemsFromPromoSku();
    Routine CheckInfoAboutMerchantsAuto();
    Routine CheckActiveTournamentInfo();
    void StartInboxRoutines();
    // The shop that grants delivered items (made on this object when none was set).
    const GameIAPShop_Callbacks& Shop();
    Ref<GameIAPShop_Callbacks> iapShopScript;
    Routine ExitGameNow();
    // The two slow refreshes of the HUD's texts, started once the fleet is active.
    Routine BatteryInfoRoutine();
    Routine UpdatePlayerAndEnemyInfo();

};
