#pragma once

namespace Engine::UI {

// Sets rectangles: layout groups their children's, self controllers their own. Runs parents before
// children, horizontal before vertical.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    // Self controllers (size fitters) run before the groups of the same object.
    virtual bool ControlsSelf() const { return false; }
};

} // namespace Engine::UI
