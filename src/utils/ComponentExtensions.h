#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <deque>

namespace PelkUtils {

// Component searches over an object's children that can go level by level.
class ComponentExtensions {
public:
    // The first T on the component's object or its descendants, depth-first in hierarchy order.
    template <class T> static T* GetComponentInChildren(const Engine::Component* component, bool includeInactive) {
        if (!component) return nullptr;
        std::vector<T*> found = component->GetComponentsInChildren<T>(includeInactive);
        return found.empty() ? nullptr : found.front();
    }

    // Breadth-first: the object itself, then its children, then their children, each level in child order.
    // An inactive object that is skipped is not searched below.
    template <class T>
    static T* GetComponentInChildren(const Engine::Component* component, bool includeInactive, bool breadthFirst) {
        if (!breadthFirst) return GetComponentInChildren<T>(component, includeInactive);
        if (!component) return nullptr;
        Engine::GameObject* object = component->GetGameObject();
        if (!includeInactive && !object->ActiveInHierarchy()) return nullptr;
        if (T* own = object->GetComponent<T>()) return own;
        std::deque<Engine::Transform*> queue;
        EnqueueChildren(object->GetTransform(), queue);
        while (!queue.empty()) {
            Engine::Transform* next = queue.front();
            queue.pop_front();
            if (!includeInactive && !next->GetGameObject()->ActiveInHierarchy()) continue;
            if (T* found = next->GetComponent<T>()) return found;
            EnqueueChildren(next, queue);
        }
        return nullptr;
    }

private:
    static void EnqueueChildren(const Engine::Transform* parent, std::deque<Engine::Transform*>& queue) {
        for (Engine::Transform* child : parent->Children())
            queue.push_back(child);
    }
};

} // namespace PelkUtils
