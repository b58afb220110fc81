/*
 * Hands itself to PlayersFlag on each enable and keeps no state.
 */
#include "looks/FlagInMenu.h"

#include "looks/PlayersFlag.h"
#include "platform/core/TypeBuilder.h"

REGISTER_COMPONENT(FlagInMenu, Component)

void FlagInMenu::OnEnable() { PlayersFlag::PutOn(*this); }
