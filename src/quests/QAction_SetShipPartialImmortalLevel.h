#pragma once
// Quest action: sets the partial immortality of the stored ships, also when the quest
// engine re-creates them. Created by QuestsManager from its campaign item.
#include <string>

#include "quests/QActionShipModifier.h"

class QAction_SetShipPartialImmortalLevel : public QActionShipModifier {
public:
    QAction_SetShipPartialImmortalLevel() : QActionShipModifier("QAction_SetShipPartialImmortalLevel") {}

    static inline const std::string param_PartialImmortalPercent = "PartialImmortalPercent";

protected:
    void Modify(const std::shared_ptr<Manifest>& m) override;
};
