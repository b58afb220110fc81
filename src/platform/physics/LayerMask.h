#pragma once
// The 32 physics layers, their names and masks of them. The names are process-wide, as the
// engine's project settings are: the built-in layers are named from the start, the game's
// own layers are named once from its settings at start-up. Used from the game thread only.
#include <initializer_list>
#include <string>
#include <string_view>

struct LayerMask {
    // A set of layers: bit n stands for layer n.
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}
    constexpr operator int() const { return value; }

    static constexpr int layerCount = 32;

    // The index of the layer with this name (the lowest one when several share it), or -1
    // when no layer has it. The empty name is never found.
    static int NameToLayer(std::string_view name);
    // The name of the layer, empty when it is unnamed or the index lies outside 0..31.
    static std::string LayerToName(int layer);
    // The mask of the named layers; names that no layer has add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);

    // Names a layer (an empty name makes it unnamed again). The built-in layers 0
    // "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water" and 5 "UI" keep their
    // names: giving one its own name again is accepted, another name is refused. An
    // index outside 0..31 is refused. Refusals are logged and return false.
    static bool SetLayerName(int layer, std::string_view name);
};
