#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/ui/TextAnchor.h"

namespace Engine {
class Material;
class Mesh;
class RenderTexture;
class Transform;
} // namespace Engine

namespace PelkPhoto::Presets {

// What the logo and mesh presets share: placing a mesh by a nine-way anchor in pixels and drawing it once
// into the photograph.
class PhotoOverlay {
public:
    // The centre in pixels (origin at the lower left) of a mesh of that size drawn at ratio × scale, held
    // paddingX / paddingY pixels from the edges; (0, 0, 0) for an anchor outside the nine.
    static Engine::Vector3 Position(Engine::UI::TextAnchor anchor, int width, int height, float meshWidth,
                                    float meshHeight, float ratio, float scale, float paddingX, float paddingY);
    // The photograph's width over the mesh's; 0 for a mesh without width, which then draws nothing.
    static float Ratio(int photoWidth, float meshWidth);
    static void Draw(Engine::RenderTexture* texture, Engine::Transform* cameraTransform, const Engine::Mesh& mesh,
                     Engine::Material& material, const Engine::Vector3& position, float scale);
};

} // namespace PelkPhoto::Presets
