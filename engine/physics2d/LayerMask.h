#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

// The 32 layer names, shared by 2D and 3D physics. Defaults: 0 "Default", 1 "TransparentFX",
// 2 "Ignore Raycast", 4 "Water", 5 "UI"; the others are unnamed. A mask has bit n set for layer n.
class LayerMask {
public:
    static constexpr int LayerCount = 32;
    static constexpr int AllLayers = -1;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    // What queries test by default: every layer but "Ignore Raycast".
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;

    // The layer of that name, or -1 (an empty name never matches).
    static int NameToLayer(std::string_view name);
    // The name of the layer; an empty text for an unnamed layer, and for one outside 0..31 (logged).
    static std::string LayerToName(int layer);
    // Names layer 0..31; anything else is refused (logged).
    static void SetLayerName(int layer, std::string name);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
};

} // namespace Engine
