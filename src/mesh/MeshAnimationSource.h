#pragma once

#include "src/mesh/IMeshAnimatorSource.h"
#include "src/mesh/MeshAnimation.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkMesh {

// The authored animation of the animator on this object; a change makes that animator take it up.
class MeshAnimationSource : public Engine::Behaviour, public IMeshAnimatorSource {
public:
    MeshAnimation* Animation() const override { return m_Animation.get(); }
    const Engine::Asset<MeshAnimation>& AnimationAsset() const { return m_Animation; }
    void SetAnimation(Engine::Asset<MeshAnimation> animation);
    // Pulls (without force) on this object's animator, if there is one.
    void Notify();

private:
    ENGINE_TYPE_ACCESS(MeshAnimationSource);

    Engine::Asset<MeshAnimation> m_Animation;
};

} // namespace PelkMesh
