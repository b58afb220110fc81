#include "world/Location.h"

#include "platform/core/TypeBuilder.h"

void Location::Describe(TypeBuilder<Location>& type) {
    type.Field("area", &Location::area)
        .Field("party", &Location::party)
        .Field("originalParty", &Location::originalParty)
        .Field("size", &Location::size)
        .Field("type", &Location::type)
        .Field("sideQuestsGiverBase", &Location::sideQuestsGiverBase)
        .Field("premiumMap", &Location::premiumMap)
        .Field("treasureIsland", &Location::treasureIsland)
        .Field("hiddenByQuests", &Location::hiddenByQuests);
}
REGISTER_COMPONENT(Location, Component)
