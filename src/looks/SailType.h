#pragma once
// The cuts of a sail; symbols go on square and trapezoid sails.
#include <cstdint>

enum class SailType : int32_t { none = 0, square = 1, trapez = 2, fok = 3, gafel = 4, latin = 5, jonk = 6 };
