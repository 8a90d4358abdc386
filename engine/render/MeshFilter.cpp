/*
 * Gives a filter its own mesh on first request, copying the shared one so that edits do not reach
 * other holders of it.
 */
#include "engine/render/MeshFilter.h"
#include "engine/data/Reflect.h"

namespace Engine {

const Asset<Mesh>& MeshFilter::GetMesh() {
    // SetSharedMesh drops ownership, so the next request copies again.
    if (m_OwnsInstance && m_SharedMesh) return m_SharedMesh;
    auto copy = m_SharedMesh ? std::make_shared<Mesh>(*m_SharedMesh) : std::make_shared<Mesh>();
    if (m_SharedMesh) copy->SetName(m_SharedMesh->Name() + " Instance");
    m_SharedMesh = std::move(copy);
    m_OwnsInstance = true;
    return m_SharedMesh;
}

} // namespace Engine

ENGINE_TYPE(Engine::MeshFilter, "Engine.MeshFilter") {
    type.Base<Engine::Component>().Field("m_SharedMesh", &Self::m_SharedMesh);
}
