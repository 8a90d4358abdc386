#pragma once

namespace Engine {
class GameObject;
}

namespace Engine::UI {

// Runs the layout of a tree: for each axis, horizontal first, the elements compute their input from the
// leaves up, then the controllers set rectangles from the root down (self controllers of an object
// before its groups). Only active objects and enabled behaviours take part.
class LayoutRebuilder {
public:
    static void RebuildTree(GameObject* root);
};

} // namespace Engine::UI
