/*
 * Finds the plane a collider belongs to by a search up through its parents, with the stricter test
 * built on the looser one.
 */
#include "src/game/interactive/PlaneContact.h"

#include "src/game/flying/PlaneController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"

namespace Aerivo::Interactive {

Flying::PlaneController* PlaneContact::AnyCollider(Engine::Collider2D* collider) {
    return collider ? collider->GetComponentInParent<Flying::PlaneController>() : nullptr;
}

Flying::PlaneController* PlaneContact::MainCollider(Engine::Collider2D* collider) {
    Flying::PlaneController* plane = AnyCollider(collider);
    // The plane is tested first, so a null collider never gets as far as the comparison.
    return plane && plane->Collider() == collider ? plane : nullptr;
}

} // namespace Aerivo::Interactive
