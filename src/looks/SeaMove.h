#pragma once
// The wave mesh: swells with the storm, drifts along world x, and follows the town the
// camera shows or the player's ship in whole tiles, hiding each jump by flattening the
// waves to 30 % and back. Animates only while the moving waves are on (Quality).
#include "platform/core/Component.h"

template <class T> class TypeBuilder;

class SeaMove : public Component {
public:
    void Update() override;
    static void Describe(TypeBuilder<SeaMove>& type);

    // The tile of a coordinate: rounded half away from zero to whole tiles of `size`.
    static int Tile(float coordinate, float size);

    float size = 50;
    int myX = 0, myZ = 0;
    int X = 0, Z = 0;
    float offsetX = 0;
    float speed = 1;
    float yMul = 1;
    // 0 idle, 1 sinking before a tile change, 2 rising after it.
    int jump = 0;
    float time = 1;
    float dt = 0;
};
