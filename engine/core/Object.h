#pragma once

#include "engine/core/HideFlags.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class GameObject;
class Component;
class Transform;
struct Vector3;
struct Quaternion;

// Base of everything the engine owns and Ref<T> can name: game objects, components and assets.
// The engine frees objects itself; code keeps Ref<T>, never raw pointers across frames.
class Object {
public:
    Object();
    // A copy is a new object (new identity) with the same name and flags; used by Instantiate.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    virtual const std::string& Name() const { return m_Name; }
    virtual void SetName(std::string name) { m_Name = std::move(name); }
    // Unique among live objects of this engine instance, never 0.
    int GetInstanceID() const { return m_InstanceId; }
    HideFlags GetHideFlags() const { return m_HideFlags; }
    void SetHideFlags(HideFlags flags) { m_HideFlags = flags; }
    // Destroy was called and the object goes at the end of the frame (or after its delay).
    bool IsDestroyPending() const { return m_DestroyPending; }
    // Order of creation, used to break ties between objects deterministically.
    uint64_t CreationOrder() const { return m_Id; }
    virtual std::string ToString() const;

    // Destroys the object at the end of the current frame, or `delay` seconds of game time later. A game
    // object takes its children and components with it. Null is ignored.
    static void Destroy(Object* object, float delay = 0.0f);
    // Destroys at once. For construction code and tests; inside a frame prefer Destroy.
    static void DestroyImmediate(Object* object);
    // Keeps the object's root alive across scene loads.
    static void DontDestroyOnLoad(Object* object);

    // Clones a game object tree with its components; refs inside the tree point at the clones. The copy is
    // placed under `parent` (or at the scene root) and wakes at once when active; Start waits for the next
    // Start pass. The root's name becomes "<name>(Clone)".
    static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                                   bool worldPositionStays = false);
    static GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent = nullptr);
    // Clones the component's game object tree and returns the clone's matching component.
    template <class T> static T* Instantiate(const T* original, Transform* parent = nullptr) {
        return static_cast<T*>(InstantiateComponent(original, parent));
    }

    // The first component of type T on a game object active in the hierarchy (or any, with
    // includeInactive), searching every loaded scene in load order and then the objects kept across loads,
    // each in hierarchy order. Objects whose Destroy is pending are still found.
    template <class T> static T* FindObjectOfType(bool includeInactive = false);
    template <class T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

protected:
    // Destruction of an object that is neither a game object nor a component (an asset made by code): by
    // default it only stops being reachable through refs; its owner frees it.
    virtual void OnEngineDestroy();

    std::string m_Name;

private:
    friend class ObjectSlots;
    friend class Runtime;
    static Component* InstantiateComponent(const Component* original, Transform* parent);

    uint32_t m_Slot = 0;
    uint64_t m_Id = 0;
    uint64_t m_CloneSourceId = 0;
    int m_InstanceId = 0;
    HideFlags m_HideFlags = HideFlags::None;
    bool m_DestroyPending = false;
};

} // namespace Engine
