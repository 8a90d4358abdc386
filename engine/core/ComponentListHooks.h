#pragma once

namespace Engine {

class GameObject;

// The engine's own bookkeeping on the components of game objects: hooks told after a component joined or left an
// object (added, or destroyed on its own), so registries that depend on an object's components stay current
// without reading them every frame. The 2D physics keeps its lists of contact receivers so.
class ComponentListHooks {
public:
    using Hook = void (*)(GameObject* object);
    // Adding the same hook again changes nothing.
    static void Add(Hook hook);
    static void Changed(GameObject* object);
};

} // namespace Engine
