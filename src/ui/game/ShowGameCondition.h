#pragma once
// Shows, hides or removes its widget by the game's state: match or not, at sea or in a
// town, the base's shipyard and warehouse, the fleet, the active ship, the keyboard, and a
// question sent by method name to another component. Re-evaluated five times a second.
// Hiding switches off the colliders and renderers of the widget (not of nested widgets
// that carry their own condition), so it is neither seen nor clicked while its object and
// scripts stay active. A component placed on widgets by the screens.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Collider;
class GameObject;
class Renderer;
template <class T> class TypeBuilder;

class ShowGameCondition : public Component {
public:
    // The conditions, in their order; the first that fails answers false and the later
    // ones (the question included) are not evaluated. Touches nothing.
    bool IsVisibleCondition() const;
    // Evaluates, removes the object when it can never show, and (unless called from
    // creation) applies the answer.
    void UpdateShow(bool fromCreation, bool fromEnabling);
    // UpdateShow for calls by message.
    void UpdateShowCondition() { UpdateShow(false, false); }
    // Switches back on what this component switched off and forgets it.
    void ResetDisabled();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

    bool showInPlayerTown = false;
    bool showInOtherTown = false;
    bool showInMission = false;
    bool showOnlyIfShipyardAvailable = false;
    bool showOnlyIfCanChangeColor = false;
    bool showOnlyIfWarehouseAvailable = false;
    bool showOnlyIfMoreShipsAvailable = false;
    bool showOnlyIfMoreManifestsAvailable = false;
    bool showOnlyIfDamagedCurrentShip = false;
    bool showOnlyIfHaveShip = false;
    Ref<GameObject> showOnlyIfCallbackObject;
    std::string showOnlyIfCallbackFunction;
    std::string showOnlyIfCallbackParam;
    bool showOnlyInMultiplayer = false;
    bool notShowInMultiplayer = false;
    bool notShowIfMultiplayerObserver = false;
    bool showOnlyIfKeyboardAvailable = false;
    bool notShowIfKeyboardAvailable = false;
    float checkDelaySec = 0;
    bool destroyForAllConditions = false;
    float lastCheckTime = 0;
    bool currEnabled = true;
    std::vector<Ref<Collider>> disabledColliders;
    std::vector<Ref<Renderer>> disabledRenderers;

    // The interval of the periodic check, in seconds of game time.
    static constexpr float checkInterval = 0.2f;

    static void Describe(TypeBuilder<ShowGameCondition>& type);

private:
    // The match rule of both the answer and the removal.
    bool FailsMatchRule() const;
    void EnableCollidersAndRenderers(bool show, bool fromEnabling);
    void Remove();
};
