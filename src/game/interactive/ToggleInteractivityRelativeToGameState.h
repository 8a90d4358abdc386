#pragma once

#include "src/game/flying/FlyingSceneState.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace Engine {
class AudioSource;
class Collider2D;
} // namespace Engine
namespace PelkMesh {
class MeshAnimator;
}
namespace PelkTouch {
class TouchArea;
}
namespace Aerivo::Utility {
class RotateOscillation;
}

namespace Aerivo::Interactive {

// Switches an object's touch area, collider, idle animation, looping sound and swaying on while the flying scene
// is in Flying and off in every other state. Without a flying scene at its start it leaves them as authored.
class ToggleInteractivityRelativeToGameState : public Engine::Behaviour {
public:
    // Bound to the flying scene's state changes; the old state is not used.
    void OnSceneStateChange(Flying::FlyingSceneState oldState, Flying::FlyingSceneState newState);

    // Each switches one target, when it is set.
    void UpdateTouchArea(bool on);
    void UpdateCollider(bool on);
    void UpdateMeshAnimator(bool on);
    // Volume 1 or 0, without starting or stopping the source.
    void UpdateAudioSource(bool on);
    void UpdateRotateOscillation(bool on);

    PelkTouch::TouchArea* TouchArea() const { return m_TouchArea.Get(); }
    Engine::Collider2D* Collider() const { return m_Collider.Get(); }
    PelkMesh::MeshAnimator* MeshAnimator() const { return m_MeshAnimator.Get(); }
    Engine::AudioSource* AudioSource() const { return m_AudioSource.Get(); }
    Utility::RotateOscillation* RotateOscillation() const { return m_RotateOscillation.Get(); }
    void SetTargets(PelkTouch::TouchArea* touchArea, Engine::Collider2D* collider, PelkMesh::MeshAnimator* animator,
                    Engine::AudioSource* audioSource, Utility::RotateOscillation* oscillation);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    ENGINE_TYPE_ACCESS(ToggleInteractivityRelativeToGameState);

    Engine::Ref<PelkTouch::TouchArea> m_TouchArea;
    Engine::Ref<Engine::Collider2D> m_Collider;
    Engine::Ref<PelkMesh::MeshAnimator> m_MeshAnimator;
    Engine::Ref<Engine::AudioSource> m_AudioSource;
    Engine::Ref<Utility::RotateOscillation> m_RotateOscillation;
};

} // namespace Aerivo::Interactive
