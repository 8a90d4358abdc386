/*
 * Turns parsed JSON entries into game objects, transforms and components, reporting bad input with
 * its path and carrying on with the rest. CreateObject recurses through the children and hands
 * transform and component entries to helpers, and all of them record ids in one shared map.
 * Component fields are only queued on the way, because a field may name an id that appears later.
 * ReadFields must therefore run after the last CreateObject call, when the map is full.
 */
#include "engine/data/ObjectFileReader.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/DataErrors.h"
#include "engine/data/Type.h"
#include "engine/data/ValueSerializer.h"
#include "engine/data/ValueType.h"

#include <nlohmann/json.hpp>

namespace Engine {

using nlohmann::json;

namespace {

bool KnownKey(const std::string& key, std::initializer_list<const char*> keys) {
    for (const char* k : keys)
        if (key == k) return true;
    return false;
}

// Ends a message with the JSON kind that was found, such as ", got string" for a number written in
// quotes.
std::string Got(const json& value) {
    return std::string(", got ") + value.type_name();
}

} // namespace

ObjectFileReader::ObjectFileReader(DataErrors& errors, AssetResolver resolveAsset)
    : m_Errors(errors), m_ResolveAsset(std::move(resolveAsset)) {}

// The id is optional, and objects, transforms and components share one number space. emplace never
// overwrites, so when two entries carry id 7 the first keeps it, the second is reported, and
// references to 7 reach the first.
void ObjectFileReader::NoteId(const json& entry, const std::string& path, Object* object) {
    auto it = entry.find("id");
    if (it == entry.end()) return;
    if (!it->is_number_integer()) {
        m_Errors.Report(path + ".id", "expected an integer id" + Got(*it));
        return;
    }
    const int64_t id = it->get<int64_t>();
    if (!m_Ids.emplace(id, object).second) m_Errors.Report(path + ".id", "duplicate id " + std::to_string(id));
}

GameObject* ObjectFileReader::CreateObject(const json& entry, const std::string& path, Transform* parent,
                                           int sceneHandle, const std::string& defaultName) {
    if (!entry.is_object()) {
        m_Errors.Report(path, "expected an object" + Got(entry));
        return nullptr;
    }
    std::string name = defaultName;
    bool active = true;
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        const std::string& key = it.key();
        if (!KnownKey(key, {"id", "name", "active", "tag", "layer", "transform", "components", "children"}))
            m_Errors.Report(path + "." + key, "unknown key '" + key + "'");
    }
    // Name and active state are settled before creation because CreateLoadedGameObject takes both;
    // a value of the wrong kind leaves the default.
    if (auto it = entry.find("name"); it != entry.end()) {
        if (it->is_string())
            name = it->get<std::string>();
        else
            m_Errors.Report(path + ".name", "expected a string" + Got(*it));
    }
    if (auto it = entry.find("active"); it != entry.end()) {
        if (it->is_boolean())
            active = it->get<bool>();
        else
            m_Errors.Report(path + ".active", "expected true or false" + Got(*it));
    }
    GameObject* object = Runtime::Current().CreateLoadedGameObject(name, active, parent, sceneHandle);
    if (!object) return nullptr;
    NoteId(entry, path, object);
    if (auto it = entry.find("tag"); it != entry.end()) {
        if (it->is_string())
            object->SetTag(it->get<std::string>());
        else
            m_Errors.Report(path + ".tag", "expected a string" + Got(*it));
    }
    if (auto it = entry.find("layer"); it != entry.end()) {
        // The bounds are checked on the 64-bit value before it is narrowed to int, so a huge
        // number cannot wrap into range. 31 is taken; 32, -1 and 5.0 are reported and the layer is
        // left as it was.
        if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() <= 31)
            object->SetLayer(static_cast<int>(it->get<int64_t>()));
        else
            m_Errors.Report(path + ".layer", "expected a layer 0..31");
    }
    if (auto it = entry.find("transform"); it != entry.end())
        ReadTransform(object->GetTransform(), *it, path + ".transform");
    if (auto it = entry.find("components"); it != entry.end()) {
        if (!it->is_array()) {
            m_Errors.Report(path + ".components", "expected an array" + Got(*it));
        } else {
            for (size_t i = 0; i < it->size(); ++i)
                CreateComponent(object, (*it)[i], path + ".components[" + std::to_string(i) + "]");
        }
    }
    if (auto it = entry.find("children"); it != entry.end()) {
        if (!it->is_array()) {
            m_Errors.Report(path + ".children", "expected an array" + Got(*it));
        } else {
            // A child that is not an object is reported and its siblings still load. The path
            // grows with each level, so a problem in the second child's first component is
            // reported under ".children[1].components[0]".
            for (size_t i = 0; i < it->size(); ++i)
                CreateObject((*it)[i], path + ".children[" + std::to_string(i) + "]", object->GetTransform(), 0,
                             "GameObject");
        }
    }
    return object;
}

// Applies each key on its own: a value that fails to read leaves that part of the transform
// untouched while the others still apply.
void ObjectFileReader::ReadTransform(Transform* transform, const json& entry, const std::string& path) {
    if (!entry.is_object()) {
        m_Errors.Report(path, "expected an object" + Got(entry));
        return;
    }
    NoteId(entry, path, transform);
    ValueReadContext context;
    context.errors = &m_Errors;
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        const std::string& key = it.key();
        const std::string keyPath = path + "." + key;
        if (key == "id") continue;
        if (key == "position" || key == "scale") {
            Vector3 value;
            if (!ValueSerializer::Read(DescribeValue<Vector3>(), it.value(), &value, context, keyPath)) continue;
            if (key == "position")
                transform->SetLocalPosition(value);
            else
                transform->SetLocalScale(value);
        } else if (key == "rotation") {
            Quaternion value;
            if (ValueSerializer::Read(DescribeValue<Quaternion>(), it.value(), &value, context, keyPath))
                transform->SetLocalRotation(value);
        } else {
            m_Errors.Report(keyPath, "unknown key '" + key + "'");
        }
    }
}

// A missing, unknown or unsuitable type ends the entry with no component added, whereas a stray
// key or a bad enabled value is reported and the component stays.
void ObjectFileReader::CreateComponent(GameObject* object, const json& entry, const std::string& path) {
    if (!entry.is_object()) {
        m_Errors.Report(path, "expected an object" + Got(entry));
        return;
    }
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (!KnownKey(it.key(), {"type", "id", "enabled", "fields"}))
            m_Errors.Report(path + "." + it.key(), "unknown key '" + it.key() + "'");
    auto typeName = entry.find("type");
    if (typeName == entry.end() || !typeName->is_string()) {
        m_Errors.Report(path + ".type", "expected the component's type name");
        return;
    }
    const std::string name = typeName->get<std::string>();
    const Type* type = Type::Find(name);
    if (!type) {
        m_Errors.Report(path + ".type", "unknown type '" + name + "'; the component is skipped");
        return;
    }
    // This test also backs the downcast below, which is unchecked and valid only for a type
    // derived from Component.
    if (!type->IsComponent() || !type->CanCreate()) {
        m_Errors.Report(path + ".type", "'" + name + "' is not a component type that a file can add" +
                                            std::string(name == "Engine.Transform" ? " (use \"transform\")" : ""));
        return;
    }
    std::unique_ptr<Object> created = type->CreateWithAuthoringDefaults();
    // Ownership passes from the Object pointer to a Component pointer and then into AddComponent,
    // so only the raw pointer it returns is used afterwards. A null result ends the entry before
    // its id or fields are recorded.
    std::unique_ptr<Component> owned(static_cast<Component*>(created.release()));
    Component* component = object->AddComponent(std::move(owned), type->KindOfComponent());
    if (!component) return;
    NoteId(entry, path, component);
    if (auto it = entry.find("enabled"); it != entry.end()) {
        auto* behaviour = dynamic_cast<Behaviour*>(component);
        if (!it->is_boolean())
            m_Errors.Report(path + ".enabled", "expected true or false" + Got(*it));
        else if (!behaviour)
            m_Errors.Report(path + ".enabled", "'" + name + "' has no enabled flag");
        else
            behaviour->SetEnabled(it->get<bool>());
    }
    // Keeps pointers to the component and to the JSON node, not copies, so both must still exist
    // when ReadFields runs.
    if (auto it = entry.find("fields"); it != entry.end())
        m_Pending.push_back({component, type, &*it, path + ".fields"});
}

// An id that was never noted resolves to null. The queue is moved out and cleared first, so a
// second call does not read the same fields again, while the id map stays available through Ids().
void ObjectFileReader::ReadFields() {
    ValueReadContext context;
    context.errors = &m_Errors;
    context.resolveObject = [this](int64_t id) -> Object* {
        auto it = m_Ids.find(id);
        return it == m_Ids.end() ? nullptr : it->second;
    };
    context.resolveAsset = m_ResolveAsset;
    std::vector<Pending> pending = std::move(m_Pending);
    m_Pending.clear();
    for (const Pending& entry : pending)
        ValueSerializer::ReadFields(*entry.type, static_cast<Object*>(entry.component), *entry.fields, context,
                                    entry.path);
}

} // namespace Engine
