#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class Component;
class DataErrors;
class GameObject;
class Object;
class Transform;
class Type;

// Builds the object trees of a scene or template file in two passes: CreateObject makes the objects and
// components (dormant: nothing wakes) and notes the local ids; ReadFields then reads the components' fields,
// so references to objects anywhere in the file resolve. The JSON must outlive the reader.
class ObjectFileReader {
public:
    using AssetResolver =
        std::function<std::shared_ptr<Object>(const std::string& guid, int64_t localId, std::string& error)>;
    ObjectFileReader(DataErrors& errors, AssetResolver resolveAsset);

    // Null (error reported) when the entry is not an object.
    GameObject* CreateObject(const nlohmann::json& entry, const std::string& path, Transform* parent, int sceneHandle,
                             const std::string& defaultName);
    void ReadFields();
    const std::unordered_map<int64_t, Object*>& Ids() const { return m_Ids; }

private:
    struct Pending {
        Component* component;
        const Type* type;
        const nlohmann::json* fields;
        std::string path;
    };
    void CreateComponent(GameObject* object, const nlohmann::json& entry, const std::string& path);
    void NoteId(const nlohmann::json& entry, const std::string& path, Object* object);
    void ReadTransform(Transform* transform, const nlohmann::json& entry, const std::string& path);

    DataErrors& m_Errors;
    AssetResolver m_ResolveAsset;
    std::unordered_map<int64_t, Object*> m_Ids;
    std::vector<Pending> m_Pending;
};

} // namespace Engine
