#pragma once
// The library's own rotation (four floats x, y, z, w), the form in which the byte stream
// carries it; the game converts its math types to and from it at the boundary. The default
// is the identity rotation, which is also what a short read yields.

namespace Velmora {

struct NetQuaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    bool operator==(const NetQuaternion&) const = default;
};

}  // namespace Velmora
