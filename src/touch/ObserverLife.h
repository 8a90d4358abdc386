#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace PelkTouch {

// What a binding knows of its observer beyond the interface: whether it is an engine object that has been
// destroyed (then it is never called again), and whether a component observer's object is active.
class ObserverLife {
public:
    ObserverLife() = default;
    template <class T> explicit ObserverLife(T* observer) {
        if (auto* object = dynamic_cast<Engine::Object*>(observer)) {
            m_Object = object;
            m_IsComponent = dynamic_cast<Engine::Component*>(object) != nullptr;
        }
    }

    bool IsAlive() const { return !m_Object.WasSet() || m_Object.Get() != nullptr; }
    // A component counts as active while its object is active in the hierarchy; anything else always.
    bool IsActive() const {
        if (!m_Object.WasSet()) return true;
        Engine::Object* object = m_Object.Get();
        if (!object) return false;
        if (!m_IsComponent) return true;
        Engine::GameObject* owner = static_cast<Engine::Component*>(object)->GetGameObject();
        return owner && owner->ActiveInHierarchy();
    }
    const Engine::Object* Context() const { return m_Object.Get(); }

private:
    Engine::Ref<Engine::Object> m_Object;
    bool m_IsComponent = false;
};

} // namespace PelkTouch
