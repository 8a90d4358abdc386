/*
 * Gives each engine object its identity and forwards lifetime requests to the current Runtime.
 * Construction registers the object with ObjectSlots and then draws an instance id; destruction
 * unregisters it by slot and id. The static calls ignore null when destroying or keeping objects
 * but throw ArgumentException when cloning.
 */
#include "engine/core/Object.h"
#include "engine/data/Reflect.h"

#include "engine/core/Component.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"

#include <atomic>

namespace Engine {

namespace {
std::atomic<int> g_NextInstanceId{1};
}

Object::Object() {
    Runtime::Current();
    ObjectSlots::Current()->Register(this, m_Slot, m_Id);
    m_InstanceId = g_NextInstanceId.fetch_add(1);
}

Object::Object(const Object& other) : m_Name(other.m_Name), m_HideFlags(other.m_HideFlags) {
    Runtime::Current();
    // Nonzero only while Register runs, so ObjectSlots, a friend, can tell a clone and its source
    // from a new object.
    m_CloneSourceId = other.m_Id;
    ObjectSlots::Current()->Register(this, m_Slot, m_Id);
    m_CloneSourceId = 0;
    m_InstanceId = g_NextInstanceId.fetch_add(1);
}

Object::~Object() {
    if (ObjectSlots* slots = ObjectSlots::Current()) slots->Unregister(m_Slot, m_Id);
}

// After this has run, the destructor unregisters the same slot and id again, so Unregister has to
// accept a pair that is already gone.
void Object::OnEngineDestroy() {
    if (ObjectSlots* slots = ObjectSlots::Current()) slots->Unregister(m_Slot, m_Id);
}

std::string Object::ToString() const {
    return Name() + " (" + TypeName(typeid(*this)) + ")";
}

void Object::Destroy(Object* object, float delay) {
    if (object) Runtime::Current().Destroy(object, delay);
}

void Object::DestroyImmediate(Object* object) {
    if (object) Runtime::Current().DestroyImmediate(object);
}

void Object::DontDestroyOnLoad(Object* object) {
    GameObject* gameObject = dynamic_cast<GameObject*>(object);
    if (!gameObject)
        if (auto* component = dynamic_cast<Component*>(object)) gameObject = component->GetGameObject();
    if (!gameObject) return;
    // The root is what moves, so passing a child or one of its components keeps the whole tree.
    Transform* root = gameObject->GetTransform()->Root();
    Runtime& runtime = Runtime::Current();
    runtime.MoveToScene(root->GetGameObject(), runtime.DontDestroyOnLoadScene().handle);
}

GameObject* Object::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original) throw ArgumentException("The Object you want to instantiate is null.");
    return Runtime::Current().Instantiate(original, parent, worldPositionStays);
}

GameObject* Object::Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    if (!original) throw ArgumentException("The Object you want to instantiate is null.");
    return Runtime::Current().Instantiate(original, parent, false, &position, &rotation);
}

Component* Object::InstantiateComponent(const Component* original, Transform* parent) {
    if (!original) throw ArgumentException("The Object you want to instantiate is null.");
    const GameObject* source = original->GetGameObject();
    const auto& components = source->Components();
    // Components are matched by position: for the third one, index 2, the clone's Components()[2]
    // is returned. This relies on the clone keeping the component order; a clone with too few
    // yields null.
    size_t index = 0;
    while (index < components.size() && components[index].get() != original)
        ++index;
    GameObject* clone = Runtime::Current().Instantiate(source, parent, false);
    return index < clone->Components().size() ? clone->Components()[index].get() : nullptr;
}

} // namespace Engine

ENGINE_TYPE(Engine::Object, "Engine.Object") {
    type.Abstract();
}
