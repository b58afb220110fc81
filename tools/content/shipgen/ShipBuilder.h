#pragma once
// Builds one ship class's model in our axes (left-handed, y up, bow along +z, right along
// +x): the meshes of hull, deck, masts with yards, sails and guns, and the tree of named
// nodes the ship templates are made from. Written out by GltfWriter.
//
// The tree, with the root named after the class:
//   Hull                     the hull node: local z 0, scale 1
//     HullRight              the hull's right half (x >= 0), extras {"_HP": 1}
//     Deck, Head, TOP_VIEW, BarrelPos, Funnel (steamers), Tower (the submarine)
//     DefaultGalion          the figurehead mount on the bow's top (all but the submarine),
//                            extras {"galion": 1}, scaled by the hull's length
//       Figure               the default figurehead's mesh
//     Rig                    the rig root (masted classes), its pieces below it, each with
//                            extras {"rig": [segment, level, kind, cut], "hooks": {name:
//                            point in the piece's frame}} (looks/RigType.h, SailType.h):
//       Mast_<i>_<l>         mast i's piece of level l, in the hull's frame
//       Shrouds_<i>          the shrouds' two deck hooks
//       Yard_<i>_<l>, Boom_<i>, Yard_<i> (lateen)   at their pivots, extras "yard": its cut
//       Sail_<i>_<l>         at its pivot (the yard's line, the mast for fore-and-aft
//                            sails), extras "sail": its cut, "sailGroup": 0 front | 1 back
//       Bowsprit, Jib        the jib is placed on its stay by the rig at run time
//   Battery_right, Battery_front, Battery_back   extras {"dir": 0 | 2 | 3}
//     Cannon_<k>             facing out of the battery (its forward), mesh "Cannon"
//       Muzzle               where the ball leaves
//   Mortar (where the class carries one)
//     Muzzle
//   Colliders
//     Col_hull, Col_sail, Col_bow   (two levels below the root) extras {"zone": "hull" |
//                          "sail" | "bow", "size": [x, y, z]}: a box of that size centred
//                          on the node
#include <memory>
#include <string>
#include <vector>

#include "ShipClass.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class Mesh;

struct GenNode {
    std::string name;
    int parent = -1;
    Vector3 position;
    Quaternion rotation;
    int mesh = -1;
    std::string extras;  // JSON text, empty for none
    Vector3 scale = Vector3::one;
};

struct GenModel {
    std::string name;
    std::vector<std::shared_ptr<Mesh>> meshes;
    std::vector<GenNode> nodes;  // parents first
};

GenModel BuildShip(const ShipClass& ship);
