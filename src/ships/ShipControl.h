#pragma once
// The player's controls of the sea scene: the fleet's spawned ships, the cursor into
// them and the active ship; a start routine finds the fleet seven frames after the scene
// starts. One per sea scene (the last created is `instance`). Owned by the ships subsystem.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class GameObject;
class Ship;
class TextMesh;
class Transform;
struct Vector3;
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
    // Sets the active ship's mode (eShipMode); nothing without an active ship.
    void SetShipMode(int mode);
    // After anchoring (true) or weighing anchor (false).
    void OnAnchored(bool anchored);
    // The HUD's exit button: leaves to the main menu outside a match (routine ExitGameNow).
    void ExitGame();

    // The HUD's ammunition counters: each ball kind's label shows the active ship's count
    // from the hold, hidden at 0; the mortar's bomb label shows while the ship can fire its
    // mortar; the cannonball counter of the extra labels always shows the count. Nothing
    // without an active ship or a first label.
    void UpdateAmmoText();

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
    void Update() override;
    void OnDestroy() override;

    Ref<Ship> ship;
    // The camera's centre in guns mode (the selected battery's range marker carries it).
    Ref<Transform> follow;
    // The spyglass: the eye point, the ship looked at, the HUD groups shown without and with
    // the spyglass, and the overlay's button that leaves it.
    Ref<Transform> looker;
    Ref<Ship> enemy;
    std::vector<Ref<GameObject>> zoomOnOffScreen;
    Ref<GameObject> hideSpyglassButton;
    std::optional<std::vector<Ref<Ship>>> ships;
    int32_t index = 0;
    bool isLoadingNewLevel = false;
    bool isDestroyed = false;
    // The start routine has found the player's ships.
    bool ready = false;
    bool updatedCaptains = false;
    // HUD labels: [0..3] the ball kinds, [4] the mortar's bombs, [5] where present the
    // bombs of a directional cannon in mortar mode; extra [2] cannonballs.
    std::vector<Ref<TextMesh>> ammoText;
    std::vector<Ref<TextMesh>> extraText;
    // The active ship can fire its mortar now.
    bool hasMortar = false;
    // Slider units per unscaled second of a held sail key.
    static inline float setSailsKbdSpeed = 1.0f;

    static inline Ref<ShipControl> instance;
    // The uid of the record whose ship was active last outside a match; 0 = none. It
    // outlives the scene, so the next sea scene starts with the same ship.
    static inline int32_t lastSelectedShipUID = 0;

    static void ResetForTests();
    static void Describe(TypeBuilder<ShipControl>& type);

private:
    Routine StartRoutine();
    Routine ExitGameNow();
};
