/*
 * Ends a detached trail through a routine that waits m_DetachDuration seconds and then destroys
 * it; a change to Unknown stops that wait.
 */
#include "src/game/flying/trails/BasicTrail.h"

#include "engine/data/Reflect.h"
#include "engine/routine/Seconds.h"

ENGINE_TYPE(Aerivo::Flying::Trails::BasicTrail, "Aerivo.Flying.Trails.BasicTrail") {
    // m_TrailConfig is inherited but listed here, because the registered base is Behaviour and not
    // PlaneTrail.
    type.Base<Engine::Behaviour>()
        .Field("m_TrailConfig", &Self::m_TrailConfig)
        .Field("DetachDuration", &Self::m_DetachDuration);
}

namespace Aerivo::Flying::Trails {

void BasicTrail::DidChangeState(BasicTrailState from, BasicTrailState to) {
    (void)from;
    if (to == BasicTrailState::Detached) StartRoutine(UpdateDetachedAsync());
    if (to == BasicTrailState::Unknown) StopAllRoutines();
}

Engine::Routine BasicTrail::UpdateDetachedAsync() {
    co_await Engine::Seconds(m_DetachDuration);
    Destroy();
}

} // namespace Aerivo::Flying::Trails
