#include "src/app/content/LayerCollisionMatrix.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace PelkApp::Content {

namespace {

bool IsLayer(int layer) {
    return layer >= 0 && layer < 32;
}

bool CheckLayers(int layerA, int layerB, const char* owner) {
    if (IsLayer(layerA) && IsLayer(layerB)) return true;
    Engine::Log::Error(Engine::Format("[{0}] Layer index is out of bounds: {1}, {2}", owner, layerA, layerB));
    return false;
}

} // namespace

void LayerCollisionMatrix::IgnoreLayerCollision(Rows& rows, int layerA, int layerB, bool ignore, const char* owner) {
    if (!CheckLayers(layerA, layerB, owner)) return;
    const int row = std::min(layerA, layerB);
    const uint32_t bit = 1u << std::max(layerA, layerB);
    uint32_t value = static_cast<uint32_t>(rows[row]);
    value = ignore ? (value & ~bit) : (value | bit);
    rows[row] = static_cast<int32_t>(value);
}

bool LayerCollisionMatrix::GetIgnoreLayerCollision(const Rows& rows, int layerA, int layerB, const char* owner) {
    if (!CheckLayers(layerA, layerB, owner)) return false;
    const int row = std::min(layerA, layerB);
    const uint32_t bit = 1u << std::max(layerA, layerB);
    return (static_cast<uint32_t>(rows[row]) & bit) == 0;
}

} // namespace PelkApp::Content
