#pragma once

#include "src/mesh/MeshAnimation.h"

namespace PelkMesh {

// Hands an animation to the animator on the same object.
class IMeshAnimatorSource {
public:
    virtual ~IMeshAnimatorSource() = default;
    // Null when there is none.
    virtual MeshAnimation* Animation() const = 0;
};

} // namespace PelkMesh
