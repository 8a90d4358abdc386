#pragma once

#include "src/audio/AudioAnimation.h"
#include "src/mesh/IMeshAnimatorObserver.h"
#include "src/utils/RandomArrayIndex.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeDeclaration.h"

#include <optional>
#include <vector>

namespace Aerivo::Utility {

// Plays frame-timed sounds for the mesh animation on its object. Each start of the animation takes the next of
// its alternative sound tracks in shuffled order, so a creature does not repeat itself until every track was
// heard.
class MeshAudioAnimator : public Engine::Behaviour, public PelkMesh::IMeshAnimatorObserver {
public:
    void OnMeshAnimatorJump(PelkMesh::MeshAnimator* animator) override;
    void OnMeshAnimatorPlay(PelkMesh::MeshAnimator* animator) override;
    void OnMeshAnimatorStop(PelkMesh::MeshAnimator* animator) override;

    const std::vector<Engine::Asset<PelkAudio::AudioAnimation>>& AudioAnimations() const { return m_AudioAnimations; }
    void SetAudioAnimations(std::vector<Engine::Asset<PelkAudio::AudioAnimation>> tracks);
    bool StopAudioWithAnimation() const { return m_StopAudioWithAnimation; }
    void SetStopAudioWithAnimation(bool stop) { m_StopAudioWithAnimation = stop; }
    // The track in use; none before the first play or without tracks.
    const Engine::Asset<PelkAudio::AudioAnimation>& Animation() const { return m_Animation; }
    Engine::Transform* Transform();

private:
    ENGINE_TYPE_ACCESS(MeshAudioAnimator);

    std::vector<Engine::Asset<PelkAudio::AudioAnimation>> m_AudioAnimations;
    bool m_StopAudioWithAnimation = false;
    Engine::Asset<PelkAudio::AudioAnimation> m_Animation;
    // Over the track list, made on first use with the list's count. Held by value so that the component stays
    // copyable: a copy of a template keeps its authored tracks.
    std::optional<PelkUtils::RandomArrayIndex> m_RandomIndex;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo::Utility
