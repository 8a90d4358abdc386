#pragma once

#include "src/audio/AudioSet.h"
#include "src/game/flying/WaterBlast.h"
#include "src/game/interactive/ToggleSoundTrigger.h"
#include "src/game/particles/Emitter_WaterDrop.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"
#include "src/touch/ITouchAreaObserver.h"
#include "src/touch/TouchArea.h"
#include "src/utils/CoroutineHelper.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/routine/Routine.h"

#include <memory>

namespace Aerivo::Interactive {

// A whale in the sea. The plane's touch or a tap plays its hit animation, then it blows a swaying column of water
// that grows toward its full height for as long as the plane stays near, and sinks back to idle once it has gone.
class Whale : public Engine::Behaviour, public PelkTouch::ITouchAreaObserver {
    ENGINE_TYPE_ACCESS(Whale);

public:
    static constexpr const char* CoUpdateHit = "UpdateHit";
    static constexpr const char* CoUpdateLoop = "UpdateLoop";
    // The column is measured from this point above the whale.
    static constexpr float BlastCentreHeight = 4.0f;
    // The rate per second at which the column approaches its full height.
    static constexpr float BlastApproachRate = 3.0f;

    Whale();
    // A copy (Instantiate) takes the authored fields; its lookups and routines start afresh.
    Whale(const Whale& other);
    Whale& operator=(const Whale&) = delete;
    ~Whale() override;

    // Starts the hit and blast unless either runs.
    void StartWaterBlast();
    Engine::Routine StateUpdateHit();
    Engine::Routine StateUpdateBlast();

    void OnTouchCancelled(PelkTouch::TouchArea&, PelkTouch::Touch&) override {}
    void OnTouchDown(PelkTouch::TouchArea& touchArea, PelkTouch::Touch& touch) override;
    void OnTouchEnter(PelkTouch::TouchArea&, PelkTouch::Touch&) override {}
    void OnTouchExit(PelkTouch::TouchArea&, PelkTouch::Touch&) override {}
    void OnTouchUp(PelkTouch::TouchArea&, PelkTouch::Touch&) override {}

    float TurnOffDistance() const { return m_TurnOffDistance; }
    void SetTurnOffDistance(float distance) { m_TurnOffDistance = distance; }
    PelkMesh::MeshAnimatorMultiplexer* Multiplexer();
    PelkUtils::CoroutineHelper* CoroutineHelper();
    PelkTouch::TouchArea* TouchArea();
    Engine::Transform* Transform();
    PelkAudio::AudioSet* Audio();
    Aerivo::Particles::Emitter_WaterDrop* ParticleEmitter();
    Aerivo::Flying::WaterBlast* WaterBlast();
    float BlastDistance() const { return m_BlastDistance; }
    void SetBlastDistance(float distance) { m_BlastDistance = distance; }
    float BlastOscillationAmount() const { return m_BlastOscillationAmount; }
    void SetBlastOscillationAmount(float amount) { m_BlastOscillationAmount = amount; }
    float BlastOscillationFrequency() const { return m_BlastOscillationFrequency; }
    void SetBlastOscillationFrequency(float frequency) { m_BlastOscillationFrequency = frequency; }
    ToggleSoundTrigger* BlastHitSoundToggle() const { return m_BlastHitSoundToggle.Get(); }
    void SetBlastHitSoundToggle(ToggleSoundTrigger* toggle) { m_BlastHitSoundToggle = toggle; }
    float BlastOscillation() const { return m_BlastOscillation; }
    float CurrentOscillationValue() const { return m_CurrentOscillationValue; }
    float CurrentBlastAmount() const { return m_CurrentBlastAmount; }

protected:
    void Start() override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;

private:
    void PlaceEmitterAtTip();
    bool PlaneIsNear();

    float m_TurnOffDistance = 18.5f;
    Engine::Ref<PelkMesh::MeshAnimatorMultiplexer> m_Multiplexer;
    std::unique_ptr<PelkUtils::CoroutineHelper> m_CoroutineHelper;
    Engine::Ref<PelkTouch::TouchArea> m_TouchArea;
    Engine::Ref<Engine::Transform> m_Transform;
    Engine::Ref<PelkAudio::AudioSet> m_Audio;
    Engine::Ref<Aerivo::Particles::Emitter_WaterDrop> m_ParticleEmitter;
    Engine::Ref<Aerivo::Flying::WaterBlast> m_WaterBlast;
    float m_BlastDistance = 5.0f;
    float m_BlastOscillationAmount = 0.2f;
    float m_BlastOscillationFrequency = 3.0f;
    Engine::Ref<ToggleSoundTrigger> m_BlastHitSoundToggle;
    float m_BlastOscillation = 0.0f;
    float m_CurrentOscillationValue = 0.0f;
    float m_CurrentBlastAmount = 0.0f;
};

} // namespace Aerivo::Interactive
