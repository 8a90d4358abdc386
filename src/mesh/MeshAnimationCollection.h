#pragma once

#include "src/mesh/MeshAnimation.h"

#include "engine/core/Asset.h"
#include "engine/data/SettingsAsset.h"
#include "engine/data/TypeDeclaration.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace PelkMesh {

// A named set of animations. Duplicates and empty entries are dropped whenever the set is assigned,
// including once when it loads.
class MeshAnimationCollection : public Engine::SettingsAsset {
public:
    using AnimationList = std::vector<Engine::Asset<MeshAnimation>>;

    const AnimationList& Animations() const { return m_Animations; }
    void SetAnimations(const AnimationList& animations);
    // A fresh map from asset name to animation on every call; the first animation of a name wins.
    std::map<std::string, Engine::Asset<MeshAnimation>> Dictionary();
    bool Contains(const MeshAnimation* animation) const;
    void Normalize() { SetAnimations(m_Animations); }

    void OnAfterLoad() override { Normalize(); }

private:
    ENGINE_TYPE_ACCESS(MeshAnimationCollection);

    AnimationList m_Animations;
    std::optional<std::map<std::string, Engine::Asset<MeshAnimation>>> m_Dictionary;
};

} // namespace PelkMesh
