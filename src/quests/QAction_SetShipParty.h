#pragma once
// Quest action: turns the stored ships to a party, also when the quest engine re-creates
// them; a ship turned to the player's party joins the player's fleet, one of the player's
// ships turned to another party leaves it. Created by QuestsManager from its campaign item.
#include <string>

#include "quests/QActionShipModifier.h"

class QAction_SetShipParty : public QActionShipModifier {
public:
    QAction_SetShipParty() : QActionShipModifier("QAction_SetShipParty") {}

    static inline const std::string param_Party = "Party";

protected:
    void Modify(const std::shared_ptr<Manifest>& m) override;
};
