#pragma once

namespace Engine {
class Transform;
}

namespace Aerivo::Interactive {

class Teleporter;

// What a teleporter moves (the plane). The teleporter calls the hooks in this order.
class ITeleportable {
public:
    virtual ~ITeleportable() = default;
    // The transform that is moved.
    virtual Engine::Transform* Transform() = 0;
    // False refuses the teleport.
    virtual bool OnTeleportBegin(Teleporter* teleporter) = 0;
    // Before the teleporter moves the transform / after the move.
    virtual void OnWillTeleport(Teleporter* teleporter) = 0;
    virtual void OnDidTeleport(Teleporter* teleporter) = 0;
    virtual void OnTeleportEnd(Teleporter* teleporter) = 0;
};

} // namespace Aerivo::Interactive
