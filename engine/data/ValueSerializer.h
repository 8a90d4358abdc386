#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Engine {

class DataErrors;
class Object;
class Type;
struct ValueType;

// How references are read: objects of the same file by local id, assets by guid (+ local id). An empty
// function means the context has no such references (plain records read from text).
struct ValueReadContext {
    DataErrors* errors = nullptr;
    std::function<Object*(int64_t localId)> resolveObject;
    // Null with `error` set when there is no such asset.
    std::function<std::shared_ptr<Object>(const std::string& guid, int64_t localId, std::string& error)> resolveAsset;
};

struct ValueWriteContext {
    std::function<std::optional<int64_t>(const Object*)> objectId;
    std::function<std::optional<std::pair<std::string, int64_t>>(const Object*)> assetId;
};

// JSON <-> serialized values, driven by ValueType and the registry's field tables. A value of the wrong kind,
// an unknown field or an unresolved reference is reported (file and JSON path) and leaves the target as it
// was; everything else is still read.
class ValueSerializer {
public:
    // `instance`: an Object* for object types, the record itself for records. Keys missing from `fields` keep
    // the instance's values.
    static void ReadFields(const Type& type, void* instance, const nlohmann::json& fields, ValueReadContext& context,
                           const std::string& path);
    static bool Read(const ValueType& type, const nlohmann::json& value, void* target, ValueReadContext& context,
                     const std::string& path);

    static nlohmann::ordered_json WriteFields(const Type& type, const void* instance, const ValueWriteContext& context);
    static nlohmann::ordered_json Write(const ValueType& type, const void* value, const ValueWriteContext& context);

    // "Engine.TextAsset", or the C++ name of an unregistered type.
    static std::string DescribeType(const std::type_info& type);
};

} // namespace Engine
