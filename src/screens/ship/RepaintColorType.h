#pragma once
// The parts of a ship the repaint screen paints (values fixed).
#include <cstdint>

enum class RepaintColorType : int32_t { Hull = 0, ExtraCabin = 1, Rig = 2, Sails = 3, SailSymbol = 4, Galion = 5 };
