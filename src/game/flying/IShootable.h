#pragma once

namespace Engine {
class Transform;
}

namespace Aerivo::Flying {

class Bullet;

// What the plane's bullets hit (a balloon, a cloud monster).
class IShootable {
public:
    virtual ~IShootable() = default;
    virtual Engine::Transform* Transform() = 0;
    // Switches the object to its hit state.
    virtual void OnShotHit(Bullet* bullet) = 0;
};

} // namespace Aerivo::Flying
