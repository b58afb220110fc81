#pragma once
// Quest action: sets the flag the stored ships show (their party stays), also when the
// quest engine re-creates them. Created by QuestsManager from its campaign item.
#include <string>

#include "quests/QActionShipModifier.h"

class QAction_SetShipFlag : public QActionShipModifier {
public:
    QAction_SetShipFlag() : QActionShipModifier("QAction_SetShipFlag") {}

    static inline const std::string param_Flag = "Flag";

protected:
    void Modify(const std::shared_ptr<Manifest>& m) override;
};
