#pragma once

#include "src/touch/ITouchAreaObserver.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/routine/Routine.h"

#include <memory>

namespace PelkAudio {
class AudioSet;
}
namespace PelkMesh {
class MeshAnimatorMultiplexer;
}
namespace PelkTouch {
class TouchArea;
}
namespace PelkUtils {
class CoroutineHelper;
}

namespace Aerivo::Interactive {

// A tower that wakes up when the plane flies into it or the child taps it: it plays its hit animation, then waves
// for as long as the plane stays near its top, and settles back to idle. A wake-up is only taken from idle.
class CNTower : public Engine::Behaviour, public PelkTouch::ITouchAreaObserver {
    ENGINE_TYPE_ACCESS(CNTower);

public:
    static constexpr const char* CoUpdateHit = "UpdateHit";
    static constexpr const char* CoUpdateLoop = "UpdateLoop";
    // The wave is measured from this point above the tower's position.
    static constexpr float TopHeight = 8.0f;

    CNTower();
    // A copy (a placed template) keeps the authored distance; its lookups and routines start afresh.
    CNTower(const CNTower& other);
    ~CNTower() override;

    // Starts the hit routine unless the hit or the wave runs.
    void WakeUp();
    Engine::Routine UpdateHit();
    Engine::Routine UpdateLoop();

    void OnTouchCancelled(PelkTouch::TouchArea&, PelkTouch::Touch&) override {}
    // Plays "Audio_Tap", then wakes the tower.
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

protected:
    void Start() override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;

private:
    void Play(const char* key);
    bool PlaneIsNearTop();

    float m_TurnOffDistance = 16.0f;
    Engine::Ref<PelkMesh::MeshAnimatorMultiplexer> m_Multiplexer;
    std::unique_ptr<PelkUtils::CoroutineHelper> m_CoroutineHelper;
    Engine::Ref<PelkTouch::TouchArea> m_TouchArea;
    Engine::Ref<Engine::Transform> m_Transform;
    Engine::Ref<PelkAudio::AudioSet> m_Audio;
};

} // namespace Aerivo::Interactive
