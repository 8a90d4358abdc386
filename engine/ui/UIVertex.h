/*
 * Defines the plain vertex value that UI geometry is built from, with defaults that make a partly
 * filled vertex usable, and an equality over all its fields.
 */
#pragma once

#include "engine/core/math/Color32.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"

namespace Engine::UI {

// One vertex of a canvas graphic, in the graphic's rectangle space (y up).
struct UIVertex {
    Vector3 position = Vector3::Zero();
    Vector3 normal{0.0f, 0.0f, -1.0f};
    // The default tangent runs along x, at right angles to the default normal.
    Vector4 tangent{1.0f, 0.0f, 0.0f, -1.0f};
    Color32 color{255, 255, 255, 255};
    Vector2 uv0;
    Vector2 uv1;

    static UIVertex Simple() { return {}; }
};

inline bool operator==(const UIVertex& a, const UIVertex& b) {
    return a.position == b.position && a.normal == b.normal && a.tangent == b.tangent && a.color.r == b.color.r &&
           a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a && a.uv0 == b.uv0 &&
           a.uv1 == b.uv1;
}

} // namespace Engine::UI
