#pragma once

#include "engine/core/Ref.h"
#include "engine/core/math/Bounds.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/render/CustomDrawRenderer.h"
#include "engine/render/ParticleSystemRenderSpace.h"

#include <vector>

namespace Engine {

class ParticleSystem;

// Draws the live particles of the ParticleSystem on the same object as quads, in the camera's back-to-front
// draw at the depth of the particles' box, for every render of every camera. A particle's quad is centred
// on it, its side the particle's current size (world units), its vertex colour the current colour, its uv
// 0..1 from the bottom left; the renderer's material (`_Color`, `_TintColor`, `_MainTex`) and property block
// apply as for meshes. Particles draw in emission order, the newest on top.
class ParticleSystemRenderer : public CustomDrawRenderer {
public:
    ParticleSystemRenderer() = default;
    ParticleSystemRenderer(const ParticleSystemRenderer& other);

    ParticleSystemRenderSpace Alignment() const { return m_Alignment; }
    void SetAlignment(ParticleSystemRenderSpace alignment) { m_Alignment = alignment; }

    // The world box around the quads of the live particles (a zero box at the object's position when
    // there are none), kept current for the camera's culling and sort.
    Bounds GetBounds() const override;

protected:
    void Awake() override;
    void OnCustomDraw(const CustomDraw& draw) override;

private:
    ENGINE_TYPE_ACCESS(ParticleSystemRenderer);
    ParticleSystem* System() const;

    ParticleSystemRenderSpace m_Alignment = ParticleSystemRenderSpace::View;
    mutable Ref<ParticleSystem> m_System;
    // Quad buffers kept between draws, so a steady number of particles draws without allocating.
    std::vector<Vector3> m_Positions;
    std::vector<Color> m_Colors;
    std::vector<Vector2> m_UV;
    std::vector<int> m_Indices;
};

} // namespace Engine
