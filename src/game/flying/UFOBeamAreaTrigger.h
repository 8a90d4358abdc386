#pragma once

#include "src/game/flying/UFO.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Aerivo::Flying {

// The 2D trigger area below a UFO: a plane's collider entering it gives the UFO its target, one leaving it clears
// the target (with several colliders the first to leave clears it).
class UFOBeamAreaTrigger : public Engine::Behaviour {
public:
    // The UFO on this object or above it, found at first use.
    Flying::UFO* UFO();

protected:
    void OnTriggerEnter2D(Engine::Collider2D* other) override;
    void OnTriggerExit2D(Engine::Collider2D* other) override;

private:
    Engine::Ref<Flying::UFO> m_UFO;
};

} // namespace Aerivo::Flying
