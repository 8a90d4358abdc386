#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include <optional>
#include <vector>

namespace Engine {
class Material;
class Texture2D;
} // namespace Engine

namespace Aerivo::Flying {

class TractorBeamSliderEffectObject;

// The UFO's green beam: a quad from the UFO down to the plane, redrawn every frame, with ten bands sliding up it.
// Three zero vectors collapse it and its bands: the beam is then invisible.
class TractorBeam : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(TractorBeam);

public:
    static constexpr int BandCount = 10;

    // A quad named "TractorBeamMesh": corners (±w, ±h, 0.01), two triangles.
    static Engine::Asset<Engine::Mesh> CreateMesh(float width, float height);
    // The 1 × 1 green texture the beam and its bands are drawn with.
    static Engine::Asset<Engine::Texture2D> CreateTexture();
    // Names the object "TractorBeam" and draws the quad on it with the shared material, whose own copy takes the
    // green texture and the colour (used by the beam and by its bands).
    static Engine::MeshRenderer* AddQuadRenderer(Engine::GameObject* object, const Engine::Asset<Engine::Mesh>& mesh,
                                                 const Engine::Asset<Engine::Material>& material,
                                                 const Engine::Color& color);

    void Init(const Engine::Asset<Engine::Material>& material);
    // From the UFO's position to the plane's, the far edge along the plane's right axis; vertices are in the
    // beam's space, which sits at the UFO and ignores its tilt.
    void UpdateBeam(const Engine::Vector3& from, const Engine::Vector3& to, const Engine::Vector3& right);

    const Engine::Asset<Engine::Mesh>& Mesh() const { return m_Mesh; }
    Engine::MeshRenderer* Renderer() const { return m_Renderer.Get(); }
    float CurrentVal() const { return m_CurrentVal; }
    // The bands, in order; empty before Init.
    std::vector<TractorBeamSliderEffectObject*> Effect() const;

private:
    Engine::Ref<Engine::Transform> m_Transform;
    std::optional<std::vector<Engine::Ref<TractorBeamSliderEffectObject>>> m_Effect;
    Engine::Asset<Engine::Mesh> m_Mesh;
    Engine::Ref<Engine::MeshRenderer> m_Renderer;
    float m_CurrentVal = 0.0f; // phase of the pulse
};

} // namespace Aerivo::Flying
