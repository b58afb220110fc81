#pragma once
// The generator of a town's area scene: builds the town's island from a heightmap picked
// by the area number (no reseed from the clock afterwards, so the town looks the same on
// every visit) and then places the town's fort. A component of the area template's root.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class FortGenerator;
class GameObject;
class Texture2D;
template <class T> class TypeBuilder;

class Location_GenerateTownIsland : public Component {
public:
    void Start() override;

    static void Describe(TypeBuilder<Location_GenerateTownIsland>& type);

    // The island object (its IslandGenerator answers "SetSeed", "SetHMap", "InitRandom").
    Ref<GameObject> island;
    // Heightmaps to choose from; with none the island is not asked to build.
    std::vector<std::shared_ptr<Texture2D>> hmap;
    // The town's fort, may be none.
    Ref<FortGenerator> fort;

private:
    Routine BuildIsland();
    Routine BuildFort();
};
