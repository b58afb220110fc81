#include "platform/math/Vector4.h"

#include <cmath>

// In double, so that very long vectors do not overflow on the way.
float Vector4::magnitude() const {
    double xx = x, yy = y, zz = z, ww = w;
    return static_cast<float>(std::sqrt(xx * xx + yy * yy + zz * zz + ww * ww));
}
