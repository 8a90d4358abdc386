/*
 * Holds two asset references, one for audio and one for a mesh, behind getters that return const
 * references and setters that take their argument by value.
 */
#pragma once

#include "src/audio/AudioAnimation.h"
#include "src/mesh/MeshAnimation.h"

#include "engine/core/Asset.h"
#include "engine/data/SettingsAsset.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkAnimation {

// An authored pair of a mesh animation and its frame-indexed audio cues.
class CompositeAnimation : public Engine::SettingsAsset {
public:
    const Engine::Asset<PelkAudio::AudioAnimation>& AudioAnimation() const { return m_AudioAnimation; }
    void SetAudioAnimation(Engine::Asset<PelkAudio::AudioAnimation> animation) {
        // An equal reference is left alone. A different one is moved out of the by-value
        // parameter, so a caller that passed a copy keeps its own.
        if (animation != m_AudioAnimation) m_AudioAnimation = std::move(animation);
    }
    const Engine::Asset<PelkMesh::MeshAnimation>& MeshAnimation() const { return m_MeshAnimation; }
    void SetMeshAnimation(Engine::Asset<PelkMesh::MeshAnimation> animation) {
        if (animation != m_MeshAnimation) m_MeshAnimation = std::move(animation);
    }

private:
    ENGINE_TYPE_ACCESS(CompositeAnimation);

    Engine::Asset<PelkAudio::AudioAnimation> m_AudioAnimation;
    Engine::Asset<PelkMesh::MeshAnimation> m_MeshAnimation;
};

} // namespace PelkAnimation
