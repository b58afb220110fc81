/*
 * On the first frame that finds a player ship in the wanted area, draws meetings until one exists
 * or the tries run out, and logs the outcome.
 */
#include "SceneSmugglerRumour.h"

#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "quests/Mission_Smuggler.h"
#include "ships/ShipControl.h"
#include "state/Player.h"
#include "state/eCargo.h"

void SceneSmugglerRumour::Describe(TypeBuilder<SceneSmugglerRumour>& type) {
    type.Field("inArea", &SceneSmugglerRumour::inArea).Field("tries", &SceneSmugglerRumour::tries);
}

REGISTER_COMPONENT(SceneSmugglerRumour, Component)

void SceneSmugglerRumour::Update() {
    if (told_ || Player::area != inArea || !ShipControl::GetShip()) return;
    // Static and set before the draws, so a failed search is not repeated, even by another
    // instance of the component.
    told_ = true;
    for (int i = 0; i < tries && !Mission_Smuggler::HasMission(); ++i) Mission_Smuggler::Generate();
    if (!Mission_Smuggler::HasMission()) {
        Log::Warning("SceneSmugglerRumour: no meeting found");
        return;
    }
    Log::Info("SceneSmugglerRumour: meeting in area " + std::to_string(Mission_Smuggler::area) + " for goods " +
              std::to_string(ToInt(Mission_Smuggler::cargo)));
}
