#pragma once
// The open sea's small window of what the player can do at the place built near the fleet:
// anchor in a town, dig on a treasure island the player holds a map for, or dock at a
// side-quest giver's base. It checks the fleet's distance every few seconds and uncovers a
// place on the first approach. One per sea HUD; the one with an anchor button is `instance`.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "quests/eSideQuestsGiver.h"

class GameObject;
class Location;
class Material;
class MeshRenderer;
class Routine;
class Ship;
class TextMesh;
template <class T> class TypeBuilder;

class Window_OpenWorldLocations : public Component {
public:
    // Scene units between the ship and the place.
    static constexpr float uncoverRadiusTown = 800;
    static constexpr float uncoverRadiusOther = 1100;
    static constexpr float actionRadiusTown = 450;
    static constexpr float actionRadiusTownShown = 500;
    static constexpr float actionRadiusTreasure = 1100;
    static constexpr float actionRadiusTreasureShown = 1150;
    // A fleet ship ordered to stay counts only this close to the active ship.
    static constexpr float stayShipReach = 100;
    // Game seconds between checks, before the first and after a landing.
    static constexpr float checkPeriod = 3;
    static constexpr float firstCheckDelay = 1;
    static constexpr float landingCheckDelay = 5;

    // The place spawned near the fleet is a town within anchoring reach: the window's anchor
    // button is up, or the active ship is within the town's action radius.
    static bool IsInDistanceToTownPossibleToAnchor();
    // The next check runs at once (after a giver's base was visited).
    static void SetUpdateNow();
    // The dock buttons' handler.
    void OnClickOnSideQuestGiverBase();
    // The dig button's handler: lands on the treasure island once.
    void DockOnTreasureIsland();
    // One check of the distances and buttons (also run by Update when due).
    void Check();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(TypeBuilder<Window_OpenWorldLocations>& type);

    Ref<GameObject> button;
    Ref<GameObject> buttonTreasureIsland;
    Ref<TextMesh> text;
    Ref<GameObject> buttonSideQuestBase_mission;
    Ref<TextMesh> sideQuestBaseText_mission;
    Ref<MeshRenderer> sideQuestBaseIcon_mission;
    Ref<GameObject> buttonSideQuestBase_town;
    Ref<TextMesh> sideQuestBaseText_town;
    Ref<MeshRenderer> sideQuestBaseIcon_town;
    float time = 0;
    eSideQuestsGiver lastSideQuestGiver = eSideQuestsGiver::none;
    std::shared_ptr<Material> lastSideQuestMat;
    bool busy = false;

    // The place spawned near the fleet at the last check (set by the streaming too).
    static inline Ref<Location> location;
    static inline Ref<Window_OpenWorldLocations> instance;

    static void ResetForTests() {
        location = nullptr;
        instance = nullptr;
    }

private:
    // Shown-state of the four buttons noted before a check hides them.
    struct Shown {
        bool anchor = false, treasure = false, baseMission = false, baseTown = false;
    };
    Shown HideButtons();
    void Uncover(Location& loc, Ship& active);
    static bool FleetInReach(const Ship& active, float radius);
    void ShowGiverButton(const Location& loc);
    bool MayAnchor(const Location& loc, const Ship& active) const;
    Routine Landing();
};
