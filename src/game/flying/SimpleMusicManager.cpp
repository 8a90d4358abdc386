#include "src/game/flying/SimpleMusicManager.h"

#include "src/game/flying/FlyingSceneController.h"
#include "src/game/flying/MusicRegion.h"
#include "src/game/flying/PlaneController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"

#include <algorithm>
#include <cmath>

ENGINE_TYPE(Aerivo::Flying::SimpleMusicManager, "Aerivo.Flying.SimpleMusicManager") {
    type.Base<Engine::Behaviour>()
        .Field("m_DefaultSource", &Self::m_DefaultSource)
        .Field("m_SpaceSource", &Self::m_SpaceSource)
        .Field("m_GroundSource", &Self::m_GroundSource)
        .Field("m_SpaceAltitude", &Self::m_SpaceAltitude)
        .Field("m_FadeDistance", &Self::m_FadeDistance);
}

namespace Aerivo::Flying {

namespace {
Engine::Ref<SimpleMusicManager> s_Current;

// The ground track comes back this long into the photographs.
constexpr float MomentsGroundDelay = 1.25f;
constexpr float FlightResponse = 2.0f;
constexpr float GroundResponse = 6.0f;
constexpr float RegionResponse = 6.0f;
constexpr float SnapDistance = 0.01f;
} // namespace

SimpleMusicManager* SimpleMusicManager::Current() {
    return s_Current.Get();
}

void SimpleMusicManager::AdjustVolume(Engine::AudioSource* source, float target, bool stopWhenSilent, float response) {
    if (!source) return;
    const float volume = source->Volume();
    if (std::abs(target - volume) < SnapDistance) {
        source->SetVolume(target);
    } else {
        source->SetVolume(volume + Engine::Time::DeltaTime() * (target - volume) * response);
    }
    if (stopWhenSilent && source->IsPlaying() && target == 0.0f && source->Volume() == 0.0f) source->Stop();
}

void SimpleMusicManager::Register(MusicRegion* region) {
    if (!region) return;
    if (std::find(m_Regions.begin(), m_Regions.end(), region) == m_Regions.end()) m_Regions.emplace_back(region);
}

void SimpleMusicManager::Deregister(MusicRegion* region) {
    std::erase(m_Regions, region);
}

void SimpleMusicManager::SetSources(Engine::AudioSource* flight, Engine::AudioSource* space,
                                    Engine::AudioSource* ground) {
    m_DefaultSource = flight;
    m_SpaceSource = space;
    m_GroundSource = ground;
}

void SimpleMusicManager::Awake() {
    m_Regions.clear();
}

void SimpleMusicManager::Start() {
    for (Engine::AudioSource* source : {DefaultSource(), SpaceSource(), GroundSource()})
        if (source) source->SetVolume(0.0f);
    s_Current = this;
}

void SimpleMusicManager::OnDestroy() {
    if (s_Current.Get() == this) s_Current = nullptr;
}

void SimpleMusicManager::Update() {
    FlyingSceneController* scene = FlyingSceneController::Current();
    if (!scene) return;
    const FlyingSceneState state = scene->State();
    bool ground =
        scene->IsPreFlight() || (state == FlyingSceneState::ShowingMoments && scene->StateTime() > MomentsGroundDelay);
    bool flight = false;
    PlaneController* plane = PlaneController::Current();
    if (plane) {
        // Once all gear is up in a flight the latch holds, so that lowering it again keeps the flight track.
        if (!(plane->IsFlying() && m_HasLandingGearBeenUp)) m_HasLandingGearBeenUp = plane->IsLandingGearCompletelyUp();
        // After landing the flight track plays on until the plane turns off past the airport.
        flight = (state == FlyingSceneState::Flying && plane->IsFlying() && m_HasLandingGearBeenUp) ||
                 plane->IsTaxiingToAirport();
        ground = ground && !plane->IsFlying();
    } else {
        flight = state == FlyingSceneState::Flying;
    }

    Engine::AudioSource* flightSource = DefaultSource();
    Engine::AudioSource* spaceSource = SpaceSource();
    Engine::AudioSource* groundSource = GroundSource();

    float strongest = 0.0f;
    for (const Engine::Ref<MusicRegion>& ref : std::vector<Engine::Ref<MusicRegion>>(m_Regions)) {
        MusicRegion* region = ref.Get();
        if (!region) continue;
        const float influence = region->Influence();
        strongest = std::max(strongest, influence);
        Engine::AudioSource* source = region->AudioSource();
        if (!source) continue;
        if (influence > 0.0f && !source->IsPlaying()) {
            source->Play();
            // In step with the flight track.
            if (flightSource && flightSource->IsPlaying()) source->SetTimeSamples(flightSource->TimeSamples());
        }
        AdjustVolume(source, influence, true, RegionResponse);
    }
    const float rest = 1.0f - strongest;

    float flightTarget = 0.0f;
    float spaceTarget = 0.0f;
    float groundTarget = 0.0f;
    if (flight) {
        if (flightSource && !flightSource->IsPlaying()) {
            flightSource->SetVolume(rest);
            if (spaceSource) {
                spaceSource->SetVolume(0.0f);
                spaceSource->Play();
            }
            flightSource->Play();
        }
        const float altitude = plane ? plane->Altitude() : 0.0f;
        const float space = Engine::Mathf::InverseLerp(m_SpaceAltitude, m_SpaceAltitude + m_FadeDistance, altitude);
        flightTarget = rest * (1.0f - space) * (1.0f - space);
        spaceTarget = rest * space * space;
    } else if (ground) {
        if (groundSource && !groundSource->IsPlaying()) {
            groundSource->SetVolume(1.0f);
            groundSource->Play();
        }
        groundTarget = rest;
    }
    AdjustVolume(flightSource, flightTarget, !flight, FlightResponse);
    AdjustVolume(spaceSource, spaceTarget, !flight, FlightResponse);
    AdjustVolume(groundSource, groundTarget, flight, GroundResponse);
}

} // namespace Aerivo::Flying
