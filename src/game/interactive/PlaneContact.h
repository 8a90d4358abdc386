#pragma once

namespace Engine {
class Collider2D;
}
namespace Aerivo::Flying {
class PlaneController;
}

namespace Aerivo::Interactive {

// The two ways the plane's contacts are told apart from others'.
class PlaneContact {
public:
    // The plane on the collider's object or one of its parents: any plane collider; none for others.
    static Flying::PlaneController* AnyCollider(Engine::Collider2D* collider);
    // The same, but only when the collider is that plane's main collider (its body, not a sensor or a trail).
    static Flying::PlaneController* MainCollider(Engine::Collider2D* collider);
};

} // namespace Aerivo::Interactive
