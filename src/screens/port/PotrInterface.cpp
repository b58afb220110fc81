/*
 * Puts the game into its in-port state when this component is enabled and fits the visible objects
 * to the party of the current location. OnEnable anchors, aims the camera, shows all three lists
 * and then lets HideWhenLocation switch one of them off. If the location is not there yet, a
 * coroutine tries that last step once more on the next frame.
 */
#include "screens/port/PotrInterface.h"

#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "screens/port/WindowCannibals.h"
#include "ships/CameraMovement.h"
#include "state/Player.h"
#include "state/eParty.h"
#include "ui/GameConditionResult.h"
#include "world/Location.h"
#include "world/Map.h"
#include "world/OpenWorldGenerator.h"
#include "quests/SideQuestsManager.h"

void PotrInterface::Describe(TypeBuilder<PotrInterface>& type) {
    type.Field("hideInSmugglers", &PotrInterface::hideInSmugglers)
        .Field("hideInCannibal", &PotrInterface::hideInCannibal)
        .Field("hideInRegularPort", &PotrInterface::hideInRegularPort)
        .Message("HideWhenLocation", &PotrInterface::HideWhenLocation)
        .Message("DelayedHideWhenLocation", &PotrInterface::DelayedHideWhenLocation)
        .Message("GameCondition_CanShowCannibalsTrade", &PotrInterface::GameCondition_CanShowCannibalsTrade);
}
REGISTER_COMPONENT(PotrInterface, Component)

void PotrInterface::OnEnable() {
    // Guarded so that showing the root again while at anchor neither anchors nor starts the quest
    // routine a second time.
    if (!Player::anchored) {
        Player::Anchor();
        if (SideQuestsManager* sq = SideQuestsManager::Instance()) sq->StartCoroutine(sq->OnAnchored());
    }
    // The camera looks at the town while the fleet lies at anchor.
    if (OpenWorldGenerator::instance && OpenWorldGenerator::instance->locationGO)
        CameraMovement::town = OpenWorldGenerator::instance->locationGO->transform();
    // HideWhenLocation only hides, so all lists are shown first; otherwise objects hidden in a
    // smugglers' port would stay hidden in the next regular one.
    for (auto* list : {&hideInSmugglers, &hideInCannibal, &hideInRegularPort})
        for (const Ref<GameObject>& go : *list)
            if (go) go->SetActive(true);
    if (Map::GetLocation(Player::area)) HideWhenLocation();
    else DelayedHideWhenLocation();
}

void PotrInterface::HideWhenLocation() {
    const Location* loc = Map::GetLocation(Player::area);
    if (!loc) return;
    const int party = loc->GetParty();
    // A party that is neither smugglers nor cannibals counts as a regular port.
    const auto& hide = party == smugglersParty ? hideInSmugglers
                       : party == cannibalParty ? hideInCannibal
                                                : hideInRegularPort;
    for (const Ref<GameObject>& go : hide)
        if (go) go->SetActive(false);
}

void PotrInterface::DelayedHideWhenLocation() { StartCoroutine(DelayedHide()); }

Routine PotrInterface::DelayedHide() {
    co_await NextFrame{};
    HideWhenLocation();
}

void PotrInterface::GameCondition_CanShowCannibalsTrade(GameConditionResult& result) {
    // Only raises the result; a no leaves the value as it came in.
    if (WindowCannibals::CanShowTradeButton()) result.result = true;
}
