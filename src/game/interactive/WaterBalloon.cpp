/*
 * Turns a trigger contact into a full stop by freezing the body and switching the component off.
 */
#include "src/game/interactive/WaterBalloon.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/RigidbodyConstraints2D.h"

ENGINE_TYPE(Aerivo::Interactive::WaterBalloon, "Aerivo.Interactive.WaterBalloon") {
    type.Base<Aerivo::Interactive::BounceHazard>();
}

namespace Aerivo::Interactive {

void WaterBalloon::OnTriggerEnter2D(Engine::Collider2D*) {
    // Without a rigidbody only the component is switched off. A repeated contact would set the
    // same values again.
    if (Engine::Rigidbody2D* body = Rigidbody()) body->SetConstraints(Engine::RigidbodyConstraints2D::FreezeAll);
    // No more falling, bouncing or removing itself.
    SetEnabled(false);
}

} // namespace Aerivo::Interactive
