#pragma once

#include "engine/core/math/Color.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

#include <vector>

namespace Engine {

class Texture;

// The triangles of a frame's repaint pass: axis-aligned textured quads in screen pixels (top-left origin),
// cut to a clipping rectangle as they are added, then drawn over all cameras in one go, one draw per run
// of quads that share a texture.
class GUIDrawList {
public:
    // uvMin is the uv at the rectangle's top-left corner, uvMax at its bottom-right; a null texture is white.
    void AddQuad(const Rect& screenRect, Vector2 uvMin, Vector2 uvMax, const Color& color, const Texture* texture,
                 const Rect& clip);
    void Clear();
    // Draws everything onto the screen and clears the list.
    void Flush();
    size_t QuadCount() const { return m_Colors.size() / 4; }

private:
    struct Run {
        const Texture* texture;
        size_t firstVertex;
        size_t firstIndex;
        size_t indexCount;
    };
    std::vector<Vector3> m_Positions;
    std::vector<Color> m_Colors;
    std::vector<Vector2> m_Uvs;
    std::vector<int> m_Indices;
    std::vector<Run> m_Runs;
};

} // namespace Engine
