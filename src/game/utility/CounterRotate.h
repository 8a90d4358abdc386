#pragma once

#include "engine/core/Behaviour.h"

#include <limits>

namespace Aerivo::Utility {

// Keeps its object upright: after every other per-frame update its world rotation is reset, cancelling whatever
// its parents turned it by; it still follows their position.
class CounterRotate : public Engine::Behaviour {
public:
    int ExecutionOrder() const override { return std::numeric_limits<int>::max(); }

protected:
    void LateUpdate() override;
};

} // namespace Aerivo::Utility
