#pragma once
// Quest action: sets the pilot's behaviour of the stored ships, also when the quest engine
// re-creates them. Created by QuestsManager from its campaign item.
#include <string>

#include "quests/QActionShipModifier.h"

class QAction_SetShipAIBehaviour : public QActionShipModifier {
public:
    QAction_SetShipAIBehaviour() : QActionShipModifier("QAction_SetShipAIBehaviour") {}

    static inline const std::string param_AIBehaviour = "AIBehaviour";

protected:
    void Modify(const std::shared_ptr<Manifest>& m) override;
};
