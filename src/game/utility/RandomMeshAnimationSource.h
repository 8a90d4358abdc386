#pragma once

#include "src/mesh/MeshAnimation.h"
#include "src/mesh/MeshAnimationSource.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

#include <vector>

namespace Aerivo::Utility {

// Gives the mesh animation source on its object one of its animations, picked at random when it starts.
class RandomMeshAnimationSource : public Engine::Behaviour {
public:
    const std::vector<Engine::Asset<PelkMesh::MeshAnimation>>& MeshAnimations() const { return m_MeshAnimations; }
    void SetMeshAnimations(std::vector<Engine::Asset<PelkMesh::MeshAnimation>> animations) {
        m_MeshAnimations = std::move(animations);
    }

protected:
    void Start() override;

private:
    ENGINE_TYPE_ACCESS(RandomMeshAnimationSource);

    std::vector<Engine::Asset<PelkMesh::MeshAnimation>> m_MeshAnimations;
    Engine::Ref<PelkMesh::MeshAnimationSource> m_Source;
};

} // namespace Aerivo::Utility
