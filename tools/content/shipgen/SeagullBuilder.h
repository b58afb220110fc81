#pragma once
// Builds the seagull's model in our axes (y up), flying towards -x with its wings spread
// along z, and the two clips that move its wings (files "<name>.anim.json" beside the
// model):
//   seagull        the root
//     Body         mesh "Body": body, head with its beak, tail
//     Wing_L       mesh "Wing", reaching out along +z from the body's side
//     Wing_R       mesh "Wing", turned half round, reaching out along -z
// "SeagullWingsBeat_ANIM" beats the wings up and down; "SeagullFly_ANIM" holds them
// raised a little, swaying slowly while the bird glides.
#include <string>
#include <utility>
#include <vector>

#include "ShipBuilder.h"

GenModel BuildSeagull();
// The clips: file name and text.
std::vector<std::pair<std::string, std::string>> SeagullClips();
