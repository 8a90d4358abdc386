/*
 * Carries a text from any thread to the methods of a scene object. Post queues a call to Deliver
 * on the main thread, and Deliver finds the object by name only then, so the target may appear or
 * vanish between the two.
 */
#include "engine/native/NativeMessages.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/data/Type.h"

#include <utility>

namespace Engine {

// The lambda copies the texts instead of moving them, because the error below still needs them
// when the queue refuses.
void NativeMessages::Post(std::string objectName, std::string methodName, std::string text) {
    const bool queued = MainThread::Post([objectName, methodName, text] { Deliver(objectName, methodName, text); });
    if (!queued)
        Log::Error("NativeMessages: the message '" + methodName + "' for '" + objectName +
                   "' was dropped: no engine runs frames or too many messages are waiting");
}

bool NativeMessages::Deliver(const std::string& objectName, const std::string& methodName, const std::string& text) {
    GameObject* target = GameObject::Find(objectName);
    if (!target) {
        Log::Error("NativeMessages: no active object named '" + objectName + "' for the message '" + methodName + "'");
        return false;
    }
    bool received = false;
    // Components added by a receiving method are not offered this message.
    std::vector<Ref<Component>> components;
    for (const auto& component : target->Components())
        components.emplace_back(component.get());
    // Each Ref is resolved at its turn and a null one skipped, since an earlier receiver may have
    // removed that component.
    for (const Ref<Component>& ref : components) {
        Component* component = ref.Get();
        const Type* type = component ? Type::Of(*component) : nullptr;
        const MethodInfo* method = type ? type->FindMethod(methodName) : nullptr;
        if (!method || !method->TakesText()) continue;
        // Set before the call, so a method that throws still counts as having received the
        // message.
        received = true;
        try {
            type->Invoke(*component, methodName, text);
        } catch (...) {
            Log::Exception(std::current_exception(), component);
        }
    }
    if (!received)
        Log::Error("NativeMessages: the object '" + objectName + "' has no method '" + methodName + "' taking a text",
                   target);
    return received;
}

} // namespace Engine
