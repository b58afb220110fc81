#pragma once
// Quest action: sets the immortality of the stored ships, with or without the fog, also
// when the quest engine re-creates them. Created by QuestsManager from its campaign item.
#include <string>

#include "quests/QActionShipModifier.h"

class QAction_SetShipImmortal : public QActionShipModifier {
public:
    QAction_SetShipImmortal() : QActionShipModifier("QAction_SetShipImmortal") {}

    static inline const std::string param_Immortal = "Immortal";
    static inline const std::string param_UseImmortalFog = "UseImmortalFog";

protected:
    void Modify(const std::shared_ptr<Manifest>& m) override;
};
