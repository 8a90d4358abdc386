#pragma once

#include "engine/core/Asset.h"
#include "engine/render/Mesh.h"
#include "engine/ui/CharacterInfo.h"

namespace PelkDebug {

// One character's glyph for world-space text: the font's placement of it and its quad, absent while the font
// has no glyph for it.
class CharMesh {
public:
    Engine::UI::CharacterInfo CharInfo;
    Engine::Asset<Engine::Mesh> Mesh;

    // A quad over the glyph's bounds times `scale`, textured from the glyph's corners in the font's atlas.
    static Engine::Asset<Engine::Mesh> CreateMesh(const Engine::UI::CharacterInfo& info, float scale);
    // Rewrites the quad's vertices and texture coordinates the same way.
    static void UpdateMesh(Engine::Mesh& mesh, const Engine::UI::CharacterInfo& info, float scale);
};

} // namespace PelkDebug
