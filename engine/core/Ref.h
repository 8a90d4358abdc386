#pragma once

#include "engine/core/ObjectSlots.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Engine {

class Object;

// A weak handle to an engine object (a game object, a component or an asset), or to an interface such an
// object implements. It reads as null once the object is destroyed, however its address is reused.
// Refs inside an object tree that is instantiated point at the clones in the copy.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Assign(object); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>> Ref(const Ref<U>& other) {
        Assign(other.Get());
    }
    Ref(const Ref& other) : m_Slot(other.m_Slot), m_Id(other.m_Id), m_Cache(other.m_Cache) { Remap(); }
    Ref& operator=(const Ref& other) {
        m_Slot = other.m_Slot;
        m_Id = other.m_Id;
        m_Cache = other.m_Cache;
        Remap();
        return *this;
    }
    Ref& operator=(T* object) {
        Assign(object);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        m_Slot = 0;
        m_Id = 0;
        m_Cache = nullptr;
        return *this;
    }

    // The object, or null when it never was set or has been destroyed.
    T* Get() const {
        Object* object = ObjectSlots::Lookup(m_Slot, m_Id);
        if (!object) return nullptr;
        if (!m_Cache) m_Cache = Cast(object);
        return m_Cache;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    operator T*() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Identity of the object referred to (0 when never set), stable after its destruction.
    uint64_t Id() const { return m_Id; }
    // True when this ref was set to an object, even if that object is gone now.
    bool WasSet() const { return m_Id != 0; }

private:
    void Assign(T* object) {
        m_Cache = object;
        m_Slot = 0;
        m_Id = 0;
        if (!object) return;
        const Object* base = ToObject(object);
        if (!base) return;
        ObjectSlots::IdentityOf(base, m_Slot, m_Id);
    }

    // Inside an instantiation, a ref to an object of the copied tree is pointed at that object's clone.
    void Remap() {
        if (m_Id != 0 && ObjectSlots::RemapForClone(m_Slot, m_Id)) m_Cache = nullptr;
    }

    static const Object* ToObject(const T* object) {
        if constexpr (std::is_base_of_v<Object, T>)
            return object;
        else
            return dynamic_cast<const Object*>(object);
    }
    static T* Cast(Object* object) {
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<T*>(object);
        else
            return dynamic_cast<T*>(object);
    }

    uint32_t m_Slot = 0;
    uint64_t m_Id = 0;
    mutable T* m_Cache = nullptr;
};

} // namespace Engine
