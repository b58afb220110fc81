/*
 * Hands itself to PlayersFlag on each enable and keeps no state.
 */
#include "looks/FlagHomeParty.h"

#include "looks/PlayersFlag.h"
#include "platform/core/TypeBuilder.h"

REGISTER_COMPONENT(FlagHomeParty, Component)

void FlagHomeParty::OnEnable() { PlayersFlag::PutOn(*this); }
