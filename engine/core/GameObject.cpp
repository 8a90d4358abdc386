/*
 * Connects game objects to the current Runtime, which carries out creation, activation and
 * component attachment. The searches share one pattern: a Query on the stack holds the key and the
 * result, and a captureless lambda receives it as an untyped context. The lambda returns true once
 * it has its match and false to go on, and the result is read as soon as the visit returns.
 */
#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Engine {

GameObject::GameObject() = default;

// Copies only the object's own settings. The copy starts with no components, a null Transform,
// scene 0 and not active in the hierarchy, so it needs its components attached before GetTransform
// is of use.
GameObject::GameObject(const GameObject& other)
    : Object(other), m_Tag(other.m_Tag), m_Layer(other.m_Layer), m_ActiveSelf(other.m_ActiveSelf) {}

// The explicit loop fixes the order, which the vector's own destructor does not promise.
GameObject::~GameObject() {
    // Last added first, so the Transform goes last.
    while (!m_Components.empty())
        m_Components.pop_back();
}

GameObject* GameObject::Create(std::string name) {
    return Runtime::Current().CreateGameObject(std::move(name));
}

void GameObject::SetActive(bool active) {
    Runtime::Current().SetActive(this, active);
}

// A refused value such as 32 leaves the previous layer in place.
void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("A game object can only be in one layer. The layer needs to be in the range [0...31]", this);
        return;
    }
    m_Layer = layer;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component, ComponentKind kind) {
    return Runtime::Current().AttachComponent(this, std::move(component), kind);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    struct Query {
        std::string_view path;
        GameObject* found = nullptr;
    } query{nameOrPath};
    // Finding a '/' also proves the string is not empty, which front() requires.
    if (nameOrPath.find('/') != std::string_view::npos) {
        // A path starts at a root: "Root/Child/Grandchild" (a leading '/' is allowed).
        std::string_view path = nameOrPath.front() == '/' ? nameOrPath.substr(1) : nameOrPath;
        query.path = path;
        VisitLoadedObjects(
            false,
            [](GameObject* object, void* context) {
                auto& q = *static_cast<Query*>(context);
                if (object->GetTransform()->Parent()) return false;
                // For "Root/Child/Grandchild" cut is 4: "Root" is compared with this root's name
                // and "Child/Grandchild" is looked up below it.
                size_t cut = q.path.find('/');
                if (object->Name() != q.path.substr(0, cut)) return false;
                Transform* match = object->GetTransform()->Find(q.path.substr(cut + 1));
                // The path can lead to an inactive descendant. Such a match is dropped and the
                // search goes on, as another root may have the same name.
                if (match && match->GetGameObject()->ActiveInHierarchy()) q.found = match->GetGameObject();
                return q.found != nullptr;
            },
            &query);
        return query.found;
    }
    VisitLoadedObjects(
        false,
        [](GameObject* object, void* context) {
            auto& q = *static_cast<Query*>(context);
            if (object->Name() != q.path) return false;
            q.found = object;
            return true;
        },
        &query);
    return query.found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    struct Query {
        std::string_view tag;
        GameObject* found = nullptr;
    } query{tag};
    VisitLoadedObjects(
        false,
        [](GameObject* object, void* context) {
            auto& q = *static_cast<Query*>(context);
            if (!object->CompareTag(q.tag)) return false;
            q.found = object;
            return true;
        },
        &query);
    return query.found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    struct Query {
        std::string_view tag;
        std::vector<GameObject*> found;
    } query{tag, {}};
    VisitLoadedObjects(
        false,
        [](GameObject* object, void* context) {
            auto& q = *static_cast<Query*>(context);
            // Returns false even on a match, so that the visit collects the remaining objects too.
            if (object->CompareTag(q.tag)) q.found.push_back(object);
            return false;
        },
        &query);
    return query.found;
}

std::string GameObject::ToString() const {
    return Name() + " (GameObject)";
}

void VisitLoadedObjects(bool includeInactive, bool (*visit)(GameObject*, void*), void* context) {
    Runtime::Current().VisitLoadedObjects(includeInactive, visit, context);
}

} // namespace Engine

ENGINE_TYPE(Engine::GameObject, "Engine.GameObject") {
    type.Base<Engine::Object>().Abstract();
}
