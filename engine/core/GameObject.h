#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

// A node of a scene: a name, tag, layer, an active flag and ordered components, the first of which is
// its Transform. Created by Create or Instantiate, owned and freed by the engine.
class GameObject final : public Object {
public:
    // A new active object at the root of the active scene, with a Transform and nothing else.
    static GameObject* Create(std::string name = "New Game Object");

    GameObject(const GameObject& other);
    ~GameObject() override;

    Transform* GetTransform() const { return m_Transform; }
    Scene GetScene() const { return Scene(m_Scene); }

    bool ActiveSelf() const { return m_ActiveSelf; }
    bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
    // Activating wakes (Awake, OnEnable) what has not woken yet and enables the rest; deactivating
    // disables the subtree's behaviours and stops their routines.
    void SetActive(bool active);

    const std::string& Tag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_Tag == tag; }
    int Layer() const { return m_Layer; }
    // Layers run 0..31; anything else is refused (logged).
    void SetLayer(int layer);

    // Adds a component of type T (constructed with args). On an active object it wakes at once.
    template <class T, class... Args> T* AddComponent(Args&&... args);
    // Adds a component made elsewhere (e.g. by a type registry), cloned with `cloner` on Instantiate.
    Component* AddComponent(std::unique_ptr<Component> component, ComponentKind kind);

    // Lookups by class or interface. On the object: component order, disabled components included.
    // In children: this object first, then depth-first in hierarchy order; inactive objects only with
    // includeInactive. In parents: this object, then each ancestor.
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }

    // Searches of the loaded scenes (see Object::FindObjectOfType for the scope): by name or path, by tag.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    std::string ToString() const override;

private:
    friend class Runtime;
    friend class Transform;

    size_t m_RootIndex = 0; // its place among its scene's roots while it is one
    GameObject();
    template <class T, class Visit> void VisitChildren(bool includeInactive, Visit&& visit) const;

    std::vector<std::unique_ptr<Component>> m_Components;
    Transform* m_Transform = nullptr;
    int m_Scene = 0;
    std::string m_Tag = "Untagged";
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = false;
};

// --- templates -------------------------------------------------------------------------------------

template <class T, class... Args> T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* result = component.get();
    AddComponent(std::move(component), ComponentKindOf<T>());
    return result;
}

template <class T> T* GameObject::GetComponent() const {
    for (const auto& component : m_Components)
        if (auto* match = dynamic_cast<T*>(component.get())) return match;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> result;
    for (const auto& component : m_Components)
        if (auto* match = dynamic_cast<T*>(component.get())) result.push_back(match);
    return result;
}

// Calls visit(object) for this object and its descendants, depth-first in hierarchy order, until it
// returns true.
template <class T, class Visit> void GameObject::VisitChildren(bool includeInactive, Visit&& visit) const {
    struct Walker {
        bool includeInactive;
        Visit& visit;
        bool Walk(const GameObject* object) {
            if (!includeInactive && !object->ActiveInHierarchy()) return false;
            if (visit(object)) return true;
            for (Transform* child : object->GetTransform()->Children())
                if (Walk(child->GetGameObject())) return true;
            return false;
        }
    };
    Walker{includeInactive, visit}.Walk(this);
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitChildren<T>(includeInactive, [&](const GameObject* object) {
        found = object->GetComponent<T>();
        return found != nullptr;
    });
    return found;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> result;
    VisitChildren<T>(includeInactive, [&](const GameObject* object) {
        for (const auto& component : object->Components())
            if (auto* match = dynamic_cast<T*>(component.get())) result.push_back(match);
        return false;
    });
    return result;
}

template <class T> T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (Transform* t = m_Transform; t; t = t->Parent()) {
        GameObject* object = t->GetGameObject();
        if (!includeInactive && !object->ActiveInHierarchy()) continue;
        if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> result;
    for (Transform* t = m_Transform; t; t = t->Parent()) {
        GameObject* object = t->GetGameObject();
        if (!includeInactive && !object->ActiveInHierarchy()) continue;
        for (const auto& component : object->Components())
            if (auto* match = dynamic_cast<T*>(component.get())) result.push_back(match);
    }
    return result;
}

template <class T> T* Component::GetComponent() const {
    return m_GameObject->GetComponent<T>();
}
template <class T> std::vector<T*> Component::GetComponents() const {
    return m_GameObject->GetComponents<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_GameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return m_GameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return m_GameObject->GetComponentInParent<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInParent(bool includeInactive) const {
    return m_GameObject->GetComponentsInParent<T>(includeInactive);
}

} // namespace Engine

#include "engine/core/ObjectSearch.h"
