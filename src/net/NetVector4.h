#pragma once
// The library's own 4-D vector (four floats x, y, z, w), the form in which the byte stream carries
// it; the game converts its math types to and from it at the boundary.

namespace Velmora {

struct NetVector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    bool operator==(const NetVector4&) const = default;
};

}  // namespace Velmora
