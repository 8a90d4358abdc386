#pragma once

#include <array>
#include <cstdint>

namespace PelkApp::Content {

// The half matrix both physics records store: entry min(a, b) holds bit max(a, b), set when the layers collide.
// Layers outside 0..31 are refused with a logged error (a read then answers "not ignored").
class LayerCollisionMatrix {
public:
    using Rows = std::array<int32_t, 32>;

    static void IgnoreLayerCollision(Rows& rows, int layerA, int layerB, bool ignore, const char* owner);
    static bool GetIgnoreLayerCollision(const Rows& rows, int layerA, int layerB, const char* owner);

    // The engine's full 32 x 32 matrix read into the half matrix, and written back from it: every ordered
    // pair as the engine's own per-pair setter would leave it.
    static void Pull(Rows& rows, bool (*engineIgnores)(int layerA, int layerB), const char* owner);
    static void Push(const Rows& rows, std::array<uint32_t, 32>& engineMatrix, const char* owner);
};

} // namespace PelkApp::Content
