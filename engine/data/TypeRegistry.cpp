/*
 * Turns the registration blocks gathered by static initialisers into tables that find a type by
 * full name or by C++ type. AddDeclaration just appends to a list; the first lookup runs that list
 * through TypeRegistryBuilder::Build, and later lookups read the finished tables. A declaration
 * added after that first lookup goes unseen, so lookups must wait until static initialisation is
 * over. The registry owns the types until the program ends, so callers may keep the returned
 * pointers.
 */
#include "engine/data/TypeRegistry.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/data/SettingsAsset.h"
#include "engine/data/TextAsset.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace Engine {

namespace {

struct Declaration {
    const char* fullName;
    const std::type_info* cppType;
    TypeRegistry::Runner runner;
};

// The list is a local static, so it is constructed by the first registration that needs it,
// whichever source file that comes from.
std::vector<Declaration>& Declarations() {
    static std::vector<Declaration> declarations;
    return declarations;
}

// `types` owns the objects and both maps borrow them; each Type sits in its own allocation, so its
// address holds while the vector grows.
struct Registry {
    std::vector<std::unique_ptr<Type>> types;
    std::map<std::string, const Type*, std::less<>> byName;
    std::unordered_map<std::type_index, const Type*> byCpp;
};

// Names and aliases share one pool, so an alias that equals another field's name is reported too.
// A clash is logged and the type stays registered.
void CheckFields(const Type& type) {
    std::vector<std::string> seen;
    for (const FieldInfo* field : type.Fields()) {
        std::vector<std::string> names = field->aliases;
        names.push_back(field->name);
        for (const std::string& name : names) {
            if (std::find(seen.begin(), seen.end(), name) != seen.end())
                Log::Error("Type " + type.FullName() + ": the field name '" + name + "' is used twice.");
            seen.push_back(name);
        }
    }
}

} // namespace

// Reaches the private parts of Type while the registry is built.
class TypeRegistryBuilder {
public:
    static Registry& Get() {
        static Registry registry;
        static std::once_flag once;
        // Threads that arrive during the build wait for it. Code run by Build must not look types
        // up here, since entering the same call_once again would deadlock.
        std::call_once(once, [] { Build(registry); });
        return registry;
    }

private:
    static void Build(Registry& registry);
};

void TypeRegistryBuilder::Build(Registry& registry) {
    for (const Declaration& declaration : Declarations()) {
        auto type = std::make_unique<Type>();
        std::string fullName = declaration.fullName;
        // Both keys must be new, which keeps the two maps holding the same set of types.
        if (fullName.empty() || registry.byName.count(fullName) || registry.byCpp.count(*declaration.cppType)) {
            Log::Error("Type '" + fullName +
                       "' is registered twice or has no name; only the first registration counts.");
            continue;
        }
        // "PelkTouch.TouchArea" gets the short name "TouchArea"; a name without a dot is used
        // whole.
        const size_t dot = fullName.rfind('.');
        type->m_Name = dot == std::string::npos ? fullName : fullName.substr(dot + 1);
        type->m_FullName = fullName;
        declaration.runner(*type);
        registry.byName.emplace(fullName, type.get());
        registry.byCpp.emplace(*declaration.cppType, type.get());
        registry.types.push_back(std::move(type));
    }
    // Bases are linked in a second pass because a derived type may be declared before its base.
    for (auto& type : registry.types) {
        if (!type->m_BaseCppType) continue;
        auto it = registry.byCpp.find(*type->m_BaseCppType);
        if (it == registry.byCpp.end())
            Log::Error("Type " + type->m_FullName + ": its base class is not registered.");
        else
            type->m_Base = it->second;
    }
    for (auto& type : registry.types)
        CheckFields(*type);
}

bool TypeRegistry::AddDeclaration(const char* fullName, const std::type_info& cppType, Runner runner) {
    // The name is kept as a bare pointer until the build, so it must be a string literal or live
    // as long.
    Declarations().push_back({fullName, &cppType, runner});
    return true;
}

const Type* TypeRegistry::Find(std::string_view fullName) {
    const Registry& registry = TypeRegistryBuilder::Get();
    auto it = registry.byName.find(fullName);
    return it == registry.byName.end() ? nullptr : it->second;
}

const Type* TypeRegistry::Find(const std::type_info& cppType) {
    const Registry& registry = TypeRegistryBuilder::Get();
    auto it = registry.byCpp.find(cppType);
    return it == registry.byCpp.end() ? nullptr : it->second;
}

// The result is sorted by full name, because it follows the map's order.
std::vector<const Type*> TypeRegistry::All() {
    std::vector<const Type*> all;
    for (const auto& [name, type] : TypeRegistryBuilder::Get().byName)
        all.push_back(type);
    return all;
}

Component* TypeRegistry::AddComponent(GameObject* object, std::string_view fullName) {
    if (!object) return nullptr;
    const Type* type = Find(fullName);
    if (!type || !type->IsComponent() || !type->CanCreate()) {
        Log::Error("AddComponent: '" + std::string(fullName) +
                       (type ? "' is not a component type that can be added." : "' is not a registered type."),
                   object);
        return nullptr;
    }
    // The IsComponent check above is what makes this downcast valid; ownership passes from
    // `created` to `component` and then to the object.
    std::unique_ptr<Object> created = type->Create();
    std::unique_ptr<Component> component(static_cast<Component*>(created.release()));
    return object->AddComponent(std::move(component), type->KindOfComponent());
}

} // namespace Engine
