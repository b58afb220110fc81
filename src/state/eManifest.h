#pragma once
// The kind of a Manifest record: a town building or a ship. The record line begins "b" or "s".
enum class eManifest : int {
    building = 0,
    ship = 1,
};
