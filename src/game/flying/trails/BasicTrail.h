#pragma once

#include "src/game/flying/trails/BasicTrailState.h"
#include "src/game/flying/trails/PlaneTrail.h"

#include "engine/data/TypeDeclaration.h"
#include "engine/routine/Routine.h"

namespace Aerivo::Flying::Trails {

// A trail whose look is all in its object template: it follows its carrier as a child, stays where it was left
// once detached and ends DetachDuration seconds later.
class BasicTrail : public PlaneTrail<BasicTrailState> {
public:
    float DetachDuration() const { return m_DetachDuration; }
    void SetDetachDuration(float seconds) { m_DetachDuration = seconds; }

protected:
    void DidChangeState(BasicTrailState from, BasicTrailState to) override;

private:
    ENGINE_TYPE_ACCESS(BasicTrail);

    Engine::Routine UpdateDetachedAsync();

    float m_DetachDuration = 0.0f;
};

} // namespace Aerivo::Flying::Trails
