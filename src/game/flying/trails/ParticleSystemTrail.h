#pragma once

#include "src/audio/AudioSet.h"
#include "src/game/flying/trails/ParticleSystemTrailState.h"
#include "src/game/flying/trails/PlaneTrail.h"

#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Routine.h"

namespace Aerivo::Flying::Trails {

// Puffs from a particle system: one particle each time the carrier has covered MinDistanceBetweenPuffs, or the
// system's own emission while attached when EmitContinuously holds. Once let go it stays until the system's
// duration has passed and no particle is left.
class ParticleSystemTrail : public PlaneTrail<ParticleSystemTrailState> {
public:
    bool EmitContinuously = false;
    float MinDistanceBetweenPuffs = 2.0f;
    Engine::Ref<Engine::ParticleSystem> m_ParticleSystem;

    Engine::Vector2 Position() { return Position2D(); }
    void SetPosition(Engine::Vector2 position);
    void Initialize(Engine::Transform* parent) override;
    void Detach(Engine::Transform* parent) override;
    // The next puff comes MinDistanceBetweenPuffs after the point where the throttle stopped.
    void OnPlaneThrottleStop() override { LastPuffEmitPosition = Position(); }
    // Live puffs move with the world; a teleport leaves them behind (OnTeleport stays empty).
    void Shift(Engine::Vector2 delta) override;
    PelkAudio::AudioSet* Audio() { return m_Audio.Get(); }
    void SetAudio(PelkAudio::AudioSet* audio) { m_Audio = audio; }
    float DetachDuration() const { return m_DetachDuration; }
    void SetDetachDuration(float seconds) { m_DetachDuration = seconds; }
    // The authored system, else the first among the object and its children.
    Engine::ParticleSystem* ParticleSystem();
    void EnableEmission(bool emit);
    static void FixRendererAlignment(Engine::ParticleSystem* particleSystem);
    // Tells the editor that the puff distance is unused.
    static bool DisableIfContinuous(const Engine::Object* object);

    Engine::Vector2 LastPuffEmitPosition;

protected:
    void Start() override;
    void DidChangeState(ParticleSystemTrailState from, ParticleSystemTrailState to) override;

private:
    ENGINE_TYPE_ACCESS(ParticleSystemTrail);

    Engine::Routine UpdateAttachedAsync();
    Engine::Routine UpdateDetachedAsync();

    Engine::Ref<PelkAudio::AudioSet> m_Audio;
    float m_DetachDuration = 0.0f;
};

} // namespace Aerivo::Flying::Trails
