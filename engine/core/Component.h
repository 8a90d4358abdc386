#pragma once

#include "engine/core/ComponentKind.h"
#include "engine/core/ComponentPool.h"
#include "engine/core/Object.h"

#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

// Something attached to a game object. Components live exactly as long as their object (or until they
// are destroyed on their own); lifecycle callbacks belong to Behaviour.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    GameObject* GetGameObject() const { return m_GameObject; }
    Transform* GetTransform() const;
    const std::string& Name() const override;
    void SetName(std::string name) override;
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;
    std::string ToString() const override;

    // Lookups, forwarded to the game object.
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    // Makes a copy for Instantiate: copy construction when the type allows it, otherwise a default one.
    template <class T> static std::unique_ptr<Component> CloneAs(const Component& source);

    // Components live in a ComponentPool. A type aligned beyond the heap's alignment comes from the heap.
    static void* operator new(std::size_t size) { return ComponentPool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) { ComponentPool::Free(block, size); }
    static void* operator new(std::size_t size, std::align_val_t alignment) { return ::operator new(size, alignment); }
    static void operator delete(void* block, std::size_t, std::align_val_t alignment) {
        ::operator delete(block, alignment);
    }

private:
    friend class GameObject;
    friend class Runtime;
    friend class GUISubsystem;
    GameObject* m_GameObject = nullptr;
    ComponentKind m_Kind;
};

template <class T> std::unique_ptr<Component> Component::CloneAs(const Component& source) {
    if constexpr (std::is_copy_constructible_v<T>)
        return std::make_unique<T>(static_cast<const T&>(source));
    else if constexpr (std::is_default_constructible_v<T>)
        return std::make_unique<T>();
    else
        return nullptr;
}

} // namespace Engine
