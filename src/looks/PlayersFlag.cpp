/*
 * Looks up the material for Player::flag at the moment of the call; an object without a Renderer
 * is left unchanged.
 */
#include "looks/PlayersFlag.h"

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "state/Party.h"
#include "state/Player.h"

void PlayersFlag::PutOn(const Component& on) {
    if (auto* r = on.GetComponent<Renderer>()) r->SetSharedMaterial(Party::GetFlagMaterial(Player::flag));
}
