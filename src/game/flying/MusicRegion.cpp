/*
 * Measures how strongly a region's music should be heard at the plane's position and keeps the
 * region registered with the music manager. Start launches a routine that registers the region
 * once a manager exists, and OnDestroy takes it out again.
 */
#include "src/game/flying/MusicRegion.h"

#include "src/game/flying/PlaneController.h"
#include "src/game/flying/SimpleMusicManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/routine/NextFrame.h"

ENGINE_TYPE(Aerivo::Flying::MusicRegion, "Aerivo.Flying.MusicRegion") {
    type.Base<Engine::Behaviour>()
        .Field("m_InnerRadius", &Self::m_InnerRadius)
        .Field("m_OuterRadius", &Self::m_OuterRadius)
        .Field("m_AudioSource", &Self::m_AudioSource);
}

namespace Aerivo::Flying {

float MusicRegion::Influence() {
    PlaneController* plane = PlaneController::Current();
    if (!plane) return 0.0f;
    const Engine::Vector3 here = GetTransform()->Position();
    const float distance = Engine::Vector2::Distance(plane->Position(), {here.x, here.y});
    // Outer comes before inner so that nearness gives 1: with radii 30 and 12, a distance of 21
    // yields 0.5.
    return Engine::Mathf::InverseLerp(m_OuterRadius, m_InnerRadius, distance);
}

Engine::AudioSource* MusicRegion::AudioSource() {
    if (!m_AudioSource) m_AudioSource = GetComponent<Engine::AudioSource>();
    return m_AudioSource.Get();
}

void MusicRegion::Start() {
    StartRoutine(RegisterWhenManagerExists());
}

Engine::Routine MusicRegion::RegisterWhenManagerExists() {
    // The manager may appear after this region starts, so the routine looks again each frame.
    while (!SimpleMusicManager::Current())
        co_await Engine::NextFrame();
    SimpleMusicManager::Current()->Register(this);
}

void MusicRegion::OnDestroy() {
    // The manager may already be gone at teardown.
    if (SimpleMusicManager* manager = SimpleMusicManager::Current()) manager->Deregister(this);
}

} // namespace Aerivo::Flying
