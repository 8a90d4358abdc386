#pragma once

#include "src/game/moments/MomentTrigger.h"

namespace Aerivo::Moments {

// Saves its moment when any 2D trigger or collision contact begins.
class MomentTrigger_Collide : public MomentTrigger {
protected:
    void OnTriggerEnter2D(Engine::Collider2D* other) override;
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;
};

} // namespace Aerivo::Moments
