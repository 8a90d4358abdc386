/*
 * Builds a quad mesh once, on the first Update, and gives it to the object's mesh filter. Each
 * later Update only rewrites the four corner colours, so changes to the orientation or the colours
 * show without a rebuild. OnDestroy takes the mesh back out of the filter and destroys it.
 */
#include "src/utils/Gradient.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

ENGINE_TYPE(PelkUtils::Gradient, "PelkUtils.Gradient") {
    type.Base<Engine::Behaviour>()
        .Field("Orientation", &Self::Orientation, PelkUtils::GradientOrientation::Vertical)
        .Field("From", &Self::From, Engine::Color(0, 0, 0, 1))
        .Field("To", &Self::To, Engine::Color(1, 1, 1, 1));
}

namespace PelkUtils {

Gradient::Gradient(const Gradient& other)
    : Engine::Behaviour(other), Orientation(other.Orientation), From(other.From), To(other.To) {}

void Gradient::Build() {
    m_Vertices = {{-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {-0.5f, -0.5f, 0.0f}};
    // Two triangles share the diagonal from top left to bottom right. The vertex order must match
    // the corner order Update uses for colours.
    m_Triangles = {0, 1, 2, 0, 2, 3};
    m_Mesh = Engine::Mesh::Create(m_Vertices, m_Triangles);
    m_Mesh->SetName("Gradient");
    m_Mesh->SetHideFlags(Engine::HideFlags::HideAndDontSave);
    if (auto* filter = GetComponent<Engine::MeshFilter>()) filter->SetSharedMesh(m_Mesh);
}

void Gradient::Update() {
    if (!m_Mesh) Build();
    const Engine::Color32 from(From), to(To);
    // Corners: top left, top right, bottom right, bottom left.
    if (Orientation == GradientOrientation::Horizontal)
        m_Colors = {from, to, to, from};
    else
        m_Colors = {from, from, to, to};
    m_Mesh->SetColors(std::vector<Engine::Color32>(m_Colors.begin(), m_Colors.end()));
}

void Gradient::OnDestroy() {
    if (!m_Mesh) return;
    // The filter is cleared only if it still shows this mesh; one assigned by other code stays.
    if (auto* filter = GetComponent<Engine::MeshFilter>(); filter && filter->SharedMesh() == m_Mesh)
        filter->SetSharedMesh(nullptr);
    Engine::Object::DestroyImmediate(m_Mesh.get());
    m_Mesh.reset();
}

} // namespace PelkUtils
