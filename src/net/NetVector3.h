#pragma once
// The library's own 3-D vector (three floats x, y, z), the form in which the byte stream carries
// it; the game converts its math types to and from it at the boundary.

namespace Velmora {

struct NetVector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    bool operator==(const NetVector3&) const = default;
};

}  // namespace Velmora
