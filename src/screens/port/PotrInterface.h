#pragma once
// The port root of the sea HUD: showing it anchors the player in the town near the fleet
// (which saves) and hides the port buttons that do not belong to the kind of port
// (smugglers' port, cannibals' village, regular town). Shown by the anchor button.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class Routine;
struct GameConditionResult;
template <class T> class TypeBuilder;

class PotrInterface : public Component {
public:
    void OnEnable() override;
    // Hides the buttons of the other kinds of port; nothing while the town is unknown.
    void HideWhenLocation();
    // One frame later, HideWhenLocation.
    void DelayedHideWhenLocation();
    // The cannibals' trade button may show: a new trade is possible in this area.
    void GameCondition_CanShowCannibalsTrade(GameConditionResult& result);

    static void Describe(TypeBuilder<PotrInterface>& type);

    std::vector<Ref<GameObject>> hideInSmugglers;
    std::vector<Ref<GameObject>> hideInCannibal;
    std::vector<Ref<GameObject>> hideInRegularPort;

private:
    Routine DelayedHide();
};
