#pragma once
// Quest action: sets whether the sea monster can harm the stored ships, also when the quest
// engine re-creates them. Created by QuestsManager from its campaign item.
#include <string>

#include "quests/QActionShipModifier.h"

class QAction_SetShipKrakenResistant : public QActionShipModifier {
public:
    QAction_SetShipKrakenResistant() : QActionShipModifier("QAction_SetShipKrakenResistant") {}

    static inline const std::string param_KrakenResistant = "KrakenResistant";

protected:
    void Modify(const std::shared_ptr<Manifest>& m) override;
};
