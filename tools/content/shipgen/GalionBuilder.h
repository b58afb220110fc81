#pragma once
// Builds the figurehead models (the model "galions"): one mesh per figurehead of the
// customisation catalogue and the ships' default one, each standing on its mount point at
// the origin and reaching forward (+z) and up, about four units long before the mount's
// scale. Written out by GltfWriter like the ships.
#include "ShipBuilder.h"

// The mesh the ship models' own figurehead wears, among those of BuildGalions.
inline constexpr const char* defaultGalionMesh = "Default";

GenModel BuildGalions();
// The default figurehead's mesh alone, for a ship model's mount.
std::shared_ptr<Mesh> DefaultGalion();
