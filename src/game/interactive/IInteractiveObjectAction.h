#pragma once

namespace Aerivo::Flying {
class PlaneController;
}

namespace Aerivo::Interactive {

// One thing an interactive object does when it is started: its hub runs every action of the object in component
// order. Both forms are always provided; most actions do the same in both and ignore the plane.
class IInteractiveObjectAction {
public:
    virtual ~IInteractiveObjectAction() = default;
    // A start without a plane: a tap or the auto-shoot timer.
    virtual void Execute() = 0;
    // A start by the plane's contact; planeController is the plane that touched the trigger.
    virtual void Execute(Flying::PlaneController* planeController) = 0;
};

} // namespace Aerivo::Interactive
