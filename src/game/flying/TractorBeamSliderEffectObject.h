#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace Engine {
class Material;
} // namespace Engine

namespace Aerivo::Flying {

// One translucent band of the tractor beam: it runs on the beam's two side rails from the plane end to the UFO
// end once a second, over and over, and pulses.
class TractorBeamSliderEffectObject : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(TractorBeamSliderEffectObject);

public:
    // The band's quad; unlike the beam's its normals are recalculated.
    static Engine::Asset<Engine::Mesh> CreateMesh(float width, float height);

    void Init(const Engine::Asset<Engine::Material>& material, const Engine::Color& color);
    // A and D, B and C are the ends of the two rails (A and B at the UFO); move is added to the band's place
    // along them, wrapped into [0, 1).
    void UpdateEffect(const Engine::Vector3& a, const Engine::Vector3& b, const Engine::Vector3& c,
                      const Engine::Vector3& d, float move);

    float Size() const { return m_Size; }
    float CurrentPercentOverRail() const { return m_CurrentPercentOverRail; }
    void SetCurrentPercentOverRail(float percent) { m_CurrentPercentOverRail = percent; }
    float CurrentVal() const { return m_CurrentVal; }
    void SetCurrentVal(float value) { m_CurrentVal = value; }
    const Engine::Color& Color() const { return m_Color; }
    const Engine::Asset<Engine::Mesh>& Mesh() const { return m_Mesh; }
    Engine::MeshRenderer* Renderer() const { return m_Renderer.Get(); }

private:
    float m_Size = 0.3f; // the band's length along the beam
    Engine::Ref<Engine::Transform> m_Transform;
    Engine::Asset<Engine::Mesh> m_Mesh;
    Engine::Ref<Engine::MeshRenderer> m_Renderer;
    float m_CurrentPercentOverRail = 0.0f; // 0 at the UFO end
    float m_CurrentVal = 0.0f;             // phase of the pulse
    Engine::Color m_Color;
};

} // namespace Aerivo::Flying
