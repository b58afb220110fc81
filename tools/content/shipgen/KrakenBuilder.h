#pragma once
// Builds the sea monster's model in our axes (y up): a rounded body rising from the water
// and one tapering, curling tentacle mesh that the monster's six tentacle nodes share.
//   kraken                 the root
//     Body                 mesh "Body"
//     Tentacle_<1..6>      mesh "Tentacle", around the body, each turned outwards
#include "ShipBuilder.h"

GenModel BuildKraken();
