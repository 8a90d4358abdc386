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
};

} // namespace PelkApp::Content
