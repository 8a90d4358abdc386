/*
 * Keeps layer collisions as one bit per unordered pair and converts between that form and the
 * engine's matrix. Reads and writes of a pair share one bounds check and one min/max ordering, so
 * (a, b) and (b, a) reach the same bit.
 */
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
    // For layers 8 and 3 this is bit 8 (256) of row 3. The work is done unsigned because layer 31
    // lands on the sign bit of the stored int32_t.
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

void LayerCollisionMatrix::Pull(Rows& rows, bool (*engineIgnores)(int, int), const char* owner) {
    // Both orders of a pair write the same bit, so the later visit, with the larger layer as a,
    // decides.
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b)
            IgnoreLayerCollision(rows, a, b, engineIgnores(a, b), owner);
}

void LayerCollisionMatrix::Push(const Rows& rows, std::array<uint32_t, 32>& engineMatrix, const char* owner) {
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b) {
            // One stored bit fills two engine bits: row 3 bit 8 gives engineMatrix[3] bit 8 and
            // engineMatrix[8] bit 3.
            const uint32_t bit = 1u << b;
            if (GetIgnoreLayerCollision(rows, a, b, owner))
                engineMatrix[a] &= ~bit;
            else
                engineMatrix[a] |= bit;
        }
}

} // namespace PelkApp::Content
