#pragma once
// Quest action: sets whether the stored ships can be boarded, also when the quest engine
// re-creates them. Created by QuestsManager from its campaign item.
#include <string>

#include "quests/QActionShipModifier.h"

class QAction_SetShipDisabledBoarding : public QActionShipModifier {
public:
    QAction_SetShipDisabledBoarding() : QActionShipModifier("QAction_SetShipDisabledBoarding") {}

    static inline const std::string param_DisabledBoarding = "DisabledBoarding";

protected:
    void Modify(const std::shared_ptr<Manifest>& m) override;
};
