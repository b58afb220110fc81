#pragma once
// The land mask "Shoreline" in its two-level chunked raster (see src/world/Shoreline.h):
// 1/64 degree cells over the globe, the world square placed at 262 E, 6 N with 0.8 degrees
// per map unit; chunks wholly water or land are stored as such.
#include <cstdint>
#include <vector>

class LandShape;

std::vector<std::uint8_t> WriteShoreline(const LandShape& land);
