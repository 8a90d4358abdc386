/*
 * Holds one shared table of 32 layer names and translates between names, numbers and bit masks.
 * Lookups scan the table from layer 0, so when two layers share a name the lower number wins.
 */
#include "engine/physics2d/LayerMask.h"

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"

#include <array>

namespace Engine {

namespace {

std::array<std::string, LayerMask::LayerCount>& Names() {
    static std::array<std::string, LayerMask::LayerCount> names;
    return names;
}

void ResetNames() {
    auto& names = Names();
    for (auto& name : names)
        name.clear();
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
}

// Fills in the defaults during static initialisation; the comma expression exists to run
// ResetNames.
const bool s_Initialised = (ResetNames(), true);
ENGINE_STATIC_RESET(ResetNames);

} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    (void)s_Initialised;
    // Unnamed layers are stored as empty strings, so without this check an empty name would find
    // layer 3 under the defaults.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < LayerCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= LayerCount) {
        Log::ErrorFormat("Layer index is out of bounds: {0}", layer);
        return {};
    }
    return Names()[static_cast<size_t>(layer)];
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= LayerCount) {
        Log::ErrorFormat("Layer index is out of bounds: {0}", layer);
        return;
    }
    Names()[static_cast<size_t>(layer)] = std::move(name);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    // Unsigned so that layer 31 can be shifted into the top bit. With the default names, "Default"
    // and "Water" give 1 | 16 = 17.
    unsigned mask = 0;
    for (std::string_view name : names)
        if (int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return static_cast<int>(mask);
}

} // namespace Engine
