/*
 * Evaluates the widget's conditions and turns the answer into removal, hiding or showing.
 * OnEnable, the timed Update and the UpdateShowCondition message all go through UpdateShow, as
 * does Awake when destroyForAllConditions is set. Hiding fills the two lists of disabled parts and
 * showing empties them, while currEnabled holds the last applied answer so that an unchanged one
 * costs no walk over the objects.
 */
#include "ui/game/ShowGameCondition.h"

#include "frame/Platform.h"
#include "multiplayer/MultiplayerGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "quests/ShowSpecialTutorial.h"
#include "quests/ShowWhenTutorial.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "ui/GameConditionResult.h"
#include "ui/MUI_setup_Anchor.h"
#include "ui/WidgetParts.h"

namespace {
// The hint of that kind on the renderer's object, else on that object's parent.
template <class Hint> TutorialHint* HintOf(const Renderer& r) {
    // The object's own hint wins over the parent's; the search goes no higher.
    if (auto* h = r.gameObject()->GetComponent<Hint>()) return h;
    const Transform* parent = r.gameObject()->transform()->parent();
    return parent ? parent->gameObject()->GetComponent<Hint>() : nullptr;
}
}  // namespace

void ShowGameCondition::Describe(TypeBuilder<ShowGameCondition>& type) {
    type.Field("showInPlayerTown", &ShowGameCondition::showInPlayerTown)
        .Field("showInOtherTown", &ShowGameCondition::showInOtherTown)
        .Field("showInMission", &ShowGameCondition::showInMission)
        .Field("showOnlyIfShipyardAvailable", &ShowGameCondition::showOnlyIfShipyardAvailable)
        .Field("showOnlyIfCanChangeColor", &ShowGameCondition::showOnlyIfCanChangeColor)
        .Field("showOnlyIfWarehouseAvailable", &ShowGameCondition::showOnlyIfWarehouseAvailable)
        .Field("showOnlyIfMoreShipsAvailable", &ShowGameCondition::showOnlyIfMoreShipsAvailable)
        .Field("showOnlyIfMoreManifestsAvailable", &ShowGameCondition::showOnlyIfMoreManifestsAvailable)
        .Field("showOnlyIfDamagedCurrentShip", &ShowGameCondition::showOnlyIfDamagedCurrentShip)
        .Field("showOnlyIfHaveShip", &ShowGameCondition::showOnlyIfHaveShip)
        .Field("showOnlyIfCallbackObject", &ShowGameCondition::showOnlyIfCallbackObject)
        .Field("showOnlyIfCallbackFunction", &ShowGameCondition::showOnlyIfCallbackFunction)
        .Field("showOnlyIfCallbackParam", &ShowGameCondition::showOnlyIfCallbackParam)
        .Field("showOnlyInMultiplayer", &ShowGameCondition::showOnlyInMultiplayer)
        .Field("notShowInMultiplayer", &ShowGameCondition::notShowInMultiplayer)
        .Field("notShowIfMultiplayerObserver", &ShowGameCondition::notShowIfMultiplayerObserver)
        .Field("showOnlyIfKeyboardAvailable", &ShowGameCondition::showOnlyIfKeyboardAvailable)
        .Field("notShowIfKeyboardAvailable", &ShowGameCondition::notShowIfKeyboardAvailable)
        .Field("checkDelaySec", &ShowGameCondition::checkDelaySec)
        .Field("destroyForAllConditions", &ShowGameCondition::destroyForAllConditions)
        .Message("UpdateShowCondition", &ShowGameCondition::UpdateShowCondition);
}
REGISTER_COMPONENT(ShowGameCondition, Component)

bool ShowGameCondition::FailsMatchRule() const {
    const bool match = static_cast<bool>(MultiplayerGame::instance);
    return (notShowInMultiplayer && match) || (showOnlyInMultiplayer && !match);
}

bool ShowGameCondition::IsVisibleCondition() const {
    if (FailsMatchRule()) return false;

    const bool inTown = Player::IsInTown();
    // The place flags widen each other: one that fits is enough. The rules after them narrow the
    // answer, so each one that is set must hold. A widget with only showInMission set fails here
    // in every town.
    const bool place = (showInMission && !inTown) || (showInPlayerTown && inTown && Player::IsInPlayerTown()) ||
                       (showInOtherTown && inTown && !Player::IsInPlayerTown());
    if (!place) return false;

    if (showOnlyIfShipyardAvailable && !Player::GetShipyardManifestInThisBase()) return false;
    Ship* ship = ShipControl::GetShip();
    if (showOnlyIfCanChangeColor && !(ship && ship->canChangeColor)) return false;
    if (showOnlyIfWarehouseAvailable && !Player::GetWarehouseManifestInThisBase()) return false;
    if (showOnlyIfMoreShipsAvailable) {
        const auto* ships = ShipControl::GetShips();
        if (!ships || (*ships)->size() <= 1) return false;
    }
    if (showOnlyIfMoreManifestsAvailable && Player::GetNumberOfManifestsInThisArea() <= 1) return false;
    if (showOnlyIfDamagedCurrentShip && !(ship && ship->manifest && ship->manifest->IsShipDamaged())) return false;
    if (showOnlyIfHaveShip && !(ship && ship->IsAlive())) return false;
    if (GameObject* asked = showOnlyIfCallbackObject.get()) {
        // The result starts as false, so a question that finds no receiver hides the widget.
        GameConditionResult answer{showOnlyIfCallbackParam, false};
        asked->SendMessage(showOnlyIfCallbackFunction, answer, SendMessageOptions::DontRequireReceiver);
        if (!answer.result) return false;
    }
    if (notShowIfMultiplayerObserver && MultiplayerGame::instance && MultiplayerGame::instance->IsLocalPlayerObserver())
        return false;
    if (showOnlyIfKeyboardAvailable && !Platform::keyboardAvailable()) return false;
    if (notShowIfKeyboardAvailable && Platform::keyboardAvailable()) return false;
    return true;
}

void ShowGameCondition::Remove() {
    if (!gameObject()->isDestroyPending()) Object::Destroy(gameObject());
}

// A failed match rule removes the object even without destroyForAllConditions; the other
// conditions only hide it unless that flag is set. Removal is final: a later change of the game's
// state does not bring the widget back.
void ShowGameCondition::UpdateShow(bool fromCreation, bool fromEnabling) {
    if (gameObject()->isDestroyPending()) return;
    if (FailsMatchRule()) {
        Remove();
        return;
    }
    const bool show = IsVisibleCondition();
    if (!show && destroyForAllConditions) {
        Remove();
        return;
    }
    // A call from Awake can only remove the object; its colliders and renderers are left to the
    // call from OnEnable.
    if (!fromCreation) EnableCollidersAndRenderers(show, fromEnabling);
}

void ShowGameCondition::EnableCollidersAndRenderers(bool show, bool fromEnabling) {
    // Enabling restores first and then applies the answer even if it is unchanged. SwitchOff
    // empties the lists before filling them, so a part that has left the widget since the last
    // hiding would otherwise stay off.
    if (fromEnabling) ResetDisabled();
    else if (show == currEnabled) return;
    currEnabled = show;
    if (show) {
        ResetDisabled();
        return;
    }
    // A nested widget with its own condition keeps its parts, and so does all below it.
    WidgetParts::SwitchOff(
        *gameObject(), true, [](const GameObject& go) { return go.GetComponent<ShowGameCondition>() != nullptr; },
        disabledColliders, disabledRenderers);
}

// Colliders come back without exception. A renderer kept off is dropped from the list too, but the
// next hiding collects it again although it is off already, so the test below is repeated at the
// following showing.
void ShowGameCondition::ResetDisabled() {
    // A renderer that its layout anchor hides from the start stays hidden; one of a
    // tutorial hint (on its object or that object's parent) is left to the hint.
    WidgetParts::SwitchBackOn(disabledColliders, disabledRenderers, [](const Renderer& r) {
        const auto* anchor = r.gameObject()->GetComponent<MUI_setup_Anchor>();
        if (anchor != nullptr && anchor->hideOnStart) return true;
        // A ShowSpecialTutorial is looked for only when neither the object nor its parent carries
        // a ShowWhenTutorial.
        TutorialHint* hint = HintOf<ShowWhenTutorial>(r);
        if (!hint) hint = HintOf<ShowSpecialTutorial>(r);
        if (!hint) return false;
        // The hint settles its own visibility here; returning true keeps SwitchBackOn from
        // enabling the renderer over that decision.
        hint->UpdateVisible();
        return true;
    });
}

void ShowGameCondition::Awake() {
    // With no place chosen the place test could never pass, so the widget falls back to showing at
    // sea.
    if (!showInPlayerTown && !showInOtherTown && !showInMission) {
        showInMission = true;
        Log::Warning("Object always hidden " + gameObject()->name());
    }
    // Without the flag nothing is evaluated here, and even the match rule waits for OnEnable.
    if (destroyForAllConditions) UpdateShow(true, false);
}

// Puts off the first timed check: started at 10 s with a delay of 2, lastCheckTime is 12 and the
// check comes after 12.2 s. The evaluation in OnEnable is not delayed.
void ShowGameCondition::Start() { lastCheckTime = Time::time() + checkDelaySec; }

void ShowGameCondition::OnEnable() { UpdateShow(false, true); }

void ShowGameCondition::Update() {
    const float now = Time::time();
    if (now - lastCheckTime > checkInterval) {
        lastCheckTime = now;
        UpdateShow(false, false);
    }
}
