/*
 * Keeps one process-wide table of layer names and turns names into indices and masks by searching
 * it from layer 0 up. Lookups and renames share the table, which starts with the built-in names
 * filled in.
 */
#include "platform/physics/LayerMask.h"

#include <array>

#include "platform/log/Log.h"

namespace {

struct LayerNames {
    std::array<std::string, LayerMask::layerCount> names;
    std::array<bool, LayerMask::layerCount> builtIn{};

    LayerNames() {
        const std::pair<int, const char*> defaults[] = {
            {0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}};
        for (const auto& [index, name] : defaults) {
            names[index] = name;
            builtIn[index] = true;
        }
    }
};

// Built on first use, so the names are there for code that runs during static start-up.
LayerNames& Names() {
    static LayerNames names;
    return names;
}

bool ValidLayer(int layer) { return layer >= 0 && layer < LayerMask::layerCount; }

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold an empty string, so without this test the empty name would match the
    // first of them, at start layer 3.
    if (name.empty()) return -1;
    const LayerNames& table = Names();
    for (int i = 0; i < layerCount; ++i) {
        if (table.names[i] == name) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (!ValidLayer(layer)) return {};
    return Names().names[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        // "Default" and "UI" give 1 | 32 = 33. The shift is unsigned because layer 31 reaches the
        // top bit; a mask with that layer comes out negative as an int.
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

bool LayerMask::SetLayerName(int layer, std::string_view name) {
    if (!ValidLayer(layer)) {
        Log::Error("LayerMask.SetLayerName: layer " + std::to_string(layer) +
                   " is outside 0..31");
        return false;
    }
    LayerNames& table = Names();
    if (table.builtIn[layer] && table.names[layer] != name) {
        Log::Error("LayerMask.SetLayerName: built-in layer " + std::to_string(layer) + " \"" +
                   table.names[layer] + "\" cannot be renamed to \"" + std::string(name) + "\"");
        return false;
    }
    table.names[layer] = std::string(name);
    return true;
}
