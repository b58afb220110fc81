#pragma once
// The library's own colour (four floats r, g, b, a), the form in which the byte stream carries
// it; the game converts its math types to and from it at the boundary.

namespace Velmora {

struct NetColor {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    bool operator==(const NetColor&) const = default;
};

}  // namespace Velmora
