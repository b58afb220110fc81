#pragma once
// The library's own 2-D vector (two floats x, y), the form in which the byte stream carries
// it; the game converts its math types to and from it at the boundary.

namespace Velmora {

struct NetVector2 {
    float x = 0.0f;
    float y = 0.0f;

    bool operator==(const NetVector2&) const = default;
};

}  // namespace Velmora
