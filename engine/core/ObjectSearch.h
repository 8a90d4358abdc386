#pragma once

// Searches over every loaded object, behind Object::FindObjectOfType and the singleton lookups.

#include "engine/core/GameObject.h"

#include <vector>

namespace Engine {

// Calls visit(object, context) for each game object of the loaded scenes (in load order, then the
// objects kept across loads), each scene's roots in order and depth-first below them, until it returns
// true. Without includeInactive, objects inactive in the hierarchy are skipped with their subtrees.
void VisitLoadedObjects(bool includeInactive, bool (*visit)(GameObject*, void*), void* context);

template <class T> T* Object::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    VisitLoadedObjects(
        includeInactive,
        [](GameObject* object, void* context) {
            T*& out = *static_cast<T**>(context);
            out = object->GetComponent<T>();
            return out != nullptr;
        },
        &found);
    return found;
}

template <class T> std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> found;
    VisitLoadedObjects(
        includeInactive,
        [](GameObject* object, void* context) {
            auto& out = *static_cast<std::vector<T*>*>(context);
            for (const auto& component : object->Components())
                if (auto* match = dynamic_cast<T*>(component.get())) out.push_back(match);
            return false;
        },
        &found);
    return found;
}

} // namespace Engine
