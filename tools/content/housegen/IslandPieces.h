#pragma once
// One generated piece of a place and the treasure island's list of them.
#include <functional>
#include <string>
#include <vector>

#include "Builder.h"

struct Piece {
    std::string list;
    int index;
    std::function<void(Builder&)> build;
    // House pieces are "p_house_..."; the town's waterfront, walls, ends and church
    // "p_town_..."; the treasure island's "p_island_...".
    std::string prefix = "p_house_";
    // The folder under the assets' root.
    std::string folder = "House";
    std::string Name() const { return prefix + list + "_" + std::to_string(index); }
};

// The treasure island's models, written under TreasureIsland/ as "p_island_<kind>_0":
// the obstacles by cell value (stones, palm, palms2, rock, palms3, palmA, palmB, barrel,
// crate, mast, palmC), each standing on y = 0 within its cell of 5 x 5; the clue marks
// of the four walking directions and of the treasure, flat in the x-y plane facing -z
// for the clue row; the sailor, 1.8 high facing +z; and the path arrow, flat on the
// ground pointing +z. Every vertex carries its colour.
std::vector<Piece> IslandPieces();
