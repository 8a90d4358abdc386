#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <exception>
#include <vector>

namespace Engine::UI {

struct PointerEventData;

// Sends pointer events to the enabled components of an object that implement a handler interface.
class ExecuteEvents {
public:
    template <class Handler> static bool CanHandle(const GameObject* object) {
        if (!object || !object->ActiveInHierarchy()) return false;
        for (const auto& component : object->Components())
            if (Accepts<Handler>(component.get())) return true;
        return false;
    }

    // Calls every handler on the object; an exception is logged with its component. False when none.
    template <class Handler>
    static bool Execute(GameObject* target, PointerEventData& data, void (Handler::*method)(PointerEventData&)) {
        if (!CanHandle<Handler>(target)) return false;
        std::vector<Ref<Component>> handlers;
        for (const auto& component : target->Components())
            if (Accepts<Handler>(component.get())) handlers.emplace_back(component.get());
        for (auto& ref : handlers) {
            Component* component = ref.Get();
            if (!component || !Accepts<Handler>(component)) continue;
            try {
                (dynamic_cast<Handler*>(component)->*method)(data);
            } catch (...) {
                Log::Exception(std::current_exception(), component);
            }
        }
        return true;
    }

    // The object itself or its nearest ancestor that handles the event.
    template <class Handler> static GameObject* GetEventHandler(GameObject* root) {
        for (Transform* t = root ? root->GetTransform() : nullptr; t; t = t->Parent())
            if (CanHandle<Handler>(t->GetGameObject())) return t->GetGameObject();
        return nullptr;
    }

    // Executes on GetEventHandler(root) and returns it (null when nothing handles it).
    template <class Handler>
    static GameObject* ExecuteHierarchy(GameObject* root, PointerEventData& data,
                                        void (Handler::*method)(PointerEventData&)) {
        GameObject* handler = GetEventHandler<Handler>(root);
        if (handler) Execute<Handler>(handler, data, method);
        return handler;
    }

private:
    template <class Handler> static bool Accepts(Component* component) {
        if (!dynamic_cast<Handler*>(component)) return false;
        auto* behaviour = dynamic_cast<Behaviour*>(component);
        return !behaviour || behaviour->IsActiveAndEnabled();
    }
};

} // namespace Engine::UI
