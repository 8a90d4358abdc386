#pragma once

#include "src/game/interactive/BounceHazard.h"

namespace Aerivo::Interactive {

// A hazard that does not bounce: it freezes where it first touches anything, plane or not, and stays there until the
// travel spawner culls it.
class WaterBalloon : public BounceHazard {
protected:
    void OnTriggerEnter2D(Engine::Collider2D* other) override;

private:
    ENGINE_TYPE_ACCESS(WaterBalloon);
};

} // namespace Aerivo::Interactive
