#pragma once
// The handle of a collider in a PhysicsWorld. The world hands them out and never hands out
// the same value twice; 0 is no collider.
#include <cstdint>

using ColliderId = std::uint32_t;
