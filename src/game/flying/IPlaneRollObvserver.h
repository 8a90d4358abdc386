#pragma once

namespace Aerivo::Flying {

// Told when the plane's roll completes (the name is spelled so): components under the plane's looks, and objects
// that buffs attach to the plane, match themselves to the plane's new side.
class IPlaneRollObvserver {
public:
    virtual ~IPlaneRollObvserver() = default;
    virtual void OnPlaneRolled(bool hasRolled) = 0;
};

} // namespace Aerivo::Flying
