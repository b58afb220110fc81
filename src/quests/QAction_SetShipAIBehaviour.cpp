/*
 * Sends the behaviour's integer value as a message to the ship's game object; a ship with no
 * receiver for it is accepted without an error.
 */
#include "quests/QAction_SetShipAIBehaviour.h"

#include "platform/core/GameObject.h"
#include "quests/ProjectItem.h"
#include "ships/Ship.h"
#include "state/Manifest.h"
#include "state/eAI.h"

void QAction_SetShipAIBehaviour::Modify(const std::shared_ptr<Manifest>& m) {
    m->ship->gameObject()->SendMessage("SetBehaviour", static_cast<int>(data->EnumValue<eAI>(param_AIBehaviour)),
                                       SendMessageOptions::DontRequireReceiver);
}
