/*
 * Translates between layer names and indices using a content's own table, and builds engine masks
 * from that table's names by matching on the index.
 */
#include "src/app/content/LayerMask.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/physics2d/LayerMask.h"

#include <algorithm>

namespace PelkApp::Content {

int LayerMask::NameToLayer(const Map& map, const std::string& name) {
    const auto found = std::find(map.begin(), map.end(), name);
    return found == map.end() ? -1 : static_cast<int>(found - map.begin());
}

std::string LayerMask::LayerToName(const Map& map, int layer) {
    // The range error and the empty result are separate tests: layer 20 with a ten-entry map
    // returns an empty string without logging.
    if (layer > 31 || layer < 0) Engine::Log::Error(Engine::Format("Layer index is out of bounds: {0}", layer));
    if (layer < 0 || layer >= static_cast<int>(map.size())) return {};
    return map[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(const Map& map, const std::vector<std::string>& names) {
    int mask = 0;
    for (const std::string& name : names) {
        const int layer = NameToLayer(map, name);
        // The map may be longer than the engine's layer count, so an index found in it can still
        // be out of range.
        if (layer < 0 || layer >= Engine::LayerMask::LayerCount) continue;
        const std::string engineName = Engine::LayerMask::LayerToName(layer);
        if (engineName.empty()) continue;
        mask |= Engine::LayerMask::GetMask({engineName});
    }
    return mask;
}

} // namespace PelkApp::Content
