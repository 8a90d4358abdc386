#pragma once

#include <string>
#include <vector>

namespace PelkApp::Content {

// Lookups over a content's own layer-name table (names by layer index), for contents whose layer names differ
// from the engine's.
class LayerMask {
public:
    using Map = std::vector<std::string>;

    // The first index of the name in the map; -1 when absent.
    static int NameToLayer(const Map& map, const std::string& name);
    // A layer outside 0..31 logs "Layer index is out of bounds: {0}"; a negative layer or one past the map
    // gives the empty string.
    static std::string LayerToName(const Map& map, int layer);
    // Each name goes through the map to its index, then to the engine's name of that layer, then into the
    // engine's mask; names missing from the map or layers the engine has not named add nothing.
    static int GetMask(const Map& map, const std::vector<std::string>& names);
};

} // namespace PelkApp::Content
