#pragma once

namespace Engine {
class Transform;
}

namespace Aerivo::Utility {

class DepthGroup;

// An object a depth group keeps at its depth: the group it is in (or none) and the transform the group moves.
// Implemented by components (the passenger): a group forgets a member once it is destroyed.
class IDepthGroupElement {
public:
    virtual ~IDepthGroupElement() = default;
    virtual Aerivo::Utility::DepthGroup* DepthGroup() const = 0;
    virtual void SetDepthGroup(Aerivo::Utility::DepthGroup* group) = 0;
    virtual Engine::Transform* Transform() = 0;
};

} // namespace Aerivo::Utility
