/*
 * Connects an enabled renderer to the subsystem that draws it, and manages its material and world
 * bounds. Enabling adds it to the subsystem's list and disabling takes it out, so cameras need no
 * scene search. The material starts out shared, and GetMaterial swaps in a private copy the first
 * time it is asked for.
 */
#include "engine/render/Renderer.h"
#include "engine/data/Reflect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSubsystem.h"

namespace Engine {

// m_OwnsInstance stays false in the copy: both renderers now hold the same material, so the copy's
// first GetMaterial must clone it again. Visibility and registration also start fresh.
Renderer::Renderer(const Renderer& other)
    : Behaviour(other), m_SharedMaterial(other.m_SharedMaterial), m_PropertyBlock(other.m_PropertyBlock),
      m_SortingOrder(other.m_SortingOrder), m_CastShadows(other.m_CastShadows),
      m_ReceiveShadows(other.m_ReceiveShadows), m_ReflectionProbeUsage(other.m_ReflectionProbeUsage),
      m_LightProbeUsage(other.m_LightProbeUsage), m_MotionVectors(other.m_MotionVectors) {}

void Renderer::OnEngineEnable() {
    RenderSubsystem::Current().AddRenderer(this);
}

void Renderer::OnEngineDisable() {
    // Unlike enabling, this tolerates a missing subsystem, as there is then no list to leave.
    if (auto* render = Runtime::Current().FindSubsystem<RenderSubsystem>()) render->RemoveRenderer(this);
}

void Renderer::SetSharedMaterial(Asset<Material> material) {
    m_SharedMaterial = std::move(material);
    // The new material may be shared with others, so the next GetMaterial has to copy it.
    m_OwnsInstance = false;
}

const Asset<Material>& Renderer::GetMaterial() {
    if (m_OwnsInstance && m_SharedMaterial) return m_SharedMaterial;
    const Material& source = m_SharedMaterial ? *m_SharedMaterial : *Material::DefaultVertexColor();
    // source may refer to the object m_SharedMaterial holds, so the copy and its name are finished
    // before that pointer is replaced.
    auto copy = Material::Create(source);
    copy->SetName(source.Name() + " (Instance)");
    m_SharedMaterial = std::move(copy);
    m_OwnsInstance = true;
    return m_SharedMaterial;
}

Bounds Renderer::GetBounds() const {
    const Transform* t = GetTransform();
    const Mesh* mesh = RenderMesh();
    if (!mesh || mesh->RenderVertices().empty()) return Bounds(t->Position(), Vector3::Zero());
    const Bounds local = mesh->GetBounds();
    const Matrix4x4 m = t->LocalToWorldMatrix();
    // The box around the transformed box: centre moves, extents go through the absolute matrix.
    const Vector3 c = m.MultiplyPoint3x4(local.center);
    const Vector3 e = local.extents;
    Vector3 extents;
    // Absolute values keep extents from cancelling or turning negative. With a quarter turn about
    // z, row 0 is (0, -1, 0), so local extents (1, 2, 0) give a world x extent of 2.
    for (int row = 0; row < 3; ++row)
        extents[row] = std::fabs(m(row, 0)) * e.x + std::fabs(m(row, 1)) * e.y + std::fabs(m(row, 2)) * e.z;
    Bounds world;
    world.center = c;
    world.extents = extents;
    return world;
}

} // namespace Engine

ENGINE_TYPE(Engine::Renderer, "Engine.Renderer") {
    type.Base<Engine::Behaviour>()
        .Abstract()
        .Field("m_SharedMaterial", &Self::m_SharedMaterial)
        .Field("m_SortingOrder", &Self::m_SortingOrder)
        .Field("m_CastShadows", &Self::m_CastShadows)
        .Field("m_ReceiveShadows", &Self::m_ReceiveShadows)
        .Field("m_ReflectionProbeUsage", &Self::m_ReflectionProbeUsage)
        .Field("m_LightProbeUsage", &Self::m_LightProbeUsage)
        .Field("m_MotionVectors", &Self::m_MotionVectors);
}
