#pragma once
// Thins the rocks of an area scene by a fixed table, so that each area keeps the same
// rocks on every visit. A component of the area scene object that holds the rocks.
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
template <class T> class TypeBuilder;

class RandomSceneRocks : public Component {
public:
    // Destroys rock i when rnd[(|area| + i) mod 64] is 0.
    void Start() override;
    // Whether rock i stays in the area.
    static bool Keeps(int area, int i);

    static void Describe(TypeBuilder<RandomSceneRocks>& type);

    std::vector<Ref<GameObject>> rocks;
    static const std::array<int, 64> rnd;
};
