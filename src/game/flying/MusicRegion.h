#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/routine/Routine.h"

namespace Engine {
class AudioSource;
}

namespace Aerivo::Flying {

// A place in the landscape with a track of its own, heard in full near it and fading out with distance; the
// flying scene's music manager plays it and pushes its own tracks down by as much.
class MusicRegion : public Engine::Behaviour {
public:
    // 1 within the inner radius of the plane (in x and y), 0 beyond the outer one, linear between; 0 without a
    // plane.
    float Influence();
    // The authored source, else the one on the region's object (looked up once).
    Engine::AudioSource* AudioSource();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    ENGINE_TYPE_ACCESS(MusicRegion);

    Engine::Routine RegisterWhenManagerExists();

    float m_InnerRadius = 12.0f;
    float m_OuterRadius = 30.0f;
    Engine::Ref<Engine::AudioSource> m_AudioSource;
};

} // namespace Aerivo::Flying
